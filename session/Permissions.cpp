/*
 * Answers permission questions from the ZUSERYETKI rows of the session's user, fills those rows
 * for a given user from the ZYETKI catalogue, and writes audit rows. CheckPermission builds on
 * HasPermission and turns a refusal into an exception or a plain false. The checks and the log
 * read the session globals, so these must be set before any call.
 */
#include "Permissions.h"

#include "AppError.h"
#include "DbHelpers.h"
#include "Session.h"

QString PermissionDeniedText()
{
    return QStringLiteral("\n       İZİN YOK.....!!!\n\n       Bu işlemi yapabilmek için izniniz "
                          "yoktur           \n");
}

bool HasPermission(int permissionId)
{
    // User type 1 passes without a query, so its grant rows have no effect.
    if (gYetkiTipi == 1)
        return true;
    // A missing row falls back to 0 and therefore refuses. If several rows exist for the same
    // permission, the one with the lowest SATIRID decides.
    return QueryScalarDefault(QStringLiteral("SELECT YETKILI FROM ZUSERYETKI "
                                             "WHERE USERID = :PrmUserID AND YETKIID = :PrmYetkiID "
                                             "ORDER BY SATIRID LIMIT 1"),
                              0,
                              {{QStringLiteral(":PrmUserID"), gUserID},
                               {QStringLiteral(":PrmYetkiID"), permissionId}})
               .toInt() == 1;
}

bool CheckPermission(int permissionId, bool raise)
{
    if (HasPermission(permissionId))
        return true;
    if (raise)
        throw AppError(PermissionDeniedText());
    return false;
}

void InsertDefaultPermissions(int userId, int userType)
{
    // Types 1 and 2 take their grants from DEFAULTVALUEBY, other types from DEFAULTVALUEST. The
    // column name is joined into the text because SQL parameters can stand for values but not for
    // column names; only these two literals can get there.
    const bool managerDefaults = userType == 1 || userType == 2;
    ExecSql(QStringLiteral("INSERT INTO ZUSERYETKI (USERID, YETKIID, YETKILI) "
                           "SELECT :PrmUserID, YETKI_ID, ") +
                (managerDefaults ? QStringLiteral("DEFAULTVALUEBY") : QStringLiteral("DEFAULTVALUEST")) +
                QStringLiteral(" FROM ZYETKI"),
            {{QStringLiteral(":PrmUserID"), userId}});
}

void AddLogTakip(int operation, int rowId, const QString &fileNo, const QString &formName,
                 const QString &tableName, const QString &description)
{
    // The time comes from the database server, to the millisecond, so entries from different
    // workstations share one clock.
    ExecSql(QStringLiteral("INSERT INTO LOGTAKIP (TARIH, ISLEMTIPI, TABLOID, DOSYANO, FORMADI, "
                           "TABLOADI, USERID, USERADI, ACIKLAMA) VALUES (localtimestamp(3), "
                           ":PrmIslem, :PrmTabloID, :PrmDosyaNo, :PrmForm, :PrmTablo, :PrmUserID, "
                           ":PrmUserAdi, :PrmAciklama)"),
            {{QStringLiteral(":PrmIslem"), operation},
             {QStringLiteral(":PrmTabloID"), rowId},
             {QStringLiteral(":PrmDosyaNo"), fileNo},
             {QStringLiteral(":PrmForm"), formName},
             {QStringLiteral(":PrmTablo"), tableName},
             {QStringLiteral(":PrmUserID"), gUserID},
             {QStringLiteral(":PrmUserAdi"), gUserName},
             {QStringLiteral(":PrmAciklama"), description}});
}
