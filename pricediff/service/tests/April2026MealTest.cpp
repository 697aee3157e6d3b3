/*
 * Checks when variant 3a offers its meal-exemption button and what a click on it does. The fixture
 * prepares a payment that meets the date and agreement conditions, and the tests then add payroll
 * rows or take one condition away at a time. The click test runs the real modal screen through a
 * driver and changes the stored quantity behind the open form, so the payment box reveals whether
 * a recomputation took place. The payroll's dialogs are registered globally and have to be cleared
 * around each test.
 */
#include "April2026Meal.h"
#include "ModalDriver.h"
#include "ProductHelpers.h"
#include "ServiceScreenFixture.h"

namespace {

// A service file with a collective agreement whose payment ends in April
// 2026: its payroll rows decide the meal-exemption button of variant 3a.
class April2026Meal : public ServiceScreen
{
protected:
    void SetUp() override
    {
        ServiceScreen::SetUp();
        SetApril2026MealDialogs({});
        setFile(QStringLiteral("TIS_VAR = 1, S_BIT_TAR = NULL"));
        endsOn(QStringLiteral("2026-04-30"));
    }

    void TearDown() override
    {
        // The click test registers a lambda that refers to its own local list, so the registration
        // must not outlive the test.
        SetApril2026MealDialogs({});
        ServiceScreen::TearDown();
    }

    void endsOn(const QString &date)
    {
        // The start stays in April whatever end is given, so a case with an end in May shows that
        // the end date decides.
        setPayment(payment,
                   QStringLiteral("BAS_TARIHI = '2026-04-01', BIT_TARIHI = '%1'").arg(date));
    }

    // A payroll person on an item with the given meal days ("NULL" for none).
    void payrollPerson(const QString &itemName, const QString &mealDays, int screenKind = 1)
    {
        // The meal days are SQL text placed on a newly created item, which is how "NULL" can be
        // passed. The payroll row only points to that item.
        const int item = this->item(itemName, 1, QStringLiteral("YEMEK_GUN_SAYISI"), mealDays);
        sql(QStringLiteral("INSERT INTO BORDRO (DOSYA_ID, HAKEDIS_ID, DOSYA_POZ_ID, POZTANIMI, "
                           "EKRANTIP) VALUES (:f, :h, :p, :k, :e)"),
            {{QStringLiteral(":f"), file},
             {QStringLiteral(":h"), payment},
             {QStringLiteral(":p"), item},
             {QStringLiteral(":k"), itemName},
             {QStringLiteral(":e"), screenKind}});
    }

    bool mealButtonShown(ServiceVariant variant = ServiceVariant::V3a)
    {
        TFrmFiyatFarkiHizmet *form = silent(variant);
        // isHidden() reads the button's own state. isVisible() would also be false merely because
        // the window around it is not on screen.
        const bool shown =
            !form->findChild<QToolButton *>(QStringLiteral("btnYemekIstisnaHesabi"))->isHidden();
        CloseFiyatFarkiHizmetScreens();
        return shown;
    }
};

TEST_F(April2026Meal, TheMealExemptionButtonFollowsTheFirstPayrollItemsMealDays)
{
    // The payroll grid lists by item name: "A…" comes first whatever was
    // entered first; the ordinary payroll's rows (kind 2) play no part.
    payrollPerson(QStringLiteral("B Aşçı"), QStringLiteral("22"));
    // This name sorts before the others and has 0 meal days, so the button would appear if rows of
    // kind 2 were counted. The first row that counts is the cook's, with 22 days.
    payrollPerson(QStringLiteral("0 Bordro"), QStringLiteral("0"), 2);
    EXPECT_FALSE(mealButtonShown());
    for (const char *mealDays : {"0", "NULL", "-1"}) {
        // Only the person of the previous round goes, so the new one is again first in the list
        // while the cook with 22 days stays behind.
        sql(QStringLiteral("DELETE FROM BORDRO WHERE POZTANIMI LIKE 'A %'"));
        payrollPerson(QStringLiteral("A Temizlik %1").arg(QLatin1String(mealDays)),
                      QLatin1String(mealDays));
        EXPECT_TRUE(mealButtonShown()) << mealDays;
    }
    EXPECT_FALSE(mealButtonShown(ServiceVariant::V3));
    endsOn(QStringLiteral("2026-05-01"));
    EXPECT_FALSE(mealButtonShown());
    // April is restored first, so that the missing agreement alone can hide the button in the last
    // case.
    endsOn(QStringLiteral("2026-04-30"));
    setFile(QStringLiteral("TIS_VAR = 0"));
    EXPECT_FALSE(mealButtonShown());
}

TEST_F(April2026Meal, AnAprilPaymentWithoutPayrollRowsHasNoMealExemptionButton)
{
    EXPECT_FALSE(mealButtonShown());
}

TEST_F(April2026Meal, TheMealExemptionButtonRecomputesSilentlyAfterThePayrollsDialog)
{
    payrollPerson(QStringLiteral("A Temizlik"), QStringLiteral("0"));
    madde6(payment, QStringLiteral("100"));
    QList<int> kinds;
    ModalDriver driver;
    // The step is queued before the screen opens, because the modal call further down returns only
    // after the window has been closed.
    driver.then(QStringLiteral("FrmFiyatFarkiHizmet_3a"), [&](QWidget &window) {
        auto &form = static_cast<TFrmFiyatFarkiHizmet &>(window);
        QToolButton *button =
            form.findChild<QToolButton *>(QStringLiteral("btnYemekIstisnaHesabi"));
        EXPECT_EQ(button->text(), QStringLiteral("Yemek İstisna Hesabı"));
        // Without the payroll's dialog: the refusal, and nothing recomputed.
        madde6(payment, QStringLiteral("200"));
        button->click();
        EXPECT_EQ(dialogs.texts(),
                  QStringList{UnavailableScreenText(QStringLiteral("Yemek İstisna Hesabı"))});
        // The stored quantity is already 200, so the old 100 proves that the refused click
        // computed nothing.
        EXPECT_EQ(form.EDFFSonuc->value(), Decimal(100));

        SetApril2026MealDialogs({{}, [&](int kind) { kinds << kind; }});
        button->click();
        EXPECT_EQ(kinds, QList<int>{1});
        EXPECT_EQ(FiyatFarkiHizmetScreen(ServiceVariant::V3a), &form);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.EDFFSonuc->value(), Decimal(200));
        // Without this click the modal call would not return and the test would hang.
        click(window, "BtnKapat");
    });
    ShowFiyatFarkiHizmet_3a(0);
    EXPECT_TRUE(driver.done());
    // The one message is the earlier refusal; the successful click added none.
    EXPECT_EQ(dialogs.texts().size(), 1);
}

} // namespace
