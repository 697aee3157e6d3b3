/*
 * Builds a spreadsheet of the price-difference indices of one file: the query result is gathered
 * into an IndexTable, which is then laid out cell by cell, saved and opened for the user. The
 * sheet has one column per index and one row per payment, below a row of base values dated with
 * the tender. Values are matched to their index by position alone, so the order of the names fixes
 * what each number below them means.
 */
#include "IndexSheet.h"

#include "BuiltSheets.h"
#include "DbHelpers.h"
#include "ReportOutput.h"
#include "Session.h"
#include "SpreadsheetWriter.h"
#include "SqlDataSet.h"

namespace {

// An SQL null becomes nullopt, so that the cell stays blank later instead of showing a zero.
std::optional<Decimal> decimalOf(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return std::nullopt;
    return Decimal::fromVariant(value);
}

} // namespace

IndexTable ReadIndexTable(int dosyaId)
{
    IndexTable table;
    const SqlParams file = {{QStringLiteral(":PrmDosyaID"), dosyaId}};
    auto head = CreateParamQuery(
        QStringLiteral("SELECT ISIN_ADI, IHALE_TARIHI FROM DOSYA WHERE DOSYA_ID = :PrmDosyaID"),
        file, true);
    if (!head->isEmpty()) {
        table.jobName = head->value(QStringLiteral("ISIN_ADI")).toString();
        table.tenderDate = head->value(QStringLiteral("IHALE_TARIHI")).toDate();
    }
    // Sorting by ORDINALITY last keeps the order in which the function returns the indices. A
    // payment for which it returns no row is dropped by the CROSS JOIN.
    auto rows = CreateParamQuery(
        QStringLiteral(
            "SELECT H.HAKEDIS_ID, H.HAKEDIS_NO, H.BIT_TARIHI, E.ENDEKS, E.BAZ_ENDEKS, "
            "E.GUN_ENDEKS FROM DOSYA_HAKEDIS H "
            "CROSS JOIN LATERAL SP_HAKEDESI_FIYAT_FARKI_ENDEKSLERI2(H.HAKEDIS_ID) WITH "
            "ORDINALITY AS E "
            "WHERE H.DOSYA_ID = :PrmDosyaID ORDER BY H.BAS_TARIHI, H.HAKEDIS_ID, E.ORDINALITY"),
        file, true);
    int paymentId = 0;
    for (int row = 0; row < rows->recordCount(); ++row) {
        rows->moveTo(row);
        const int id = rows->value(QStringLiteral("HAKEDIS_ID")).toInt();
        // The sort keeps the rows of a payment together, so ids 7, 7, 9, 9 give two payments with
        // two values each.
        if (id != paymentId) {
            paymentId = id;
            table.payments.append({rows->value(QStringLiteral("HAKEDIS_NO")).toString(),
                                   rows->value(QStringLiteral("BIT_TARIHI")).toDate(),
                                   {}});
        }
        // Later payments add only their current values; taking their names too would repeat the
        // columns.
        const bool first = table.payments.size() == 1;
        if (first) {
            table.names.append(rows->value(QStringLiteral("ENDEKS")).toString());
            table.bases.append(decimalOf(rows->value(QStringLiteral("BAZ_ENDEKS"))));
        }
        table.payments.last().current.append(decimalOf(rows->value(QStringLiteral("GUN_ENDEKS"))));
    }
    return table;
}

void WriteIndexSheet(const IndexTable &table, const QString &path)
{
    SpreadsheetWriter sheet(path);
    sheet.addSheet(QStringLiteral("Rapor"));
    sheet.setLook({true, false, false, false});
    sheet.writeText(3, 1, QStringLiteral("İşin Adı :"));
    sheet.writeText(4, 1, QStringLiteral("İhale Tarihi : :"));
    sheet.setLook({});
    sheet.writeText(3, 2, table.jobName);
    sheet.writeDate(4, 2, table.tenderDate);
    sheet.setColumnWidth(1, 14);
    sheet.setColumnWidth(2, 12);

    // Columns 1 and 2 hold the date and the number, so three indices fill columns 3 to 5.
    const int lastColumn = 2 + int(table.names.size());
    sheet.setLook({true, true, true, true});
    sheet.writeBlank(6, 1);
    sheet.writeBlank(6, 2);
    for (int i = 0; i < table.names.size(); ++i) {
        sheet.writeText(6, 3 + i, table.names[i]);
        sheet.setColumnWidth(3 + i, 24);
    }
    const auto writeRow = [&](int row, const QDate &day, const QString &number,
                              const QList<std::optional<Decimal>> &values) {
        // The blanks go in first so that a cell without a value still gets the look of the row.
        sheet.setLook({false, false, true, false});
        for (int c = 1; c <= lastColumn; ++c)
            sheet.writeBlank(row, c);
        sheet.writeDate(row, 1, day);
        sheet.writeText(row, 2, number);
        for (int i = 0; i < values.size() && i < table.names.size(); ++i)
            if (values[i])
                sheet.writeNumber(row, 3 + i, *values[i]);
    };
    writeRow(7, table.tenderDate, QString(), table.bases);
    for (int p = 0; p < table.payments.size(); ++p)
        writeRow(8 + p, table.payments[p].end, table.payments[p].number, table.payments[p].current);
    sheet.save();
}

QString BuildIndexSheet()
{
    const QString path = BuiltSheetPath(QStringLiteral("FiyatFarkiEndeksRaporu"));
    WriteIndexSheet(ReadIndexTable(gDosyaID), path);
    OpenReportDocument(path);
    return path;
}
