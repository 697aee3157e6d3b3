/*
 * Opens the cover of the session's active payment, either as a modal form or silently. A silent
 * cover is held in gHakedisKapak, reached through HakedisKapak() and kept until CloseHakedisKapak
 * writes and releases it. Database work goes through RunCoverStep, which commits a finished step
 * and turns an AppError into a warning.
 */
#include "HakedisKapak.h"

#include "AppError.h"
#include "Dialogs.h"
#include "Session.h"
#include "TFrmHakedisKapak.h"
#include "TransactionGuard.h"

#include <functional>
#include <memory>

namespace {

std::unique_ptr<CoverSheet> gHakedisKapak;

// The VAT table's errors on opening, with the database's text: a silent
// opening (the recompute) shows them once, when the cover closes.
void showOpenErrors(const CoverSheet &cover)
{
    if (!cover.openErrors().isEmpty())
        DlgWarning(cover.openErrors().join(QLatin1Char('\n')));
}

} // namespace

bool RunCoverStep(const std::function<void()> &step)
{
    try {
        TransactionGuard guard;
        step();
        // Not reached when the step throws, so a failed step is never committed. Exceptions other
        // than AppError pass on to the caller.
        guard.commit();
        return true;
    } catch (const AppError &e) {
        DlgWarning(e.message());
        return false;
    }
}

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
    if (!RunCoverStep([&] { cover->Open(); }))
        return;
    if (silent) {
        gHakedisKapak = std::move(cover);
        return;
    }
    showOpenErrors(*cover);
    std::unique_ptr<TFrmHakedisKapak> form;
    if (!RunCoverStep([&] { form = std::make_unique<TFrmHakedisKapak>(std::move(cover)); }))
        return;
    form->exec();
}

CoverSheet *HakedisKapak()
{
    // Null unless a silent opening has succeeded and not yet been closed.
    return gHakedisKapak.get();
}

void CloseHakedisKapak()
{
    if (!gHakedisKapak)
        return;
    // The result is ignored: even if the write fails, the opening errors are shown and the cover
    // is released.
    RunCoverStep([] { gHakedisKapak->CloseWrite(); });
    showOpenErrors(*gHakedisKapak);
    gHakedisKapak.reset();
}
