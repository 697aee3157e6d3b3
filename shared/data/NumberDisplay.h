#pragma once

#include "FieldBinding.h"
#include "FieldValue.h"

#include <QString>

#include <optional>

// One display mask, three places: a grid column, a bound line edit and the
// memory tables reports read all show an amount through FormatNumber, so a
// payment document never disagrees with the screen it came from.
DisplayFormat numberDisplay(const QString &mask);

// A line edit shows the masked Turkish form and reads back what a user types
// in it: "." groups thousands, "," separates decimals, the mask's fixed text
// ("TL") may stay. A text that is not a number is refused with a message.
TextFormat numberTextFormat(const QString &mask);

std::optional<Decimal> parseDisplayedNumber(const QString &mask, const QString &text);
