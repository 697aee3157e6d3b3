/*
 * Feeds formulas to TMathParser and checks value, exactness, error code and stopping position.
 * ParseString and the handlers are set before Parse, and the outcome is read from the parser
 * afterwards. Results come in two kinds, told apart by isExact: decimals that must match to the
 * last digit, and floating-point values. Failures also come in two kinds: a syntax error has a
 * nonzero TokenError, a math error leaves it at 0.
 */
#include "AppError.h"
#include "MathParser.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct ExactCase
{
    // The expected text is in the form Decimal prints, without trailing zeros.
    const char *formula;
    const char *value; // exact result
};

class MathParserExactTest : public testing::TestWithParam<ExactCase>
{
};

TEST_P(MathParserExactTest, GivesTheExactValue)
{
    TMathParser p;
    p.ParseString = QString::fromUtf8(GetParam().formula);
    p.Parse();
    // Stops at a failed parse, whose value would be zero and make the checks below misleading.
    ASSERT_FALSE(p.ParseError()) << "error " << p.TokenError() << " at " << p.Position();
    EXPECT_TRUE(p.ParseValue().isExact());
    EXPECT_EQ(p.ParseValue().toDecimal().toString(), QString::fromLatin1(GetParam().value));
}

// Powers group from the right, so 2^3^2 is 2^9 = 512, while minus and division group from the
// left. ROUND takes halves to the even neighbour, 2.5 to 2 and 3.5 to 4, unlike Decimal::rounded.
// A minus may be repeated or follow an operator, and function names also work in lower case.
INSTANTIATE_TEST_SUITE_P(
    Formulas, MathParserExactTest,
    testing::Values(ExactCase{"2+3*4", "14"}, ExactCase{"2^3^2", "512"}, ExactCase{"(2+3)*4", "20"},
                    ExactCase{"10-4-3", "3"}, ExactCase{"24/4/3", "2"}, ExactCase{".5*2", "1"},
                    ExactCase{"0.1+0.2", "0.3"}, ExactCase{"1234567.89*1.18", "1456790.1102"},
                    ExactCase{"ROUND(2.5)", "2"}, ExactCase{"ROUND(3.5)", "4"},
                    ExactCase{"round(-2.5)", "-2"}, ExactCase{"ROUND(2.51)", "3"},
                    ExactCase{"TRUNC(-2.7)", "-2"}, ExactCase{"ABS(-1.25)", "1.25"},
                    ExactCase{"SQR(1.1)", "1.21"}, ExactCase{"1.1^2", "1.21"},
                    ExactCase{"2^-2", "0.25"}, ExactCase{"--3", "3"}, ExactCase{"-3*-2", "6"},
                    ExactCase{"1.5E2", "150"}, ExactCase{"25e-2", "0.25"},
                    ExactCase{"  7 /  2 ", "3.5"}, ExactCase{"10/4", "2.5"},
                    ExactCase{"((((((((((1))))))))))", "1"}));

struct ErrorCase
{
    const char *formula;
    int tokenError; // 0: a math error
    int position;   // where parsing stopped, 0 when not checked
};

class MathParserErrorTest : public testing::TestWithParam<ErrorCase>
{
};

TEST_P(MathParserErrorTest, FailsWithZeroAndTheCode)
{
    TMathParser p;
    // Stays -1 when the handler is never called; no expected code has this value.
    int reported = -1;
    p.OnParseError = [&](TMathParser &, int code) { reported = code; };
    p.ParseString = QString::fromUtf8(GetParam().formula);
    p.Parse();
    EXPECT_TRUE(p.ParseError());
    // A failed parse gives zero, not the part computed so far.
    EXPECT_EQ(p.ParseValue().toDecimal(), Decimal());
    EXPECT_EQ(p.TokenError(), GetParam().tokenError);
    // OnParseError hears of syntax errors only; after a math error the handler must not have run.
    EXPECT_EQ(reported, GetParam().tokenError == 0 ? -1 : GetParam().tokenError);
    if (GetParam().position) {
        EXPECT_EQ(p.Position(), GetParam().position);
    }
}

// The minus binds tighter than ^, so -2^2 has the base -2 and, like 0^2, is a math error.
// EXP(11357) and 2^20000 exceed the largest 80-bit extended value, about 1.19E4932. Positions
// count from 1, and a formula that ends too early stops one past its end: 5 for "(1+2". There is
// no leading plus, hence the error at position 1 for "+2".
INSTANTIATE_TEST_SUITE_P(
    Formulas, MathParserErrorTest,
    testing::Values(ErrorCase{"-2^2", 0, 0}, ErrorCase{"0^2", 0, 0}, ErrorCase{"10/0", 0, 0},
                    ErrorCase{"10/(2-2)", 0, 0}, ErrorCase{"LN(0)", 0, 0},
                    ErrorCase{"SQRT(-1)", 0, 0}, ErrorCase{"EXP(11357)", 0, 0},
                    ErrorCase{"ROUND(2E9)", 0, 0}, ErrorCase{"2^20000", 0, 0},
                    ErrorCase{"1e", 0, 0}, ErrorCase{"(1+2", 6, 5}, ErrorCase{"SIN 1", 5, 5},
                    ErrorCase{"1.2.3", 4, 4}, ErrorCase{"((((((((((((((((1", 1, 15},
                    ErrorCase{"2*X", 3, 3}, ErrorCase{"2+", 3, 3}, ErrorCase{"+2", 3, 1},
                    ErrorCase{"2 3", 4, 3}, ErrorCase{"(2 3)", 6, 4}, ErrorCase{"2!", 4, 2},
                    ErrorCase{"2*.", 3, 3}, ErrorCase{"2#3", 4, 2}, ErrorCase{"", 3, 1},
                    ErrorCase{"2)", 4, 2}));

TEST(MathParserTest, FunctionsOnExtendedFloat)
{
    const struct
    {
        const char *formula;
        long double value;
    } cases[] = {
        {"SQRT(2)", std::sqrt(2.0L)}, {"ln(exp(1))", 1.0L},
        {"SIN(0)+COS(0)", 1.0L},      {"ATAN(1)*4", std::atan(1.0L) * 4},
        {"1.1^0.5", std::sqrt(1.1L)}, {"EXP(1)*2", std::exp(1.0L) * 2},
    };
    for (const auto &c : cases) {
        TMathParser p;
        p.ParseString = QString::fromLatin1(c.formula);
        p.Parse();
        ASSERT_FALSE(p.ParseError()) << c.formula;
        // Both sides are narrowed to double. Near 3.14 neighbouring doubles lie about 4.4E-16
        // apart, so the tolerance lets through a difference of two steps there.
        EXPECT_NEAR(double(p.ParseValue().toLongDouble()), double(c.value), 1e-15) << c.formula;
    }
}

TEST(MathParserTest, VariablesComeFromTheHandlerWithTheirCaseKept)
{
    TMathParser p;
    QStringList asked;
    // The handler answers through its reference parameters; leaving found alone says that the name
    // is unknown.
    p.OnGetVar = [&](TMathParser &, const QString &name, MathNumber &value, bool &found) {
        asked << name;
        if (name == QLatin1String("Tutar_1")) {
            value = *Decimal::parse(u"1000.10");
            found = true;
        } else if (name == QStringLiteral("ÜCRET")) {
            value = Decimal(3);
            found = true;
        }
    };
    p.ParseString = QStringLiteral("Tutar_1*1.2+ÜCRET");
    p.Parse();
    ASSERT_FALSE(p.ParseError());
    // 1000.10 × 1.2 is 1200.12, and 3 more make 1203.12, all in exact decimals.
    EXPECT_EQ(p.ParseValue().toDecimal().toString(), QStringLiteral("1203.12"));
    EXPECT_EQ(asked, QStringList({QStringLiteral("Tutar_1"), QStringLiteral("ÜCRET")}));

    // A name that merely starts like a function is a variable.
    p.ParseString = QStringLiteral("SINIR+1");
    p.Parse();
    // The handler does not know SINIR, and the parser reports that as a missing operand.
    EXPECT_EQ(p.TokenError(), TMathParser::OperandExpected);
    EXPECT_EQ(asked.last(), QStringLiteral("SINIR"));
}

TEST(MathParserTest, AnInexactStepMakesTheResultInexact)
{
    TMathParser p;
    p.ParseString = QStringLiteral("SQRT(4)*1.5");
    p.Parse();
    ASSERT_FALSE(p.ParseError());
    // SQRT gives a floating-point number even when the root is whole, and multiplying by an exact
    // 1.5 does not make it exact again.
    EXPECT_FALSE(p.ParseValue().isExact());
    EXPECT_EQ(p.ParseValue().toDecimal().toString(), QStringLiteral("3"));
}

// What a formula of exact steps at the edge of the exact type's range comes
// to: its exact value to the last digit, or the range error that toDecimal
// raises for the calling screen to show; never a value rounded through
// floating point.
TEST(MathParserTest, ExactStepsGiveTheExactValueOrTheRangeError)
{
    // A case sets either value or error and leaves the other null; the checks below choose by
    // that.
    struct Case { const char *formula; const char *value; const char *error; };
    // 2^126 fits and 2^127 is one too large. Once a step has left the range, later ones cannot
    // bring it back: 2^127/2 still reports 2^127, and 1E39/1E38 reports 1E+39. The minus comes
    // after the literal, so -1E39 is reported without its sign. A literal with 19 decimals is
    // rounded to 18 here, where Decimal::parse would refuse it.
    const Case cases[] = {
        {"1E-150", "0", nullptr},
        {"1E-200", "0", nullptr},
        {"-1E-150*3", "0", nullptr},
        {"1E-18", "0.000000000000000001", nullptr},
        {"5E-19", "0.000000000000000001", nullptr},
        {"1E-19", "0", nullptr},
        {"0.1234567890123456789", "0.123456789012345679", nullptr},
        {"1E38", "100000000000000000000000000000000000000", nullptr},
        {"1.7E38", "170000000000000000000000000000000000000", nullptr},
        {"SQR(1E19)", "100000000000000000000000000000000000000", nullptr},
        {"4E36/46E36", "0.086956521739130435", nullptr},
        {"1/3", "0.333333333333333333", nullptr},
        {"99999999999999999999.123456789012345678*1",
         "99999999999999999999.123456789012345678", nullptr},
        {"33333333333333333333.123456789012345678*3",
         "99999999999999999999.370370367037037034", nullptr},
        {"12345678901234567890123456789.5+0.25", "12345678901234567890123456789.75", nullptr},
        {"2^100", "1267650600228229401496703205376", nullptr},
        {"2^126", "85070591730234615865843651857942052864", nullptr},
        {"1.5^3", "3.375", nullptr},
        {"10^-18", "0.000000000000000001", nullptr},
        {"2^-200", "0", nullptr},
        {"99999999999999999999.123456789012345678*3", nullptr,
         "99999999999999999999.123456789012345678 × 3"},
        {"2^127", nullptr, "2^127"},
        {"2^127/2", nullptr, "2^127"},
        {"1E+39", nullptr, "1E+39"},
        {"1E39", nullptr, "1E+39"},
        {"-1E39", nullptr, "1E+39"},
        {"1E39/1E38", nullptr, "1E+39"},
        {"SQR(1E20)", nullptr, "100000000000000000000 × 100000000000000000000"},
        {"1E38*10", nullptr, "100000000000000000000000000000000000000 × 10"},
        {"1E38+1E38", nullptr,
         "100000000000000000000000000000000000000 + 100000000000000000000000000000000000000"},
        {"1E200", nullptr, "1E+200"},
        {"1E4000", nullptr, "1E+4000"},
        {"1E2000*1E2000", nullptr, "1E+2000"},
    };
    for (const Case &c : cases) {
        TMathParser p;
        p.ParseString = QString::fromLatin1(c.formula);
        p.Parse();
        // Leaving the range is no parse error: Parse succeeds with an inexact value, and the error
        // is raised only when toDecimal is called.
        ASSERT_FALSE(p.ParseError()) << c.formula;
        EXPECT_EQ(p.ParseValue().isExact(), c.value != nullptr) << c.formula;
        QString shown;
        try {
            shown = p.ParseValue().toDecimal().toString();
        } catch (const AppError &error) {
            shown = error.message();
        }
        const QString expected =
            c.value ? QString::fromLatin1(c.value)
                    : QStringLiteral("Sayı, hesaplanabilecek aralığın dışında: ") +
                          QString::fromUtf8(c.error);
        // Compared as std::string, which GoogleTest prints readably on a mismatch.
        EXPECT_EQ(shown.toStdString(), expected.toStdString()) << c.formula;
    }
}

// The same parser object is used twice with only ParseString changed, so Parse itself has to clear
// the error and the value of the run before.
TEST(MathParserTest, AFailedParseLeavesNoTraceOnTheNext)
{
    TMathParser p;
    p.ParseString = QStringLiteral("1/0");
    p.Parse();
    ASSERT_TRUE(p.ParseError());
    p.ParseString = QStringLiteral("1/4");
    p.Parse();
    EXPECT_FALSE(p.ParseError());
    EXPECT_EQ(p.TokenError(), 0);
    EXPECT_EQ(p.ParseValue().toDecimal().toString(), QStringLiteral("0.25"));
}

} // namespace
