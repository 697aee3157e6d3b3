#pragma once

#include "Decimal.h"
#include "ExcelNumberFormat.h"

#include <QDate>
#include <QStringView>
#include <QTime>
#include <QVariant>

#include <optional>

// Excel keeps 15 significant digits; digits beyond them in a file are the
// binary neighbour of the value that the writing program printed out
// ("0.30000000000000004"), never something a user typed.
constexpr int ExcelSignificantDigits = 15;

// A number as a workbook stores it in text: "1234567.89", "-4.5E-3", "1E+20".
// Exact up to 15 significant digits, rounded half away from zero beyond them
// (and beyond Decimal::MaxScale decimals). nullopt for anything else or a
// number too large for Decimal.
std::optional<Decimal> ParseStoredNumber(QStringView text);

// The AppError of a cell whose value the workbook holds but we cannot take
// (a number beyond Decimal's range), named by file and cell ("Sayfa1!B2").
[[noreturn]] void ThrowCellError(const QString &path, const QString &cell, const QString &message);

// Where a workbook counts its days from: 1900 (day 1 = 1 January 1900, with
// the non-existent 29 February 1900 as day 60) or 1904 (day 0 = 1 January
// 1904, older Macintosh workbooks).
enum class DateSystem
{
    Excel1900,
    Excel1904,
};

// A date-formatted cell's serial number as QDate, QDateTime or QTime (by the
// format's kind), to the millisecond. A serial that names no real day (day 60
// of the 1900 system, days before the system's start or after 9999) stays the
// number it is, as Excel cannot show a date for it either.
QVariant SerialToTemporal(const Decimal &serial, CellFormatKind kind, DateSystem system);

// The 1900-system serial number of a day and time of day, as the writer
// stores dates; nullopt before 1 January 1900 (Excel has no such dates) or
// after 9999. The time alone (an invalid date) gives the fraction of the day.
std::optional<double> TemporalToSerial(const QDate &date, const QTime &time);
