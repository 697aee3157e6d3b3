/*
 * Turns the lifetime of guards into BEGIN, SAVEPOINT, COMMIT and ROLLBACK statements. A table
 * shared by all guards counts the open ones per connection name, and that depth decides whether a
 * new guard begins a transaction or sets a savepoint. When a connection is replaced its entry is
 * marked lost, which blocks new guards and commits until the depth is back at zero.
 */
#include "TransactionGuard.h"

#include "AppError.h"
#include "SqlMonitor.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

namespace {

struct OpenGuards
{
    int depth = 0;
    // The connection was replaced while the guards were open: their
    // transaction died with the old one.
    bool lost = false;
};

// Keyed by name because QSqlDatabase objects are copies: guards holding different copies of one
// connection still meet in the same entry.
QHash<QString, OpenGuards> &openGuards()
{
    static QHash<QString, OpenGuards> guards;
    return guards;
}

// The lost mark outlives inner guards: with two open, the inner one takes the depth from 2 to 1
// and the outer one still refuses its commit.
void leave(const QString &connectionName)
{
    OpenGuards &guards = openGuards()[connectionName];
    if (--guards.depth == 0)
        guards.lost = false;
}

} // namespace

const QString &TransactionGuard::lostConnectionText()
{
    static const QString text =
        QStringLiteral("Veri Tabanı Bağlantınız Kesildi..! Yarım kalan işlem kaydedilmedi, "
                       "lütfen yeniden deneyin.");
    return text;
}

bool TransactionGuard::isOpenOn(const QSqlDatabase &db)
{
    return openGuards().value(db.connectionName()).depth > 0;
}

bool TransactionGuard::isLostOn(const QSqlDatabase &db)
{
    return openGuards().value(db.connectionName()).lost;
}

void TransactionGuard::connectionReplaced(const QSqlDatabase &db)
{
    // Without an open guard nothing is marked, so a reconnect between two saves does not block the
    // next one.
    const auto it = openGuards().find(db.connectionName());
    if (it != openGuards().end() && it->depth > 0)
        it->lost = true;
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
    OpenGuards &guards = openGuards()[db_.connectionName()];
    if (guards.lost)
        throw AppError(lostConnectionText());
    if (guards.depth > 0) {
        // Numbered by the current depth, so nested names differ: the second guard sets
        // veldan_guard_1, the third veldan_guard_2.
        savepoint_ = QStringLiteral("veldan_guard_%1").arg(guards.depth);
        run(QStringLiteral("SAVEPOINT ") + savepoint_, QStringLiteral("İşlem başlatılamadı: "));
    } else {
        logStatement(QStringLiteral("BEGIN"), {});
        if (!db_.transaction())
            throw AppError(QStringLiteral("İşlem başlatılamadı: ") + db_.lastError().text());
    }
    active_ = true;
    // Counted only after the statement succeeded. A throwing constructor gets no destructor call,
    // so an earlier count would never be taken back.
    ++openGuards()[db_.connectionName()].depth;
}

TransactionGuard::~TransactionGuard()
{
    rollback();
}

void TransactionGuard::commit()
{
    if (!active_)
        return;
    // Committing on the new connection would make whatever ran there after
    // the loss look like the whole save.
    if (isLostOn(db_)) {
        rollback();
        throw AppError(lostConnectionText());
    }
    // Cleared before anything can throw, so the destructor does not leave a second time.
    active_ = false;
    leave(db_.connectionName());
    if (!savepoint_.isEmpty()) {
        run(QStringLiteral("RELEASE SAVEPOINT ") + savepoint_,
            QStringLiteral("İşlem tamamlanamadı: "));
        return;
    }
    logStatement(QStringLiteral("COMMIT"), {});
    if (!db_.commit()) {
        // Read before the rollback, which may replace the connection's last error.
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
    // Read before leave, which clears the mark when this is the last guard.
    const bool lost = isLostOn(db_);
    leave(db_.connectionName());
    // A lost transaction has nothing left to undo on the new connection.
    if (lost)
        return;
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
