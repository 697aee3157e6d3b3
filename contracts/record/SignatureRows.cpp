/*
 * Builds the SQL and the field values for signature rows in BIRIM_KASE, edited either live through
 * a SqlDataSet or as copies in a session scratch table. A SignatureScope decides which rows are
 * meant, and one condition and one parameter set serve both the live query and the copying, so the
 * two pick the same rows. Copies go through create, fill, edit, write and drop. Filling replaces
 * what the scratch table held, while writing adds rows to BIRIM_KASE and leaves those the target
 * already has.
 */
#include "SignatureRows.h"

#include "DbHelpers.h"
#include "Session.h"

#include <QDate>

namespace {

// Copied unchanged both into the scratch table and back. The same text names the insert's columns
// and the select's, so they stay aligned; a new column that copies must keep has to be added here.
const QString kNameColumns =
    QStringLiteral("SIRA_NO, TIP, YEDEK_BASILSIN, PERS_ADI_ASIL, PERS_UNV_ASIL, PERS_ADI_YEDEK, "
                   "PERS_UNV_YEDEK, GRV_ASIL, GRV_YEDEK");

// A scope without a payment needs IS NULL, because "= NULL" matches no row in SQL.
QString scopeCondition(const SignatureScope &scope)
{
    return scope.hakedisId ? QStringLiteral("DOSYA_ID = :pDOSYA_ID AND HAKEDIS_ID = :pHAKEDIS_ID")
                           : QStringLiteral("DOSYA_ID = :pDOSYA_ID AND HAKEDIS_ID IS NULL");
}

SqlParams scopeParams(const SignatureScope &scope)
{
    SqlParams params{{QStringLiteral(":pDOSYA_ID"), scope.dosyaId},
                     {QStringLiteral(":pBIRIM_ID"), scope.birimId}};
    // Bound under the same test by which scopeCondition names it, so text and parameters agree.
    if (scope.hakedisId)
        params.insert(QStringLiteral(":pHAKEDIS_ID"), *scope.hakedisId);
    return params;
}

bool isBlank(const QVariant &value)
{
    return value.isNull() || value.toString().trimmed().isEmpty();
}

} // namespace

void SetSignatureListQuery(SqlDataSet &list, const QString &table, const SignatureScope &scope,
                           int tip)
{
    // The dataset is left closed with its new query; opening it is up to the caller.
    list.close();
    list.setSql(
        QStringLiteral("SELECT * FROM %1\nWHERE %2 AND TIP = %3\nAND BIRIM_ID = :pBIRIM_ID\n"
                       "ORDER BY SIRA_NO")
            .arg(checkedIdentifier(table), scopeCondition(scope), QString::number(tip)));
    list.setUpdateTable(table, QStringLiteral("ID"));
    const SqlParams params = scopeParams(scope);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        list.setParam(it.key(), it.value());
}

// Needs the row to be appended first: with two rows before it, recordCount() is 3 and so is the
// new SIRA_NO.
void SetNewSignatureRow(SqlDataSet &list, const SignatureScope &scope, int tip)
{
    list.setValue(QStringLiteral("TIP"), tip);
    list.setValue(QStringLiteral("BIRIM_ID"), scope.birimId);
    list.setValue(QStringLiteral("DOSYA_ID"), scope.dosyaId);
    if (scope.hakedisId)
        list.setValue(QStringLiteral("HAKEDIS_ID"), *scope.hakedisId);
    list.setValue(QStringLiteral("YEDEK_BASILSIN"), 0);
    // The appended row is already counted.
    list.setValue(QStringLiteral("SIRA_NO"), list.recordCount());
}

void SetSignatureRowBeforePost(SqlDataSet &list, const SignatureScope &scope)
{
    list.setValue(QStringLiteral("DOSYA_ID"), scope.dosyaId);
    list.setValue(QStringLiteral("USER_ID"), gUserID);
    list.setValue(QStringLiteral("SON_KAYIT_TARIHI"), QDate::currentDate().startOfDay());
}

bool RemoveSignatureRowWithoutNames(SqlDataSet &list)
{
    // A name of spaces counts as blank and the titles are not looked at, so a row holding just
    // titles is deleted.
    if (list.isEmpty() || !isBlank(list.value(QStringLiteral("PERS_ADI_ASIL"))) ||
        !isBlank(list.value(QStringLiteral("PERS_ADI_YEDEK"))))
        return false;
    list.remove();
    return true;
}

NameTitle SplitPrincipalName(const QString &text)
{
    const qsizetype dash = text.indexOf(QLatin1Char('-'));
    if (dash < 0)
        return {text, text.isEmpty() ? QString() : OfficialTitle(text)};
    // "A-B-C" gives the name "A" and the title "B-C". Spaces around the dash are kept, and "-B"
    // gives an empty name.
    return {text.left(dash), text.mid(dash + 1)};
}

QString OfficialTitle(const QString &name)
{
    if (name.isEmpty())
        return {};
    return QueryScalar(QStringLiteral("SELECT UNVAN FROM KURUMPERS WHERE PERSADI = :PrmAd "
                                      "ORDER BY PERSONELID LIMIT 1"),
                       {{QStringLiteral(":PrmAd"), name}})
        .toString();
}

QString CreateSignatureScratch()
{
    // Counts up for the whole run, so lists open at the same time get tables of their own:
    // TMP_BIRIM_KASE_1, then _2.
    static int serial = 0;
    const QString scratch = QStringLiteral("TMP_BIRIM_KASE_%1").arg(++serial);
    ExecSql(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS %1 (LIKE BIRIM_KASE INCLUDING IDENTITY "
                           "INCLUDING DEFAULTS)")
                .arg(scratch));
    // IF NOT EXISTS may have kept an existing table with its rows, so it is emptied here.
    ExecSql(QStringLiteral("DELETE FROM %1").arg(scratch));
    return scratch;
}

void FillSignatureScratch(const QString &scratch, const SignatureScope &source)
{
    ExecSql(QStringLiteral("DELETE FROM %1").arg(checkedIdentifier(scratch)));
    // ID is left out so that the scratch table numbers its own rows.
    ExecSql(QStringLiteral("INSERT INTO %1 (BIRIM_ID, DOSYA_ID, HAKEDIS_ID, SON_KAYIT_TARIHI, "
                           "USER_ID, %2) SELECT BIRIM_ID, DOSYA_ID, HAKEDIS_ID, SON_KAYIT_TARIHI, "
                           "USER_ID, %2 FROM BIRIM_KASE WHERE %3 AND BIRIM_ID = :pBIRIM_ID "
                           "ORDER BY TIP DESC, SIRA_NO")
                .arg(scratch, kNameColumns, scopeCondition(source)),
            scopeParams(source));
}

void DropSignatureScratch(const QString &scratch)
{
    ExecSql(QStringLiteral("DROP TABLE IF EXISTS %1").arg(checkedIdentifier(scratch)));
}

void WriteSignatureCopies(const QString &scratch, const SignatureScope &target)
{
    SqlParams params = scopeParams(target);
    // This insert names :pHAKEDIS_ID even without a payment, so a null is bound; the ::int cast
    // gives that null a type.
    params.insert(QStringLiteral(":pHAKEDIS_ID"),
                  target.hakedisId ? QVariant(*target.hakedisId) : QVariant());
    params.insert(QStringLiteral(":pUSER_ID"), gUserID);
    params.insert(QStringLiteral(":pTARIH"), QDate::currentDate().startOfDay());
    ExecSql(QStringLiteral("INSERT INTO BIRIM_KASE (BIRIM_ID, DOSYA_ID, HAKEDIS_ID, "
                           "SON_KAYIT_TARIHI, USER_ID, %2) SELECT :pBIRIM_ID, :pDOSYA_ID, "
                           ":pHAKEDIS_ID::int, :pTARIH, :pUSER_ID, %2 FROM %1 "
                           "ORDER BY TIP DESC, SIRA_NO, ID")
                .arg(checkedIdentifier(scratch), kNameColumns),
            params);
}
