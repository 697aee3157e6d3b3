#include "TransactionGuard.h"

#include "AppError.h"
#include "SqlMonitor.h"

#include <QSqlError>

TransactionGuard::TransactionGuard(const QSqlDatabase &db) : db_(db)
{
    logStatement(QStringLiteral("BEGIN"), {});
    if (!db_.transaction())
        throw AppError(QStringLiteral("İşlem başlatılamadı: ") + db_.lastError().text());
    active_ = true;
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
    logStatement(QStringLiteral("ROLLBACK"), {});
    db_.rollback();
}
