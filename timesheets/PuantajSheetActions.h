#pragma once

#include "Decimal.h"
#include "PuantajTransfer.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <QScopeGuard>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <utility>

class PuantajSheetSteps;
class QEvent;
class QObject;
class SqlDataSet;
class TifrmPuantajCetveli;

// What the day sheets do alike beyond the base form: their posting rules,
// footer sums, day headers, grid keys, copy, print and transfer.

// A locked payment or an archived file: nothing of the sheet is written.
bool PuantajLockedOrArchived();
// The same check with its message when the data module is there: true when
// the sheet must not be written.
bool PuantajLockedGuardRefuses();

// The posting rules of a day sheet: a change the user types into one of the
// typed fields or a day posts at once, and a post by the user recomputes its
// row once; the sheet's own changes (ownChange) post when they are done, and
// the row calculation's own post (recalculating) ends there. An import is
// the sheet's own change (importing while it runs), every row recomputed
// after it.
struct PuantajPostingFlags
{
    bool recalculating = false;
    bool ownChange = false;
    bool importing = false;

    // Runs a change of the sheet's own: its fields do not post one by one.
    template <class F> void asOwnChange(F &&change)
    {
        const bool before = std::exchange(ownChange, true);
        const auto restore = qScopeGuard([this, before] { ownChange = before; });
        change();
    }
};
// dayTyped, when given, takes a day the user typed instead of the post.
void WirePuantajPosting(TifrmPuantajCetveli &sheet, PuantajSheetSteps &steps,
                        const QStringList &typedFields, PuantajPostingFlags &flags,
                        std::function<void(const QString &field)> dayTyped = {});
// "Excelden Al" as the sheet's own change, every row recomputed after it,
// then after (when given); WirePuantajPosting wires it too.
void WirePuantajImport(TifrmPuantajCetveli &sheet, PuantajSheetSteps &steps,
                       PuantajPostingFlags &flags, std::function<void()> after = {});

// What every new row of a day sheet starts with: no group, the next row
// number of the item in the payment, the item.
void PuantajNewRowKeys(const TifrmPuantajCetveli &sheet, SqlDataSet &rows);

// "Satır Boşalt", "Satır Doldur": each selected row, found again by its ID,
// changed as the sheet's own change and posted, so the after-post handler
// recomputes it. Nothing on an empty sheet, a locked payment or an archived
// file. True when the cursor is back on the row it stood on.
bool ForSelectedPuantajRows(TifrmPuantajCetveli &sheet, PuantajPostingFlags &flags,
                            const std::function<void()> &change);

// The exact sum of a column over every row; empty cells count nothing.
Decimal PuantajColumnSum(const SqlDataSet &rows, const QString &field);

// The grid columns of the period's days, G_1 first.
QList<int> PuantajDayColumns(const TifrmPuantajCetveli &sheet);

// A day header: orange on the item's holidays, light blue otherwise; the
// ordinary header for the other columns.
QColor PuantajDayHeaderColour(const TifrmPuantajCetveli &sheet, int column);
// The same colour for the header of a day's date.
QColor PuantajDateHeaderColour(const TifrmPuantajCetveli &sheet, const QDate &date);

// The grid's keys, for the sheet's event filter: Delete runs the sheet's
// delete, Right on the last day and Left on the first column go nowhere.
// True when the event is taken.
bool PuantajGridKey(TifrmPuantajCetveli &sheet, const QObject *watched, const QEvent *event);

// "Araçları Havuza Ekle": every plate of the sheet joins the vehicle pool in
// one go; a failure shows its error and adds none. The rows are read again.
void PuantajAddPlatesToPool(TifrmPuantajCetveli &sheet);
// "Havuzdan Ekle" / "Araç Havuzundan Seç": the pool picks plates into the
// sheet's rows, refused on a locked payment or an archived file.
void PuantajPickPlatesFromPool(TifrmPuantajCetveli &sheet);

// "Önceki Hakediş Miktarını Kopyala": refused on a locked payment or an
// archived file; otherwise the copy, its message when there was nothing to
// copy, and the rows read again.
void PuantajCopyOnSheet(TifrmPuantajCetveli &sheet);

// An empty sheet has nothing to print, said unless the bulk report or the
// green book prints it. True when the print ends here.
bool PuantajNothingToPrint(const TifrmPuantajCetveli &sheet);

// "Yazdır": the rows read again, nothing to print said as above, one report
// row per sheet row (reportRow gives what the sheet adds to D_ID and
// SIRA_ID), the report "FrmPuantajCetveli". An error shows the print error
// box when showErrors, else it only ends the print; false after an error.
bool PrintPuantajSheet(TifrmPuantajCetveli &sheet,
                       const std::function<QVariantMap(int row)> &reportRow, bool showErrors = true);
// The same print for a sheet that lays its report rows out itself:
// fillRecords appends them to the emptied MPuantaj.
bool PrintPuantajRecords(TifrmPuantajCetveli &sheet, const std::function<void()> &fillRecords,
                         bool showErrors = true);

// "İcmal Raporu" of the day sheets: the query of one row per date of the
// period (QIcmal, the report's summary data), and its print, which offers
// only the summary templates. An error says its message; the query is
// closed on every way out.
SqlDataSet *NewPuantajIcmalQuery(QObject *parent);
void PrintPuantajIcmal(TifrmPuantajCetveli &sheet, SqlDataSet &summary);
// The report row of a sheet that hands over some of its own columns.
std::function<QVariantMap(int row)> PuantajReportFields(const TifrmPuantajCetveli &sheet,
                                                        const QStringList &fields);

// The transfer values every sheet hands over: the payment, item, table, the
// item's text and contract quantity, the current row's group, the file's
// settings and the sum of the row totals.
PuantajTransferValues PuantajSheetTransferValues(const TifrmPuantajCetveli &sheet);
// Writes the lines, says when the overtime target is missing, then finishes;
// a transfer that wrote nothing ends at the message.
void TransferPuantajSheet(TifrmPuantajCetveli &sheet, const PuantajTransferValues &values);
// After a transfer: the green book refreshed and, unless silent, the success
// said and the sheet closed.
void FinishPuantajTransfer(TifrmPuantajCetveli &sheet);
