/*
 * Loads, imports and saves quantities typed directly against a payment's rows, each kept in one
 * detail line marked HIZLI_GIRIS = 1. QuickEntryRowsSql reads the rows with that line,
 * ImportQuickQuantities fills MIKTAR in the in-memory table from a spreadsheet, and SaveQuickEntry
 * writes the table back and retotals. An import alone changes nothing in the database. The three
 * share their column names, so a renamed column has to change in each.
 */
#include "QuickEntryRows.h"

#include "AmountEdit.h"
#include "DbHelpers.h"
#include "FieldValue.h"
#include "GreenBookRows.h"
#include "MemTable.h"
#include "QuantityRows.h"
#include "SpreadsheetSheet.h"
#include "TransactionGuard.h"

namespace {

constexpr int kLabourItem = 1;
constexpr int kGroupedItem = 21;
constexpr int kHeaderRows = 1;
constexpr int kFooterRows = 2;
constexpr int kCodeColumn = 1;
constexpr int kQuantityColumn = 4;

const QString kMetrajId = QStringLiteral("METRAJ_ID");

bool isEmptyValue(const QVariant &value)
{
    return !value.isValid() || value.isNull() ||
           (value.metaType() == QMetaType::fromType<QString>() &&
            value.toString().trimmed().isEmpty());
}

// The empty test comes first, so a blank cell counts as zero without being converted.
bool zeroOrEmpty(const QVariant &value)
{
    return isEmptyValue(value) || fieldToDecimal(value) == Decimal(0);
}

QVariant amountOrNull(const QVariant &value)
{
    // An empty amount is stored as NULL, not as 0; the null variant carries a type for the
    // binding.
    if (isEmptyValue(value))
        return QVariant(QMetaType::fromType<double>());
    return QVariant::fromValue(fieldToDecimal(value));
}

// The row's quick line is inserted or updated; the first line of a row
// without lines is numbered 1.
void upsertQuickLine(int metrajId, const QString &aciklama, const QVariant &miktar,
                     const QVariant &yuzde)
{
    const SqlParams params{{QStringLiteral(":m"), metrajId},
                           {QStringLiteral(":a"), aciklama},
                           {QStringLiteral(":q"), amountOrNull(miktar)},
                           {QStringLiteral(":y"), amountOrNull(yuzde)}};
    // Tries the update first; an affected row means the quick line exists, and the insert is
    // reached just when there is none.
    if (ExecSqlRowsAffected(QStringLiteral("UPDATE HAKEDIS_METRAJ_DETAY SET MIKTAR = :q, "
                                           "YUZDE = :y, ACIKLAMA = :a WHERE METRAJ_ID = :m AND "
                                           "HIZLI_GIRIS = 1"),
                            params) > 0)
        return;
    // max() without GROUP BY returns one row even when the quantity row has no lines, so the
    // SELECT still inserts: NULL becomes 0, plus 1 gives number 1. KILITLI 0 leaves the line open
    // for editing.
    ExecSql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ_DETAY (METRAJ_ID, SIRA_NO, ACIKLAMA, "
                           "MIKTAR, YUZDE, KILITLI, TIP, HIZLI_GIRIS) SELECT :m, "
                           "coalesce(max(SIRA_NO), 0) + 1, :a, :q, :y, 0, 0, 1 FROM "
                           "HAKEDIS_METRAJ_DETAY WHERE METRAJ_ID = :m"),
            params);
}

// Tells whether a line was there to delete, which SaveQuickEntry uses to see if anything changed.
bool deleteQuickLine(int metrajId)
{
    return ExecSqlRowsAffected(QStringLiteral("DELETE FROM HAKEDIS_METRAJ_DETAY WHERE "
                                              "METRAJ_ID = :m AND HIZLI_GIRIS = 1"),
                               {{QStringLiteral(":m"), metrajId}}) > 0;
}

std::optional<Decimal> sheetQuantity(const SpreadsheetSheet &sheet, int row)
{
    const QVariant value = sheet.value(row, kQuantityColumn);
    // A cell that already holds a decimal is taken as it is; others go through their text. A blank
    // cell gives no value, which differs from a typed 0.
    if (value.metaType() == QMetaType::fromType<Decimal>())
        return value.value<Decimal>();
    const QString text = sheet.text(row, kQuantityColumn).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    return ParseTypedAmount(text);
}

} // namespace

QString QuickEntryRowsSql()
{
    // HIZLI_GIRIS = 1 stands in the join condition on purpose: in the WHERE clause it would drop
    // the rows that have no quick line yet.
    return QStringLiteral(
        "SELECT p.DOSYA_POZ_ID, coalesce(p.POZ_ID, 0) AS POZ_ID, "
        "coalesce(p.PUANTAJ_CETVEL_ID, 0) AS PUANTAJ_CETVEL_ID, p.KODU, p.TANIMI, p.BIRIM, "
        "p.MIKTAR AS SOZMIKTAR, m.ONCEKI_MIKTAR, m.ONCEKI_YUZDE, m.METRAJ_ID, d.MIKTAR, "
        "d.YUZDE, d.SIRA_NO, d.ACIKLAMA "
        "FROM HAKEDIS_METRAJ m JOIN DOSYA_POZ p ON p.DOSYA_POZ_ID = m.DOSYA_POZ_ID "
        "LEFT JOIN HAKEDIS_METRAJ_DETAY d ON d.METRAJ_ID = m.METRAJ_ID AND d.HIZLI_GIRIS = 1 "
        "WHERE m.HAKEDIS_ID = :PrmHakedisID "
        "AND coalesce(p.PUANTAJ_CETVEL_ID, 0) NOT IN (10, 19, 22, 23) "
        "ORDER BY p.KODU, m.METRAJ_ID");
}

QStringList QuickEntryColumns()
{
    // The same names in the same order as the select list of QuickEntryRowsSql.
    return {QStringLiteral("DOSYA_POZ_ID"), QStringLiteral("POZ_ID"),
            QStringLiteral("PUANTAJ_CETVEL_ID"), QStringLiteral("KODU"),
            QStringLiteral("TANIMI"), QStringLiteral("BIRIM"),
            QStringLiteral("SOZMIKTAR"), QStringLiteral("ONCEKI_MIKTAR"),
            QStringLiteral("ONCEKI_YUZDE"), kMetrajId,
            QStringLiteral("MIKTAR"), QStringLiteral("YUZDE"),
            QStringLiteral("SIRA_NO"), QStringLiteral("ACIKLAMA")};
}

QString QuickLineText(const QString &hakedisNo)
{
    return hakedisNo + QStringLiteral(" Nolu Hakedişten Gelen");
}

// A grouped main item is closed for typing while its sub-items are open: kind 21 with parentId 0
// gives true, with parentId 7 false.
bool QuickRowReadOnly(int kind, int parentId)
{
    return kind == kGroupedItem && parentId <= 0;
}

void SaveQuickEntry(const QuickSaveFile &file, const MemTable &rows)
{
    // One transaction spans all rows and is committed after the last one.
    TransactionGuard tx;
    for (int row = 0; row < rows.rowCount(); ++row) {
        const MemRow values = rows.row(row);
        const int metrajId = values.asInt(kMetrajId);
        const QVariant miktar = values.value(QStringLiteral("MIKTAR"));
        const QVariant yuzde = values.value(QStringLiteral("YUZDE"));
        bool changed = true;
        // Either amount alone keeps the line: MIKTAR 0 with YUZDE 40 is stored, while both empty
        // or zero delete it.
        if (!zeroOrEmpty(miktar) || !zeroOrEmpty(yuzde))
            upsertQuickLine(metrajId, values.value(QStringLiteral("ACIKLAMA")).toString(), miktar,
                            yuzde);
        else
            changed = deleteQuickLine(metrajId);
        const int kind = values.asInt(QStringLiteral("PUANTAJ_CETVEL_ID"));
        const int item = values.asInt(QStringLiteral("DOSYA_POZ_ID"));
        // Has to follow the line's write and precede ReadQuantityRow below, which reads the row's
        // stored quantity. It runs for unchanged rows as well.
        RetotalQuantities(file.hakedisId, item, QString::number(kind));
        // The exempt days follow the quantity the row now holds.
        if (changed && kind == kLabourItem &&
            MealDaysExempt(values.value(QStringLiteral("KODU")).toString(), file.fiyatFarkiVar,
                           file.ffMadde, file.yemekBedeli))
            HakedisMetrajDuzelt(file.hakedisId, item, ReadQuantityRow(metrajId).miktar);
    }
    tx.commit();
}

int ImportQuickQuantities(const SpreadsheetSheet &sheet, MemTable &rows)
{
    const CellRange used = sheet.usedRange();
    if (used.isEmpty())
        return 0;
    QHash<QString, int> rowOfCode;
    // Inserting a code again replaces the earlier entry, so of rows with the same code the last
    // one receives the quantity.
    for (int row = 0; row < rows.rowCount(); ++row)
        rowOfCode.insert(rows.value(row, QStringLiteral("KODU")).toString(), row);
    int taken = 0;
    // Leaves out the heading row and the two closing rows: with a last used row of 20, rows 2 to
    // 18 are read.
    for (int sheetRow = kHeaderRows + 1; sheetRow <= used.last.row - kFooterRows; ++sheetRow) {
        const QString code = sheet.text(sheetRow, kCodeColumn).trimmed();
        if (code.isEmpty() || !rowOfCode.contains(code))
            continue;
        const int row = rowOfCode.value(code);
        const MemRow values = rows.row(row);
        // The table is filled directly here, so the read-only rule has to be applied again.
        if (QuickRowReadOnly(values.asInt(QStringLiteral("PUANTAJ_CETVEL_ID")),
                             values.asInt(QStringLiteral("POZ_ID"))))
            continue;
        const std::optional<Decimal> quantity = sheetQuantity(sheet, sheetRow);
        // Without a quantity the row keeps what it had. A 0 is taken, and SaveQuickEntry then
        // deletes the quick line if YUZDE is empty or zero too.
        if (!quantity)
            continue;
        rows.setValue(row, QStringLiteral("MIKTAR"), QVariant::fromValue(*quantity));
        ++taken;
    }
    // Counts sheet rows, so a code that appears twice counts twice and its later quantity stays.
    return taken;
}
