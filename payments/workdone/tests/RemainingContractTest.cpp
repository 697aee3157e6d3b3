/*
 * Checks the contract arithmetic with plain numbers and no database or screen. Results of
 * ComputeRemainingContract are fed to OverrunWarning, so the sign and size of oran are tested
 * together with the text chosen from them. Label texts are compared whole, which also fixes the
 * Turkish number format.
 */
#include "WorkDoneList.h"

#include <gtest/gtest.h>

namespace {

Decimal dec(const char *text)
{
    // Dereferences the parse result unchecked, so the literals must be valid decimals with a
    // point.
    return *Decimal::parse(QString::fromLatin1(text));
}

struct Overrun
{
    const char *toplam;
    bool lumpSum;
    const char *oran;
    const char *warning;
};

// The cases sit on both sides of each limit and exactly on it: -20 for unit price and -10 for lump
// sum still give the plain text.
TEST(RemainingContract, OverrunWarningFollowsTheLegalLimitOfTheContractType)
{
    // Contract amount 1,000,000, no increase.
    const Overrun cases[] = {
        {"900000", false, "10", ""},
        {"1000000", false, "0", ""},
        {"1150000", false, "-15", "Sözleşme Bedelini Aştınız..!"},
        {"1200000", false, "-20", "Sözleşme Bedelini Aştınız..!"},
        {"1250000", false, "-25", "Sözleşme Bedelini %20 den Fazla Aştınız..!"},
        {"1100000", true, "-10", "Sözleşme Bedelini Aştınız..!"},
        {"1110000", true, "-11", "Sözleşme Bedelini %10 dan Fazla Aştınız..!"},
        {"1150000", true, "-15", "Sözleşme Bedelini %10 dan Fazla Aştınız..!"},
    };
    for (const Overrun &c : cases) {
        const RemainingContract r = ComputeRemainingContract(dec("1000000"), dec(c.toplam), {});
        EXPECT_EQ(r.oran, dec(c.oran)) << c.toplam;
        // The warnings hold Turkish letters and need fromUtf8; the digits in dec() do not.
        EXPECT_EQ(OverrunWarning(r, c.lumpSum), QString::fromUtf8(c.warning))
            << c.toplam << (c.lumpSum ? " lump sum" : " unit price");
    }
}

TEST(RemainingContract, IncreaseTakesUpTheOverrun)
{
    const RemainingContract r =
        ComputeRemainingContract(dec("1000000"), dec("1040000"), dec("100000"));
    // The overrun of 40,000 is taken from the increase of 100,000, so the contract itself shows 0
    // left and counts as 100 % realised.
    EXPECT_TRUE(r.kalan.isZero());
    EXPECT_TRUE(r.oran.isZero());
    EXPECT_TRUE(r.ekVisible);
    EXPECT_EQ(r.ekText, QStringLiteral("Kalan Ek Sözleşme Tutarı : 60.000,00 TL(% 60,00 )"));
    EXPECT_EQ(r.kalanText, QStringLiteral("Kalan Sözleşme Tutarı : 0,00 TL(% 0,00 )"));
    EXPECT_EQ(OverrunWarning(r, false), QString());
    EXPECT_EQ(r.realisation(), Decimal(100));

    // Under the contract amount the increase shows nothing.
    const RemainingContract under =
        ComputeRemainingContract(dec("1000000"), dec("250000"), dec("100000"));
    EXPECT_FALSE(under.ekVisible);
    EXPECT_EQ(under.kalanText, QStringLiteral("Kalan Sözleşme Tutarı : 750.000,00 TL(% 75,00 )"));
    EXPECT_EQ(under.realisation(), Decimal(25));

    // Nothing done yet: no values, no labels.
    const RemainingContract none = ComputeRemainingContract(dec("1000000"), {}, dec("100000"));
    EXPECT_TRUE(none.kalan.isZero());
    EXPECT_TRUE(none.kalanText.isEmpty());
    EXPECT_TRUE(none.ekText.isEmpty());
}

TEST(RemainingContract, RoundingDustShowsAsZero)
{
    // The difference of 0.0000004 is below the 0.000001 threshold.
    const RemainingContract r = ComputeRemainingContract(dec("1000.0000004"), dec("1000"), {});
    EXPECT_TRUE(r.kalan.isZero());
    EXPECT_TRUE(r.oran.isZero());
    EXPECT_EQ(r.kalanText, QStringLiteral("Kalan Sözleşme Tutarı : 0,00 TL(% 0,00 )"));
    // 123.46 - 49.38; rounding only the difference would give 74.07.
    EXPECT_EQ(PeriodWorkAmount(dec("123.455"), dec("49.384")), dec("74.08"));
}

} // namespace
