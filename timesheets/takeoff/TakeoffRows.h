#pragma once

#include "Decimal.h"

#include <QString>
#include <QStringList>

// A take-off line's quantity: what its count, width, length and height give.
struct TakeoffLine
{
    Decimal quantity; // at the file's quantity decimals, negative for a deduction
    Decimal rounded;  // the same at two decimals
};

// A dimension as the user wrote it: a number or an arithmetic expression,
// "," read as the decimal point. What does not evaluate (empty included)
// counts 0.
Decimal TakeoffDimension(const QString &text);

// A description naming a deduction: "minha", "MİNHA" or "Minha" anywhere in
// it, each spelled exactly so ("MINHA" with a plain I is not one).
bool IsTakeoffDeduction(const QString &description);

// The product of the dimensions, a 0 counting as 1; all of them 0 is 0.
// Rounded to `decimals`, negated for a deduction.
TakeoffLine PlainTakeoffLine(const QStringList &dimensions, const QString &description,
                             int decimals);
