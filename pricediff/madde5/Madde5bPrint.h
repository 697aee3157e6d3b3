#pragma once

#include "Decimal.h"

#include <QString>

class MemTable;

// The electronic-communications print tables: each item's index as
// "code - name" and, when the communication tax is in the unit price, the
// item's gross amount with its tax rate.
struct Madde5bPrintCase
{
    int dosyaId = 0;
    int hakedisId = 0;
    bool oivInPrice = false;   // OIV_BIRIM_FIYATA_DAHIL of the file
    int onAccountDecimals = 2; // gDosyaDecimalOnBas
};

// Both tables emptied and filled from the rows of qElektronikHaberlesmeFF.
void EHFFOivDetayDoldur(const MemTable &items, MemTable &indexInfo, MemTable &oivDetail,
                        const Madde5bPrintCase &c);

// A rate of 0.10 as "10 %", 0.075 as "7,5 %".
QString OivRateText(const Decimal &rate);
