/*
 * Produces the fuel purchase table of a file as a spreadsheet, in two stages. ReadFuelPurchases
 * fills a FuelPurchaseTable from three queries: items become rows, payments become groups of three
 * columns, and the quantity rows fill the cells and add up the payment totals.
 * WriteFuelPurchaseSheet lays that table out without touching the database. BuildFuelPurchaseSheet
 * joins the two for the active file and payment held in the session globals, then opens the
 * result.
 */
#include "FuelPurchaseSheet.h"

#include "BuiltSheets.h"
#include "DbHelpers.h"
#include "ReportOutput.h"
#include "Session.h"
#include "SpreadsheetWriter.h"
#include "SqlDataSet.h"

#include <algorithm>

namespace {

std::optional<Decimal> decimalOf(const QVariant &value)
{
    // Keeps NULL apart from zero: an empty optional later becomes a blank cell, while 0 is written
    // as a number.
    if (value.isNull() || !value.isValid())
        return std::nullopt;
    return Decimal::fromVariant(value);
}

// Moves the data set's cursor row by row, so visit reads the current row through value(). A return
// inside visit skips just that row.
template <class Visit> void eachRow(SqlDataSet &rows, Visit visit)
{
    for (int row = 0; row < rows.recordCount(); ++row) {
        rows.moveTo(row);
        visit(rows);
    }
}

const QString kQuantityMask = QStringLiteral("0,.00");
const QString kPriceMask = QStringLiteral("0,.00000");

} // namespace

int PaymentOrderNumber(const QString &number)
{
    bool ok = false;
    // The whole text has to be a number: " 12 " gives 12, but "12A" fails and gives 999999.
    const int value = number.trimmed().toInt(&ok);
    return ok ? value : 999999;
}

FuelPurchaseTable ReadFuelPurchases(int dosyaId, const QString &activePaymentNumber)
{
    FuelPurchaseTable table;
    const SqlParams file = {{QStringLiteral(":DOSYA_ID"), dosyaId}};
    // The order of this query becomes the order of the sheet's rows. COALESCE treats an item with
    // a NULL AKARYAKIT_ID as no fuel.
    auto items = CreateParamQuery(
        QStringLiteral(
            "SELECT P.DOSYA_POZ_ID, P.KODU, P.TANIMI, P.BIRIM, P.MIKTAR AS SOZLESME_MIKTARI, "
            "P.BIRIM_FIYATI FROM DOSYA_POZ P WHERE P.DOSYA_ID = :DOSYA_ID AND "
            "COALESCE(P.AKARYAKIT_ID, 0) > 0 ORDER BY P.SIRA_NO, P.KODU"),
        file, true);
    eachRow(*items, [&](SqlDataSet &r) {
        table.items.append({r.value(QStringLiteral("DOSYA_POZ_ID")).toInt(),
                            r.value(QStringLiteral("KODU")).toString(),
                            r.value(QStringLiteral("TANIMI")).toString(),
                            r.value(QStringLiteral("BIRIM")).toString(),
                            decimalOf(r.value(QStringLiteral("SOZLESME_MIKTARI"))),
                            decimalOf(r.value(QStringLiteral("BIRIM_FIYATI")))});
    });

    auto payments =
        CreateParamQuery(QStringLiteral("SELECT HAKEDIS_ID, HAKEDIS_NO, BAS_TARIHI, BIT_TARIHI "
                                        "FROM DOSYA_HAKEDIS WHERE DOSYA_ID = :DOSYA_ID"),
                         file, true);
    // If the active number is no whole number, the limit is 999999, so payments without a proper
    // number are let in as well.
    const int last = PaymentOrderNumber(activePaymentNumber);
    eachRow(*payments, [&](SqlDataSet &r) {
        const QString number = r.value(QStringLiteral("HAKEDIS_NO")).toString();
        // Compares as numbers, not as text: with "3" active, payment "10" is left out, though as
        // text it would sort before "3". The active payment itself is included.
        if (PaymentOrderNumber(number) <= last)
            table.payments.append({r.value(QStringLiteral("HAKEDIS_ID")).toInt(),
                                   number,
                                   r.value(QStringLiteral("BAS_TARIHI")).toDate(),
                                   r.value(QStringLiteral("BIT_TARIHI")).toDate(),
                                   {},
                                   {},
                                   {},
                                   {}});
    });
    // The id settles equal numbers, such as several payments that all count as 999999, so the
    // column order stays the same from run to run.
    std::sort(table.payments.begin(), table.payments.end(), [](const auto &a, const auto &b) {
        const int x = PaymentOrderNumber(a.number), y = PaymentOrderNumber(b.number);
        return x != y ? x < y : a.id < b.id;
    });

    // Subtracting two rounded cumulative amounts keeps the payments adding up to the rounded
    // running total. With price 0.333, two decimals, previous quantity 1 and total 2, this gives
    // 0.67 - 0.33 = 0.34, where rounding the single unit alone would give 0.33.
    auto cells = CreateParamQuery(
        QStringLiteral(
            "SELECT M.HAKEDIS_ID, M.DOSYA_POZ_ID, M.MIKTAR, "
            "ROUND(CAST(COALESCE(M.TOPLAM_MIKTAR, 0) AS numeric) * CAST(COALESCE(P.BIRIM_FIYATI, "
            "0) "
            "AS numeric), :DECIMALS) - ROUND(CAST(COALESCE(M.ONCEKI_MIKTAR, 0) AS numeric) * "
            "CAST(COALESCE(P.BIRIM_FIYATI, 0) AS numeric), :DECIMALS) AS TUTAR, "
            "M.METRAJ_FF_TUTARI AS FIYAT_FARKI "
            "FROM HAKEDIS_METRAJ M JOIN DOSYA_POZ P ON P.DOSYA_POZ_ID = M.DOSYA_POZ_ID "
            "JOIN DOSYA_HAKEDIS H ON H.HAKEDIS_ID = M.HAKEDIS_ID "
            "WHERE H.DOSYA_ID = :DOSYA_ID AND COALESCE(P.AKARYAKIT_ID, 0) > 0"),
        {{QStringLiteral(":DOSYA_ID"), dosyaId}, {QStringLiteral(":DECIMALS"), gDecimalFinancial}},
        true);
    eachRow(*cells, [&](SqlDataSet &r) {
        const int paymentId = r.value(QStringLiteral("HAKEDIS_ID")).toInt();
        const auto payment = std::find_if(table.payments.begin(), table.payments.end(),
                                          [&](const auto &p) { return p.id == paymentId; });
        // The query covers every payment of the file; rows of those after the active one find no
        // match and are dropped. The payments therefore have to be in the table before this loop
        // runs.
        if (payment == table.payments.end())
            return;
        const FuelPurchaseTable::Cell cell{decimalOf(r.value(QStringLiteral("MIKTAR"))),
                                           decimalOf(r.value(QStringLiteral("TUTAR"))),
                                           decimalOf(r.value(QStringLiteral("FIYAT_FARKI")))};
        // Relies on one row per item and payment: insert keeps the last cell for an item, while
        // the totals below add each row.
        payment->cells.insert(r.value(QStringLiteral("DOSYA_POZ_ID")).toInt(), cell);
        // A missing value counts as 0 in the totals but stays blank in its own cell.
        payment->quantityTotal += cell.quantity.value_or(Decimal());
        payment->amountTotal += cell.amount.value_or(Decimal());
        payment->priceDifferenceTotal += cell.priceDifference.value_or(Decimal());
    });
    return table;
}

void WriteFuelPurchaseSheet(const FuelPurchaseTable &table, const QString &path)
{
    SpreadsheetWriter sheet(path);
    sheet.addSheet(QStringLiteral("Rapor"));
    const CellLook plain{false, false, true, false};
    const CellLook heading{true, true, true, true};
    sheet.setLook(heading);
    // The title covers rows 1 to 4 of columns 1 to 5. Column 6 beside it holds the labels of the
    // payment rows 2 to 4, and row 5 holds the column headings.
    sheet.mergeCells(1, 1, 4, 5, QStringLiteral("AKARYAKIT ALIMLARI İSTATİSTİĞİ"));
    const QStringList labels = {QStringLiteral("Hakediş No"), QStringLiteral("Başlama Tarihi"),
                                QStringLiteral("Bitiş Tarihi")};
    for (int i = 0; i < labels.size(); ++i)
        sheet.writeText(2 + i, 6, labels[i]);
    // These two cells of column 6 have no label; writing them blank still gives them the heading
    // look.
    sheet.writeBlank(1, 6);
    sheet.writeBlank(5, 6);
    const QStringList headings = {QStringLiteral("Kalem No"), QStringLiteral("Tanımı"),
                                  QStringLiteral("Birimi"), QStringLiteral("Sözleşme Miktarı"),
                                  QStringLiteral("Birim Fiyatı")};
    for (int i = 0; i < headings.size(); ++i)
        sheet.writeText(5, 1 + i, headings[i]);
    const QList<double> widths = {12, 40, 10, 16, 14, 16};
    for (int i = 0; i < widths.size(); ++i)
        sheet.setColumnWidth(1 + i, widths[i]);

    const int firstItemRow = 6;
    // The totals follow directly under the items: four items fill rows 6 to 9 and the total is row
    // 10. Without items it is row 6.
    const int totalRow = firstItemRow + int(table.items.size());
    for (int p = 0; p < table.payments.size(); ++p) {
        const FuelPurchaseTable::Payment &payment = table.payments[p];
        // Each payment takes three columns after the six fixed ones: the first starts at 7, the
        // second at 10, the third at 13.
        const int column = 7 + 3 * p;
        sheet.setLook(heading);
        sheet.mergeCells(1, column, 1, column + 2, QString());
        sheet.mergeCells(2, column, 2, column + 2, payment.number);
        // mergeCells takes text, so the range is merged empty first and the date is then written
        // into its first cell as a real date.
        sheet.mergeCells(3, column, 3, column + 2, QString());
        sheet.writeDate(3, column, payment.start);
        sheet.mergeCells(4, column, 4, column + 2, QString());
        sheet.writeDate(4, column, payment.end);
        sheet.writeText(5, column, QStringLiteral("Miktar"));
        sheet.writeText(5, column + 1, QStringLiteral("Tutar"));
        sheet.writeText(5, column + 2, QStringLiteral("Fiyat Farkı"));
        for (int c = 0; c < 3; ++c)
            sheet.setColumnWidth(column + c, 16);

        // A look applies to the writes after it, so it is switched here for the item cells, again
        // for the totals, and back to heading for the next payment.
        sheet.setLook(plain);
        for (int i = 0; i < table.items.size(); ++i) {
            const int row = firstItemRow + i;
            const auto cell = payment.cells.constFind(table.items[i].id);
            // The payment has no quantity row for this item. Its three cells are still written,
            // blank, so the grid has no gaps.
            if (cell == payment.cells.constEnd()) {
                for (int c = 0; c < 3; ++c)
                    sheet.writeBlank(row, column + c);
                continue;
            }
            const std::optional<Decimal> values[] = {cell->quantity, cell->amount,
                                                     cell->priceDifference};
            for (int c = 0; c < 3; ++c) {
                if (values[c])
                    sheet.writeNumber(row, column + c, *values[c], kQuantityMask);
                else
                    sheet.writeBlank(row, column + c);
            }
        }
        // The totals were summed while reading, so they are written as values and not as
        // spreadsheet formulas.
        sheet.setLook({true, false, true, false});
        sheet.writeNumber(totalRow, column, payment.quantityTotal, kQuantityMask);
        sheet.writeNumber(totalRow, column + 1, payment.amountTotal, kQuantityMask);
        sheet.writeNumber(totalRow, column + 2, payment.priceDifferenceTotal, kQuantityMask);
    }

    sheet.setLook(plain);
    for (int i = 0; i < table.items.size(); ++i) {
        const FuelPurchaseTable::Item &item = table.items[i];
        const int row = firstItemRow + i;
        // Blanks first, so that the borders run on where a value is missing.
        for (int c = 1; c <= 6; ++c)
            sheet.writeBlank(row, c);
        sheet.writeText(row, 1, item.code);
        sheet.writeText(row, 2, item.name);
        sheet.writeText(row, 3, item.unit);
        // When the value is missing, the blank written above stays in place.
        if (item.contractQuantity)
            sheet.writeNumber(row, 4, *item.contractQuantity, kQuantityMask);
        if (item.unitPrice)
            sheet.writeNumber(row, 5, *item.unitPrice, kPriceMask);
    }
    sheet.setLook({true, false, true, false});
    // Spans the six fixed columns, ending just before the first payment's total in column 7.
    sheet.mergeCells(totalRow, 1, totalRow, 6, QStringLiteral("Toplam"));
    sheet.save();
}

QString BuildFuelPurchaseSheet()
{
    // The path is settled once, so the same file is written, opened and returned.
    const QString path = BuiltSheetPath(QStringLiteral("AkaryakitAlimlariTablosu"));
    WriteFuelPurchaseSheet(ReadFuelPurchases(gDosyaID, gHakedisNo), path);
    // Has to follow the write, which saves the workbook as its last step.
    OpenReportDocument(path);
    return path;
}
