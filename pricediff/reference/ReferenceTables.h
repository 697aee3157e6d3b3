#pragma once

#include <QList>
#include <QString>

// The published reference tables the screens show and correct by hand, and
// the putting back of their published values from the ORJ_ copies. Each
// restore is one statement: a row the copy lacks keeps its values.

// The years a reference screen offers: this year first, down to the lowest.
QList<int> ReferenceYears(int currentYear, int lowest);

// M1..M12 of every index row of the year from the copy row of the same index
// and year.
void RestoreIndexYear(int year);

// MD1..MD12 and MR1..MR12 of every tariff row of the year from the copy row
// of the same subscriber group and year.
void RestoreTariffYear(int year);

// The tariff columns of a month: distribution fee "MD<n>", reactive energy "MR<n>".
QString DistributionColumn(int month);
QString ReactiveColumn(int month);

// Empty rows of every index for a year that has none, so that a new
// database's indices can be typed by hand; a year with rows is left alone.
void FillIndexYear(int year);

// Empty price rows of every fuel kind for a month (daily prices) or a year
// (monthly averages), unless the period has rows.
void FillDailyFuelMonth(int year, int month);
void FillMonthlyFuelYear(int year);

// G_1..G_31 of the month's rows, or AY_1..AY_12 of the year's rows, from the
// copy row of the same fuel.
void RestoreDailyFuelMonth(int year, int month);
void RestoreMonthlyFuelYear(int year);

// Every row of the working table replaced by the rows of its copy, in one
// transaction. An empty copy (no published prices downloaded yet) would
// only erase the prices typed in: false then, and nothing changes.
bool ReplaceDailyFuelTable();
bool ReplaceMonthlyFuelTable();

// The price columns of the two fuel tables: "G_1".."G_31", "AY_1".."AY_12".
QStringList DayColumns();
QStringList MonthColumns();
