#pragma once

#include "Decimal.h"

#include <QString>
#include <QStringList>

class MemTable;
class SpreadsheetSheet;

// The quick entry of the green book: one line per quantity row (HIZLI_GIRIS
// 1) holding this payment's typed quantity or percentage, beside the
// timesheet and hand-typed lines.

// The payment's quantity rows with their quick line, if any; items whose
// quantity comes from elsewhere (kinds 10, 19, 22, 23) are left out.
// :PrmHakedisID.
QString QuickEntryRowsSql();
// The columns of the screen's in-memory rows, those of QuickEntryRowsSql.
QStringList QuickEntryColumns();
// The text every quick line of the payment carries.
QString QuickLineText(const QString &hakedisNo);

// A grouped sheet's main row (kind 21) takes its quantity from its sub-items.
bool QuickRowReadOnly(int kind, int parentId);

// Writes the rows' values as their quick lines, in one transaction: a row
// with a quantity or percentage gets or updates its line, a row with neither
// loses its line; every row is re-totalled, and a changed missing-meal row of
// a file that exempts meal days is corrected with its new quantity.
struct QuickSaveFile
{
    int hakedisId = 0;
    bool fiyatFarkiVar = false;
    int ffMadde = 0;
    bool yemekBedeli = false;
};
void SaveQuickEntry(const QuickSaveFile &file, const MemTable &rows);

// Takes the quantities of a sheet (row 1 the header, the last two rows the
// footer; column A the item code, column D the quantity) into the rows with
// that code. Rows without a code or a quantity, codes not listed and
// read-only rows are skipped. Returns how many rows took a value.
int ImportQuickQuantities(const SpreadsheetSheet &sheet, MemTable &rows);
