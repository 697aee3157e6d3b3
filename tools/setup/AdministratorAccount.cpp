/*
 * Gives one account administrator rights and a new password hash: it updates the rows that match
 * the name and inserts a row only when none did.
 */
#include "AdministratorAccount.h"

#include "AppError.h"
#include "DbHelpers.h"
#include "PasswordHash.h"
#include "TransactionGuard.h"

void SetAdministratorPassword(const QString &userName, const QString &password,
                              const QSqlDatabase &db)
{
    // The trimmed name is both compared and stored, so blanks around it make no second account.
    // The password is taken as typed.
    const QString name = userName.trimmed();
    if (name.isEmpty())
        throw AppError(QStringLiteral("Yönetici kullanıcı adı boş olamaz."));
    if (password.isEmpty())
        throw AppError(QStringLiteral("Yönetici parolası boş olamaz."));

    const SqlParams params = {{QStringLiteral(":PrmAd"), name},
                              {QStringLiteral(":PrmParola"), HashPassword(password)}};
    TransactionGuard transaction(db);
    const int updated = ExecSqlRowsAffected(
        QStringLiteral("UPDATE USERS SET USER_PASS = :PrmParola, AKTIF = 1, YETKI_TIPI = 1 "
                       "WHERE upper(USER_NAME COLLATE \"tr-TR-x-icu\") = "
                       "upper(CAST(:PrmAd AS varchar) COLLATE \"tr-TR-x-icu\")"),
        params, db);
    // Zero updated rows means the account is missing. The same bindings serve both statements;
    // here :PrmAd also fills AD_SOYAD.
    if (updated == 0)
        ExecSql(QStringLiteral("INSERT INTO USERS (AKTIF, BIRIM_ID, YETKI_TIPI, USER_NAME, "
                               "USER_PASS, AD_SOYAD, SAHIBI) "
                               "VALUES (1, 1, 1, :PrmAd, :PrmParola, :PrmAd, 0)"),
                params, db);
    transaction.commit();
}
