/*
 * Holds the supplementary applications screen in one global guarded pointer, loads it for a
 * payment and either runs it modally and frees it or leaves it open for the caller.
 */
#include "OpenSupplementary.h"

#include "Dialogs.h"
#include "FormHelpers.h"
#include "Session.h"
#include "SupplementaryHooks.h"
#include "TFrmEkUygulamalar.h"

#include <QTabWidget>

QPointer<TFrmEkUygulamalar> FrmEkUygulamalar;

void OpenSupplementary(int hakedisId, bool modal, int page, bool fromPaymentRecord)
{
    if (hakedisId <= 0 && page != TFrmEkUygulamalar::PageIsYeriTeslim) {
        DlgInfo(QStringLiteral("Lütfen Hakediş Seçiniz!.."));
        return;
    }
    TFrmEkUygulamalar *form = OpenFormOnce(FrmEkUygulamalar);
    try {
        form->load(hakedisId, page, fromPaymentRecord);
    } catch (...) {
        // A screen whose loading failed must not stay in the global pointer, where the next
        // transfer would use it.
        FreeFormVar(FrmEkUygulamalar);
        throw;
    }
    if (!modal)
        return;
    if (page == -1)
        form->PC->setCurrentWidget(form->tsSureUzatim);
    RunSupplementaryModal(*form);
    FreeFormVar(FrmEkUygulamalar);
}

void CloseSupplementary()
{
    FreeFormVar(FrmEkUygulamalar);
}

void TransferGecikmeCezasi(const Decimal &amount)
{
    if (FrmEkUygulamalar)
        FrmEkUygulamalar->TransferGecikmeCezasi(amount);
}

void ClearPaymentDelayPenalty(int hakedisId)
{
    OpenSupplementary(hakedisId, false, -1);
    TransferGecikmeCezasi(Decimal());
    CloseSupplementary();
}
