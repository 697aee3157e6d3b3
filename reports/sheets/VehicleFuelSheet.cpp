/*
 * Turns the fuel quantities of one payment into a workbook with a sheet per fuel item.
 * ReadVehicleFuel runs one grouped query and pivots its rows in memory; WriteVehicleFuelSheet lays
 * each item out with days down and plates across, adding up the totals while it writes the cells.
 * BuildVehicleFuelSheet feeds the two from the session's active file, payment and job name, then
 * opens the result. The reader relies on the sort order of its query, and the writer on the plate
 * list naming every plate found in the days.
 */
#include "VehicleFuelSheet.h"

#include "BuiltSheets.h"
#include "DbHelpers.h"
#include "ReportOutput.h"
#include "Session.h"
#include "SpreadsheetWriter.h"
#include "SqlDataSet.h"

namespace {

const QString kMask = QStringLiteral("0,.00");

} // namespace

QList<VehicleFuelItem> ReadVehicleFuel(int dosyaId, const QString &paymentNumber)
{
    // Pivoted here rather than by a statement built from the plates.
    auto rows = CreateParamQuery(
        QStringLiteral(
            "SELECT D.TANIMI, CAST(T.TARIH AS date) AS GUN, TRIM(T.PLAKA) AS PLAKA, "
            "SUM(CAST(T.MIKTAR AS numeric)) AS MIKTAR "
            "FROM PUANTAJ_10 T JOIN DOSYA_HAKEDIS H ON H.HAKEDIS_ID = T.HAKEDIS_ID "
            "JOIN DOSYA_POZ D ON D.DOSYA_ID = H.DOSYA_ID AND D.AKARYAKIT_ID = T.AKARYAKIT_ID "
            "WHERE H.DOSYA_ID = :PrmDosyaID AND H.HAKEDIS_NO = :PrmHakedisNo "
            "AND COALESCE(TRIM(T.PLAKA), '') <> '' "
            "GROUP BY D.TANIMI, CAST(T.TARIH AS date), TRIM(T.PLAKA) "
            "ORDER BY D.TANIMI, GUN, PLAKA"),
        {{QStringLiteral(":PrmDosyaID"), dosyaId},
         {QStringLiteral(":PrmHakedisNo"), paymentNumber}},
        true);
    // The rows arrive sorted by TANIMI, so the rows of one item stand together and a comparison
    // with the last item is enough. Without that order an item would be split into several
    // entries, each with its own sheet.
    QList<VehicleFuelItem> items;
    for (int row = 0; row < rows->recordCount(); ++row) {
        rows->moveTo(row);
        const QString name = rows->value(QStringLiteral("TANIMI")).toString();
        if (items.isEmpty() || items.last().name != name)
            items.append({name, {}, {}});
        VehicleFuelItem &item = items.last();
        const QString plate = rows->value(QStringLiteral("PLAKA")).toString();
        if (!item.plates.contains(plate))
            item.plates.append(plate);
        // Both lookups create a missing day or plate with an empty quantity, so the sum can start
        // at once. A quantity that is no decimal counts as zero.
        item.days[rows->value(QStringLiteral("GUN")).toDate()][plate] +=
            Decimal::fromVariant(rows->value(QStringLiteral("MIKTAR"))).value_or(Decimal());
    }
    // Plates were collected in order of day, not of name: if "34 AB 1" drives on the 2nd and "06
    // CD 2" first on the 3rd, they arrive in that order. Sorting gives the columns a stable order.
    for (VehicleFuelItem &item : items)
        item.plates.sort();
    return items;
}

void WriteVehicleFuelSheet(const QList<VehicleFuelItem> &items, const QString &jobName,
                           const QString &paymentNumber, const QString &path)
{
    SpreadsheetWriter sheet(path);
    // A workbook needs at least one sheet, so a payment without fuel rows still gets an empty
    // "001".
    if (items.isEmpty())
        sheet.addSheet(QStringLiteral("001"));
    for (int i = 0; i < items.size(); ++i) {
        const VehicleFuelItem &item = items[i];
        sheet.addSheet(QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0')));
        // Column 1 holds the day and the plates start at 2, so two plates fill columns 2 and 3 and
        // the total goes to 4.
        const int totalColumn = 2 + int(item.plates.size());
        sheet.setLook({true, false, false, false});
        sheet.writeText(1, 1, QStringLiteral("İşin Adı :"));
        sheet.writeText(2, 1, QStringLiteral("Hakediş No :"));
        sheet.setLook({});
        sheet.writeText(1, 2, jobName);
        sheet.writeText(2, 2, paymentNumber);
        sheet.setLook({true, true, false, false});
        sheet.mergeCells(3, 1, 3, totalColumn, item.name + QStringLiteral(" Araç Sarfiyat Raporu"));
        sheet.setLook({true, true, true, false});
        sheet.writeText(5, 1, QStringLiteral("Tarih"));
        for (int p = 0; p < item.plates.size(); ++p)
            sheet.writeText(5, 2 + p, item.plates[p]);
        sheet.writeText(5, totalColumn, QStringLiteral("Toplam"));
        sheet.setColumnWidth(1, 12);
        for (int c = 2; c <= totalColumn; ++c)
            sheet.setColumnWidth(c, 14);

        QMap<QString, Decimal> plateTotals;
        Decimal grandTotal;
        int row = 6;
        sheet.setLook({false, false, true, false});
        // The map runs by ascending date. The row counter ends one past the last day, which is
        // where the totals go: two days fill rows 6 and 7, the totals row 8.
        for (auto day = item.days.constBegin(); day != item.days.constEnd(); ++day, ++row) {
            sheet.writeDate(row, 1, day.key(), QStringLiteral("dd/mm/yyyy"));
            Decimal rowTotal;
            for (int p = 0; p < item.plates.size(); ++p) {
                const auto quantity = day->constFind(item.plates[p]);
                // A plate that took no fuel that day gets a blank cell rather than a zero, and
                // adds nothing to the totals.
                if (quantity == day->constEnd()) {
                    sheet.writeBlank(row, 2 + p);
                    continue;
                }
                sheet.writeNumber(row, 2 + p, *quantity, kMask);
                rowTotal += *quantity;
                plateTotals[item.plates[p]] += *quantity;
            }
            sheet.writeNumber(row, totalColumn, rowTotal, kMask);
            grandTotal += rowTotal;
        }
        sheet.setLook({true, false, true, false});
        sheet.writeText(row, 1, QStringLiteral("Toplam"));
        for (int p = 0; p < item.plates.size(); ++p)
            sheet.writeNumber(row, 2 + p, plateTotals.value(item.plates[p]), kMask);
        sheet.writeNumber(row, totalColumn, grandTotal, kMask);
        sheet.setLook({});
    }
    sheet.save();
}

QString BuildVehicleFuelSheet()
{
    const QString path = BuiltSheetPath(QStringLiteral("AracSarfiyatDetayli"));
    WriteVehicleFuelSheet(ReadVehicleFuel(gDosyaID, gHakedisNo), gIsinAdi, gHakedisNo, path);
    OpenReportDocument(path);
    return path;
}
