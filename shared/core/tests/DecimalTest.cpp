/*
 * Follows Decimal from parsing and printing through arithmetic and rounding to conversions from
 * doubles and QVariants. Together the cases fix its limits: 18 decimals, a magnitude of at most
 * 2^127 - 1, and halves rounded away from zero. A result that does not fit raises an AppError that
 * shows the number or the computation, while one too small for the 18th decimal becomes zero.
 * Expected values are mostly given as text, so that no floating-point literal blurs them.
 */
#include "AppError.h"
#include "Decimal.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// For literals known to parse; texts that must be refused go through Decimal::parse directly.
Decimal d(const char *text)
{
    return Decimal::parse(QString::fromLatin1(text)).value();
}

TEST(Decimal, ParsesAndPrintsExactly)
{
    struct Case { const char *in; const char *out; };
    // Printing gives one form per value: trailing zeros and the sign of a zero are dropped, and a
    // missing digit before the point is filled in.
    for (const Case c : {Case{"0", "0"}, {"-0.000", "0"}, {"2.50", "2.5"}, {"+3.", "3"},
                         {".5", "0.5"}, {"-0.0001", "-0.0001"},
                         {"12345678901234.5678", "12345678901234.5678"},
                         {"99999999999999999999.123456789012345678",
                          "99999999999999999999.123456789012345678"}})
        EXPECT_EQ(d(c.in).toString(), QString::fromLatin1(c.out)) << c.in;
    // This is 2^127 - 1, the largest magnitude. One more is refused below with either sign, so the
    // range is symmetric.
    EXPECT_EQ(d("170141183460469231731687303715884105727").toString(),
              QStringLiteral("170141183460469231731687303715884105727"));
    // Surplus decimals are accepted when they are zeros; a nonzero 19th decimal is refused below,
    // not rounded.
    EXPECT_EQ(d("-1.0000000000000000000000000000000000000000000").toString(), QStringLiteral("-1"));
    for (const char *bad : {"", "-", ".", "1,5", "1.2.3", "1e5", " 1", "0.1234567890123456789",
                            "170141183460469231731687303715884105728",
                            "-170141183460469231731687303715884105728",
                            "1000000000000000000000000000000000000000", "0.0000000000000000001"})
        EXPECT_FALSE(Decimal::parse(QString::fromLatin1(bad))) << bad;
}

TEST(Decimal, ArithmeticIsExact)
{
    EXPECT_EQ(d("0.1") + d("0.2"), d("0.3"));
    EXPECT_EQ(d("1000000000000.01") - d("0.02"), d("999999999999.99"));
    EXPECT_EQ(d("1234.5678") * d("0.18"), d("222.222204"));
    EXPECT_EQ(d("10") / d("4"), d("2.5"));
    // An endless quotient is rounded at the 18th decimal, so 2/3 ends in 7 and -2/3 mirrors it.
    EXPECT_EQ((d("1") / d("3")).toString(), QStringLiteral("0.333333333333333333"));
    EXPECT_EQ((d("2") / d("3")).toString(), QStringLiteral("0.666666666666666667"));
    EXPECT_EQ((d("-2") / d("3")).toString(), QStringLiteral("-0.666666666666666667"));
    EXPECT_THROW(d("1") / Decimal(), AppError);
}

TEST(Decimal, RoundsHalfAwayFromZero)
{
    struct Case { const char *in; int digits; const char *out; };
    // Negative digit counts round to the left of the point: at -1, 1234.5 gives 1230 and 1235
    // gives 1240. A count beyond the decimals present, 25 for 0.5, changes nothing.
    for (const Case c : {Case{"1.005", 2, "1.01"}, {"2.675", 2, "2.68"}, {"-2.5", 0, "-3"},
                         {"2.5", 0, "3"}, {"-1.005", 2, "-1.01"}, {"1.0049", 2, "1"},
                         {"1234.5", -1, "1230"}, {"1235", -1, "1240"}, {"0.5", 25, "0.5"}})
        EXPECT_EQ(d(c.in).rounded(c.digits).toString(), QString::fromLatin1(c.out))
            << c.in << " " << c.digits;
    // With a digit count, toString rounds the same way and also pads with zeros.
    EXPECT_EQ(d("2.675").toString(2), QStringLiteral("2.68"));
    EXPECT_EQ(d("3").toString(2), QStringLiteral("3.00"));
    // Truncation cuts towards zero; rounding down would give -7.9.
    EXPECT_EQ(d("-7.891").truncated(2), d("-7.89"));
}

TEST(Decimal, DoublesComeInAtFifteenSignificantDigits)
{
    // The double nearest to 1.005 lies slightly below it. Reading 15 significant digits restores
    // 1.005, and it drops the stray tail of 0.1 + 0.2 as well.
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
    // An invalid variant and a null one that has a type both give no value, which keeps them apart
    // from zero.
    EXPECT_FALSE(Decimal::fromVariant(QVariant()));
    EXPECT_FALSE(Decimal::fromVariant(QVariant(QMetaType::fromType<QString>())));
}

TEST(Decimal, ComparesAcrossScales)
{
    // The scales must be aligned before comparing: without the point, 201507 would be larger than
    // 20151.
    EXPECT_LT(d("2015.07"), d("2015.1"));
    EXPECT_LT(d("2017.13"), d("2017.131"));
    EXPECT_LT(d("2017.131"), d("2017.14"));
    EXPECT_EQ(d("1.50"), d("1.5"));
    EXPECT_GT(d("-1"), d("-1.0001"));
}

// The range errors checked below start with this text, followed by the number or the computation
// concerned.
const QString kOutOfRange = QStringLiteral("Sayı, hesaplanabilecek aralığın dışında: ");

// The message of the AppError the computation raised; empty when it raised none.
template <typename Compute>
QString errorOf(Compute compute)
{
    try {
        // The result is dropped, as only the failure counts; an exception of another type passes
        // on to the test.
        compute();
    } catch (const AppError &error) {
        return error.message();
    }
    return {};
}

TEST(Decimal, DoublesAtTheEdgesOfTheRangeRoundToZeroOrRaise)
{
    struct Case { double in; const char *out; };
    // Half a step of the 18th decimal decides: 5e-19 rounds up to 1E-18 and 4.9e-19 falls to zero.
    // 1.23456789012345e-5 has 19 decimals, and its final 5 lifts the 18th from 4 to 5.
    for (const Case c : {Case{1e-200, "0"}, {-1e-150, "0"}, {1e-19, "0"},
                         {5e-19, "0.000000000000000001"}, {4.9e-19, "0"},
                         {1.5e-18, "0.000000000000000002"}, {1e-18, "0.000000000000000001"},
                         {1.23456789012345e-5, "0.000012345678901235"},
                         {1e38, "100000000000000000000000000000000000000"},
                         {1.7e38, "170000000000000000000000000000000000000"},
                         {-1.7e38, "-170000000000000000000000000000000000000"}})
        EXPECT_EQ(Decimal::fromDouble(c.in).toString(), QString::fromLatin1(c.out)) << c.in;
    struct Bad { double in; const char *shown; };
    // The limit is about 1.701E38, so 1.8e38 raises although 1.7e38 passed above.
    for (const Bad c : {Bad{1e39, "1E+39"}, {-1e39, "-1E+39"}, {1.8e38, "1.8E+38"},
                        {1e200, "1E+200"}, {1.7976931348623e308, "1.7976931348623E+308"}})
        EXPECT_EQ(errorOf([&] { Decimal::fromDouble(c.in); }), kOutOfRange + QLatin1String(c.shown))
            << c.in;
}

TEST(Decimal, ArithmeticAtTheEdgesIsExactOrRaises)
{
    const Decimal big = d("100000000000000000000000000000000000000"); // 1E38
    const Decimal tiny = d("0.000000000000000001");
    // Intermediates beyond 128 bits whose results fit come out exact.
    EXPECT_EQ(d("10000000000.000000000000000001") * d("10000000000.000000000000000001"),
              d("100000000000000000000.00000002"));
    // Scaling the dividend by 10^18 gives 4E54, far beyond 128 bits, yet the quotient itself fits.
    EXPECT_EQ(d("4000000000000000000000000000000000000") / d("46000000000000000000000000000000000000"),
              d("0.086956521739130435"));
    EXPECT_EQ(d("-1") / d("170000000000000000000000000000000000000"), Decimal());
    EXPECT_EQ((d("99999999999999999999999999") / d("3")).toString(),
              QStringLiteral("33333333333333333333333333"));
    // The quotient is rounded to 18 decimals first; the product then has room for only nine of its
    // threes.
    EXPECT_EQ((d("1") / d("3") * d("0.000000001")).toString(), QStringLiteral("0.000000000333333333"));
    EXPECT_EQ(tiny * tiny, Decimal());
    // Rounding may start far left of the first digit; nothing of the number is left, and that is
    // no error.
    EXPECT_EQ(d("1234567.891").rounded(-40), Decimal());
    EXPECT_EQ(d("-1234567.891").truncated(-40), Decimal());
    EXPECT_LT(tiny, big);
    EXPECT_GT(-tiny, -big);
    EXPECT_LT(d("-170000000000000000000000000000000000000"), d("-0.000000000000000001"));

    struct Bad { std::function<Decimal()> compute; const char *shown; };
    // Some results are too large, others need too many digits: 1E38 + 1E-18 would take 57.
    // Rounding 1.6E38 at -38 would give 2E38, and 1E19 exceeds a 64-bit integer. A difference is
    // reported as a sum with the second operand negated. The lambdas hold big and tiny by
    // reference, so both must outlive this list.
    const std::vector<Bad> bad = {
        {[&] { return big * Decimal(10); },
         "100000000000000000000000000000000000000 × 10"},
        {[&] { return big + big; },
         "100000000000000000000000000000000000000 + 100000000000000000000000000000000000000"},
        {[&] { return -big - big; },
         "-100000000000000000000000000000000000000 + -100000000000000000000000000000000000000"},
        {[&] { return big + tiny; }, "100000000000000000000000000000000000000 + 0.000000000000000001"},
        {[&] { return big / tiny; }, "100000000000000000000000000000000000000 / 0.000000000000000001"},
        {[&] { return d("160000000000000000000000000000000000000").rounded(-38); },
         "160000000000000000000000000000000000000"},
        {[&] { return Decimal(d("10000000000000000000").toInt64()); }, "10000000000000000000"},
    };
    for (const Bad &c : bad)
        EXPECT_EQ(errorOf(c.compute), kOutOfRange + QString::fromUtf8(c.shown)) << c.shown;
}

} // namespace
