#pragma once

#include "Decimal.h"

// Rounding to 0..24 decimals, half away from zero on the decimal digits; any
// other count gives the value back unrounded.
//
// The double form first cuts the value to the 15 significant digits the
// workstation shows (so 1.005 rounds to 1.01, not to the 1.00 its binary
// neighbour would give) and rounds that decimal exactly. Decimal holds at
// most 18 decimals, so counts of 19..24 round nothing further.
double RoundDigits(int decimals, double value);
Decimal RoundDigits(int decimals, const Decimal &value);
