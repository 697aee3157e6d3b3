/*
 * Reads what the print needs for each listed item of a payment, in up to three stages that all
 * write into one hash keyed by item id. The items are first grouped by unit page and each group is
 * read with one call. Unless the variant is an early one, monthly items of staff type 2 then get a
 * pensioner row, one query per item, and the periodic rows of all monthly items come from a single
 * query. An item may be absent from the hash.
 */
#include "Madde6PrintResults.h"

#include "DbHelpers.h"
#include "MemTable.h"
#include "SqlDataSet.h"

#include <QMap>

namespace {

// The server names the columns in lower case; the print asks by the names
// the routines declare.
QVariantMap rowOf(const MemTable &table, int row)
{
    QVariantMap values;
    // QString::toUpper ignores the locale, so "dosya_id" becomes "DOSYA_ID" even under a Turkish
    // one, where i would turn into a dotted capital. QVariantMap keys are case-sensitive, so
    // readers must ask in upper case.
    for (const QString &column : table.columns())
        values.insert(column.toUpper(), table.value(row, column));
    return values;
}

// Each item's first row of the dataset (a holiday item's second monthly row
// prices the same worker by the days of the month; the sheet shows the first).
QHash<int, QVariantMap> firstRows(const SqlDataSet &dataSet)
{
    MemTable rows;
    rows.loadFrom(dataSet);
    QHash<int, QVariantMap> first;
    for (int row = 0; row < rows.rowCount(); ++row) {
        const int itemId = rows.value(row, QStringLiteral("DOSYA_POZ_ID")).toInt();
        // QHash::insert replaces an existing entry; without this test the item's last row would
        // win.
        if (!first.contains(itemId))
            first.insert(itemId, rowOf(rows, row));
    }
    return first;
}

// Writes the ids as a PostgreSQL array literal, 4, 7 and 9 as "{4,7,9}", so that one bound
// parameter carries any number of them. An empty list gives "{}", which matches no row.
QString idArray(const QList<int> &ids)
{
    QStringList texts;
    for (int id : ids)
        texts << QString::number(id);
    return QStringLiteral("{%1}").arg(texts.join(QLatin1Char(',')));
}

} // namespace

QList<Madde6PrintItem> Madde6PrintItemsOf(const MemTable &itemList)
{
    QList<Madde6PrintItem> items;
    for (int row = 0; row < itemList.rowCount(); ++row) {
        const auto value = [&](const char *column) {
            return itemList.value(row, QLatin1String(column));
        };
        // The values are matched by position and must stay in the order of Madde6PrintItem's
        // members.
        items << Madde6PrintItem{value("DOSYA_POZ_ID").toInt(),  value("KODU").toString(),
                                 value("TANIMI").toString(),     value("BIRIM").toString(),
                                 value("ASGARI_UCRET_F_ORAN"),   value("PERSONELTIP").toInt(),
                                 value("ALT_KALEM_TIP").toInt(), value("TOPLAM_EMEKLI_KESINTI")};
    }
    return items;
}

QHash<int, Madde6ItemResult> LoadMadde6PrintResults(int fileId, int paymentId,
                                                    ServiceVariant variant,
                                                    const QList<Madde6PrintItem> &items)
{
    const bool variant3 = !EarlyServiceVariant(variant);
    // The hourly and RT hourly items share the hourly routine.
    QMap<LabourPage, QList<const Madde6PrintItem *>> byPage;
    // byPage keeps pointers into `items`, which must therefore stay unchanged until the function
    // returns.
    for (const Madde6PrintItem &item : items) {
        LabourPage page = Madde6PrintPage(item.unit, item.subItemKind, variant);
        if (page == LabourPage::HolidayHourly)
            page = LabourPage::Hourly;
        byPage[page] << &item;
    }
    QHash<int, Madde6ItemResult> results;
    for (auto it = byPage.constBegin(); it != byPage.constEnd(); ++it) {
        // Only this page's routine is skipped; monthly items still reach the pensioner and
        // periodic stages below.
        if (!MissingLabourBody(it.key(), paymentId).isEmpty())
            continue;
        // The two lists run in parallel: longer[n] belongs to ids[n]. For an early variant every
        // flag is false.
        QList<int> ids;
        QList<bool> longer;
        for (const Madde6PrintItem *item : it.value()) {
            ids << item->itemId;
            longer << (variant3 && HourlyOvertimeKindFor(item->name).longerHours);
        }
        const QHash<int, QVariantMap> rows =
            firstRows(*LabourPageResults(it.key(), paymentId, ids, longer));
        for (auto row = rows.constBegin(); row != rows.constEnd(); ++row)
            results[row.key()].row = row.value();
    }
    // Early variants end here, with pensionerRow and periodic left as constructed.
    if (!variant3)
        return results;
    QList<int> monthly;
    for (const Madde6PrintItem *item : byPage.value(LabourPage::Monthly)) {
        // Collected before the `continue`, so items without a pensioner row still take part in the
        // periodic query.
        monthly << item->itemId;
        if (item->staffType != 2 || !MissingPensionerBody().isEmpty())
            continue;
        const QHash<int, QVariantMap> pensioner = firstRows(*CreateParamQuery(
            QStringLiteral("SELECT * FROM SP_FIYAT_FARKI_MADDE6_AYLIK_2(:PrmHakedisID, "
                           ":PrmDosyaPozID) ORDER BY SATIR"),
            {{QStringLiteral(":PrmHakedisID"), paymentId},
             {QStringLiteral(":PrmDosyaPozID"), item->itemId}},
            true));
        // Creates the item's entry even if its page gave no row; when the query returns nothing
        // for the item, the pensioner row is an empty map.
        results[item->itemId].pensionerRow = pensioner.value(item->itemId);
    }
    if (monthly.isEmpty())
        return results;
    MemTable periodic;
    periodic.loadFrom(*CreateParamQuery(
        QStringLiteral("SELECT * FROM DONEMSELYEMEKYOLFF WHERE DOSYA_ID = :PrmDosyaID AND "
                       "HAKEDIS_ID = :PrmHakedisID AND DOSYA_POZ_ID = ANY (CAST(:PrmKalemler AS "
                       "integer[])) ORDER BY ID"),
        {{QStringLiteral(":PrmDosyaID"), fileId},
         {QStringLiteral(":PrmHakedisID"), paymentId},
         {QStringLiteral(":PrmKalemler"), idArray(monthly)}},
        true));
    // An item can have several periodic rows, kept in ID order: rows for items 7, 9 and 7 leave
    // two under 7 and one under 9.
    for (int row = 0; row < periodic.rowCount(); ++row)
        results[periodic.value(row, QStringLiteral("DOSYA_POZ_ID")).toInt()].periodic
            << rowOf(periodic, row);
    return results;
}
