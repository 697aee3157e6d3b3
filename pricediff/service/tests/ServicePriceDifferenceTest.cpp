/*
 * Checks the calculation rules of the service price difference by calling them directly, with no
 * screen opened. Most tests are tables of cases: fileOf() builds a file for a calculation method,
 * a test changes the few fields it is about, and the result is compared field by field.
 * ComputeServiceTotals turns article amounts into totals and a formula text, while PlanTabs turns
 * the same kind of file into visible tabs and an active one. The rest covers guarantee rows, date
 * limits, the previous total, the coefficient and the excise action.
 */
#include "ServicePriceDifference.h"

#include <gtest/gtest.h>

namespace {

Decimal d(const char *text)
{
    return Decimal::parse(QString::fromLatin1(text)).value();
}

// Flattens the rows to one string, so that a single comparison covers their number, order, type,
// amount and description. No rows give an empty string, which equals the QString() expected for a
// payment of zero or less.
QString rowsText(const QList<GuaranteeRow> &rows)
{
    QStringList parts;
    for (const GuaranteeRow &row : rows)
        parts << QStringLiteral("%1 %2 %3").arg(row.turu).arg(row.tutar.toString(2), row.aciklama);
    return parts.join(QStringLiteral(" | "));
}

// 6 % of 1000.00 is 60.00. A surplus of 25.00 gives a type 1 row of 25.00 and leaves 35.00 for
// type 2. A surplus of exactly 60.00 still yields a type 2 row of 0.00, which disappears only when
// the surplus is larger. In the same way a surplus of 0 keeps a type 1 row of 0.00, while a
// negative one drops it.
TEST(ServiceGuarantee, SixPercentOfThePaymentIsCoveredByTheSurplusAsFarAsItGoes)
{
    const QString letter = QStringLiteral("07 Nolu Hakediş Kesin Teminat Fazlası");
    const QString cash = QStringLiteral("07 Nolu Hakediş");
    const struct
    {
        const char *payable;
        const char *surplus;
        QString rows;
    } cases[] = {
        {"1000.00", "25.00", QStringLiteral("1 25.00 %1 | 2 35.00 %2").arg(letter, cash)},
        {"1000.00", "60.00", QStringLiteral("1 60.00 %1 | 2 0.00 %2").arg(letter, cash)},
        {"1000.00", "100.00", QStringLiteral("1 60.00 %1").arg(letter)},
        {"1000.00", "0", QStringLiteral("1 0.00 %1 | 2 60.00 %2").arg(letter, cash)},
        {"1000.00", "-0.01", QStringLiteral("2 60.00 %1").arg(cash)},
        {"999.995", "100.00", QStringLiteral("1 60.00 %1").arg(letter)}, // rounded first
        {"0", "25.00", QString()},
        {"-10.00", "25.00", QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(rowsText(GuaranteeRows(d(c.payable), d(c.surplus), QStringLiteral("07"))), c.rows)
            << c.payable << " / " << c.surplus;
}

// Method 0 stands for a file without price difference, so fiyatFarkiVar follows from the method.
// The notice date lies well after the March 2022 dates that the tab test uses, so a test about
// those must set its own.
ServiceFileCase fileOf(int method, int madde5Abc = 1)
{
    ServiceFileCase c;
    c.method = method;
    c.madde5Abc = madde5Abc;
    c.fiyatFarkiVar = method != 0;
    c.ihaleTarihi = QDate(2023, 1, 10);
    c.ihaleIlanTarihi = QDate(2022, 12, 1);
    return c;
}

TEST(ServiceTotals, EachMethodCombinesItsArticlesAndRoundsThePaymentTotal)
{
    // Each amount is different, so a term wrongly added or left out shows up in the total. The
    // half cent in f1 makes the rounding visible.
    ArticleAmounts a;
    a.f1 = d("100.005");
    a.f2 = d("200.00");
    a.fo = d("-3.50");
    a.fe = d("20.00");
    a.tis = d("7.00");
    a.additional = d("11.00");
    a.ekFF2022Rows = d("1.25");

    // Only tisVar lets the 7.00 of the agreement into the total: variant 3a gives 287.51 without
    // it and 294.51 with it.
    ServiceFileCase tis = fileOf(3);
    tis.tisVar = true;
    // Worked case for variant 3a, method 3: 100.005 + 11.00 + 200.00 - 3.50 - 20.00 = 287.505,
    // shown as 287.51. The payable amount adds the 1.25 of ekFF2022Rows and becomes 288.76. In
    // variants 1 and 2 payable equals buHakedis, as those rows are not added there.
    const struct
    {
        ServiceVariant variant;
        ServiceFileCase file;
        const char *buHakedis;
        const char *payable;
        QString formula;
    } cases[] = {
        // Madde 5a takes the additional amount into F1.
        {ServiceVariant::V3a, fileOf(1), "107.51", "108.76",
         QStringLiteral("F   =             F                +              Fö")},
        {ServiceVariant::V3a, fileOf(3), "287.51", "288.76",
         QStringLiteral(
             "F   =             F1                +              F2                 +    "
             "          Fö                 -              FE")},
        {ServiceVariant::V3a, tis, "294.51", "295.76",
         QStringLiteral(
             "F   =             F1                +              F2                 +    "
             "          Fö                 -              FE                 +        "
             "      TİS")},
        // Methods 0 and 2 add the additional amount to the total.
        {ServiceVariant::V3, fileOf(2), "191.00", "192.25", QString()},
        {ServiceVariant::V3, fileOf(0), "11.00", "12.25", QString()},
        // Variant 2 knows neither FE, TİS nor the additional amounts.
        {ServiceVariant::V2, fileOf(3), "296.51", "296.51",
         QStringLiteral(
             "F   =             F1                +              F2                 +    "
             "          Fö")},
        {ServiceVariant::V2, fileOf(2), "200.00", "200.00", QString()},
        {ServiceVariant::V2, fileOf(0), "0.00", "0.00", QString()},
        // Nor does variant 1; 100.005 - 3.50 rounds up.
        {ServiceVariant::V1, fileOf(1), "96.51", "96.51",
         QStringLiteral("F   =             F                +              Fö")},
        {ServiceVariant::V1, tis, "296.51", "296.51",
         QStringLiteral(
             "F   =             F1                +              F2                 +    "
             "          Fö")},
        {ServiceVariant::V1, fileOf(2), "200.00", "200.00", QString()},
    };
    for (const auto &c : cases) {
        const ServiceTotals t = ComputeServiceTotals(c.variant, c.file, a);
        EXPECT_EQ(t.buHakedis.toString(2), QLatin1String(c.buHakedis)) << c.file.method;
        EXPECT_EQ(t.payable.toString(2), QLatin1String(c.payable)) << c.file.method;
        EXPECT_EQ(t.formula, c.formula) << c.file.method;
    }
}

// Method 2 reports the additional price difference of a file with several
// VAT and withholding rates as its Madde 5 amount; nothing else does.
TEST(ServiceTotals, MethodTwoWithSeveralRatesTakesTheAdditionalTotalAsF1)
{
    // f1 is filled although method 2 does not use it: a result containing 55.00 would show that it
    // had leaked in.
    ArticleAmounts a;
    a.f1 = d("55.00");
    a.f2 = d("100.00");
    a.additional = d("1234.57");
    ServiceFileCase several = fileOf(2);
    several.severalRates = true;
    ServiceFileCase single = fileOf(2);
    ServiceFileCase both = fileOf(3);
    both.severalRates = true;
    // With several rates, method 2 replaces F1 by 1234.57, whereas method 3 adds to it: 55.00 +
    // 1234.57 = 1289.57. Variant 2 ignores the additional amount and reports 0.00.
    struct Case
    {
        ServiceVariant variant;
        ServiceFileCase file;
        const char *f1;
    } cases[] = {{ServiceVariant::V3, several, "1234.57"},
                 {ServiceVariant::V3a, several, "1234.57"},
                 {ServiceVariant::V3, single, "0.00"},
                 {ServiceVariant::V2, several, "0.00"},
                 // Method 3 keeps its index formula, with which the amount goes.
                 {ServiceVariant::V3, both, "1289.57"}};
    for (const Case &c : cases)
        EXPECT_EQ(ComputeServiceTotals(c.variant, c.file, a).f1.toString(2), QLatin1String(c.f1))
            << int(c.variant) << " " << c.file.method;
    // Without an additional amount F1 falls to zero and does not go back to the 55.00 in f1.
    a.additional = Decimal();
    EXPECT_EQ(ComputeServiceTotals(ServiceVariant::V3, several, a).f1, Decimal());
}

// 100.00 - 150.00 stays -50.00: the total is not cut off at zero, and showFe is set so that the
// deduction causing it can be seen.
TEST(ServiceTotals, APensionerDeductionAboveMadde6GivesANegativePriceDifference)
{
    ArticleAmounts a;
    a.f2 = d("100.00");
    a.fe = d("150.00");
    const ServiceTotals t = ComputeServiceTotals(ServiceVariant::V3, fileOf(2), a);
    EXPECT_EQ(t.buHakedis, d("-50.00"));
    EXPECT_TRUE(t.showFe);
}

TEST(ServiceTabs, TheMethodTheNoticeDateAndTheFileChooseTheTabs)
{
    const TabPlan madde6 = PlanTabs(ServiceVariant::V3a, fileOf(2));
    EXPECT_EQ(madde6.active, TabMadde6);
    EXPECT_TRUE(madde6.visible[TabMadde6]);
    EXPECT_FALSE(madde6.visible[TabMadde5a] || madde6.visible[TabMadde5b] ||
                 madde6.visible[TabMadde5c] || madde6.visible[TabOtv]);

    // Method 1 would lead to tab 5a here; the e-communications flag moves both the visible and the
    // active tab to 5b.
    ServiceFileCase ecom = fileOf(1, 1);
    ecom.ecommunications = true;
    const TabPlan ecomPlan = PlanTabs(ServiceVariant::V3a, ecom);
    EXPECT_TRUE(ecomPlan.visible[TabMadde5b]);
    EXPECT_FALSE(ecomPlan.visible[TabMadde5a]);
    EXPECT_EQ(ecomPlan.active, TabMadde5b);

    ServiceFileCase notice = fileOf(3);
    notice.ihaleIlanTarihi = QDate(2022, 3, 26);
    // On 26 March 2022 variant 3a hides the excise tab, yet otvYok stays false. The flag is
    // therefore not simply the opposite of the tab's visibility.
    EXPECT_FALSE(PlanTabs(ServiceVariant::V3a, notice).visible[TabOtv]);
    EXPECT_FALSE(PlanTabs(ServiceVariant::V3a, notice).otvYok);
    EXPECT_TRUE(PlanTabs(ServiceVariant::V2, notice).visible[TabOtv]);
    EXPECT_TRUE(PlanTabs(ServiceVariant::V1, notice).visible[TabOtv]);
    // Variant 1 prices an e-communications file by its index formula and
    // has no agreement tab.
    EXPECT_TRUE(PlanTabs(ServiceVariant::V1, ecom).visible[TabMadde5a]);
    ServiceFileCase agreement = fileOf(3);
    agreement.tisVar = true;
    const TabPlan first = PlanTabs(ServiceVariant::V1, agreement);
    EXPECT_FALSE(first.visible[TabTopluIs] || first.visible[TabEmekliPrim] ||
                 first.visible[TabEkFF2022]);
    EXPECT_EQ(first.active, TabMadde5a);
    // One day earlier the tab is shown in variant 3, so 25 March is still inside the period.
    notice.ihaleIlanTarihi = QDate(2022, 3, 25);
    EXPECT_TRUE(PlanTabs(ServiceVariant::V3, notice).visible[TabOtv]);

    // Even without a price difference method the agreement needs its tab, which then also becomes
    // the active one.
    ServiceFileCase none = fileOf(0);
    none.tisVar = true;
    const TabPlan nonePlan = PlanTabs(ServiceVariant::V3, none);
    EXPECT_EQ(nonePlan.active, TabTopluIs);
    EXPECT_TRUE(nonePlan.visible[TabTopluIs]);
    EXPECT_FALSE(nonePlan.visible[TabMadde6]);
}

TEST(ServiceRules, DatesOfTheAdditionalTotalAndTheKvskpActions)
{
    // 31 March 2022 is the last day that shows the total. An invalid date counts as no.
    EXPECT_TRUE(ShowsAdditionalTotal(QDate(2022, 3, 31)));
    EXPECT_FALSE(ShowsAdditionalTotal(QDate(2022, 4, 1)));
    EXPECT_FALSE(ShowsAdditionalTotal(QDate()));
    // The actions show for the pair 31 August and 1 September 2024, and stay hidden when both
    // dates fall on the same side of that change of month.
    EXPECT_TRUE(KvskpActionsVisible(QDate(2024, 8, 31), QDate(2024, 9, 1)));
    EXPECT_FALSE(KvskpActionsVisible(QDate(2024, 9, 1), QDate(2024, 9, 1)));
    EXPECT_FALSE(KvskpActionsVisible(QDate(2024, 8, 31), QDate(2024, 8, 31)));
}

TEST(ServiceRules, PreviousTotalAndCoefficient)
{
    // A first argument of zero means nothing was entered, so the calculated total is used, rounded
    // from 12.345 to 12.35. A nonzero entry wins even when it is negative.
    const PreviousTotal computed = ChoosePreviousTotal(Decimal(), d("12.345"));
    EXPECT_FALSE(computed.manual);
    EXPECT_EQ(computed.amount, d("12.35"));
    const PreviousTotal manual = ChoosePreviousTotal(d("-5"), d("12.345"));
    EXPECT_TRUE(manual.manual);
    EXPECT_EQ(manual.amount, d("-5"));

    // The coefficient is zero without an index ratio, and also when the second argument is true,
    // whatever the ratio. Otherwise the examples follow 0.9 x (ratio - 1): 1.2 gives 0.18 and 0.9
    // gives -0.09.
    EXPECT_EQ(FFKatsayi(std::nullopt, false), Decimal());
    EXPECT_EQ(FFKatsayi(d("1.2"), true), Decimal());
    EXPECT_EQ(FFKatsayi(d("1.2"), false), d("0.18"));
    EXPECT_EQ(FFKatsayi(d("0.9"), false), d("-0.09"));
}

} // namespace

TEST(ServiceRules, TheRetroactiveExciseActionFollowsTheRunsOfTheFile)
{
    using R = RetroactiveExcise;
    // With the first flag set the action is Cancel. In the other cases the second flag blocks a
    // run even though the third allows it, and without the third there is nothing to run.
    EXPECT_EQ(RetroactiveExciseAction(true, true, false), R::Cancel);
    EXPECT_EQ(RetroactiveExciseAction(false, true, true), R::None);
    EXPECT_EQ(RetroactiveExciseAction(false, false, false), R::None);
    EXPECT_EQ(RetroactiveExciseAction(false, false, true), R::Run);
}
