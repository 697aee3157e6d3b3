#pragma once

#include "Decimal.h"

#include <QString>

// Turkish amounts in words as payment documents print them: the words of a
// group of three digits are written together, each group word is followed by
// a blank ("ÜçMilyon DörtYüzSekizBin OnBeş"), 1000 is "Bin " and not
// "BirBin ", and zero has no words. Negative numbers get "Eksi " in front.

// The words of the number rounded half away from zero to an integer. Throws
// AppError from 10^24 on, where the group words end.
QString NumberToWords(const Decimal &number);

// Lira and kuruş of the amount rounded to two decimals: "Onİki TL Elli Kr";
// without kuruş the lira words and "TL" are joined as they stand ("Bin TL",
// "OnİkiTL").
QString AmountToWords(const Decimal &amount);
