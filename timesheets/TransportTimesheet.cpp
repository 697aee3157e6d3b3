/*
 * Turns a route's day marks into trips, distance and overtime, all by pure calculation without
 * touching the database.
 */
#include "TransportTimesheet.h"

#include "RoundDigits.h"

TransportRowTotals TransportRowTotalsOf(const QVariantList &dayMarks, const Decimal &km,
                                        bool fazlaMesaiVar, const Decimal &asgariMiktar,
                                        int decimals)
{
    TransportRowTotals totals;
    for (const QVariant &mark : dayMarks) {
        if (!mark.isNull() && mark.toInt() == 1)
            ++totals.trips;
    }
    totals.toplam = RoundDigits(decimals, Decimal(totals.trips) * km);
    // The minimum is compared as given, not rounded: 5 trips of 12 give 60, and against a minimum
    // of 50 leave 10.
    if (fazlaMesaiVar && totals.toplam > asgariMiktar)
        totals.fazlaKm = totals.toplam - asgariMiktar;
    return totals;
}

int TransportNewDayMark(bool holiday)
{
    return holiday ? 2 : 1;
}

Decimal TransportOvertimeLine(const Decimal &total, const Decimal &asgariMiktar, bool fazlaMesaiVar,
                              int decimals)
{
    if (!fazlaMesaiVar)
        return Decimal();
    const Decimal minimum = RoundDigits(decimals, asgariMiktar);
    // Strict on both sides: a total of 100 against a minimum of 100 gives 0.
    return minimum > Decimal() && minimum < total ? minimum : Decimal();
}
