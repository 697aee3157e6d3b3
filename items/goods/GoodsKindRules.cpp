/*
 * Queries the ENDEKS and OIV_TIP tables for the goods forms, decides from a file's values which
 * index group applies, and corrects FFHESAPLA on stored items. The Kind tests read only the
 * ItemFileContext and touch no database. Kind11IndexNumber gives an index number, which must pass
 * through IndexIdByNumber before it can be stored as ENDEKS_ID.
 */
#include "GoodsKindRules.h"

#include "DbHelpers.h"
#include "ItemRecord.h"
#include "SqlDataSet.h"

namespace {

// The query must name its columns ID and METIN. Its row order is kept, and no rows give an empty
// list.
QList<LookupRow> lookupRows(const QString &sql)
{
    const auto rows = CreateParamQuery(sql, {}, true);
    QList<LookupRow> result;
    for (int row = 0; row < rows->recordCount(); ++row) {
        rows->moveTo(row);
        result.append({rows->value(QStringLiteral("ID")), rows->asString(QStringLiteral("METIN"))});
    }
    return result;
}

} // namespace

QList<LookupRow> IndexKindRows()
{
    // The Turkish collation sorts letters such as ç and ş in their alphabetical places; the id
    // settles equal names.
    return lookupRows(QStringLiteral("SELECT ENDEKS_ID AS ID, ENDEKS AS METIN FROM ENDEKS "
                                     "ORDER BY ENDEKS COLLATE \"tr-TR-x-icu\", ENDEKS_ID"));
}

QList<LookupRow> OivTipRows()
{
    return lookupRows(
        QStringLiteral("SELECT OIV_TIP_ID AS ID, KOD || ' - ' || CAST(ACIKLAMA AS varchar(500)) "
                       "AS METIN FROM OIV_TIP ORDER BY SIRA"));
}

QVariant IndexIdByNumber(int endeksNo)
{
    // Where several indexes share a number, the lowest id wins, so the answer does not vary
    // between calls.
    return QueryScalar(
        QStringLiteral("SELECT ENDEKS_ID FROM ENDEKS WHERE ENDEKS_NO = :PrmNo ORDER BY ENDEKS_ID "
                       "LIMIT 1"),
        {{QStringLiteral(":PrmNo"), endeksNo}});
}

QVariant GeneralIndexId()
{
    const QVariant byCode = QueryScalar(QStringLiteral(
        "SELECT ENDEKS_ID FROM ENDEKS WHERE ENDEKS_KODU = 'G' ORDER BY ENDEKS_ID LIMIT 1"));
    if (!byCode.isNull())
        return byCode;
    return QueryScalar(
        QStringLiteral("SELECT ENDEKS_ID FROM ENDEKS WHERE ENDEKS LIKE '(GENEL) Yurt%' "
                       "ORDER BY ENDEKS_ID LIMIT 1"));
}

int IndexIdByNamePrefix(const QString &text)
{
    QString pattern = text;
    // The backslash must be escaped first, or those added for % and _ would be doubled. "50%"
    // becomes "50\%", and with the closing wildcard "50\%%". An empty text would match every name,
    // so callers leave it out.
    pattern.replace(u'\\', QStringLiteral("\\\\"))
        .replace(u'%', QStringLiteral("\\%"))
        .replace(u'_', QStringLiteral("\\_"));
    return QueryScalarDefault(
               QStringLiteral("SELECT ENDEKS_ID FROM ENDEKS WHERE ENDEKS COLLATE \"tr-TR-x-icu\" "
                              "ILIKE :PrmMetin ORDER BY ENDEKS_ID LIMIT 1"),
               0, {{QStringLiteral(":PrmMetin"), QString(pattern + u'%')}})
        .toInt();
}

int Kind11IndexNumber(const ItemFileContext &file)
{
    // Kind11IndexShown does not look at teminTuru: with teminTuru 1 and ffMadde 2 the group is
    // shown, but no index is preset.
    if (file.teminTuru != 2)
        return 0;
    if (file.ffMadde == 2)
        return 270;
    if (file.ffMadde == 3)
        return 280;
    return 0;
}

bool Kind11IndexShown(const ItemFileContext &file)
{
    return file.ffMadde == 2 || file.ffMadde == 3;
}

bool Kind15IndexShown(const ItemFileContext &file)
{
    return (file.ffMadde == 1 || file.ffMadde == 3) && file.madde5Abc == 2;
}

bool Kind26IndexShown(const ItemFileContext &file)
{
    return file.elektronikHaberlesme && file.fiyatFarkiVar;
}

int IncludeCommunicationItems(int dosyaId)
{
    return ExecSqlRowsAffected(
        QStringLiteral("UPDATE DOSYA_POZ SET FFHESAPLA = 1 WHERE DOSYA_ID = :PrmDosyaID "
                       "AND PUANTAJ_CETVEL_ID = 26 AND FFHESAPLA <> 1"),
        {{QStringLiteral(":PrmDosyaID"), dosyaId}});
}
