#pragma once

#include "Decimal.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

// A vehicle hired by the hour: each day's hours, its normal hours capped by
// the day's shift, and the sheet's total turned into the item's unit. Items
// that count official-holiday work keep hours as hour.minute (8.30 is eight
// and a half hours), summed on whole minutes.
struct HourlyVehicleItem
{
    Decimal fullShift;         // TAM_MESAI
    Decimal halfShift;         // YARIM_MESAI
    bool halfSaturday = false; // YARIM_GUN: Saturday is a half day
    bool hourMinute = false;   // RESMITATILCALISMA
};

using IsHoliday = std::function<bool(const QDate &)>;

// The day's shift: the half one on a Saturday of a half-day item.
Decimal HourlyShiftOf(const HourlyVehicleItem &item, const QDate &day);
// A new row's day: a half-day item's Saturday its half shift (a holiday
// too), another holiday empty, any other day the full shift.
QVariant HourlyNewRowDay(const HourlyVehicleItem &item, const QDate &day, bool holiday);
// A silent run's refill: holidays empty, every other day the full shift.
QVariant HourlyRefillDay(const HourlyVehicleItem &item, bool holiday);

struct RentalHourDay
{
    QDate date;
    QVariant hours; // empty: no value that day
};
struct RentalHourTotals
{
    Decimal total;  // TOPLAM: every value, holidays too
    Decimal normal; // MESAI_DEGER: working days, each capped by its shift
};
RentalHourTotals RentalHourTotalsOf(const HourlyVehicleItem &item, const QList<RentalHourDay> &days,
                                  const IsHoliday &holiday);

// The sheet's total of its rows' TOPLAM (hour.minute: on minutes).
Decimal HourlySheetTotal(const HourlyVehicleItem &item, const QList<Decimal> &rowTotals);

// The month's standard hours M and working days W: the month of the period
// start from its first day, monthDays days, holidays skipped.
struct HourlyMonthNorm
{
    Decimal hours;
    int workingDays = 0;
};
HourlyMonthNorm HourlyMonthNormOf(const HourlyVehicleItem &item, const QDate &periodStart,
                                  int monthDays, const IsHoliday &holiday);

// The quantity the item is paid by its unit: "Saat" the hours, "Gün" Q / M
// × W, "Ay" Q / M, another unit Q / M in a 30-day month else the hours;
// rounded to the file's decimals.
Decimal HourlyTransferQuantity(const HourlyVehicleItem &item, const Decimal &sheetTotal,
                               const QString &unit, const HourlyMonthNorm &norm, int monthDays,
                               int decimals);
