#pragma once

#include "FormHelpers.h"

#include <QPointer>
#include <QScopeGuard>

#include <functional>

class TifrmPuantajCetveli;

// What a sheet fills into the open procedure every timesheet follows.
class PuantajSheetSteps
{
public:
    virtual ~PuantajSheetSteps() = default;
    // Fills the sheet for the item set in its state; false when the item has
    // no row in the payment.
    virtual bool loadStep() = 0;
    // Recomputes the current row and posts it.
    virtual void PuantajSatirHesaplari() = 0;
    // What only an interactive sheet needs (buttons of its editors).
    virtual void screenSetup() {}
    virtual void AcYazdirExecute() = 0;
    virtual void AcPuantajAktarExecute() = 0;
    // What a sheet may leave out of the common steps: the re-read of the
    // attendance codes, the carry-over of the previous payment's quantity in
    // a silent run, and the recomputation of every row before the show.
    virtual bool usesAttendanceCodes() const { return true; }
    // The silent run's carry-over from the previous payment, on an unlocked
    // payment only.
    virtual void carryPrevious(int dosyaPozId);
    // What else a silent run brings up to date before the rows are
    // recomputed (holiday marks, refilled days), on an unlocked payment.
    virtual void silentRefresh() {}
    virtual bool recomputesRowsOnOpen() const { return true; }
    // What the open procedure runs between the post and its own transfer
    // (never in a print run, nor on a locked payment).
    virtual void beforeOpenTransfer() {}
    // What the open procedure runs after its own transfer (never in a print
    // run, nor on a locked payment).
    virtual void afterOpenTransfer(int /*mode*/) {}
};

// Opens a loaded-once sheet by the common steps: mode 0 shows it modally,
// 1 prints it without showing, anything else (2) recomputes it silently and
// carries the previous payment's quantity over; afterwards the rows are
// posted and, but in mode 1, transferred. A locked payment or an archived
// file opens read-only, its rows unwritten and nothing transferred.
// Errors of the post and the transfer show the error box; the caller frees
// the sheet.
void RunPuantajOpener(TifrmPuantajCetveli &sheet, PuantajSheetSteps &steps, int dosyaPozId,
                      int mode);

// The opener of a sheet kept in form: made once, run by the common steps,
// freed afterwards.
template <class Sheet> void OpenPuantajSheet(QPointer<Sheet> &form, int dosyaPozId, int mode)
{
    OpenFormOnce(form);
    const auto release = qScopeGuard([&form] { FreeFormVar(form); });
    RunPuantajOpener(*form, *form, dosyaPozId, mode);
}

// Every row recomputed and posted, the sheet back on its first row.
void RecomputePuantajRows(TifrmPuantajCetveli &sheet, PuantajSheetSteps &steps);

// The modal show of an interactive sheet; tests put their user here.
void SetPuantajModalShow(std::function<void(TifrmPuantajCetveli &)> show);
// Shows the sheet through it.
void ShowPuantajModal(TifrmPuantajCetveli &sheet);
// The attendance codes' effects read again, as every sheet does on opening.
void ReopenAttendanceCodes();

// ONCEKI_MIKTAR of the item's quantity row := the cumulative quantity of the
// same item in the payment this one continues from (ONCEKI_HAKEDIS_ID: the
// latest that ends before this one starts, bonus payments alike); 0 without
// such a payment or item.
void CarryPreviousQuantity(int hakedisId, int dosyaPozId);
// The same for the amount: ONCEKI_TUTAR := that payment's TOPLAM_TUTAR.
void CarryPreviousAmount(int hakedisId, int dosyaPozId);
