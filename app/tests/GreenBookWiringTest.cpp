#include "FrmMain.h"
#include "GreenBookWiring.h"
#include "PaymentRecompute.h"
#include "PriceDifferenceOpeners.h"
#include "ScriptedDialogs.h"
#include "Session.h"

#include <QAction>

#include <gtest/gtest.h>

namespace {

// The recompute's price-difference step as the program wires it: the screen
// ChoosePriceDifferenceScreen names, reached through the main window's
// openers, or a warning naming it when the program lacks it.
class GreenBookWiring : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WirePriceDifferenceScreens(main);
        RegisterGreenBook(main);
        for (const char *name : {"ShowFiyatFarkiHizmet_3", "ShowFiyatFarkiHizmet_3a"})
            main.setOpener(QString::fromLatin1(name), [this, name](const QVariantList &args) {
                ran << QString::fromLatin1(name) + QString::number(args.value(0).toInt());
                return QVariant();
            });
        gTeminTuru = 3;
        gIhaleIlanTarihi = {};
        gFFEkranNo = 0;
        gFFMadde = 2;
    }
    void TearDown() override { SetPaymentRecomputeSteps({}); }

    // The recompute without its works-done and cover steps.
    void recompute()
    {
        PaymentRecomputeSteps steps = PaymentRecomputeStepsInUse();
        steps.worksDone = {};
        steps.covers = [] {};
        RecomputePayment(steps, true);
    }

    TFrmMain main;
    QStringList ran;
    ScriptedDialogs dialogs;
};

TEST_F(GreenBookWiring, ServiceFilesRunTheVariantOfTheirNoticeDateSilently)
{
    recompute();
    gIhaleIlanTarihi = QDateTime(QDate(2022, 3, 28), {});
    recompute();
    EXPECT_EQ(ran, QStringList({"ShowFiyatFarkiHizmet_31", "ShowFiyatFarkiHizmet_3a1"}));
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

// A program without the payment's screen names it and still runs the covers.
TEST_F(GreenBookWiring, AScreenNotInTheProgramIsNamedAndTheCoversStillRun)
{
    TFrmMain bare;
    RegisterGreenBook(bare);
    bool covers = false;
    PaymentRecomputeSteps steps = PaymentRecomputeStepsInUse();
    steps.worksDone = {};
    steps.covers = [&covers] { covers = true; };
    RecomputePayment(steps, true);
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_TRUE(covers);
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral("Hakedişin fiyat farkı yeniden hesaplanmadı: \"ShowFiyatFarkiHizmet_3\" "
                                         "fiyat farkı ekranı bu sürümde yok.")});
}

TEST_F(GreenBookWiring, TheMainWindowsGreenBookActionHasItsScreen)
{
    main.setFileActionsEnabled({true, true, true});
    EXPECT_TRUE(main.findChild<QAction *>(QStringLiteral("AcH_YesilDefter"))->isEnabled());
}

} // namespace
