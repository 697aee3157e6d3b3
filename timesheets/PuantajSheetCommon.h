#pragma once

#include <QColor>
#include <QList>
#include <QVariantMap>

#include <functional>

#include "Decimal.h"
#include "PuantajTransfer.h"

class PuantajSheetSteps;
class QKeyEvent;
class SqlDataSet;
class TifrmPuantajCetveli;

// What the day sheets share beyond the base form: their day columns, the
// colours and keys of their grid, the copy from the previous payment and
// the print.

// The grid columns of the period's days, G_1 first.
QList<int> PuantajDayColumns(const TifrmPuantajCetveli &sheet);

// A day header is orange on a holiday of the item, light blue otherwise.
QColor PuantajDayHeaderColour(const TifrmPuantajCetveli &sheet, int column);

// Delete deletes the row; the arrows stop at the first column and the last
// day. True when the key was taken.
bool PuantajGridKeyPress(TifrmPuantajCetveli &sheet, const QKeyEvent &key);

// "Önceki Hakediş Miktarını Kopyala": refused on a locked payment or an
// archived file; otherwise the copy, its message when there was nothing to
// copy, and the rows read again.
void PuantajCopyOnSheet(TifrmPuantajCetveli &sheet);

// The print every day sheet follows: the rows read again, nothing to print
// said unless a bulk print or the quantity summary runs it, one report row
// per sheet row (reportRow gives what the sheet adds to D_ID and SIRA_ID),
// the report "FrmPuantajCetveli". An error is shown when showErrors, else
// it only ends the print.
void PrintPuantajSheet(TifrmPuantajCetveli &sheet,
                       const std::function<QVariantMap(int row)> &reportRow, bool showErrors);

// The posting rules of a day sheet: a change the user types into one of the
// typed fields or a day posts at once, and a post by the user recomputes its
// row once; the sheet's own changes (ownChange) post when they are done, and
// the row calculation's own post (recalculating) ends there. An import is
// the sheet's own change, every row recomputed after it.
struct PuantajPostingFlags
{
    bool recalculating = false;
    bool ownChange = false;
};
void WirePuantajPosting(TifrmPuantajCetveli &sheet, PuantajSheetSteps &steps,
                        const QStringList &typedFields, PuantajPostingFlags &flags);

// "Satır Boşalt", "Satır Doldur": each selected row, found again by its ID,
// changed as the sheet's own change and posted, so the after-post handler
// recomputes it; the cursor comes back. Nothing on a locked payment or an
// archived file.
void ForSelectedPuantajRows(TifrmPuantajCetveli &sheet, PuantajPostingFlags &flags,
                            const std::function<void()> &change);

// The sum of a column over the sheet's rows; empty cells add nothing.
Decimal PuantajColumnSum(const SqlDataSet &rows, const QString &field);

// What every sheet's transfer starts from: the payment, the item, its text
// and contract quantity, the current row's group and the file's settings.
PuantajTransferValues PuantajSheetTransferValues(const TifrmPuantajCetveli &sheet);

// After a transfer: the missing overtime target reported, the quantity
// summary refreshed and, but in a silent run, the success said and the sheet
// closed.
void FinishPuantajTransfer(TifrmPuantajCetveli &sheet, const PuantajTransferValues &values,
                           const PuantajTransferResult &result);
