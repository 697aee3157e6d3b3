/*
 * Tests the calculations behind the hourly and transport sheets without a form or a database. For
 * hourly work it goes from one row of days, through the month's norm, to the quantity in the
 * item's unit, and then covers the check of a typed value. For transport it covers trips,
 * kilometres and the guaranteed minimum. Results are compared as Decimal, so fractions such as 1.5
 * are exact.
 */
#include "HourlyTimesheet.h"
#include "TransportTimesheet.h"

#include <gtest/gtest.h>

#include <ostream>

// GoogleTest finds this overload through the namespace of Decimal, so it has to stay outside the
// unnamed namespace below. It makes failures print the number.
inline void PrintTo(const Decimal &value, std::ostream *os)
{
    *os << value.toString().toStdString();
}

namespace {

// The parse result is dereferenced unchecked, so the text must be a valid number, written with a
// dot.
Decimal dec(const char *text)
{
    return *Decimal::parse(QString::fromLatin1(text));
}

// Full day, half day, and whether Saturdays are worked as half days.
const HourlyItemHours EightHours{Decimal(8), Decimal(4), true};

// The first flag after the text marks a holiday, the second a Saturday; a plain weekday has
// neither.
HourlyDay weekday(const char *text)
{
    return {QString::fromUtf8(text), false, false};
}

HourlyDay holiday(const char *text)
{
    return {QString::fromUtf8(text), true, false};
}

HourlyDay saturday(const char *text)
{
    return {QString::fromUtf8(text), false, true};
}

} // namespace

TEST(HourlyRow, OvertimeOnWeekdaysAndHolidaysAndThePay)
{
    const HourlyPrices prices{Decimal(1000), Decimal(15), Decimal(20), 2};
    struct Case
    {
        const char *name;
        QList<HourlyDay> days;
        const char *toplam, *norm, *fazla, *tatil, *maas;
    };
    // Pay is 1000 plus 15 for a weekday overtime hour and 20 for a holiday one: 10 and 5 hours
    // give 1000 + 2 × 15 + 5 × 20 = 1130. The norm grows with the working days that hold hours, so
    // a row with holidays alone has norm 0, and with the zero coefficient passed below its pay is
    // 0.
    const QList<Case> cases = {
        {"10 h weekday, 5 h holiday", {weekday("10"), holiday("5")}, "8", "8", "2", "5", "1130"},
        // The weekday's shortfall is taken from the holiday hours.
        {"6 h weekday, 3 h holiday", {weekday("6"), holiday("3")}, "8", "8", "0", "1", "1020"},
        {"T on a holiday adds nothing", {weekday("x"), holiday("T")}, "8", "8", "0", "0", "1000"},
        {"a code on a holiday counts, not as overtime",
         {holiday("x"), holiday("YM")},
         "12",
         "0",
         "0",
         "0",
         "0"},
        // A day off on a working day neither cancels overtime nor adds hours.
        {"a day off beside a long day",
         {weekday("10"), weekday("-"), weekday("T")},
         "8",
         "8",
         "2",
         "0",
         "1030"},
        {"half-day Saturday counts its half day", {saturday("6")}, "6", "4", "0", "0", "1000"},
        {"typed decimals with a comma", {weekday("9,5")}, "8", "8", "1.5", "0", "1022.5"},
        {"empty and unknown cells", {weekday(""), weekday("abc")}, "0", "0", "0", "0", "0"},
    };
    for (const Case &c : cases) {
        const HourlyRowTotals row = HourlyRowTotalsOf(c.days, EightHours, &prices, Decimal());
        EXPECT_EQ(row.toplam, dec(c.toplam)) << c.name;
        EXPECT_EQ(row.norm, dec(c.norm)) << c.name;
        EXPECT_EQ(row.fazla, dec(c.fazla)) << c.name;
        EXPECT_EQ(row.fazlaMTatil, dec(c.tatil)) << c.name;
        EXPECT_EQ(row.toplamMaas, dec(c.maas)) << c.name;
    }
}

TEST(HourlyRow, WithoutOvertimeTheHoursStayWholeAndLeavingIsMarked)
{
    // A null price pointer switches overtime off: 10 + 5 stays 15 and nothing is split away. The
    // "--" adds no hours and sets cikti.
    const HourlyRowTotals row =
        HourlyRowTotalsOf({weekday("10"), holiday("5"), weekday("--")}, EightHours, nullptr, {});
    EXPECT_EQ(row.toplam, Decimal(15));
    EXPECT_FALSE(row.overtime);
    EXPECT_TRUE(row.cikti);
    EXPECT_FALSE(HourlyRowTotalsOf({weekday("x")}, EightHours, nullptr, {}).cikti);

    // Without a norm the stored coefficient prices the row.
    const HourlyPrices prices{Decimal(1000), Decimal(15), Decimal(20), 2};
    // Half of 1000 from the coefficient plus 5 holiday hours at 20 gives 600.
    EXPECT_EQ(HourlyRowTotalsOf({holiday("5")}, EightHours, &prices, dec("0.5")).toplamMaas,
              Decimal(600));
}

TEST(HourlyMonth, NormUnitTotalsAndMissingDays)
{
    // March 2025 with its weekends off: 21 weekdays of 8 hours.
    const auto weekend = [](const QDate &d) { return d.dayOfWeek() >= 6; };
    HourlyItemHours fullWeek{Decimal(8), Decimal(4), false};
    const MonthNorm march = MonthNormOf(QDate(2025, 3, 1), 31, fullWeek, weekend);
    EXPECT_EQ(march.hours, Decimal(168));
    EXPECT_EQ(march.days, 21);
    // Saturdays worked as half days: 5 Saturdays of 4 hours more.
    const MonthNorm half = MonthNormOf(QDate(2025, 3, 1), 31, EightHours,
                                       [](const QDate &d) { return d.dayOfWeek() == 7; });
    // 168 + 5 × 4 = 188. A half Saturday still counts as one whole day, so the days rise from 21
    // to 26.
    EXPECT_EQ(half.hours, Decimal(188));
    EXPECT_EQ(half.days, 26);

    // 176 hours over 22 days make a day of 8 hours, the divisor for the "Gün" cases.
    const MonthNorm norm{Decimal(176), 22};
    struct Case
    {
        const char *unit;
        bool overtime;
        int monthDays;
        const char *hours, *fazla, *expected;
    };
    // With overtime on, its hours come off first: (170 − 10) / 8 = 20. "Ay" divides by the month's
    // hours, 88 / 176 = 0.5. "Adet" does the same when the month has 30 days, but passes the hours
    // through when it has 31.
    const QList<Case> cases = {
        {"Gün", false, 31, "160", "0", "20"},       {"Gün", true, 31, "170", "10", "20"},
        {"Saat", false, 31, "160.004", "0", "160"}, {"Ay", false, 31, "88", "0", "0.5"},
        {"Adet", false, 30, "88", "0", "0.5"},      {"Adet", false, 31, "88", "0", "88"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(HourlyUnitTotal(QString::fromUtf8(c.unit), dec(c.hours), dec(c.fazla), c.overtime,
                                  norm, c.monthDays, 2),
                  dec(c.expected))
            << c.unit << ' ' << c.hours;
    // A month that is all holidays has no norm to divide by.
    EXPECT_EQ(HourlyUnitTotal(QStringLiteral("Gün"), Decimal(8), {}, false, {}, 31, 2), Decimal());

    // 2 × 31 − 40.004 = 21.996, which is 22 at two decimals. Without rows the result is zero.
    EXPECT_EQ(HourlyMissingDays(2, 31, dec("40.004"), 2), Decimal(22));
    EXPECT_EQ(HourlyMissingDays(0, 31, Decimal(), 2), Decimal());
}

TEST(HourlyEdit, TypedValuesAgainstTheDailyLimit)
{
    struct Case
    {
        const char *text;
        HourlyDay day;
        HourlyEdit expected;
    };
    // A weekday allows 8 + 4 = 12 hours and a half-day Saturday 4 + 4 = 8. A holiday has no limit,
    // so 13 there is not too long, but it gives Stop instead of Go, as "T" does.
    const QList<Case> cases = {
        {"7.5", weekday(""), HourlyEdit::Refused}, {"", weekday(""), HourlyEdit::Go},
        {"T", weekday(""), HourlyEdit::Stop},      {"abc", weekday(""), HourlyEdit::Unknown},
        {"12", weekday(""), HourlyEdit::Go},       {"13", weekday(""), HourlyEdit::TooLong},
        {"13", holiday(""), HourlyEdit::Stop},     {"9", saturday(""), HourlyEdit::TooLong},
        {"8", saturday(""), HourlyEdit::Go},       {"x", weekday(""), HourlyEdit::Go},
        {"--", weekday(""), HourlyEdit::Go},       {"-", weekday(""), HourlyEdit::Go},
    };
    for (const Case &c : cases)
        EXPECT_EQ(HourlyEditOf(QString::fromUtf8(c.text), c.day, EightHours, 4), c.expected)
            << c.text;
}

TEST(TransportRow, TripsKilometresAndTheMinimum)
{
    QVariantList month;
    for (int day = 1; day <= 31; ++day)
        month.append(TransportNewDayMark(day % 7 == 0)); // 4 holidays
    // Four of the 31 days are holidays, leaving 27 trips of 12.5 km: 337.5 in all, 37.5 above the
    // minimum of 300.
    const TransportRowTotals row = TransportRowTotalsOf(month, dec("12.5"), true, Decimal(300), 2);
    EXPECT_EQ(row.trips, 27);
    EXPECT_EQ(row.toplam, dec("337.5"));
    EXPECT_EQ(row.fazlaKm, dec("37.5"));

    QVariantList twenty(20, 1);
    // Just the mark 1 counts as a trip. The 2, the 0 and the empty day add nothing, so the total
    // is 20 × 10 = 200, which is 50 above 150.
    twenty << 2 << 0 << QVariant();
    EXPECT_EQ(TransportRowTotalsOf(twenty, Decimal(10), true, Decimal(150), 2).fazlaKm,
              Decimal(50));
    EXPECT_EQ(TransportRowTotalsOf(twenty, Decimal(10), false, Decimal(150), 2).fazlaKm, Decimal());
    // The product is rounded after multiplying: 3 × 0.333 = 0.999 becomes 1.
    EXPECT_EQ(TransportRowTotalsOf({1, 1, 1}, dec("0.333"), false, {}, 2).toplam, Decimal(1));

    // The "/2" line takes the minimum itself, only below the total.
    EXPECT_EQ(TransportOvertimeLine(dec("337.5"), Decimal(300), true, 2), Decimal(300));
    // A total equal to the minimum gives nothing, and neither does a switched-off overtime or a
    // minimum of zero.
    EXPECT_EQ(TransportOvertimeLine(Decimal(300), Decimal(300), true, 2), Decimal());
    EXPECT_EQ(TransportOvertimeLine(dec("337.5"), Decimal(300), false, 2), Decimal());
    EXPECT_EQ(TransportOvertimeLine(dec("337.5"), Decimal(), true, 2), Decimal());
}
