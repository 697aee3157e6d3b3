#pragma once

#include "Decimal.h"
#include "PuantajTransfer.h"

#include <QVariantList>

// The daily-maximum vehicle sheet: each row a vehicle, each day the
// quantity it delivered; the item's daily maximum (MIN_KM) against it.

// A row's working days ("Sefer") and delivered quantity ("Gerçekleşen"):
// every day cell neither empty nor 0 counts, a negative correction too.
struct DailyMaximumRowTotals
{
    Decimal days;
    Decimal total;
};
DailyMaximumRowTotals DailyMaximumRowTotalsOf(const QVariantList &dayCells);

// What the row should have delivered, and what it fell short by.
Decimal DailyMaximumPlanned(const Decimal &days, const Decimal &maximum);
Decimal DailyMaximumShortfall(const Decimal &days, const Decimal &maximum, const Decimal &total);

// The fuel deduction of the item in the payment: the sum of the deduction
// routine's day amounts, kept to four decimals.
Decimal DailyMaximumFuelDeduction(int hakedisId, int dosyaPozId);

// What the sheet hands to its transfer: the common values with the total
// of working days, the shortfall for "/1" and whether the item deducts fuel.
struct DailyMaximumTransferValues
{
    PuantajTransferValues values;
    Decimal shortfall;
    bool fuelDeduction = false;
};

// The transfer in one transaction: "/1" (when the item has it) takes the
// shortfall and, with fuel deduction, the deduction as its line's amount;
// the item line the working days; the rows re-totalled. A "/1" line typed
// in the green book keeps its amount.
PuantajTransferResult TransferDailyMaximum(const DailyMaximumTransferValues &transfer);
