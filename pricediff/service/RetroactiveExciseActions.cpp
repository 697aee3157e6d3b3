// The two retroactive excise actions of the service price-difference screen.

#include "DialogPresenter.h"
#include "Dialogs.h"
#include "DmDosya.h"
#include "RetroactiveExcise.h"
#include "Session.h"
#include "TFrmFiyatFarkiHizmet.h"
#include "TFrmProgress.h"
#include "TransactionGuard.h"

#include <QAction>
#include <QScopeGuard>
#include <QTabWidget>

namespace {

const QString kNoPayment =
    QStringLiteral("ÖTV Hesaplanacak geriye dönük bir hakediş tespit edilemedi !");
const QString kTitle = QStringLiteral("Geriye Dönük ÖTV Hesabı");
const QString kRunQuestion =
    QStringLiteral("Hakedişlerin Geriye Dönük ÖTV Hesapları yenilenecektir,\nONAYLIYOR MUSUNUZ ?");
const QString kCancelQuestion = QStringLiteral(
    "Hakedişlerin Geriye Dönük ÖTV Hesapları İPTAL EDİLECEKTİR,\nONAYLIYOR MUSUNUZ ?");
const QString kRunLine = QStringLiteral("Hakedişlerin Geriye Dönük ÖTV Hesaplamaları yapılıyor,");
const QString kCancelLine =
    QStringLiteral("Hakedişlerin Geriye Dönük ÖTV Hesaplamaları iptal ediliyor,");


// Only the current payment is written, so a locked one or an archived file
// refuses the action.
bool refused()
{
    if (TdmDosya *dm = TdmDosya::instance(); dm && dm->WarnIfLockedOrArchived())
        return true;
    return gHakedisKilitli || gArsivde || gHakedisID <= 0;
}

} // namespace

void TFrmFiyatFarkiHizmet::AcGeriyeDonukExecute(bool cancel)
{
    if (!(cancel ? AcGeriyeDonukIptal : AcGeriyeDonukHesapla)->isVisible())
        return;
    aOtvGDIslem = true;
    const auto done = qScopeGuard([this] { aOtvGDIslem = false; });
    if (refused())
        return;
    const QDate until = (cancel ? gHakedisBasTarihi : gHakedisBitTarihi).date();
    if (OTVHakedisHesap(gDosyaID, RetroactiveExciseFrom(), until, gHakedisID).isEmpty()) {
        DlgInfo(kNoPayment);
        return;
    }
    if (DlgAsk(kTitle, cancel ? kCancelQuestion : kRunQuestion) != mrYes)
        return;
    // A missing index found by the recomputation is named after the popup
    // has closed and the transaction has ended, never while it holds the rows.
    const auto notice = qScopeGuard([this] {
        if (isVisible())
            activated();
    });
    ShowProgress(QStringLiteral("ÖTV Hesap"), cancel ? kCancelLine : kRunLine,
                 QStringLiteral("Lütfen Bekleyiniz..."), true, 0);
    const auto closeProgress = qScopeGuard([] { CloseProgress(); });
    // The flag and the amounts the recomputation stores stand or fall together.
    try {
        TransactionGuard tx;
        SetRetroactiveExciseFlag(gHakedisID, !cancel);
        ShowFiyatFarkiHizmet(variant_, 1);
        tx.commit();
    } catch (...) {
        // Rolled back: the screen shows the stored state again. Its own
        // failure would hide the one to report.
        try {
            ShowFiyatFarkiHizmet(variant_, 1);
        } catch (...) {
        }
        throw;
    }
    PC->setCurrentIndex(TabOtv);
    auto *pages = findChild<QTabWidget *>(QStringLiteral("pcOTV"));
    if (QWidget *pageB = findChild<QWidget *>(QStringLiteral("pgOTVB")); pages && pageB)
        pages->setCurrentWidget(pageB);
}
