/*
 * Checks how a mask turns a Decimal or a double into display text. In the mask the point marks the
 * decimals and a comma asks for grouping; the output has the Turkish separators instead. The
 * DisplayFormat tests run under a Turkish and an English default locale with the same expected
 * texts, so a dependence on the workstation's format would fail one of the runs.
 */
#include "NumberFormat.h"
#include "LocaleScope.h"

#include <gtest/gtest.h>

namespace {

// Decoded as UTF-8 because masks and results hold letters such as ı.
QString q(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

Decimal d(const char *text)
{
    return Decimal::parse(QString::fromLatin1(text)).value();
}

TEST(NumberFormatMask, GroupedMaskOfTheDecimals)
{
    // The point stays in the mask even without decimals.
    EXPECT_EQ(NumberFormatMask(0), q(",0."));
    EXPECT_EQ(NumberFormatMask(3), q(",0.000"));
    EXPECT_EQ(NumberFormatMask(8), q(",0.00000000"));
}

class DisplayFormat : public testing::TestWithParam<QLocale>
{
protected:
    // The locale is in force before the test body starts and is put back when the fixture is
    // destroyed.
    DisplayFormat() : locale_(GetParam()) {}

private:
    LocaleScope locale_;
};

INSTANTIATE_TEST_SUITE_P(BothSeparators, DisplayFormat,
                         testing::Values(turkishWorkstation(), englishWorkstation()),
                         [](const testing::TestParamInfo<QLocale> &info) {
                             // The locale's name, such as tr_TR, ends the test name, where
                             // GoogleTest allows only letters, digits and underscores.
                             return info.param.name().toStdString();
                         });

struct FormatCase
{
    const char *mask;
    const char *value;
    const char *shown;
};

// Every mask the grids, editors and footers use, rendered the Turkish way on
// any workstation.
TEST_P(DisplayFormat, MasksOfTheScreens)
{
    for (const FormatCase c : {
             // The comma groups on either side of the 0, and without one 1234 stays together.
             // Rounding may carry into a new group, 999.995 giving 1.000,00, and -0.004 loses its
             // sign once it rounds to zero.
             FormatCase{"0,.00 TL", "1234.56", "1.234,56 TL"},
             {"0,.00 TL", "1234567.5", "1.234.567,50 TL"},
             {"0,.00 TL", "0", "0,00 TL"},
             {"0,.00 TL", "0.005", "0,01 TL"},
             {"0,.00 TL", "-1234.565", "-1.234,57 TL"},
             {"0,.00 TL", "-0.004", "0,00 TL"},
             {"0,.00 TL", "999.995", "1.000,00 TL"},
             {"0,.00", "12", "12,00"},
             {"0,.00", "-0.5", "-0,50"},
             {",0.", "1234.5", "1.235"},
             {",0.", "999", "999"},
             {",0.", "0.4", "0"},
             {",0.000", "1234567.0005", "1.234.567,001"},
             {",0.000", "-12.3", "-12,300"},
             {",0.00 TL", "18.755", "18,76 TL"},
             {",0.00000", "3.141592", "3,14159"},
             {"0,.00000", "1000.000005", "1.000,00001"},
             {",0.0000000", "0.12345675", "0,1234568"},
             {"0,.0000000", "12345.1", "12.345,1000000"},
             {"0 Kayıt", "1234", "1234 Kayıt"},
             {"0 Kalem", "0", "0 Kalem"},
             {"0", "2.5", "3"},
             {"0.0000", "-2.00005", "-2,0001"},
             {"0,.00 TL", "123456789012345678901234.5", "123.456.789.012.345.678.901.234,50 TL"},
         })
        EXPECT_EQ(FormatNumber(q(c.mask), d(c.value)), q(c.shown)) << c.mask << " " << c.value;
}

TEST_P(DisplayFormat, MaskLanguage)
{
    for (const FormatCase c : {
             // A # shows a digit only where there is one, so 0.5 gives ",5" and 0 gives nothing,
             // while 0 pads 7 to 007. Semicolons separate the forms for positive, negative and
             // zero. An empty form falls back to the first with a minus sign, whereas a negative
             // form of its own gets none. An empty mask prints without grouping.
             FormatCase{"#,##0.##", "1234.5", "1.234,5"},
             {"#,##0.##", "1234", "1.234"},
             {"#.##", "0.5", ",5"},
             {"#", "0", ""},
             {".00", "12.5", "12,50"},
             {",.00", "-1234.5", "-1.234,50"},
             {"000", "7", "007"},
             {"00.0#", "-3.14159", "-03,14"},
             {"\"Toplam: \"0,.00", "1500", "Toplam: 1.500,00"},
             {"'%'0", "45", "%45"},
             {"0,.00;(0,.00)", "-1234.5", "(1.234,50)"},
             {"0,.00;(0,.00)", "1234.5", "1.234,50"},
             {"0,.00;;\"Yok\"", "0", "Yok"},
             {"0,.00;;\"Yok\"", "-1", "-1,00"},
             {"0.00;", "-1", "-1,00"},
             {"", "-1234.5", "-1234,5"},
         })
        EXPECT_EQ(FormatNumber(q(c.mask), d(c.value)), q(c.shown)) << c.mask << " " << c.value;
}

TEST_P(DisplayFormat, DoublesGoThroughTheirFifteenDigits)
{
    // As doubles, 1.005 and 2.675 lie just below the half and would round down if taken digit for
    // digit.
    EXPECT_EQ(FormatNumber(q("0,.00 TL"), 1.005), q("1,01 TL"));
    EXPECT_EQ(FormatNumber(q("0,.00 TL"), 2.675), q("2,68 TL"));
    EXPECT_EQ(FormatNumber(NumberFormatMask(2), 0.1 + 0.2), q("0,30"));
    EXPECT_EQ(FormatNumber(NumberFormatMask(0), -2.5), q("-3"));
}

} // namespace
