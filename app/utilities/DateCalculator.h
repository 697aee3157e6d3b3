#pragma once

#include <QDate>

// The arithmetic of the date calculator: whole days between two dates, and a
// date some days before or after another.
namespace DateCalculator {

// Whole days from one date to the other, without sign; 0 when either is empty.
int DaysBetween(const QDate &first, const QDate &second);

// A day count the user typed, as the calculator uses it: empty or negative
// counts count as 0.
int UsableDayCount(const QString &typed);

enum class Direction
{
    Before,
    After,
};

// The date the given days before or after the date; empty for an empty date.
QDate ShiftedDate(const QDate &date, int days, Direction direction);

} // namespace DateCalculator
