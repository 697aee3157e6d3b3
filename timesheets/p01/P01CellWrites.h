#pragma once

#include "Decimal.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// What the staff sheet writes besides a row's own post: a value over the
// selected rows and columns, the rows' calculation switches and dates, the
// employments of cancelled entries and exits, and what the typing checks read.

// The figures a value may be typed into over a selection, in the sheet's order.
const QStringList &P01TotalsColumns();
// The figures a row under direct entry takes by hand.
const QStringList &P01DirectEntryColumns();

struct P01SelectionEdit
{
    int hakedisId = 0;
    int dosyaPozId = 0;
    QList<int> rowIds;
    QStringList fields; // day columns "G_n" and totals columns; others are passed over
    QString value;
    bool annualLeave = false; // the value is the annual-leave code
    std::function<bool(int day)> listedHoliday; // the item's holidays, by day column
};
struct P01SelectionResult
{
    bool dayTouched = false;
    bool holidayLeave = false;
};
// Writes the value into every selected cell in one transaction; a day cell
// loses its in-kind marks. A totals column takes only a number ("," as
// decimal point): anything else raises before anything is written.
P01SelectionResult P01ApplyToSelection(const P01SelectionEdit &edit);

enum class P01RowFlag { GercekGun, SabitGun, ElleGiris };
void P01SetRowFlag(P01RowFlag flag, const QList<int> &rowIds, bool on);

// Task, entry and exit dates and marks and the day-count switches cleared.
void P01ClearRowDates(int rowId);

// "Satır Boşalt": the rows' 31 day cells emptied and their dates cleared.
void P01EmptyRows(const QList<int> &rowIds);

// The employments a row's cancelled exit or entry leaves behind.
void P01ClearEmploymentExit(int dosyaId, int rowId, int bordroKisiId);
void P01DeleteEmployments(int dosyaId, int rowId, int bordroKisiId);

// The person's overtime hours over the used entries of payments starting in
// the year.
Decimal P01YearlyOvertimeHours(int bordroKisiId, int year);

// A person whose annual leave the typed days would overdraw.
struct P01LeaveOverdraw
{
    QString tcKimlikNo, adiSoyadi;
    Decimal hakedilen, kullanilan, kalan;
};
std::optional<P01LeaveOverdraw> P01AnnualLeaveOverdraw(int bordroKisiId, const QDate &basTarihi,
                                                       int selectedDays);
