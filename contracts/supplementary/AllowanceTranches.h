#pragma once

#include <QDate>
#include <QString>

class MemTable;

// The yearly work programme of a contract file (ODENEKDILIMLERI_YILLAR and
// ODENEKDILIMLERI_AYLAR): a row per calendar year and per month of the work
// span, the monthly allowances typed by the user, everything else derived.

// The lists: the file's years (:PrmDosyaID) and a year's months (:PrmYilID),
// in the order the build made them.
QString AllowanceYearsSql();
QString AllowanceMonthsSql();

// The days of the month that fall within the work span.
int WorkingDays(int year, int month, const QDate &start, const QDate &end);

// Adds the years and months of the span the file lacks (keeping what the
// others hold, amounts too), sets their working days, then recomputes.
void BuildTranches(int dosyaId, const QDate &start, const QDate &end);
// Cumulative amounts of the months and the years' totals and status, from
// the monthly allowances; a year whose months are all 0 keeps its own.
void RecomputeTranches(int dosyaId);
// A year goes with its months.
void DeleteAllowanceYear(int yearId);

// The two tables of the allowance printout: qKumulatif (one row, the first
// ten years) and qOdenekDilimleri (a row per year with its months).
void FillTrancheReport(int dosyaId, const QString &workName, const QDate &today,
                       MemTable &cumulative, MemTable &tranches);
QStringList CumulativeReportColumns();
QStringList TrancheReportColumns();

extern const QString kYearRequired;
// A month appended by hand: there must be a year to put it under, and the
// month must be named before the row is stored.
extern const QString kYearsFirst;
extern const QString kMonthRequired;
