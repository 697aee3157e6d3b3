/*
 * Builds the SQL behind the file and unit lists and carries out changes to contract files.
 * BuildFileListStatement and BuildUnitListStatement return text and parameters without running
 * them, and both limit the result by gYetkiTipi and the session's user and unit ids. The other
 * database functions run at once; archiving and deleting each put their log entry in the same
 * transaction as the change. SetFileArchived writes the flag that the file list's archive
 * condition reads.
 */
#include "FileListQuery.h"

#include "DbHelpers.h"
#include "Permissions.h"
#include "Session.h"
#include "TransactionGuard.h"

#include <QStringList>

namespace {

// Left joins keep files without an owner or unit. The text stops before WHERE, and the conditions
// added later rely on its aliases D and U.
const QString kBaseSelect = QStringLiteral(
    "SELECT DISTINCT D.DOSYA_ID, D.USER_ID, U.AD_SOYAD, D.BIRIM_ID, B.BIRIM, D.TEMIN_TURU, "
    "D.SOZLESME_TIPI, D.ISIN_TURU_ID, D.ACIKLAMA, D.TARIH, D.DOSYA_NO, D.ISIN_ADI, "
    "D.YUKLENICI_UNVANI, D.DUZENLEME_TARIHI, D.IHALE_TARIHI, D.IHALE_KARAR_TARIHI, "
    "D.IHALE_KARAR_NO, D.SOZLESME_TARIHI, D.SOZLESME_NO, D.SOZLESME_BEDELI, D.PROJE_NO, "
    "D.ARSIV, CAST(EXTRACT(YEAR FROM D.IHALE_TARIHI) AS integer) AS YIL, D.KRMMNGRID, "
    "FN_DOSYA_KALANORAN(D.DOSYA_ID) AS KALANORAN "
    "FROM DOSYA D LEFT JOIN USERS U ON U.USER_ID = D.USER_ID "
    "LEFT JOIN BIRIM B ON B.BIRIM_ID = D.BIRIM_ID");

// Files the user holds a right on, suspended ones too: they widen what a
// unit manager and a standard user see.
const QString kAuthorised = QStringLiteral(
    "D.DOSYA_ID IN (SELECT Y.DOSYA_ID FROM DOSYA_YETKI Y WHERE Y.USER_ID = :PrmUserID)");

const QStringList kSearchColumns = {
    QStringLiteral("D.ISIN_ADI"),         QStringLiteral("D.DOSYA_NO"),
    QStringLiteral("D.YUKLENICI_UNVANI"), QStringLiteral("D.PROJE_NO"),
    QStringLiteral("D.SOZLESME_NO"),      QStringLiteral("U.AD_SOYAD"),
    QStringLiteral("D.IHALE_KARAR_NO")};

} // namespace

FileListStatement BuildFileListStatement(const FileListFilter &filter)
{
    FileListStatement statement;
    QStringList conditions;
    if (filter.ongoingWorkOnly)
        conditions << QStringLiteral("EXISTS (SELECT 1 FROM DOSYA_HAKEDIS H WHERE H.DOSYA_ID = "
                                     "D.DOSYA_ID AND H.DEVAM_EDEN_IS = 1)");
    // The brackets keep OR inside the AND chain; without them a user's own files would slip past
    // the archive, search and year conditions. Type 2 sees own, unit and authorised files; types
    // other than 1 and 2 lose the unit branch.
    if (gYetkiTipi == 2) {
        conditions << QStringLiteral(
                          "(D.USER_ID = :PrmUserID OR D.BIRIM_ID = :PrmUserBirimID OR ") +
                          kAuthorised + QLatin1Char(')');
        statement.params.insert(QStringLiteral(":PrmUserBirimID"), gBirimID);
    } else if (gYetkiTipi != 1) {
        conditions << QStringLiteral("(D.USER_ID = :PrmUserID OR ") + kAuthorised +
                          QLatin1Char(')');
    }
    // One binding serves both places where the placeholder appears; type 1 has neither, so nothing
    // is bound.
    if (gYetkiTipi != 1)
        statement.params.insert(QStringLiteral(":PrmUserID"), gUserID);
    // One of these two is added whatever the filter holds, so WHERE is never left without a
    // condition.
    conditions << (filter.archive ? QStringLiteral("(D.ARSIV = 1)")
                                  : QStringLiteral("(D.ARSIV = 0 OR D.ARSIV IS NULL)"));
    const QString search = filter.search.trimmed();
    // The length is taken after trimming: " a " counts as 1 and filters nothing, while "ab" is
    // looked for in the seven search columns through one shared parameter.
    if (search.size() >= 2) {
        QStringList matches;
        for (const QString &column : kSearchColumns)
            matches << column + QStringLiteral(" ILIKE :PrmArama ESCAPE '\\'");
        conditions << QLatin1Char('(') + matches.join(QStringLiteral(" OR ")) + QLatin1Char(')');
        statement.params.insert(QStringLiteral(":PrmArama"), ContainsPattern(search));
    }
    // Zero or less means no year filter; with one, files lacking a tender date drop out, since
    // their year is null.
    if (filter.year > 0) {
        conditions << QStringLiteral("EXTRACT(YEAR FROM D.IHALE_TARIHI) = :PrmYil");
        statement.params.insert(QStringLiteral(":PrmYil"), filter.year);
    }
    if (filter.unitId > 0) {
        conditions << QStringLiteral("D.BIRIM_ID = :PrmBirimID");
        statement.params.insert(QStringLiteral(":PrmBirimID"), filter.unitId);
    }
    statement.sql =
        kBaseSelect + QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    return statement;
}

void MoveFilesWithoutUnitToDefault()
{
    // NULL needs its own test because NULL <= 0 is not true in SQL.
    ExecSql(
        QStringLiteral("UPDATE DOSYA SET BIRIM_ID = 1 WHERE BIRIM_ID IS NULL OR BIRIM_ID <= 0"));
}

FileListStatement BuildUnitListStatement()
{
    FileListStatement statement;
    statement.sql = QStringLiteral("SELECT BIRIM_ID, KOD, BIRIM, YETKILI, KURUMID FROM BIRIM");
    // Type 1 gets the full unit list; others get their own unit and those of files they hold a
    // right on, suspended rights included.
    if (gYetkiTipi != 1) {
        statement.sql += QStringLiteral(
            " WHERE BIRIM_ID = :PrmUserBirimID OR BIRIM_ID IN (SELECT D.BIRIM_ID FROM DOSYA D "
            "JOIN DOSYA_YETKI Y ON Y.DOSYA_ID = D.DOSYA_ID WHERE Y.USER_ID = :PrmUserID)");
        statement.params.insert(QStringLiteral(":PrmUserBirimID"), gUserBirimID);
        statement.params.insert(QStringLiteral(":PrmUserID"), gUserID);
    }
    statement.sql += QStringLiteral(" ORDER BY BIRIM");
    return statement;
}

QList<int> WorkingYears()
{
    // Years come from the whole table, newest first, regardless of the user's rights or the
    // archive flag.
    const auto query = CreateParamQuery(
        QStringLiteral("SELECT DISTINCT CAST(EXTRACT(YEAR FROM IHALE_TARIHI) AS integer) AS YIL "
                       "FROM DOSYA WHERE IHALE_TARIHI IS NOT NULL ORDER BY YIL DESC"),
        {}, true);
    QList<int> years;
    for (int row = 0; row < query->recordCount(); ++row) {
        query->moveTo(row);
        years << query->asInt(QStringLiteral("YIL"));
    }
    return years;
}

void SetFileArchived(int dosyaId, const QString &dosyaNo, bool archived, const QString &formName)
{
    TransactionGuard transaction;
    ExecSql(QStringLiteral("UPDATE DOSYA SET ARSIV = :PrmArsiv WHERE DOSYA_ID = :PrmDosyaID"),
            {{QStringLiteral(":PrmArsiv"), archived ? 1 : 0},
             {QStringLiteral(":PrmDosyaID"), dosyaId}});
    AddLogTakip(LogOther, dosyaId, dosyaNo, formName, QStringLiteral("DOSYA"),
                archived ? QStringLiteral("Arşive Gönderme İşlemi")
                         : QStringLiteral("Arşivden Geri Alma İşlemi"));
    transaction.commit();
}

void DeleteContractFile(int dosyaId, const QString &dosyaNo, const QString &formName)
{
    const SqlParams key{{QStringLiteral(":PrmDosyaID"), dosyaId}};
    TransactionGuard transaction;
    ExecSql(QStringLiteral("DELETE FROM PERSONEL_TEDIYE WHERE DOSYA_ID = :PrmDosyaID"), key);
    // These rows are reached through DOSYA_HAKEDIS, so this must run while the file's entries
    // there still exist.
    ExecSql(QStringLiteral("DELETE FROM BORDRO_KISI_GELIRVERGISI B USING DOSYA_HAKEDIS DH "
                           "WHERE B.HAKEDIS_ID = DH.HAKEDIS_ID AND DH.DOSYA_ID = :PrmDosyaID"),
            key);
    ExecSql(QStringLiteral("DELETE FROM DOSYA WHERE DOSYA_ID = :PrmDosyaID"), key);
    // The DOSYA row is deleted by now, so the number logged has to come from the caller.
    AddLogTakip(LogDelete, dosyaId, dosyaNo, formName, QStringLiteral("DOSYA"),
                QStringLiteral("Dosya Silme"));
    transaction.commit();
}

QString TeminTuruText(int kind)
{
    switch (kind) {
    case 1:
        return QStringLiteral("Hizmet");
    case 2:
        return QStringLiteral("Mal Alımı");
    case 3:
        return QStringLiteral("4D İşçi");
    // Unknown codes, such as the 0 a FileListRow starts with, give an empty text rather than an
    // error.
    default:
        return {};
    }
}

QString SozlesmeTipiText(int type)
{
    switch (type) {
    case 1:
        return QStringLiteral("Anahtar Teslimi Götürü Bedel");
    case 2:
        return QStringLiteral("Teklif Birim Fiyat");
    default:
        return {};
    }
}
