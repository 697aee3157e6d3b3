/*
 * Checks the profit and overhead arithmetic without screen or database, by running a table of
 * amounts, rates and switches through one function and comparing the four results as text.
 */
#include "CollectiveAgreement.h"

#include <gtest/gtest.h>

namespace {

Decimal d(const char *text)
{
    // value() throws on text that does not parse, so a mistyped literal fails the test instead of
    // counting as 0.
    return Decimal::parse(QString::fromLatin1(text)).value();
}

// Each share is rounded on its own, halves away from zero, and a share that
// is switched off is 0 whatever its rate.
TEST(ProfitOverheadArithmetic, EachShareIsRoundedOnItsOwnAndAddsToTheTisAmount)
{
    // With 0.05 and two rates of 10 %, each share is 0.005 and rounds to 0.01, so the sum is 0.02;
    // rounding only the sum of 0.010 would give 0.01. The negative row mirrors this: -0.005
    // becomes -0.01.
    const struct
    {
        const char *tis, *profitRate, *overheadRate;
        bool profit, overhead;
        const char *kar, *gider, *sum, *total;
    } cases[] = {
        {"1234.56", "10", "5", true, true, "123.46", "61.73", "185.19", "1419.75"},
        {"2000", "10", "5", true, true, "200.00", "100.00", "300.00", "2300.00"},
        {"1234.56", "10", "5", false, true, "0.00", "61.73", "61.73", "1296.29"},
        {"1234.56", "0", "5", true, false, "0.00", "0.00", "0.00", "1234.56"},
        {"0.05", "10", "10", true, true, "0.01", "0.01", "0.02", "0.07"},
        {"-0.05", "10", "0", true, true, "-0.01", "0.00", "-0.01", "-0.06"},
        {"0", "10", "5", true, true, "0.00", "0.00", "0.00", "0.00"},
    };
    for (const auto &c : cases) {
        const ProfitOverhead p = ComputeProfitOverhead(
            d(c.tis), {d(c.profitRate), d(c.overheadRate)}, {c.profit, c.overhead});
        const QString got = QStringList{p.profit.toString(2), p.overhead.toString(2),
                                        p.sum.toString(2), p.total.toString(2)}
                                .join(QLatin1Char(' '));
        // Joining the four results makes a failure show them together, and two fixed decimals are
        // compared, not just equal values.
        EXPECT_EQ(got, QStringList({QLatin1String(c.kar), QLatin1String(c.gider),
                                    QLatin1String(c.sum), QLatin1String(c.total)})
                           .join(QLatin1Char(' ')))
            << c.tis << " " << c.profitRate << " " << c.overheadRate;
    }
}

} // namespace
