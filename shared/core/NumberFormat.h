#pragma once

#include "Decimal.h"

#include <QString>

// Display masks of grids, editors and reports, and the one formatter that
// renders them. Output is always Turkish ("." groups thousands, "," separates
// decimals) whatever the workstation's locale, as printed payment documents
// require.
//
// Mask language: "0" a digit always shown, "#" a digit shown when significant;
// the first "." marks the decimal separator (written only when a decimal
// digit follows); a "," anywhere turns on thousands grouping; text in "..." or
// '...' and any other character are copied as they stand ("0,.00 TL",
// "0 Kayıt"). Up to three sections split by ";": positive, negative (written
// without a minus sign of its own), zero; an empty or missing section falls
// back to the first. Values round half away from zero to the mask's decimals;
// a value that rounds to zero is shown without a minus sign. An empty mask
// shows the value with all its decimals. There is no exponent form.

// ",0." followed by that many "0": the grouped mask of a count of decimals.
QString NumberFormatMask(int decimals);

QString FormatNumber(const QString &mask, const Decimal &value);
// Through Decimal::fromDouble: the 15 significant digits the workstation
// shows, never the binary neighbour of the value.
QString FormatNumber(const QString &mask, double value);
