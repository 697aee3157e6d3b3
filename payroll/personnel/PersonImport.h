#pragma once

#include <QDate>
#include <QList>
#include <QString>

class SpreadsheetSheet;

// "Kişi Listesini Excelden Al": persons from the first sheet of a workbook in
// the fixed layout of the sample sheet "Örnek Kişi Listesi". Rows 1 and 2
// are headings; from row 3 each row is one person with identity number,
// names, birth, marital and social-security status, the person's and a
// relative's disability, one employment period, carried-in bases, up to five
// children, notes, IBAN and the four allowance marks (columns A to AM; cells
// to the right are ignored).
//
// A row without identity number, first name or surname is skipped. A person
// whose number is stored is not touched and goes to the duplicates. Each
// other row (the person and his rows) is stored in its own transaction: a
// row that fails, also on a cell that cannot be read as its column's date or
// amount, leaves nothing of itself and is listed with its reason, and the
// next row is read.
struct ImportedPersonDuplicate
{
    QString tcKimlikNo;
    QString adiSoyadi;
};

struct FailedPersonRow
{
    int row = 0;
    QString reason;
};

struct PersonImportResult
{
    int stored = 0;
    QList<ImportedPersonDuplicate> duplicates;
    QList<FailedPersonRow> failures;
};

// today dates a relative's disability row.
PersonImportResult ImportPersons(const SpreadsheetSheet &sheet, const QDate &today);
// The first sheet of the workbook at path, .xlsx or .xls; a file that cannot
// be read raises AppError before any row is stored.
PersonImportResult ImportPersonsFromFile(const QString &path, const QDate &today);

inline const QString ImportDuplicatesQuestion =
    QStringLiteral("Bazı kişiler zaten kayıtlı olduğu için kaydedilmemiştir.\rKaydedilmeyen kişi "
                   "listesini görmek ister misiniz?");

// The list of failed rows as the import's closing warning shows it.
QString FailedRowsText(const QList<FailedPersonRow> &failures);

// After the import: the failed rows, when there are any, in a warning; then,
// when persons were already stored, the question and on Yes the list of them
// in the warning-list window.
void ReportPersonImport(const PersonImportResult &result);
