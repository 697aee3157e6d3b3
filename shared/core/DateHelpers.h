#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// Dates the program accepts: from 1923-01-01 to 2099-12-31. An empty date is
// out of range, which is how callers tell that no date was entered.
constexpr int MinValidYear = 1923;
constexpr int MaxValidYear = 2099;

bool IsDateInRange(const QDate &date);
int DaysOfMonth(int year, int month);

// Moves the date by whole months and years first, clamping the day to the
// length of the month it lands in (31 January + 1 month = 28 or 29 February),
// then by days. Throws AppError for an empty date.
QDate IncDateParts(int days, int months, int years, const QDate &date);
// The same, keeping the time of day.
QDateTime IncDateParts(int days, int months, int years, const QDateTime &dateTime);
QDate AddMonths(int months, const QDate &date);

int YearOfDate(const QDate &date);
int MonthOfDate(const QDate &date);
int DayOfDate(const QDate &date);
// Throws AppError for a day that does not exist.
QDate MakeDate(int year, int month, int day);

// "2024-3-5": four-digit year, month and day without leading zeros; empty for
// an empty date.
QString DateToYmdText(const QDate &date);

// "Ocak" .. "Aralık"; empty outside 1..12.
QString TurkishMonthName(int month);
