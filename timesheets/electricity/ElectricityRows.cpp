/*
 * Holds the electricity sheet's calculations and queries apart from its window. The consumption,
 * month and locked-group rules depend only on their arguments; the rest read or update PUANTAJ_21,
 * ELK_FONLARI and ELK_FON_ORANLARI and keep nothing between calls. The sheet computes consumption
 * before a post and renumbers after a delete, while the fund picker builds its grid from the rate
 * table.
 */
#include "ElectricityRows.h"

#include "DbHelpers.h"

#include "SqlDataSet.h"

namespace {

// Null, zero and negative values all count as not given.
bool positive(const std::optional<Decimal> &value)
{
    return value && *value > Decimal();
}

// The rate as the heading shows it: no trailing zeros, decimal comma.
QString rateText(const Decimal &rate)
{
    return rate.toString().replace(QLatin1Char('.'), QLatin1Char(','));
}

// Every row of the statement, field by field.
QList<QVariantList> rowsOf(const QString &sql, const SqlParams &params = {})
{
    // The values are copied out, so they outlive the data set, which is released on return.
    const std::unique_ptr<SqlDataSet> query = CreateParamQuery(sql, params, true);
    QList<QVariantList> rows;
    for (int row = 0; row < query->recordCount(); ++row) {
        QVariantList values;
        for (int field = 0; field < query->fieldCount(); ++field)
            values.append(query->valueAt(row, field));
        rows.append(values);
    }
    return rows;
}

} // namespace

std::optional<Decimal> ElectricityConsumption(const std::optional<Decimal> &first,
                                              const std::optional<Decimal> &last,
                                              const std::optional<Decimal> &multiplier,
                                              const std::optional<Decimal> &loss)
{
    if (!positive(first) || !positive(last))
        return std::nullopt;
    // Last may be below first: 500, 450 and a multiplier of 2 give -100, which the sheet marks in
    // red.
    Decimal consumption = *last - *first;
    if (positive(multiplier))
        consumption = consumption * *multiplier;
    // The loss is added after the multiplication and is not scaled by it: (1500 - 1000) * 40 + 25
    // = 20025.
    if (positive(loss))
        consumption = consumption + *loss;
    return consumption;
}

QDate ConsumptionMonth(const QString &typed)
{
    const QString text = typed.trimmed();
    const int dot = text.indexOf(QLatin1Char('.'));
    // Two digits must stand before the dot: 3.2024 has it at index 1 and is refused.
    if (dot != 2)
        return {};
    bool monthOk = false, yearOk = false;
    const int month = text.left(2).toInt(&monthOk);
    const int year = text.mid(dot + 1, 4).toInt(&yearOk);
    // The length test catches extra digits, since mid() takes only four: 03.20245 would otherwise
    // pass as March 2024.
    if (!monthOk || !yearOk || text.size() != 7)
        return {};
    // Month 13 gets this far but makes an invalid QDate, so callers must test isValid().
    return QDate(year, month, 1);
}

QString ConsumptionMonthAfterEndText(const QDate &periodEnd)
{
    return QStringLiteral("Tüketim Dönemi Hakediş Bitiş (") +
           periodEnd.toString(QStringLiteral("dd.MM.yyyy")) +
           QStringLiteral(") Tarihinden Büyük Olamaz..!");
}

bool ReactiveLockedGroup(int fundId)
{
    // The ids are fixed here, so a fund added to the database accepts reactive values until it is
    // listed.
    return fundId == 4 || fundId == 8 || fundId == 10;
}

QList<int> ElectricityGroupsOnSheet(int hakedisId, int dosyaPozId)
{
    const QList<QVariantList> rows = rowsOf(QStringLiteral("SELECT ELK_FON_ID FROM PUANTAJ_21 WHERE HAKEDIS_ID = :h "
                                             "AND DOSYA_POZ_ID = :p AND ELK_FON_ID IS NOT NULL "
                                             "GROUP BY ELK_FON_ID ORDER BY ELK_FON_ID"),
                              {{QStringLiteral(":h"), hakedisId}, {QStringLiteral(":p"), dosyaPozId}});
    QList<int> groups;
    for (const QVariantList &row : rows)
        groups.append(row.at(0).toInt());
    return groups;
}

QHash<int, QString> ElectricityGroupHeadings(const QDate &day)
{
    // The subquery takes the latest non-null rate dated on or before the day: with rates from 1
    // January and 1 April, a day in March gets January's. A fund without such a rate still gets a
    // heading, with nothing after the percent sign.
    const QList<QVariantList> rows = rowsOf(
        QStringLiteral("SELECT f.ID, f.FON_ADI, (SELECT o.ORAN FROM ELK_FON_ORANLARI o "
                       "WHERE o.FON_ID = f.ID AND o.TARIH <= :d AND o.ORAN IS NOT NULL "
                       "ORDER BY o.TARIH DESC LIMIT 1) FROM ELK_FONLARI f"),
        {{QStringLiteral(":d"), QDateTime(day, QTime())}});
    QHash<int, QString> headings;
    for (const QVariantList &row : rows) {
        const std::optional<Decimal> rate = Decimal::fromVariant(row.at(2));
        headings.insert(row.at(0).toInt(), row.at(1).toString() + QStringLiteral(" %") +
                                               (rate ? rateText(*rate) : QString()));
    }
    return headings;
}

void RenumberElectricityRows(int hakedisId)
{
    // The current order is kept, with ID breaking ties: after 2 is deleted from 1, 2, 3, the old 3
    // becomes 2. IS DISTINCT FROM also catches a null SIRA_NO and skips rows whose number is
    // already right.
    ExecSql(QStringLiteral(
                "UPDATE PUANTAJ_21 t SET SIRA_NO = r.NR FROM ("
                "SELECT ID, ROW_NUMBER() OVER (PARTITION BY DOSYA_POZ_ID, ELK_FON_ID "
                "ORDER BY SIRA_NO, ID) AS NR FROM PUANTAJ_21 WHERE HAKEDIS_ID = :h) r "
                "WHERE t.ID = r.ID AND t.HAKEDIS_ID = :h AND t.SIRA_NO IS DISTINCT FROM r.NR"),
            {{QStringLiteral(":h"), hakedisId}});
}

ElectricityRateTable ElectricityFundRateTable(int mode, const QList<int> &excluded)
{
    // The dates are read without regard to mode, so in mode 1 a date may have no rate in the
    // listed funds.
    ElectricityRateTable table;
    for (const QVariantList &date :
         rowsOf(QStringLiteral("SELECT DISTINCT TARIH FROM ELK_FON_ORANLARI ORDER BY TARIH")))
        table.dates.append(date.at(0).toDate());
    for (const QVariantList &row : rowsOf(QStringLiteral(
        "SELECT f.ID, f.ANA_FON_ID, f.FON_KOD, f.FON_ADI, o.TARIH, SUM(o.ORAN) "
        "FROM ELK_FONLARI f JOIN ELK_FON_ORANLARI o ON o.FON_ID = f.ID "
        "GROUP BY f.ID, f.ANA_FON_ID, f.FON_KOD, f.FON_ADI, o.TARIH ORDER BY f.ID, o.TARIH"))) {
        const int id = row.at(0).toInt();
        const int parent = row.at(1).toInt();
        if (mode == 1 && (parent != 3 || id == 3 || excluded.contains(id)))
            continue;
        // The query orders by fund id, so a changed id means a new fund. Without that order one
        // fund could be appended several times.
        if (table.funds.isEmpty() || table.funds.last().id != id)
            table.funds.append({id, parent, row.at(2).toString(), row.at(3).toString(), {}});
        // A null sum stores no entry, which keeps a missing rate apart from a rate of 0.
        if (const std::optional<Decimal> rate = Decimal::fromVariant(row.at(5)))
            table.funds.last().rates.insert(row.at(4).toDate(), *rate);
    }
    return table;
}
