#pragma once

#include "Decimal.h"
#include "LabourSubItems.h"

#include <QDate>
#include <QString>
#include <QVariant>

class SqlDataSet;
struct LabourFile;

// The rules of a labour item of kind 2 (general staff whose timesheet counts
// hours) that read and write without a screen: its period and duration, its
// wage figures, the prices of its two overtime sub-items and the page flow
// of its form.

// The overtime sub-items of a kind-2 item, found by their number suffix.
enum class HourlyOvertime
{
    Normal,  // "/2": working-day overtime
    Holiday, // "/3": overtime on holidays
};
QString HourlyOvertimeSuffix(HourlyOvertime kind);
int HourlyOvertimeSiraNo(HourlyOvertime kind);
QString HourlyOvertimeNameSuffix(HourlyOvertime kind);
// The settings warning that stops a ticked option; empty when it may go on.
QString HourlyOvertimeWarning(HourlyOvertime kind, const OvertimeSettings &settings);

// What an overtime price is computed from: the item's unit, its unit price
// rounded to the file's unit-price decimals, its full-day hours.
struct HourlyOvertimeInput
{
    QString birim;
    Decimal birimFiyati;
    Decimal tamMesai;
    int decimals = 2;
};
// The sub-item's unit price: the surcharge factor times the hourly rate of
// the unit; NULL when there is nothing to price (no unit price, or a month
// with no monthly hours to divide by).
QVariant HourlyOvertimePrice(HourlyOvertime kind, const HourlyOvertimeInput &input,
                             const OvertimeSettings &settings);
// The notice above the overtime options: the hours the prices are based on.
QString HourlyPriceNotice(const QString &birim, int aylikCalismaSaati, const Decimal &tamMesai);

// Months from the start month to the end month, both counted.
int MonthCount(const QDate &start, const QDate &end);
// The last day of the month that lies `months` − 1 months after the start.
QDate DurationEnd(const QDate &start, int months);

// "Başlangıç Ayı" or "Bitiş Ayı" left (and a new row prepared): both dates
// snap to their month, the month count becomes the duration and ISIN_SURESI
// the day count; a missing date clears the duration.
void ApplyHourlyPeriod(SqlDataSet &item);
// A new kind-2 row after the base defaults: no unit yet, Saturdays half
// days, the working hours of the settings, the file's meal and transport,
// its dates snapped to their months.
void ApplyHourlyNewRow(SqlDataSet &item, const LabourFile &file);
// "Süre" left on a monthly item: a start that is not a date becomes the first
// day of the work start month, the end follows the duration; then the
// quantity.
void ApplyHourlyDuration(SqlDataSet &item, const QDate &iseBaslama);

// The days the daily rate of a kind-2 item is counted over: under a
// deduction method the duration rounded half to even × 30, otherwise the
// days of the period.
int HourlyDayCount(const SqlDataSet &item);
// NETMAAS and GUNLUKUCRET of a kind-2 item (while it is edited).
void ApplyHourlyWageFigures(SqlDataSet &item, const LabourFile &file);

// The pages of the kind-2 form: 0 item, 1 holidays, 2 overtime, 3 Madde 6.
struct HourlyPageState
{
    bool resmiTatil = false;
    bool fazlaMesai = false;   // the file pays overtime
    bool madde6Wanted = false; // price difference by method 2 or 3
};
// The page "İleri" leads to, or `from` when it stays; ileriEnabled is the
// state "İleri" is left in.
int NextHourlyPage(int from, const HourlyPageState &state, bool &ileriEnabled);
int PreviousHourlyPage(int from, const HourlyPageState &state);
// "İleri" on page 0 after a refresh without moving.
bool HourlyIleriOnRefresh(const HourlyPageState &state);

// The check of a ticked overtime option: the text for a missing price, then
// for a missing quantity; empty when both are given.
QString HourlyOvertimeCheck(HourlyOvertime kind, const QVariant &price, const QVariant &quantity);
// Before the item is posted: an allowance without a deduction amount (0 or
// less) keeps no days and no amount.
void ClearUndeductedAllowances(SqlDataSet &item);

// The stored overtime sub-item of the item, by its number (the item's number
// before the edit + suffix); empty when none is stored.
void OpenHourlyOvertime(SqlDataSet &sub, int itemId, const QString &anaKodu, HourlyOvertime kind);
// A new overtime sub-item copied from the item: unit "Saat", its order
// number, quantity 1 and its price. No sub-item type is written: kind 2
// tells its sub-items by number and order number.
void FillNewHourlyOvertime(SqlDataSet &sub, const SqlDataSet &item, HourlyOvertime kind,
                           const HourlyOvertimeInput &price, const OvertimeSettings &settings);
// The sub-item follows its item at the save (number, name, parent, the
// copied columns) and is posted, inserted when new.
void StoreHourlyOvertime(SqlDataSet &sub, const SqlDataSet &item, HourlyOvertime kind);
// Deletes the stored sub-item with its quantity rows; the locked-quantity
// refusal is thrown before anything is deleted.
void DeleteHourlyOvertime(int itemId, HourlyOvertime kind);
// The unit of the item's hour timesheet rows in the payment becomes the
// item's; earlier payments, and a locked payment, keep theirs.
void ApplyTimesheetUnit(int itemId, int hakedisId, const QString &birim);
