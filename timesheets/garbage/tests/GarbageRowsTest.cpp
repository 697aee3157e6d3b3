/*
 * Checks the arithmetic behind the garbage sheets without a form or a database: overtime of a row,
 * weeks of a print, net weight and swept area. Missing values are passed as empty optionals,
 * because several results depend on whether a value is missing or 0.
 */
#include "GarbageRows.h"

#include <gtest/gtest.h>

namespace {

// A null pointer stands for an empty cell, which keeps the case tables short.
std::optional<Decimal> dec(const char *text)
{
    return text ? Decimal::parse(QString::fromLatin1(text)) : std::nullopt;
}

} // namespace

TEST(GarbageRows, OvertimeCountsOnlyTheTonnesAboveTheDailyMaximum)
{
    const QList<std::optional<Decimal>> days{dec("12"), dec("8"), std::nullopt};
    EXPECT_EQ(GarbageRowOvertime(days, Decimal(10), 2), Decimal(2));
    // A maximum of 0 makes every tonne overtime.
    EXPECT_EQ(GarbageRowOvertime(days, Decimal(), 2), Decimal(20));
    // 0.126 t above the maximum is rounded to 0.13; a day of exactly 10 adds nothing.
    EXPECT_EQ(GarbageRowOvertime({dec("10.126"), dec("10")}, Decimal(10), 2), *dec("0.13"));
}

TEST(GarbageRows, PrintWeeksCoverThePeriodUpToFive)
{
    // The argument is the distance from the first to the last day, one less than the number of
    // days.
    EXPECT_EQ(GarbageChartWeeks(30), 5); // 31 days: the fifth week has three
    EXPECT_EQ(GarbageChartWeeks(27), 4); // 28 days
    EXPECT_EQ(GarbageChartWeeks(28), 5);
    EXPECT_EQ(GarbageChartWeeks(0), 1);
}

TEST(GarbageRows, WeighbridgeNetNeedsBothWeights)
{
    EXPECT_EQ(WeighbridgeNet(dec("12.5"), dec("4.25"), 2), dec("8.25"));
    EXPECT_EQ(WeighbridgeNet(dec("12.5"), std::nullopt, 2), std::nullopt);
    EXPECT_EQ(WeighbridgeNet(std::nullopt, dec("4.25"), 2), std::nullopt);
}

TEST(GarbageRows, SimpleSweepAreaAndTotal)
{
    struct Case
    {
        const char *quantity, *coefficient, *sweepings;
        const char *area, *total; // total nullptr: the row keeps its own
    };
    // A coefficient that is missing, 0 or negative counts as 1. In the last case the area is
    // rounded first: 10.01 * 3 = 30.03, where the unrounded 10.005 * 3 would give 30.02.
    const Case cases[] = {
        {"1200", nullptr, "4", "1200", "4800"}, {"1200", "0", "4", "1200", "4800"},
        {"1200", "-1", "4", "1200", "4800"},    {"120", "2.5", "4", "300", "1200"},
        {"1200", nullptr, "0", "1200", nullptr}, {"1200", nullptr, nullptr, "1200", nullptr},
        {nullptr, "2", "4", "0", nullptr},      {"10.005", "1", "3", "10.01", "30.03"},
    };
    for (qsizetype k = 0; k < std::size(cases); ++k) {
        const Case &c = cases[k];
        const SimpleSweepResult row =
            SimpleSweepRow(dec(c.quantity), dec(c.coefficient), dec(c.sweepings), 2);
        EXPECT_EQ(row.area, *dec(c.area)) << "case " << k;
        EXPECT_EQ(row.total, dec(c.total)) << "case " << k;
    }
}
