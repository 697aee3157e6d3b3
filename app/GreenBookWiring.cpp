#include "GreenBookWiring.h"

#include "DmDosyaServices.h"
#include "FrmMain.h"
#include "PaymentRecompute.h"
#include "Session.h"
#include "SqlDataSet.h"
#include "TFrmYapilanIslerListesi.h"
#include "TFrmYesilDefter.h"

namespace {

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
    steps.worksDone = [] {
        ShowYapilanIslerListesi(true);
        CloseYapilanIslerListesi();
    };
    steps.priceDifferenceOpener = [] {
        return PriceDifferenceOpener(ChoosePriceDifferenceScreen(ActivePriceDifferenceCase()));
    };
    steps.runPriceDifference = [&main](const QString &opener) {
        if (!main.actions().hasOpener(opener))
            return false;
        main.actions().callOpener(opener, {kSilentRecompute});
        return true;
    };
    // The closing of the price-difference screens and the silent cover
    // sheets are set here once their subsystems are in the program; until
    // then the recompute names what it skipped.
    steps.stepProgress = StepProgressIfShown;
    SetPaymentRecomputeSteps(std::move(steps));

    gKalemYapilandirmaHooks.closePaymentScreens = [] {
        CloseYesilDefter();
        CloseYapilanIslerListesi();
        if (const auto &close = PaymentRecomputeStepsInUse().closePriceDifferenceScreens)
            close();
    };
    gKalemYapilandirmaHooks.openYesilDefter = []() -> SqlDataSet * {
        ShowYesilDefter(true);
        return YesilDefter() ? YesilDefter()->QHakedisMetrajEkle : nullptr;
    };
    gKalemYapilandirmaHooks.freeYesilDefter = [] {
        if (TFrmYesilDefter *form = YesilDefter())
            form->refreshRows();
        CloseYesilDefter();
    };
}
