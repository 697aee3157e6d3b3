#pragma once

#include <QString>
#include <QVariant>

// The holiday table TATIL_GUN: which rows the user may touch, and the
// generation of a year's weekend days.
namespace HolidayCalendar {

enum class RefreshMode
{
    Reset = 1,   // the days users added go as well
    Refresh = 2, // the days users added stay
};

// Rows with SAHIBI 0 come with the program: the scripts' holidays and the
// generated weekend days.
bool IsProgramRow(const QVariant &sahibi);
// The year after the latest one in the table; the current year when the
// table is empty.
int NextYear();
// Runs SP_TATIL_GUN_OLUSTUR for the year; AppError on failure.
void GenerateYear(int year, RefreshMode mode);
void DeleteHoliday(int id);

QString NewYearQuestion(int year);
QString RefreshQuestion(int year);
QString RefreshModeQuestion(int year);
QString RefreshCancelled(int year);
QString RefreshDone(int year, RefreshMode mode);

} // namespace HolidayCalendar
