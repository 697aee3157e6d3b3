#pragma once

#include "Decimal.h"

#include <QVariantList>

// A route's row of the staff transport sheet: a mark per day (1 a trip made,
// 2 a holiday, 0 or empty none), the distance of one trip, and what they give.
struct TransportRowTotals
{
    int trips = 0;   // TOPLAMGUNSEFER: the days marked 1
    Decimal toplam;  // trips x distance, rounded to the file's decimals
    Decimal fazlaKm; // toplam above the minimum when overtime is paid, else 0
};

TransportRowTotals TransportRowTotalsOf(const QVariantList &dayMarks, const Decimal &km,
                                        bool fazlaMesaiVar, const Decimal &asgariMiktar,
                                        int decimals);

// The mark a new row starts a day with: a trip on working days.
int TransportNewDayMark(bool holiday);

// What the "/2" line of a transfer carries: the minimum itself, rounded,
// when overtime is paid and it lies strictly between 0 and the sheet's
// total; else 0. The item's own line carries the total less it.
Decimal TransportOvertimeLine(const Decimal &total, const Decimal &asgariMiktar, bool fazlaMesaiVar,
                              int decimals);
