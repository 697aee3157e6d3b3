#pragma once

#include "Decimal.h"
#include "PuantajTransfer.h"

#include <QColor>
#include <QStringList>

#include <functional>

class QKeyEvent;
class SqlDataSet;
class TifrmPuantajCetveli;

// What the day-column sheets (P03, the sweeping sheets) do alike beyond the
// base form: their footer sums, day headers, grid keys, print and transfer.

// The shared locked/archived guard, with its message when the data module
// is there: true when the sheet must not be written.
bool PuantajLockedGuardRefuses();

// The exact sum of a column over every row; empty cells count nothing.
Decimal PuantajColumnSum(const SqlDataSet &rows, const QString &field);

// Runs the change on each selected grid row, found again by its key, then
// goes back to the row the cursor stood on; false when that row is gone.
bool ForEachSelectedRow(TifrmPuantajCetveli &sheet, const std::function<void()> &change);

// The grid columns of the period's days.
QList<int> PuantajDayColumns(const TifrmPuantajCetveli &sheet);

// A day header: orange on the item's holidays, light blue otherwise; the
// ordinary header for the other columns.
QColor PuantajDayHeaderColour(const TifrmPuantajCetveli &sheet, int column);

// The grid's keys: Delete runs the sheet's delete, Right on the last day
// and Left on the first column go nowhere. True when the key is taken.
bool PuantajGridKey(TifrmPuantajCetveli &sheet, const QKeyEvent &key);

// "Yazdır": the rows read again; one report row per sheet row with the
// sheet's own report columns; an empty sheet says so unless the bulk
// report or the green book prints it; an error shows the print error box.
void PrintPuantajSheet(TifrmPuantajCetveli &sheet, const QStringList &reportFields);

// The transfer values every sheet hands over: the payment, item, table, the
// item's text and contract quantity, the current row's group and the sum of
// the row totals.
PuantajTransferValues PuantajSheetTransferValues(const TifrmPuantajCetveli &sheet);
// Writes the lines, refreshes the green book and, unless silent, says so
// and closes the sheet.
void TransferPuantajSheet(TifrmPuantajCetveli &sheet, const PuantajTransferValues &values);
