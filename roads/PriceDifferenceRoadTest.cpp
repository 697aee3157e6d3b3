/*
 * Opens price-difference screens through the main window's action and checks that closing one
 * stores the payment's total. The session globals select the screen: first the service variant,
 * then, after they are changed, the goods one. The last part closes a service screen through the
 * item configuration hook instead of its button.
 */
#include "FrmMain.h"
#include "ModalDriver.h"
#include "PriceDifferenceOpeners.h"
#include "ServiceScreenFixture.h"

namespace {

TEST_F(ServiceScreen, PriceDifferenceOfAThreeAPaymentOpensClosesAndStoresItsTotal)
{
    TFrmMain main;
    WirePriceDifferenceScreens(main);
    // Three decimals on purpose: the total reads back as 250.26 at two decimals.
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

    // A goods payment of screen 2 opens that screen; the item
    // re-configuration closes a silent service screen through its write-back.
    gTeminTuru = 2;
    gFFEkranNo = 2;
    gFFMadde = 1;
    // A fresh driver, so that done() speaks for the goods screen alone.
    ModalDriver goods;
    goods.then(QStringLiteral("FrmFiyatFarkiMal2"), [](QWidget &window) { click(window, "BtnKapat"); });
    main.actions().execute(QStringLiteral("AcH_FiyatFarkiHesabi"));
    EXPECT_TRUE(goods.done());
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'\n').toStdString();
    reopen();
    madde6(payment, QStringLiteral("10"));
    silent();
    gKalemYapilandirmaHooks.closePaymentScreens();
    // A null screen pointer shows that the hook really closed it.
    EXPECT_EQ(FiyatFarkiHizmetScreen(ServiceVariant::V3a), nullptr);
    EXPECT_EQ(paymentColumns(payment, QStringLiteral("FIYAT_FARKI_TUTARI::numeric(18,2)::text")),
              QStringLiteral("10.00"));
}


} // namespace
