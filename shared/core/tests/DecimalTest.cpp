#include "AppError.h"
#include "Decimal.h"

#include <gtest/gtest.h>

namespace {

Decimal d(const char *text)
{
    return Decimal::parse(QString::fromLatin1(text)).value();
}

TEST(Decimal, ParsesAndPrintsExactly)
{
    struct Case { const char *in; const char *out; };
    for (const Case c : {Case{"0", "0"}, {"-0.000", "0"}, {"2.50", "2.5"}, {"+3.", "3"},
                         {".5", "0.5"}, {"-0.0001", "-0.0001"},
                         {"12345678901234.5678", "12345678901234.5678"},
                         {"99999999999999999999.123456789012345678",
                          "99999999999999999999.123456789012345678"}})
        EXPECT_EQ(d(c.in).toString(), QString::fromLatin1(c.out)) << c.in;
    for (const char *bad : {"", "-", ".", "1,5", "1.2.3", "1e5", " 1", "0.1234567890123456789"})
        EXPECT_FALSE(Decimal::parse(QString::fromLatin1(bad))) << bad;
}

TEST(Decimal, ArithmeticIsExact)
{
    EXPECT_EQ(d("0.1") + d("0.2"), d("0.3"));
    EXPECT_EQ(d("1000000000000.01") - d("0.02"), d("999999999999.99"));
    EXPECT_EQ(d("1234.5678") * d("0.18"), d("222.222204"));
    EXPECT_EQ(d("10") / d("4"), d("2.5"));
    EXPECT_EQ((d("1") / d("3")).toString(), QStringLiteral("0.333333333333333333"));
    EXPECT_EQ((d("2") / d("3")).toString(), QStringLiteral("0.666666666666666667"));
    EXPECT_EQ((d("-2") / d("3")).toString(), QStringLiteral("-0.666666666666666667"));
    EXPECT_THROW(d("1") / Decimal(), AppError);
}

TEST(Decimal, RoundsHalfAwayFromZero)
{
    struct Case { const char *in; int digits; const char *out; };
    for (const Case c : {Case{"1.005", 2, "1.01"}, {"2.675", 2, "2.68"}, {"-2.5", 0, "-3"},
                         {"2.5", 0, "3"}, {"-1.005", 2, "-1.01"}, {"1.0049", 2, "1"},
                         {"1234.5", -1, "1230"}, {"1235", -1, "1240"}, {"0.5", 25, "0.5"}})
        EXPECT_EQ(d(c.in).rounded(c.digits).toString(), QString::fromLatin1(c.out))
            << c.in << " " << c.digits;
    EXPECT_EQ(d("2.675").toString(2), QStringLiteral("2.68"));
    EXPECT_EQ(d("3").toString(2), QStringLiteral("3.00"));
    EXPECT_EQ(d("-7.891").truncated(2), d("-7.89"));
}

TEST(Decimal, DoublesComeInAtFifteenSignificantDigits)
{
    EXPECT_EQ(Decimal::fromDouble(1.005), d("1.005"));
    EXPECT_EQ(Decimal::fromDouble(0.1 + 0.2), d("0.3"));
    EXPECT_EQ(Decimal::fromDouble(1e20), d("100000000000000000000"));
    EXPECT_EQ(Decimal::fromDouble(1.5e-7), d("0.00000015"));
    EXPECT_EQ(Decimal::fromDouble(-2.5).rounded(0), d("-3"));
}

TEST(Decimal, ComesFromDriverValues)
{
    EXPECT_EQ(Decimal::fromVariant(QVariant(QStringLiteral("12.3400"))), d("12.34"));
    EXPECT_EQ(Decimal::fromVariant(QVariant(qint64(42))), Decimal(42));
    EXPECT_EQ(Decimal::fromVariant(QVariant(2.5)), d("2.5"));
    EXPECT_EQ(Decimal::fromVariant(QVariant::fromValue(d("7.25"))), d("7.25"));
    EXPECT_FALSE(Decimal::fromVariant(QVariant()));
    EXPECT_FALSE(Decimal::fromVariant(QVariant(QMetaType::fromType<QString>())));
}

TEST(Decimal, ComparesAcrossScales)
{
    EXPECT_LT(d("2015.07"), d("2015.1"));
    EXPECT_LT(d("2017.13"), d("2017.131"));
    EXPECT_LT(d("2017.131"), d("2017.14"));
    EXPECT_EQ(d("1.50"), d("1.5"));
    EXPECT_GT(d("-1"), d("-1.0001"));
}

} // namespace
