/*
 * Checks the conversions between typed or stored values and numbers, texts and SQL forms. The
 * tests built on the Workstation fixture run under a Turkish and an English locale, because typed
 * amounts may use either decimal separator while IsFloatText depends on the current one and the
 * dot texts must not change. Conversion failures arrive through a process-wide handler, which
 * RecordedConversionErrors replaces for as long as it lives. The plain tests below cover rounding,
 * SQL literals, bound parameters and reading from QVariant, where null and unreadable values have
 * different outcomes.
 */
#include "NumberText.h"
#include "LocaleScope.h"
#include "RoundDigits.h"
#include "SqlText.h"
#include "VariantValue.h"

#include <QDate>
#include <QSize>
#include <gtest/gtest.h>

namespace {

// The expected texts contain Turkish letters, so literals are read as UTF-8.
QString q(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Decimal::parse returns an optional; value() throws on a mistyped literal, so a bad expectation
// fails the test instead of comparing as zero.
Decimal d(const char *text)
{
    return Decimal::parse(QString::fromLatin1(text)).value();
}

// Records what the user would have been shown.
class RecordedConversionErrors
{
public:
    RecordedConversionErrors()
    {
        // The handler keeps a pointer to this object, so the recorder has to stay at one address
        // while it is installed.
        setConversionErrorHandler([this](const QString &message) { messages += message; });
    }
    // Without this reset the handler would go on appending to a destroyed list. It installs an
    // empty handler, not the one that was set before, so recorders must not be nested.
    ~RecordedConversionErrors() { setConversionErrorHandler({}); }
    // A copy would own a second list that receives nothing, and its destructor would unhook the
    // first recorder too early.
    RecordedConversionErrors(const RecordedConversionErrors &) = delete;
    RecordedConversionErrors &operator=(const RecordedConversionErrors &) = delete;

    QStringList messages;
};

class Workstation : public testing::TestWithParam<QLocale>
{
protected:
    Workstation() : locale_(GetParam()) {}
    // Asks the test parameter, so the expectations do not rest on the locale switch under test.
    bool usesComma() const { return GetParam().decimalPoint() == QLatin1String(","); }

private:
    // GoogleTest builds a new fixture for each test, so the locale is set before the body runs and
    // the scope ends with it.
    LocaleScope locale_;
};

INSTANTIATE_TEST_SUITE_P(BothSeparators, Workstation,
                         testing::Values(turkishWorkstation(), englishWorkstation()),
                         [](const testing::TestParamInfo<QLocale> &info) {
                             // GoogleTest accepts letters, digits and underscores in a test name;
                             // a locale name such as tr_TR meets that.
                             return info.param.name().toStdString();
                         });

TEST_P(Workstation, AmountsTypedWithEitherSeparator)
{
    struct Case
    {
        const char *text;
        const char *amount;
    };
    // Amounts keep four decimals with halves going away from zero: 1,23456 gives 1.2346 and
    // -1.00005 gives -1.0001. The 25-digit case would lose its last digits if the text passed
    // through a double.
    for (const Case c : {Case{"12,50", "12.5"},
                         {"12.50", "12.5"},
                         {"  -7,25 ", "-7.25"},
                         {"+3", "3"},
                         {",5", "0.5"},
                         {"5.", "5"},
                         {"1,23456", "1.2346"},
                         {"-1.00005", "-1.0001"},
                         {"1,5E3", "1500"},
                         {"25e-2", "0.25"},
                         {"123456789012345678901234.5", "123456789012345678901234.5"}}) {
        // A new recorder for each case keeps one text's messages out of the next check.
        RecordedConversionErrors errors;
        EXPECT_EQ(TextToCurrSafe(q(c.text)), d(c.amount)) << c.text;
        EXPECT_TRUE(errors.messages.isEmpty()) << c.text;
    }
}

TEST_P(Workstation, TwoOfTheOtherSeparatorGiveZeroSilently)
{
    RecordedConversionErrors errors;
    // Only the foreign separator, twice, takes the silent path; a text mixing both separators,
    // such as 1.234,56 in the next test, is reported instead.
    const char *text = usesComma() ? "1.234.567" : "1,234,567";
    EXPECT_EQ(TextToCurrSafe(q(text)), Decimal());
    EXPECT_TRUE(errors.messages.isEmpty());
}

TEST_P(Workstation, UnreadableAmountIsReportedAndGivesZero)
{
    // Blank-separated thousands, a doubled sign, an empty text and a number out of range all count
    // as unreadable.
    for (const char *text : {"1.234,56", "12a", "", "1 000", "--1", "1e999"}) {
        RecordedConversionErrors errors;
        EXPECT_EQ(TextToCurrSafe(q(text)), Decimal()) << text;
        // Comparing the whole list also proves that the message came exactly once.
        EXPECT_EQ(errors.messages, QStringList{q("Dönüştürme hatası : ") + q(text) +
                                               q(" nümerik değer dönüştürülemiyor.")})
            << text;
    }
}

TEST_P(Workstation, IsFloatTextUsesOnlyTheWorkstationSeparator)
{
    const char *own = usesComma() ? "1,5" : "1.5";
    // TextToCurrSafe accepts this text, but IsFloatText must refuse it, so the two cannot stand in
    // for each other.
    const char *other = usesComma() ? "1.5" : "1,5";
    EXPECT_TRUE(IsFloatText(q(own)));
    EXPECT_TRUE(IsFloatText(q(" -12 ")));
    EXPECT_TRUE(IsFloatText(q("2E5")));
    EXPECT_FALSE(IsFloatText(q(other)));
    EXPECT_FALSE(IsFloatText(q("1.234,5")));
    // 1e400 is well formed but lies beyond the range of a double, about 1.8e308.
    EXPECT_FALSE(IsFloatText(q("1e400")));
    EXPECT_FALSE(IsFloatText(QString()));
}

TEST_P(Workstation, DotTextsIgnoreTheWorkstation)
{
    struct Case
    {
        double value;
        const char *text;
    };
    // Texts carry at most 15 significant digits, which turns 0.1 + 0.2 (0.30000000000000004) into
    // 0.3. 123456789012345 has 15 digits and stays plain, while 1e15 needs 16 and switches to an
    // exponent. On the small side 0.0001 is still plain and 1.5e-5 is not. Negative zero loses its
    // sign.
    for (const Case c : {Case{1234.5, "1234.5"},
                         {-0.25, "-0.25"},
                         {0.1 + 0.2, "0.3"},
                         {1e15, "1E15"},
                         {123456789012345.0, "123456789012345"},
                         {1.5e-5, "1.5E-5"},
                         {0.0001, "0.0001"},
                         {-0.0, "0"},
                         {2.0 / 3.0, "0.666666666666667"}})
        EXPECT_EQ(FloatToDotText(c.value), q(c.text)) << c.text;
    EXPECT_EQ(CurrToDotText(d("1234.56789")), q("1234.5679"));
    EXPECT_EQ(CurrToDotText(d("-1000.00")), q("-1000"));
}

TEST_P(Workstation, RoundDigitsDoesNotDependOnTheSeparator)
{
    // The double nearest to 2.675 lies slightly below it, so rounding the raw binary value would
    // give 2.67.
    EXPECT_EQ(RoundDigits(2, 2.675), 2.68);
    EXPECT_EQ(RoundDigits(2, d("1234.565")), d("1234.57"));
}

TEST(RoundDigits, HalvesGoAwayFromZeroAfterFifteenDigits)
{
    struct Case
    {
        int decimals;
        double value;
        double rounded;
    };
    // The value is first taken to 15 significant digits and then rounded: 1.005 is stored as
    // 1.00499999999999989, becomes 1.005 again and goes up to 1.01. 1.0049999 is truly below the
    // half and stays 1. With 24 decimals only the first step has an effect, giving 0.3.
    for (const Case c : {Case{2, 1.005, 1.01},
                         {2, 2.675, 2.68},
                         {0, -2.5, -3},
                         {0, 2.5, 3},
                         {2, -1.005, -1.01},
                         {3, 1.0005, 1.001},
                         {1, 0.05, 0.1},
                         {2, 1.0049999, 1},
                         {24, 0.1 + 0.2, 0.3},
                         {4, 1e20 + 1, 1e20},
                         {2, 8.325, 8.33},
                         {2, 0.285, 0.29}})
        EXPECT_EQ(RoundDigits(c.decimals, c.value), c.rounded) << c.decimals << " " << c.value;
}

TEST(RoundDigits, CountsOutsideZeroToTwentyFourLeaveTheValue)
{
    // The noise in the last digits shows whether the value was touched: even the 15-digit step
    // alone would turn it into 0.3.
    const double noisy = 0.1 + 0.2;
    EXPECT_EQ(RoundDigits(25, noisy), noisy);
    EXPECT_EQ(RoundDigits(-1, noisy), noisy);
    EXPECT_EQ(RoundDigits(25, d("2.675")), d("2.675"));
    EXPECT_EQ(RoundDigits(-1, d("1234.5")), d("1234.5"));
}

TEST(RoundDigits, DecimalRoundsExactly)
{
    EXPECT_EQ(RoundDigits(2, d("1.005")), d("1.01"));
    EXPECT_EQ(RoundDigits(0, d("-2.5")), d("-3"));
    // The carry runs through 17 nines, more digits than a double can hold, so this fails if
    // Decimal is rounded by way of double.
    EXPECT_EQ(RoundDigits(2, d("99999999999999999.995")), d("100000000000000000"));
    EXPECT_EQ(RoundDigits(20, d("0.123456789012345678")), d("0.123456789012345678"));
}

TEST(SqlText, LiteralsForScripts)
{
    EXPECT_EQ(SqlQuote(q("O'Neil")), q("'O''Neil'"));
    // Each of the two quotes is doubled and the outer pair added, which makes six.
    EXPECT_EQ(SqlQuote(q("''")), q("''''''"));
    // An empty text becomes a literal of one blank, not an empty literal.
    EXPECT_EQ(SqlQuote(QString()), q("' '"));
    EXPECT_EQ(BoolToBitText(true), q("1"));
    EXPECT_EQ(BoolToBitText(false), q("0"));
    // Month and day have no leading zeros, and the first argument decides whether the quotes are
    // written.
    EXPECT_EQ(DateToSqlLiteral(true, QDate(2024, 3, 5)), q("'2024-3-5'"));
    EXPECT_EQ(DateToSqlLiteral(false, QDate(2024, 12, 31)), q("2024-12-31"));
}

TEST(SqlText, BoundParameterForms)
{
    // The amount is bound as text with four decimals, so no binary rounding comes between Decimal
    // and the server.
    EXPECT_EQ(CurrToSqlParam(d("1234.56785")), QVariant(q("1234.5679")));
    EXPECT_EQ(BoolToBitParam(true), QVariant(1));
    EXPECT_EQ(DateToSqlParam(QDate(2024, 3, 5)), QVariant(QDate(2024, 3, 5)));
    const QVariant empty = DateToSqlParam(QDate());
    EXPECT_TRUE(empty.isNull());
    // The null keeps its date type, so the parameter is still bound as a date.
    EXPECT_EQ(empty.metaType(), QMetaType::fromType<QDate>());
}

TEST(VariantValue, NullGivesTheDefaultAndBadValuesGiveZero)
{
    // A null that has a type, unlike the invalid QVariant() below; both must count as null.
    const QVariant sqlNull(QMetaType::fromType<int>());
    EXPECT_EQ(VarToIntDef(sqlNull, 7), 7);
    EXPECT_EQ(VarToIntDef(QVariant(), -1), -1);
    EXPECT_EQ(VarToIntDef(QVariant(42), 7), 42);
    EXPECT_EQ(VarToIntDef(QVariant(q(" 12 ")), 7), 12);
    // The default stands for null alone: an empty or unreadable text gives 0, not 7.
    EXPECT_EQ(VarToIntDef(QVariant(q("")), 7), 0);
    EXPECT_EQ(VarToIntDef(QVariant(q("12,5")), 7), 0);
    // Halves go away from zero here too; rounding to even would give 2.
    EXPECT_EQ(VarToIntDef(QVariant::fromValue(d("2.5")), 7), 3);

    EXPECT_EQ(VarToFloatZero(sqlNull), 0);
    EXPECT_EQ(VarToFloatZero(QVariant(q("1234.5600"))), 1234.56);
    EXPECT_EQ(VarToFloatZero(QVariant(q("abc"))), 0);
    EXPECT_EQ(VarToFloatZero(QVariant::fromValue(d("-0.25"))), -0.25);
    EXPECT_EQ(VarToFloatDef(sqlNull, 5), 5);
    EXPECT_EQ(VarToFloatDef(QVariant(q("x")), 5), 0);

    EXPECT_EQ(VarToText(sqlNull), QString());
    EXPECT_EQ(VarToText(QVariant(12)), q("12"));
    EXPECT_EQ(VarToText(QVariant::fromValue(d("12.50"))), q("12.5"));
    // A type without a text form gives an empty text instead of an error.
    EXPECT_EQ(VarToText(QVariant::fromValue(QSize(1, 2))), QString());
}

TEST(VariantValue, Booleans)
{
    EXPECT_FALSE(VarToBool(QVariant(QMetaType::fromType<bool>())));
    EXPECT_TRUE(VarToBool(QVariant(true)));
    EXPECT_TRUE(VarToBool(QVariant(1)));
    EXPECT_FALSE(VarToBool(QVariant(0)));
    EXPECT_TRUE(VarToBool(QVariant(q("TRUE"))));
    EXPECT_FALSE(VarToBool(QVariant(q("false"))));
    EXPECT_TRUE(VarToBool(QVariant(q("1"))));
    // QVariant::toBool would take this word as true, since it is neither empty, 0 nor false;
    // VarToBool must not.
    EXPECT_FALSE(VarToBool(QVariant(q("evet"))));
}

} // namespace
