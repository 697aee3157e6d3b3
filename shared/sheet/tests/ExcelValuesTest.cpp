/*
 * Checks the way from Excel's stored cell numbers to the program's own values and back: digits to
 * Decimal, serial number to date or time, and date or time to serial. The first two tests walk
 * tables of input and expected result and print the input on a failure. Serial results are
 * compared as text made by Describe, so the type counts as well as the value.
 */
#include "ExcelValues.h"
#include "SampleWorkbook.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

QVariant num(const char *text)
{
    return QVariant::fromValue(*Decimal::parse(QString::fromLatin1(text)));
}

TEST(ExcelValuesTest, StoredNumbersAreReadFromTheirDigits)
{
    // Two roundings show here. Values keep 15 significant digits, so 123456789012345678 gives
    // 123456789012346000. They also keep 18 decimals, so 6e-19 rounds up to 1e-18 while 1e-20
    // becomes 0.
    const std::pair<const char *, const char *> cases[] = {
        {"1234567.89", "1234567.89"},
        {"-42", "-42"},
        {"00012.50", "12.5"},
        {"-0", "0"},
        {"0.30000000000000004", "0.3"},
        {"3.3300000000000003", "3.33"},
        {"0.1234567890123456789", "0.123456789012346"},
        {"123456789012345678", "123456789012346000"},
        {"9.9999999999999999E+2", "1000"},
        {"1E+20", "100000000000000000000"},
        {"-4.5E-3", "-0.0045"},
        {"1.23456789012345E-10", "0.000000000123456789"},
        {"1e-20", "0"},
        {"6e-19", "0.000000000000000001"},
    };
    for (const auto &[stored, exact] : cases) {
        const std::optional<Decimal> value = ParseStoredNumber(QString::fromLatin1(stored));
        // Stops before the next line dereferences an empty result.
        ASSERT_TRUE(value) << stored;
        EXPECT_EQ(value->toString(), QString::fromLatin1(exact)) << stored;
    }
    for (const char *stored : {"", "-", ".", "abc", "1.2.3", "1E", "1E+", "12a", "1E+40", "1,5"})
        EXPECT_FALSE(ParseStoredNumber(QString::fromLatin1(stored))) << stored;
}

TEST(ExcelValuesTest, SerialNumbersOfDatesAndTimes)
{
    using K = CellFormatKind;
    const DateSystem d1900 = DateSystem::Excel1900;
    const DateSystem d1904 = DateSystem::Excel1904;
    // A serial with no real date comes back as the plain number, as 0, -1 and 2958466 do in the
    // 1900 system. The two systems lie 1462 days apart: 45292 and 43830 are both 1 January 2024.
    // 45292.9999999999 is under 9 microseconds short of midnight and rounds into the next day.
    const std::tuple<const char *, K, DateSystem, QVariant> cases[] = {
        {"1", K::Date, d1900, QDate(1900, 1, 1)},
        {"59", K::Date, d1900, QDate(1900, 2, 28)},
        // Day 60 is Excel's 29 February 1900, a day that never was.
        {"60", K::Date, d1900, num("60")},
        {"61", K::Date, d1900, QDate(1900, 3, 1)},
        {"45292", K::Date, d1900, QDate(2024, 1, 1)},
        {"45292.75", K::Date, d1900, QDate(2024, 1, 1)},
        {"2958465", K::Date, d1900, QDate(9999, 12, 31)},
        {"2958466", K::Date, d1900, num("2958466")},
        {"0", K::Date, d1900, num("0")},
        {"-1", K::Date, d1900, num("-1")},
        {"45292.5", K::DateTime, d1900, QDateTime(QDate(2024, 1, 1), QTime(12, 0))},
        {"45292.9999999999", K::DateTime, d1900, QDateTime(QDate(2024, 1, 2), QTime(0, 0))},
        {"45292.0000115741", K::DateTime, d1900, QDateTime(QDate(2024, 1, 1), QTime(0, 0, 1))},
        {"0.75", K::Time, d1900, QTime(18, 0)},
        {"0.354166666666667", K::Time, d1900, QTime(8, 30)},
        {"0", K::Date, d1904, QDate(1904, 1, 1)},
        {"43830", K::Date, d1904, QDate(2024, 1, 1)},
        {"45292", K::Number, d1900, num("45292")},
    };
    for (const auto &[serial, kind, system, value] : cases)
        EXPECT_EQ(
            Describe(SerialToTemporal(*Decimal::parse(QString::fromLatin1(serial)), kind, system)),
            Describe(value))
            << serial;
}

TEST(ExcelValuesTest, DatesBecomeSerialNumbersTheOtherWayRound)
{
    EXPECT_EQ(TemporalToSerial(QDate(1900, 1, 1), QTime()), 1.0);
    EXPECT_EQ(TemporalToSerial(QDate(1900, 2, 28), QTime()), 59.0);
    EXPECT_EQ(TemporalToSerial(QDate(1900, 3, 1), QTime()), 61.0);
    EXPECT_EQ(TemporalToSerial(QDate(2024, 1, 1), QTime(18, 0)), 45292.75);
    // A null date leaves just the fraction of the day, 12 / 24 = 0.5; a null time counts as
    // midnight.
    EXPECT_EQ(TemporalToSerial(QDate(), QTime(12, 0)), 0.5);
    EXPECT_EQ(TemporalToSerial(QDate(1899, 12, 31), QTime()), std::nullopt);
}

} // namespace
