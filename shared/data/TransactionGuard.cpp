#include "TransactionGuard.h"

#include "AppError.h"
#include "SqlMonitor.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

namespace {
QHash<QString, int> &openGuards()
{
    static QHash<QString, int> counts;
    return counts;
}
} // namespace

bool TransactionGuard::isOpenOn(const QSqlDatabase &db)
{
    return openGuards().value(db.connectionName()) > 0;
}

void TransactionGuard::run(const QString &statement, const QString &errorPrefix)
{
    logStatement(statement, {});
    QSqlQuery query(db_);
    if (!query.exec(statement))
        throw AppError(errorPrefix + query.lastError().text());
}

TransactionGuard::TransactionGuard(const QSqlDatabase &db) : db_(db)
{
    int &depth = openGuards()[db_.connectionName()];
    if (depth > 0) {
        savepoint_ = QStringLiteral("veldan_guard_%1").arg(depth);
        run(QStringLiteral("SAVEPOINT ") + savepoint_, QStringLiteral("İşlem başlatılamadı: "));
    } else {
        logStatement(QStringLiteral("BEGIN"), {});
        if (!db_.transaction())
            throw AppError(QStringLiteral("İşlem başlatılamadı: ") + db_.lastError().text());
    }
    active_ = true;
    ++depth;
}

TransactionGuard::~TransactionGuard()
{
    rollback();
}

void TransactionGuard::commit()
{
    if (!active_)
        return;
    active_ = false;
    --openGuards()[db_.connectionName()];
    if (!savepoint_.isEmpty()) {
        run(QStringLiteral("RELEASE SAVEPOINT ") + savepoint_, QStringLiteral("İşlem tamamlanamadı: "));
        return;
    }
    logStatement(QStringLiteral("COMMIT"), {});
    if (!db_.commit()) {
        const QString text = db_.lastError().text();
        db_.rollback();
        throw AppError(QStringLiteral("İşlem tamamlanamadı: ") + text);
    }
}

void TransactionGuard::rollback()
{
    if (!active_)
        return;
    active_ = false;
    --openGuards()[db_.connectionName()];
    if (!savepoint_.isEmpty()) {
        // The outer transaction may be lost with its connection; a failed
        // rollback here has nothing left to undo.
        const QString statement = QStringLiteral("ROLLBACK TO SAVEPOINT ") + savepoint_;
        logStatement(statement, {});
        QSqlQuery(db_).exec(statement);
        return;
    }
    logStatement(QStringLiteral("ROLLBACK"), {});
    db_.rollback();
}
