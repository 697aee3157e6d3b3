/*
 * Computes the paid quantity of a vehicle hired by the hour: it fills day cells with shifts,
 * totals the rows and turns the sheet's sum into the item's unit. Sums run through HourAmount,
 * which keeps minutes or decimal hours as the item asks. HourlyTransferQuantity divides by the
 * month norm, so HourlyMonthNormOf has to run first. Nothing is stored between calls; holidays
 * come from the caller.
 */
#include "HourlyVehicleSheet.h"

#include "AppError.h"
#include "HourMinute.h"
#include "RoundDigits.h"


namespace {

// Hours as the item counts them: minutes for hour.minute items, hundredths
// of an hour otherwise.
struct HourAmount
{
    bool hourMinute;
    Decimal hours;
    HourMinute duration;

    void add(const Decimal &value)
    {
        // Added as plain numbers, 8.30 + 8.30 would give 16.60; on minutes it gives 17.00.
        if (hourMinute)
            duration += HourMinute::fromValue(value);
        else
            hours += value;
    }
    Decimal value() const { return hourMinute ? duration.toValue() : hours; }
};

Decimal asMinutes(const HourlyVehicleItem &item, const Decimal &value)
{
    // 8.30 of an hour.minute item becomes 510, while a decimal item's hours pass unchanged. Both
    // sides of a comparison or division have to come through here.
    return item.hourMinute ? Decimal(HourMinute::fromValue(value).minutes()) : value;
}

} // namespace

Decimal HourlyShiftOf(const HourlyVehicleItem &item, const QDate &day)
{
    return item.halfSaturday && day.dayOfWeek() == Qt::Saturday ? item.halfShift : item.fullShift;
}

QVariant HourlyNewRowDay(const HourlyVehicleItem &item, const QDate &day, bool holiday)
{
    if (item.halfSaturday && day.dayOfWeek() == Qt::Saturday)
        return item.halfShift.toDouble();
    return holiday ? QVariant() : QVariant(item.fullShift.toDouble());
}

QVariant HourlyRefillDay(const HourlyVehicleItem &item, bool holiday)
{
    return holiday ? QVariant() : QVariant(item.fullShift.toDouble());
}

RentalHourTotals RentalHourTotalsOf(const HourlyVehicleItem &item, const QList<RentalHourDay> &days,
                                  const IsHoliday &holiday)
{
    HourAmount total{item.hourMinute, {}, {}}, normal{item.hourMinute, {}, {}};
    for (const RentalHourDay &day : days) {
        const std::optional<Decimal> hours = Decimal::fromVariant(day.hours);
        if (!hours)
            continue;
        total.add(*hours);
        // The holiday's hours are already in the total; the skip only keeps them out of the normal
        // hours.
        if (holiday(day.date))
            continue;
        const Decimal shift = HourlyShiftOf(item, day.date);
        // With a shift of 7.30, a day of 9.15 counts as 7.30 and a day of 6.45 stays 6.45.
        normal.add(asMinutes(item, *hours) <= asMinutes(item, shift) ? *hours : shift);
    }
    return {total.value(), normal.value()};
}

Decimal HourlySheetTotal(const HourlyVehicleItem &item, const QList<Decimal> &rowTotals)
{
    HourAmount total{item.hourMinute, {}, {}};
    for (const Decimal &row : rowTotals)
        total.add(row);
    return total.value();
}

HourlyMonthNorm HourlyMonthNormOf(const HourlyVehicleItem &item, const QDate &periodStart,
                                  int monthDays, const IsHoliday &holiday)
{
    HourAmount hours{item.hourMinute, {}, {}};
    HourlyMonthNorm norm;
    // A period starting on the 15th is still measured from the 1st of its month.
    const QDate first(periodStart.year(), periodStart.month(), 1);
    for (int offset = 0; offset < monthDays; ++offset) {
        const QDate day = first.addDays(offset);
        if (holiday(day))
            continue;
        hours.add(HourlyShiftOf(item, day));
        ++norm.workingDays;
    }
    norm.hours = hours.value();
    return norm;
}

Decimal HourlyTransferQuantity(const HourlyVehicleItem &item, const Decimal &sheetTotal,
                               const QString &unit, const HourlyMonthNorm &norm, int monthDays,
                               int decimals)
{
    const Decimal total = RoundDigits(decimals, sheetTotal);
    const bool byMonth = unit == QStringLiteral("Ay") ||
                         (unit != QStringLiteral("Saat") && unit != QStringLiteral("Gün") &&
                          monthDays == 30);
    if (unit == QStringLiteral("Saat") || (!byMonth && unit != QStringLiteral("Gün")))
        return total;
    // A share of the month's hours: hour.minute values are divided as
    // minutes, so 176.30 of 176 hours is not read as 176.3 hours.
    const Decimal month = asMinutes(item, norm.hours);
    // The norm is 0 when every day is a holiday or the shifts are 0, and the division below would
    // fail.
    if (month.isZero())
        throw AppError(QStringLiteral("Ayın çalışma saati 0 olduğundan saatler %1 birimine "
                                      "çevrilemez.")
                           .arg(unit));
    // 88 hours of a 176-hour month give 0.5 for "Ay"; with 22 working days "Gün" gives 11.
    const Decimal share = asMinutes(item, total) / month;
    return RoundDigits(decimals, byMonth ? share : share * Decimal(norm.workingDays));
}
