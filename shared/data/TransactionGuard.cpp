#include "TransactionGuard.h"

#include "AppError.h"
#include "SqlMonitor.h"

#include <QHash>
#include <QSqlError>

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

TransactionGuard::TransactionGuard(const QSqlDatabase &db) : db_(db)
{
    logStatement(QStringLiteral("BEGIN"), {});
    if (!db_.transaction())
        throw AppError(QStringLiteral("İşlem başlatılamadı: ") + db_.lastError().text());
    active_ = true;
    ++openGuards()[db_.connectionName()];
}

TransactionGuard::~TransactionGuard()
{
    rollback();
}

void TransactionGuard::commit()
{
    if (!active_)
        return;
    logStatement(QStringLiteral("COMMIT"), {});
    active_ = false;
    --openGuards()[db_.connectionName()];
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
    logStatement(QStringLiteral("ROLLBACK"), {});
    db_.rollback();
}
