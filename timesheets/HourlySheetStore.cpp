/*
 * Works on an hourly item's rows in PUANTAJ_2 as a set, found by payment and item: fills day
 * columns, renumbers the rows and sums their day figures. The overtime prices come from DOSYA_POZ
 * instead. No state is kept between calls, and values reach the statements as bound parameters.
 */
#include "HourlySheetStore.h"

#include "AppError.h"
#include "DbHelpers.h"
#include "SqlDataSet.h"
#include "SqlRunner.h"

namespace {

Decimal decimalOf(const QVariant &value)
{
    // What can't be read as a decimal counts as 0.
    return Decimal::fromVariant(value).value_or(Decimal());
}

} // namespace

HourlyOvertimePrices ReadHourlyOvertimePrices(int dosyaPozId, const QString &kodu)
{
    // A sub-item points to its parent through POZ_ID and has the parent's code with a suffix: for
    // the code "A1" the two lookups are "A1/2" and "A1/3".
    const auto price = [&](const QString &suffix) {
        return decimalOf(QueryScalarDefault(
            QStringLiteral("SELECT BIRIM_FIYATI FROM DOSYA_POZ WHERE POZ_ID = :p AND KODU = :k "
                           "ORDER BY DOSYA_POZ_ID LIMIT 1"),
            0,
            SqlParams{{QStringLiteral(":p"), dosyaPozId},
                      {QStringLiteral(":k"), QString(kodu + suffix)}}));
    };
    return {price(QStringLiteral("/2")), price(QStringLiteral("/3"))};
}

void SetHourlyDays(int hakedisId, int dosyaPozId, const QList<int> &days, const QString &value,
                   const QList<int> &rowIds)
{
    SqlParams params{{QStringLiteral(":v"), value},
                     {QStringLiteral(":h"), hakedisId},
                     {QStringLiteral(":p"), dosyaPozId}};
    QString rows;
    if (!rowIds.isEmpty()) {
        QStringList ids;
        for (int id : rowIds)
            ids.append(QString::number(id));
        // The ids travel as one PostgreSQL array literal, such as "{4,7,9}", so a single parameter
        // serves a list of any length. It is bound only together with the filter that uses it.
        params.insert(
            QStringLiteral(":ids"),
            QString(QStringLiteral("{") + ids.join(QLatin1Char(',')) + QStringLiteral("}")));
        rows = QStringLiteral(" AND ID = ANY(:ids::int[])");
    }
    for (int day : days) {
        // The column is one of the 31 day columns, never text from outside.
        if (day < 1 || day > 31)
            throw AppError(QStringLiteral("Gün sütunu tanınmıyor: %1").arg(day));
        ExecSql(QStringLiteral("UPDATE PUANTAJ_2 SET G_%1 = :v WHERE HAKEDIS_ID = :h AND "
                               "DOSYA_POZ_ID = :p%2")
                    .arg(day)
                    .arg(rows),
                params);
    }
}

void RenumberHourlyRows(int hakedisId, int dosyaPozId)
{
    // The old number sets the order and ID breaks ties, so 1, 3, 3, 7 becomes 1, 2, 3, 4. IS
    // DISTINCT FROM also catches a null number, and rows that already have the right one are not
    // written.
    ExecSql(QStringLiteral("UPDATE PUANTAJ_2 p SET SIRA_NO = r.N FROM (SELECT ID, "
                           "row_number() OVER (ORDER BY SIRA_NO, ID) AS N FROM PUANTAJ_2 "
                           "WHERE HAKEDIS_ID = :h AND DOSYA_POZ_ID = :p) r "
                           "WHERE p.ID = r.ID AND p.SIRA_NO IS DISTINCT FROM r.N"),
            {{QStringLiteral(":h"), hakedisId}, {QStringLiteral(":p"), dosyaPozId}});
}

HourlyStoredFigures ReadHourlyStoredFigures(int hakedisId, int dosyaPozId)
{
    // An aggregate without GROUP BY returns one row even when nothing matches, and coalesce turns
    // its null sums into 0, so the figures can be read without a check for an empty result.
    auto sums = CreateParamQuery(
        QStringLiteral("SELECT coalesce(sum(EKSIK_GUN), 0) AS E, coalesce(sum(YEMEK_GUN), 0) AS Y, "
                       "coalesce(sum(YOL_GUN), 0) AS L, coalesce(sum(FFKESINTI_GUN), 0) AS F, "
                       "count(*) AS K FROM PUANTAJ_2 WHERE HAKEDIS_ID = :h AND "
                       "DOSYA_POZ_ID = :p AND TOPLAM > 0"),
        {{QStringLiteral(":h"), hakedisId}, {QStringLiteral(":p"), dosyaPozId}}, true);
    return {sums->asDecimal(QStringLiteral("E")), sums->asDecimal(QStringLiteral("Y")),
            sums->asDecimal(QStringLiteral("L")), sums->asDecimal(QStringLiteral("F")),
            sums->asInt(QStringLiteral("K"))};
}
