/*
 * Pins down date arithmetic, the accepted range of years, construction from parts and the text
 * form by fixed examples. The arithmetic cases centre on days that the target month lacks. Input
 * that names no real date has to raise an AppError, except where a plain false or an empty text is
 * the answer.
 */
#include "DateHelpers.h"
#include "AppError.h"

#include <gtest/gtest.h>

namespace {

TEST(DateHelpers, IncDatePartsClampsTheDayToTheMonth)
{
    struct Case
    {
        int days, months, years;
        QDate from, to;
    };
    for (const Case c : {
             // The month count may pass several year ends either way: -13 from May 2024 goes back
             // to April 2023, and 25 from December 2024 reaches January 2027.
             Case{0, 1, 0, QDate(2024, 1, 31), QDate(2024, 2, 29)},
             {0, 1, 0, QDate(2023, 1, 31), QDate(2023, 2, 28)},
             {0, -1, 0, QDate(2024, 3, 31), QDate(2024, 2, 29)},
             {0, -13, 0, QDate(2024, 5, 15), QDate(2023, 4, 15)},
             {0, 11, 0, QDate(2024, 5, 15), QDate(2025, 4, 15)},
             {0, 25, 0, QDate(2024, 12, 31), QDate(2027, 1, 31)},
             {0, -12, 0, QDate(2024, 1, 1), QDate(2023, 1, 1)},
             {0, 0, 1, QDate(2024, 2, 29), QDate(2025, 2, 28)},
             // Months first, days after: 31 Jan + 1 month + 1 day is 1 March.
             {1, 1, 0, QDate(2023, 1, 31), QDate(2023, 3, 1)},
             {-1, 0, 0, QDate(2024, 3, 1), QDate(2024, 2, 29)},
         })
        EXPECT_EQ(IncDateParts(c.days, c.months, c.years, c.from), c.to)
            << c.from.toString(Qt::ISODate).toStdString() << " " << c.months;
    EXPECT_EQ(AddMonths(1, QDate(2024, 1, 31)), QDate(2024, 2, 29));
    // An invalid date raises instead of being handed back.
    EXPECT_THROW(IncDateParts(0, 1, 0, QDate()), AppError);
}

TEST(DateHelpers, IncDatePartsKeepsTheTimeOfDay)
{
    const QDateTime from(QDate(2024, 1, 31), QTime(14, 30, 5));
    // 31 January plus one month stops at 29 February, and two more days lead to 2 March.
    EXPECT_EQ(IncDateParts(2, 1, 0, from), QDateTime(QDate(2024, 3, 2), QTime(14, 30, 5)));
}

TEST(DateHelpers, ValidYearsAndMonthLengths)
{
    // Both end years, 1923 and 2099, belong to the range.
    EXPECT_FALSE(IsDateInRange(QDate(1922, 12, 31)));
    EXPECT_TRUE(IsDateInRange(QDate(1923, 1, 1)));
    EXPECT_TRUE(IsDateInRange(QDate(2099, 12, 31)));
    EXPECT_FALSE(IsDateInRange(QDate(2100, 1, 1)));
    EXPECT_FALSE(IsDateInRange(QDate()));
    EXPECT_EQ(DaysOfMonth(2024, 2), 29);
    // 1900 divides by 100 but not by 400, so it is no leap year; 2000 is one.
    EXPECT_EQ(DaysOfMonth(1900, 2), 28);
    EXPECT_EQ(DaysOfMonth(2000, 2), 29);
    EXPECT_EQ(DaysOfMonth(2023, 4), 30);
}

TEST(DateHelpers, PartsAndConstruction)
{
    const QDate date = MakeDate(2024, 3, 5);
    EXPECT_EQ(YearOfDate(date), 2024);
    EXPECT_EQ(MonthOfDate(date), 3);
    EXPECT_EQ(DayOfDate(date), 5);
    // Impossible parts raise; they do not roll over into the next month or year.
    EXPECT_THROW(MakeDate(2023, 2, 29), AppError);
    EXPECT_THROW(MakeDate(2024, 13, 1), AppError);
}

TEST(DateHelpers, YearMonthDayText)
{
    // Month and day carry no leading zero, but the year is padded to four digits.
    EXPECT_EQ(DateToYmdText(QDate(2024, 3, 5)), QStringLiteral("2024-3-5"));
    EXPECT_EQ(DateToYmdText(QDate(2024, 11, 30)), QStringLiteral("2024-11-30"));
    EXPECT_EQ(DateToYmdText(QDate(987, 1, 2)), QStringLiteral("0987-1-2"));
    EXPECT_EQ(DateToYmdText(QDate()), QString());
}

} // namespace
