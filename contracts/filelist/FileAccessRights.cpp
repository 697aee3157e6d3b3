/*
 * Decides whether the logged-in user may enter a contract file and maintains the DOSYA_YETKI rows
 * behind that decision. FileAccessAllowed lets user types other than 3 in after calling
 * GrantDosyaYetki for them, and judges type 3 by the row FileAccess reads. AddFileRight and
 * RemoveFileRight change single rows, each together with its log entry in one transaction. The two
 * statement builders only return SQL with its parameters for the caller to run.
 */
#include "FileAccessRights.h"

#include "DbHelpers.h"
#include "Dialogs.h"
#include "Permissions.h"
#include "Session.h"
#include "TransactionGuard.h"

namespace {

const QString kAdvice = QStringLiteral("\rBirim Yetkilisine Başvurunuz...");

int userOrSession(int userId)
{
    return userId == -1 ? gUserID : userId;
}

} // namespace

int FileAccess(int dosyaId)
{
    const auto query = CreateParamQuery(
        QStringLiteral("SELECT ID, AKTIF FROM DOSYA_YETKI WHERE DOSYA_ID = :PrmDosyaID "
                       "AND USER_ID = :PrmUserID"),
        {{QStringLiteral(":PrmDosyaID"), dosyaId}, {QStringLiteral(":PrmUserID"), gUserID}}, true);
    if (query->isEmpty() || query->asInt(QStringLiteral("ID")) <= 0)
        return FileAccessNone;
    // A right copied from an account that was active stores the account's
    // flag, which older accounts hold as -1.
    return query->asInt(QStringLiteral("AKTIF")) != 0 ? FileAccessGranted : FileAccessSuspended;
}

bool GrantDosyaYetki(int dosyaId, int userId)
{
    // Selecting from USERS copies the account's AKTIF into the right and inserts nothing for an
    // unknown user id; NOT EXISTS leaves an existing row alone. The function returns true in these
    // cases as well.
    ExecSql(
        QStringLiteral("INSERT INTO DOSYA_YETKI (DOSYA_ID, USER_ID, AKTIF) "
                       "SELECT :PrmDosyaID, USER_ID, AKTIF FROM USERS WHERE USER_ID = :PrmUserID "
                       "AND NOT EXISTS (SELECT ID FROM DOSYA_YETKI WHERE DOSYA_ID = :PrmDosyaID "
                       "AND USER_ID = :PrmUserID)"),
        {{QStringLiteral(":PrmDosyaID"), dosyaId},
         {QStringLiteral(":PrmUserID"), userOrSession(userId)}});
    return true;
}

QString FileAccessRefusedText(const QString &dosyaNo)
{
    return QLatin1Char('"') + dosyaNo +
           QStringLiteral("\" Nolu Dosyaya Girme Yetkiniz Bulunmamaktadır.") + kAdvice;
}

QString FileAccessSuspendedText(const QString &dosyaNo)
{
    return QLatin1Char('"') + dosyaNo +
           QStringLiteral("\" Nolu Dosyaya Girme Yetkiniz Durdurulmuştur.") + kAdvice;
}

bool FileAccessAllowed(int dosyaId, const QString &dosyaNo, bool showMessages)
{
    // For these users the row's flag is not consulted, so even a suspended right does not keep
    // them out.
    if (gYetkiTipi != 3) {
        GrantDosyaYetki(dosyaId, gUserID);
        return true;
    }
    switch (FileAccess(dosyaId)) {
    case FileAccessGranted:
        return true;
    case FileAccessSuspended:
        if (showMessages)
            DlgError(FileAccessSuspendedText(dosyaNo));
        return false;
    default:
        if (showMessages)
            DlgError(FileAccessRefusedText(dosyaNo));
        return false;
    }
}

AddRightResult AddFileRight(int dosyaId, const QString &dosyaNo, int userId,
                            const QString &formName)
{
    const SqlParams keys{{QStringLiteral(":PrmDosyaID"), dosyaId},
                         {QStringLiteral(":PrmUserID"), userId}};
    // AKTIF is not looked at, so a suspended row also answers AlreadyGranted and stays suspended.
    // Unlike in GrantDosyaYetki, -1 has no special meaning here.
    if (CountRecords(QStringLiteral("DOSYA_YETKI WHERE DOSYA_ID = :PrmDosyaID AND USER_ID = "
                                    ":PrmUserID"),
                     keys) > 0)
        return AddRightResult::AlreadyGranted;
    TransactionGuard transaction;
    // RETURNING hands back the new key, which the log entry needs; SILINMEZ 0 keeps the row
    // removable by RemoveFileRight.
    const int rightId =
        QueryScalar(QStringLiteral("INSERT INTO DOSYA_YETKI (DOSYA_ID, USER_ID, AKTIF, SILINMEZ) "
                                   "VALUES (:PrmDosyaID, :PrmUserID, 1, 0) RETURNING ID"),
                    keys)
            .toInt();
    AddLogTakip(LogAdd, rightId, dosyaNo, formName, QStringLiteral("DOSYA_YETKI"),
                QStringLiteral("Dosya Yetkilendirme İşlemi"));
    transaction.commit();
    return AddRightResult::Added;
}

bool RemoveFileRight(int rightId, const QString &dosyaNo, const QString &formName)
{
    const SqlParams key{{QStringLiteral(":PrmID"), rightId}};
    // Only SILINMEZ 1 protects a row. The check comes before the transaction, so a refusal leaves
    // neither a change nor a log entry.
    if (QueryScalarDefault(QStringLiteral("SELECT SILINMEZ FROM DOSYA_YETKI WHERE ID = :PrmID"), 0,
                           key)
            .toInt() == 1)
        return false;
    TransactionGuard transaction;
    ExecSql(QStringLiteral("DELETE FROM DOSYA_YETKI WHERE ID = :PrmID"), key);
    AddLogTakip(LogDelete, rightId, dosyaNo, formName, QStringLiteral("DOSYA_YETKI"),
                QStringLiteral("Dosya Yetkisi İptal İşlemi"));
    transaction.commit();
    return true;
}

FileRightsStatement CandidateUsersStatement(int ownerId, int fileUnitId)
{
    FileRightsStatement statement;
    statement.sql = QStringLiteral(
        "SELECT U.USER_ID, U.AD_SOYAD, U.UNVANI, U.BIRIM_ID, B.KOD, B.BIRIM, U.USER_NAME "
        "FROM USERS U LEFT JOIN BIRIM B ON B.BIRIM_ID = U.BIRIM_ID "
        "WHERE U.AKTIF IN (-1, 1) AND U.USER_ID <> :PrmOwnerID");
    statement.params.insert(QStringLiteral(":PrmOwnerID"), ownerId);
    // The unit compared is the file's, not the user's own. Placeholder and value are added
    // together, and ORDER BY has to follow this optional condition.
    if (gYetkiTipi != 1) {
        statement.sql += QStringLiteral(" AND U.BIRIM_ID = :PrmBirimID");
        statement.params.insert(QStringLiteral(":PrmBirimID"), fileUnitId);
    }
    statement.sql += QStringLiteral(" ORDER BY U.AD_SOYAD");
    return statement;
}

FileRightsStatement FileRightsListStatement(int dosyaId)
{
    // The left joins keep a right whose user or unit is missing, with empty names; descending
    // SILINMEZ puts rows with 1 ahead of those with 0.
    return {QStringLiteral("SELECT Y.ID, Y.USER_ID, Y.DOSYA_ID, Y.AKTIF, Y.SILINMEZ, D.DOSYA_NO, "
                           "B.BIRIM, U.AD_SOYAD, U.USER_NAME, U.UNVANI "
                           "FROM DOSYA_YETKI Y JOIN DOSYA D ON D.DOSYA_ID = Y.DOSYA_ID "
                           "LEFT JOIN USERS U ON U.USER_ID = Y.USER_ID "
                           "LEFT JOIN BIRIM B ON B.BIRIM_ID = U.BIRIM_ID "
                           "WHERE Y.DOSYA_ID = :PrmDosyaID ORDER BY Y.SILINMEZ DESC, U.AD_SOYAD"),
            {{QStringLiteral(":PrmDosyaID"), dosyaId}}};
}
