#include "FrmMain.h"
#include "ModalDriver.h"
#include "PriceDifferenceOpeners.h"
#include "ServiceScreenFixture.h"

namespace {

TEST_F(ServiceScreen, PriceDifferenceOfAThreeAPaymentOpensClosesAndStoresItsTotal)
{
    TFrmMain main;
    WirePriceDifferenceScreens(main);
    madde6(payment, QStringLiteral("250.255"));
    ModalDriver driver;
    driver.then(QStringLiteral("FrmFiyatFarkiHizmet_3a"), [](QWidget &window) {
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Fiyat Farkı Hesabı"));
        click(window, "BtnKapat");
    });
    main.actions().execute(QStringLiteral("AcH_FiyatFarkiHesabi"));
    EXPECT_TRUE(driver.done());
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'\n').toStdString();
    EXPECT_EQ(FiyatFarkiHizmetScreen(ServiceVariant::V3a), nullptr);
    EXPECT_EQ(paymentColumns(payment, QStringLiteral("FIYAT_FARKI_TUTARI::numeric(18,2)::text")),
              QStringLiteral("250.26"));

    // Goods screen 2 is refused by name; the item re-configuration closes
    // a silent service screen through its write-back.
    gTeminTuru = 2;
    gFFEkranNo = 2;
    gFFMadde = 1;
    main.actions().execute(QStringLiteral("AcH_FiyatFarkiHesabi"));
    EXPECT_EQ(dialogs.texts().value(0),
              QStringLiteral("Bu ekran bu sürümde henüz kullanılamıyor: Mal Alımı Fiyat Farkı "
                             "Hesabı (2)"));
    reopen();
    madde6(payment, QStringLiteral("10"));
    silent();
    gKalemYapilandirmaHooks.closePaymentScreens();
    EXPECT_EQ(FiyatFarkiHizmetScreen(ServiceVariant::V3a), nullptr);
    EXPECT_EQ(paymentColumns(payment, QStringLiteral("FIYAT_FARKI_TUTARI::numeric(18,2)::text")),
              QStringLiteral("10.00"));
}


} // namespace
