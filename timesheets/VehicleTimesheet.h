#pragma once

#include "Decimal.h"

#include <QStringList>
#include <QVariantList>

// A vehicle's row of the rental sheet: the day values it worked (hours or
// kilometres, by the item's unit) and the part above the item's minimum.
struct VehicleRowTotals
{
    Decimal toplam;  // sum of the positive day values
    Decimal fazlaKm; // toplam above the minimum when overtime is paid, else 0
};

// Empty, zero and negative cells add nothing. Neither figure is rounded.
VehicleRowTotals VehicleRowTotalsOf(const QVariantList &dayValues, bool fazlaMesaiVar,
                                    const Decimal &asgariMiktar);

// "Araçları Havuza Ekle": every plate, trimmed, that the pool does not hold
// yet becomes a pool row with the next number. One transaction: a failure
// throws and adds no plate. The number of plates added.
int AddPlatesToPool(const QStringList &plates);

// The box shown after the plates went into the pool.
QString PlatesAddedText();
