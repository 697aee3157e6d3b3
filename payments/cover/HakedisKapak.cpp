#include "HakedisKapak.h"

#include "AppError.h"
#include "Dialogs.h"
#include "Session.h"
#include "TransactionGuard.h"

#include <functional>
#include <memory>

namespace {

std::unique_ptr<CoverSheet> gHakedisKapak;
bool gShowOpenErrorsAtClose = false;

// Runs one step of the cover in its own transaction; a failure is shown and
// leaves nothing half written.
bool guarded(const std::function<void()> &step)
{
    try {
        TransactionGuard guard;
        step();
        guard.commit();
        return true;
    } catch (const AppError &e) {
        DlgWarning(e.message());
        return false;
    }
}

// The VAT table's errors on opening, with the database's text: a silent
// opening (the recompute) shows them once, when the cover closes.
void showOpenErrors()
{
    if (!gHakedisKapak->openErrors().isEmpty())
        DlgWarning(gHakedisKapak->openErrors().join(QLatin1Char('\n')));
}

} // namespace

CoverContext ActiveCoverContext()
{
    CoverContext c;
    c.dosyaId = gDosyaID;
    c.hakedisId = gHakedisID;
    c.locked = gHakedisKilitli;
    c.archived = gArsivde;
    c.teminTuru = gTeminTuru;
    c.elektrikAlim = gElektrikAlim;
    c.elektronikHaberlesme = gElektronikHaberlesme;
    c.cokluKdv = gCokluKDV;
    c.cokluTevkifat = gCokluTevkifat;
    c.gecikmeCezasiOtomatik = gGecikmeCezasiOtomatik;
    return c;
}

void ShowHakedisKapak(bool silent)
{
    auto cover = std::make_unique<CoverSheet>(ActiveCoverContext());
    if (!guarded([&] { cover->Open(); }))
        return;
    gHakedisKapak = std::move(cover);
    gShowOpenErrorsAtClose = silent;
    if (!silent) {
        showOpenErrors();
        CloseHakedisKapak();
    }
}

CoverSheet *HakedisKapak()
{
    return gHakedisKapak.get();
}

void CloseHakedisKapak()
{
    if (!gHakedisKapak)
        return;
    guarded([] { gHakedisKapak->CloseWrite(); });
    if (gShowOpenErrorsAtClose)
        showOpenErrors();
    gHakedisKapak.reset();
}
