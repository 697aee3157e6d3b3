#pragma once

#include "Decimal.h"

// What the kinds with a little behaviour of their own read from the
// database, apart from their forms.

// The working hours a kind-7 item carries: the general settings
// NORMAL_MESAI and YARIM_MESAI as they are now (a change in the settings
// reaches the item the next time it is opened).
struct ShiftHours
{
    Decimal tamMesai;
    Decimal yarimMesai;
};
ShiftHours ReadShiftHours();

// Whether a kind-20 item asks "Fiyat Farkı Hesaplansın": only in service
// files (teminTuru 3) whose price-difference article, read from the file
// row as it is now, is 1 or 3.
bool PriceDifferenceChoiceShown(int dosyaId, int teminTuru);
