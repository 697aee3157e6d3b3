#pragma once

#include "P01RowCalculator.h"

#include <optional>

// What the contract file, the payment and the settings give every staff
// sheet of the file; the program takes them from its session.
struct P01FileValues
{
    int dosyaId = 0;
    int hakedisId = 0;
    QDate hakedisBasTarihi;
    bool locked = false; // the payment locked or the file archived
    int hesapYontemi = 0;
    bool fazlaMesaiVar = false; // the file pays overtime
    bool yemekBedeliVar = false;
    bool yolBedeliVar = false;
    bool yemekYolKesintiYontemi = false;
    bool yemekCalisilanGuneGore = false;
    bool yolCalisilanGuneGore = false;
    int decimalOnBas = 2;
    Decimal normalMesai;
    Decimal haftalikCalismaSaati;
};

// The values of the session that P01FileValues names.
P01FileValues P01FileValuesOfSession();

struct P01Sheet
{
    P01SheetKey key;
    P01SheetContext context;
};

// The sheet of one item of the payment: its period, unit, price, the unit
// prices of its normal and holiday overtime sub-items ("/2", "/3"), its
// work flags and meal and transport days, with the codes as they stand.
// Nothing when the item is not one of the payment's file.
std::optional<P01Sheet> LoadP01Sheet(const P01FileValues &file, int dosyaPozId);
