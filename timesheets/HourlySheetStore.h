#pragma once

#include "Decimal.h"

#include <QList>
#include <QString>

// The hourly sheet's statements that reach past its current row.

// The unit prices of an item's overtime sub-items, its code + "/2" (normal
// days) and + "/3" (holidays); 0 for a missing one.
struct HourlyOvertimePrices
{
    Decimal normal, holiday;
};
HourlyOvertimePrices ReadHourlyOvertimePrices(int dosyaPozId, const QString &kodu);

// Sets the day columns (1..31) of the item's rows in the payment to the
// value: every row when rowIds is empty, else those rows. One statement per
// column; the value is bound.
void SetHourlyDays(int hakedisId, int dosyaPozId, const QList<int> &days, const QString &value,
                   const QList<int> &rowIds = {});

// The rows numbered 1, 2, ... in their order after a delete.
void RenumberHourlyRows(int hakedisId, int dosyaPozId);

// What the rows that worked (TOPLAM > 0) store of their day figures.
struct HourlyStoredFigures
{
    Decimal eksikGun, yemekGun, yolGun, ffKesintiGun;
    int kisi = 0;
};
HourlyStoredFigures ReadHourlyStoredFigures(int hakedisId, int dosyaPozId);
