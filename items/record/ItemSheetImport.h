#pragma once

#include <QString>

#include <functional>
#include <optional>

class SpreadsheetReader;

class SpreadsheetSheet;
class SqlDataSet;
class TifrmDosyaPozKaydi;
struct ItemFileContext;

// One row of an item sheet as a kind reads it; columns from 0 in the order
// of the sheet's headings.
class ItemSheetRow
{
public:
    // row from 0; row 0 holds the headings.
    ItemSheetRow(const SpreadsheetSheet &sheet, int row) : sheet_(sheet), row_(row) {}

    // The cell as text, trimmed; empty for an empty cell.
    QString text(int column) const;
    // The cell as a number (Decimal): as stored, or a text read as a number
    // is typed here ("12,5"); null for an empty cell. Any other text raises
    // AppError.
    QVariant number(int column) const;
    // Writes the cell into the field when it holds anything: a number as
    // stored, a text as a number is typed here ("12,5"). Any other text
    // raises AppError.
    void putNumber(SqlDataSet &item, const QString &field, int column) const;
    // Writes the trimmed text into the field when it is not empty.
    void putText(SqlDataSet &item, const QString &field, int column) const;

private:
    const SpreadsheetSheet &sheet_;
    int row_;
};

// What an importing kind reads from a sheet.
struct ItemImportLayout
{
    int columns = 0; // the sheet must have exactly these; 0: the kind has no import
    QString sampleTitle;
    QString sampleCaption = QStringLiteral("Şablon Aç");
    bool progress = true; // a progress window advanced per row
    bool progressAdvances = true; // false: the window only shows the import runs
    bool unitPriceFilesOnly = true; // offered in lump-sum files too when false
    // The cells after the number and description into the prepared item.
    std::function<void(const ItemSheetRow &row, SqlDataSet &item, const ItemFileContext &file)>
        writeCells;
};

// The six-column layout of the goods kinds after number and description:
// unit, quantity, unit price, and the VAT rate when readVat.
void PutGoodsCells(const ItemSheetRow &row, SqlDataSet &item, bool readVat);

// The unit cell of the timesheet kinds, compared upper-cased the Turkish way
// ("gün" as "GÜN"): "GÜN" or "GUN" give "Gün", "SAAT" "Saat", "AY" and an
// empty cell "Ay"; any other text is kept as written.
QString SheetTimeUnit(const QString &cell);
// The daily-wage deduction method cell: "SABİT" or "SABIT" (any case) give 1
// (a fixed 30-day month), any other text 0 (the month's real days), an empty
// cell the general setting.
int SheetDeductionMethod(const QString &cell, int setting);

// The warning that ends an import, followed by the error's text.
const QString &ItemImportTemplateWarning();
// The refusal of a sheet with another column count.
const QString &ItemImportColumnsText();

// While it lives the form stores rows for an import: its flag is set and it
// takes no clicks (a progress window lets events through, and a "Vazgeç"
// between two rows would close the form under the import). It also closes
// the progress window on every way out.
class ItemImportRun
{
public:
    explicit ItemImportRun(TifrmDosyaPozKaydi &form);
    ~ItemImportRun();
    ItemImportRun(const ItemImportRun &) = delete;
    ItemImportRun &operator=(const ItemImportRun &) = delete;

private:
    TifrmDosyaPozKaydi &form_;
};

// The first steps of "Excelden Al": the question naming the form's kind, the
// file choice, the first sheet. nullptr when the user stops or the file
// cannot be read (warned); book keeps the workbook the sheet belongs to.
const SpreadsheetSheet *OpenItemImportSheet(TifrmDosyaPozKaydi &form,
                                            std::optional<SpreadsheetReader> &book);

// "Excelden Al": asks, takes the file, refuses a sheet of another column
// count, then stores each row through the form's own save (checks included)
// on a fresh row, skips rows without number or description, lists the rows
// whose number the file already has, and closes the form. A row that cannot
// be read or stored ends the import with the template warning; the rows
// stored before it stay.
void RunItemSheetImport(TifrmDosyaPozKaydi &form, const ItemImportLayout &layout);
