#pragma once

#include "Decimal.h"
#include "PuantajTransfer.h"

#include <QVariantList>

// A vehicle hired by the kilometre with a guaranteed daily minimum: every
// day it drove counts for the item's minimum kilometres.
struct KmMinimumRowTotals
{
    int days = 0;       // GUN_TOPLAM: days with more than 0 km
    Decimal guaranteed; // ORT_KM: days × the item's minimum, rounded
    Decimal driven;     // TOPLAM: the km of those days
};

// The row's totals over the period's day cells; empty, zero and negative
// cells count neither a day nor a kilometre.
KmMinimumRowTotals KmMinimumRowTotalsOf(const QVariantList &days, const Decimal &minimumKm,
                                        int decimals);

// The lines a km sheet gives its item: the km driven Q and, when the
// vehicles drove less than guaranteed M, the shortfall.
struct KmMinimumTransferResult
{
    Decimal driven, drivenPercentage;
    Decimal shortfall, shortfallPercentage; // 0 when nothing is short
};

// Writes the sheet's lines in one transaction: the item's earlier sheet
// lines go, "Puantaj Cetvelinden Gelen Toplam" Q and, when Q < M,
// "Puantaj Cetvelinden Gelen Toplam Eksik Kalan Km Toplamı" M − Q come as
// new lines (percentages of the contract quantity on a lump-sum contract,
// the shortfall's to 2 decimals); the sub-items' "/1" (and "/4", "/5" with
// meal or transport money) get a line of 0, then the quantity rows are
// totalled again. values.total is Q unrounded.
KmMinimumTransferResult TransferKmMinimum(const PuantajTransferValues &values,
                                          const Decimal &guaranteed);
