/*
 * Does calendar arithmetic, range checks and text forms for dates. Month and year shifts run
 * through the QDate overload of IncDateParts, to which the QDateTime overload and AddMonths hand
 * their work, and it builds its result with MakeDate, which rejects days that do not exist. Only
 * IsDateInRange looks at the accepted years, so shifted or newly made dates can lie outside them.
 */
#include "DateHelpers.h"

#include "AppError.h"

#include <algorithm>

bool IsDateInRange(const QDate &date)
{
    return date.isValid() && date.year() >= MinValidYear && date.year() <= MaxValidYear;
}

int DaysOfMonth(int year, int month)
{
    return QDate(year, month, 1).daysInMonth();
}

QDate IncDateParts(int days, int months, int years, const QDate &date)
{
    if (!date.isValid())
        throw AppError(QStringLiteral("Geçersiz tarih."));
    // Division and remainder truncate toward zero, so the month lands in -10..23 and one
    // correction is enough. Moving March 2024 by -17 months gives year 2023 and month 3 - 5 = -2,
    // corrected to month 10 of 2022.
    int year = date.year() + years + months / 12;
    int month = date.month() + months % 12;
    if (month <= 0) {
        month += 12;
        --year;
    } else if (month > 12) {
        month -= 12;
        ++year;
    }
    // Without the clamp, MakeDate would throw for a day such as 31 April.
    const int day = std::min(date.day(), DaysOfMonth(year, month));
    return MakeDate(year, month, day).addDays(days);
}

QDateTime IncDateParts(int days, int months, int years, const QDateTime &dateTime)
{
    QDateTime moved = dateTime;
    moved.setDate(IncDateParts(days, months, years, dateTime.date()));
    return moved;
}

QDate AddMonths(int months, const QDate &date)
{
    return IncDateParts(0, months, 0, date);
}

int YearOfDate(const QDate &date)
{
    return date.year();
}

int MonthOfDate(const QDate &date)
{
    return date.month();
}

int DayOfDate(const QDate &date)
{
    return date.day();
}

QDate MakeDate(int year, int month, int day)
{
    const QDate date(year, month, day);
    if (!date.isValid())
        throw AppError(QStringLiteral("Geçersiz tarih: %1-%2-%3").arg(year).arg(month).arg(day));
    return date;
}

QString DateToYmdText(const QDate &date)
{
    if (!date.isValid())
        return QString();
    return QStringLiteral("%1-%2-%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month())
        .arg(date.day());
}

QString TurkishMonthName(int month)
{
    static const char *const names[] = {"Ocak",   "Şubat",   "Mart",  "Nisan", "Mayıs", "Haziran",
                                        "Temmuz", "Ağustos", "Eylül", "Ekim",  "Kasım", "Aralık"};
    return month >= 1 && month <= 12 ? QString::fromUtf8(names[month - 1]) : QString();
}
