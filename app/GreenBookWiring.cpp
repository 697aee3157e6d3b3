/*
 * Connects the green book with the rest of the program by filling in callbacks; nothing is
 * computed while RegisterGreenBook runs. It gives the main window its opener, hands the payment
 * recompute its steps and sets the hooks that item re-configuration and sheet transfer call. The
 * callbacks read the session globals when they are called, so they follow the file and payment
 * active at that moment. One of them keeps a reference to the main window, which must therefore
 * outlive the registered steps.
 */
#include "GreenBookWiring.h"

#include "DmDosyaServices.h"
#include "FrmMain.h"
#include "GoodsPriceDifference.h"
#include "GoodsScreen2Computation.h"
#include "HakedisKapak.h"
#include "PaymentRecompute.h"
#include "PuantajTransfer.h"
#include "Session.h"
#include "SqlDataSet.h"
#include "TFrmFiyatFarkiHizmet.h"
#include "TFrmFiyatFarkiMal_2a.h"
#include "TFrmYapilanIslerListesi.h"
#include "TFrmYesilDefter.h"
#include "WorkDoneList.h"

namespace {

// Goes to the opener as its one argument; the main window's own price-difference action passes 0
// in the same place.
constexpr int kSilentRecompute = 1;

} // namespace

PriceDifferenceCase ActivePriceDifferenceCase()
{
    PriceDifferenceCase c;
    c.teminTuru = gTeminTuru;
    c.ihaleIlanTarihi = gIhaleIlanTarihi.date();
    c.ffEkranNo = gFFEkranNo;
    c.fiyatFarkiMadde = gFFMadde;
    c.iseBaslamaTarihi = gIseBaslamaTarihi.date();
    c.hakedisBitTarihi = gHakedisBitTarihi.date();
    return c;
}

void RegisterGreenBook(TFrmMain &main)
{
    main.setOpener(QStringLiteral("ShowYesilDefter"), [](const QVariantList &arguments) {
        ShowYesilDefter(arguments.value(0).toBool());
        return QVariant();
    });

    PaymentRecomputeSteps steps;
    // The closing green book computes the works-done amounts without the
    // list's screen.
    steps.worksDone = [] {
        // The last argument is true only for a payment that is unlocked, not archived and really
        // chosen; an id of 0 gives false whatever the two flags say.
        RecomputeWorkDone(gHakedisID,
                          {gDecimalFinancial, gDosyaDecimalBirimFiyat, gDosyaDecimalOnBas,
                           gDosyaDecimalPursantaj},
                          !gHakedisKilitli && !gArsivde && gHakedisID > 0);
    };
    steps.priceDifferenceOpener = [] {
        return PriceDifferenceOpener(ChoosePriceDifferenceScreen(ActivePriceDifferenceCase()));
    };
    steps.runPriceDifference = [&main](const QString &opener) {
        // Goods payments are computed and stored without their screens:
        // many clerks close green books on one server.
        if (opener == PriceDifferenceOpener(PriceDifferenceScreen::Mal1)) {
            RecomputeGoodsScreen1(ActiveGoodsCase());
            return true;
        }
        if (opener == PriceDifferenceOpener(PriceDifferenceScreen::Mal2)) {
            RecomputeGoodsScreen2(ActiveGoodsCase());
            return true;
        }
        if (opener == PriceDifferenceOpener(PriceDifferenceScreen::Mal2a)) {
            RecomputeOtherGoods(ActiveGoodsCase());
            return true;
        }
        // callOpener throws for a name nobody registered, so this check turns that case into false
        // for the recompute.
        if (!main.actions().hasOpener(opener))
            return false;
        main.actions().callOpener(opener, {kSilentRecompute});
        return true;
    };
    steps.closePriceDifferenceScreens = [] {
        CloseFiyatFarkiHizmetScreens();
        CloseFiyatFarkiMalScreens();
    };
    steps.covers = [] {
        ShowHakedisKapak(true);
        CloseHakedisKapak();
    };
    steps.stepProgress = StepProgressIfShown;
    SetPaymentRecomputeSteps(std::move(steps));

    gKalemYapilandirmaHooks.closePaymentScreens = [] {
        CloseYesilDefter();
        CloseYapilanIslerListesi();
        CloseFiyatFarkiHizmetScreens();
        CloseFiyatFarkiMalScreens();
    };
    gKalemYapilandirmaHooks.openYesilDefter = []() -> SqlDataSet * {
        ShowYesilDefter(true);
        return YesilDefter() ? YesilDefter()->QHakedisMetrajEkle : nullptr;
    };
    gKalemYapilandirmaHooks.freeYesilDefter = [] {
        // The refresh has to come before the close, while there is still a form to refresh.
        if (TFrmYesilDefter *form = YesilDefter())
            form->refreshRows();
        CloseYesilDefter();
    };
    // A sheet's transfer shows its new quantities in the open green book.
    SetPuantajGreenBookHook({[] { return YesilDefter() != nullptr; },
                             [] {
                                 if (TFrmYesilDefter *form = YesilDefter())
                                     form->refreshRows();
                             }});
}
