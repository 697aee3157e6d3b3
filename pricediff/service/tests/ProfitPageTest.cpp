/*
 * Drives the contractor's profit dialog as a user would and checks which form receives the rate.
 * SetUp registers three callbacks in place of the real forms: one supplies the contract price, the
 * other two record a delivered rate. Each call of calculate() queues the typing and the button
 * press before ShowSgkPrim(3) opens the dialog, because the queued step runs while that call is
 * still busy. The tests then compare the rate shown with the rates recorded.
 */
#include "AmountEdit.h"
#include "ModalDriver.h"
#include "ScriptedDialogs.h"
#include "Session.h"
#include "TFrmSgkPrim.h"

#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// The profit page takes the contract price from the contract-file form
// while it is open and puts the rate there, even when the staff item form
// opened it; without that form the session's price and the item form serve.
class ProfitPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An empty optional means the contract form is closed, which is different from an open
        // form whose price is 0.
        SetProfitRateForms({[this]() -> std::optional<Decimal> {
                                if (contractFormOpen)
                                    return contractPrice;
                                return std::nullopt;
                            },
                            [this](const Decimal &rate) { contractRate = rate; },
                            [this](const Decimal &rate) { itemRate = rate; }});
    }
    void TearDown() override { SetProfitRateForms({}); }

    // Types the estimated cost and presses the button; returns the rate
    // shown.
    std::optional<Decimal> calculate(const QString &cost, const char *button)
    {
        std::optional<Decimal> shown;
        ModalDriver driver;
        driver.then(QStringLiteral("FrmSgkPrim"), [&](QWidget &w) {
            auto &d = static_cast<TFrmSgkPrim &>(w);
            EXPECT_EQ(w.windowTitle(), QStringLiteral("Yüklenici Kârı Hesaplama"));
            EXPECT_FALSE(d.AcDegerleriSifirla->isVisible());
            d.edYaklasikMaliyet->setFocus();
            QTest::keyClicks(d.edYaklasikMaliyet, cost);
            // Tab takes the focus out of the cost box before the rate is read; the read also comes
            // before the click that ends the dialog.
            QTest::keyClick(d.edYaklasikMaliyet, Qt::Key_Tab);
            shown = d.edYukleniciKari->value();
            w.findChild<QToolButton *>(QLatin1String(button))->click();
        });
        ShowSgkPrim(3);
        EXPECT_TRUE(driver.done());
        return shown;
    }

    ScriptedDialogs dialogs;
    bool contractFormOpen = true;
    Decimal contractPrice = Decimal(1000000);
    std::optional<Decimal> contractRate, itemRate;
};

TEST_F(ProfitPage, TheRateGoesToTheContractFormWhileItIsOpen)
{
    // The rate is a share of the price, not of the cost: (1000000 - 900000) / 1000000 = 10 %.
    EXPECT_EQ(calculate(QStringLiteral("900000"), "BtnTamam"), Decimal(10));
    EXPECT_EQ(contractRate, Decimal(10));
    EXPECT_FALSE(itemRate.has_value());

    contractFormOpen = false;
    contractRate.reset();
    // With the contract form closed the session's price serves: (3 - 2) / 3 gives 33.33333.
    gSozlesmeBedeli = Decimal(3);
    EXPECT_EQ(calculate(QStringLiteral("2"), "BtnTamam")->toString(5), QStringLiteral("33.33333"));
    EXPECT_EQ(itemRate->toString(5), QStringLiteral("33.33333"));
    EXPECT_FALSE(contractRate.has_value());

    itemRate.reset();
    calculate(QStringLiteral("2"), "BtnKapat");
    EXPECT_FALSE(itemRate.has_value());
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_F(ProfitPage, WithoutAContractPriceThereIsNoRate)
{
    // The form is still open and reports 0, so the session's price does not step in.
    contractPrice = Decimal();
    EXPECT_FALSE(calculate(QStringLiteral("900000"), "BtnTamam").has_value());
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral("Sözleşme Bedeli 0 olduğundan Yüklenici Kârı "
                                         "hesaplanamaz.")});
    EXPECT_FALSE(contractRate.has_value());
    EXPECT_FALSE(itemRate.has_value());
}

} // namespace
