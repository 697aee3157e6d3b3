#pragma once

#include "Decimal.h"

#include <QString>

#include <functional>

// Numbers typed by users. "The workstation's number format" is the default
// QLocale: its decimal separator is the one accepted first; grouping
// separators are never accepted, so "1.234" typed on a Turkish workstation
// stays 1.234 after the fallback below rather than becoming 1234.

// True when the text reads as a number with the workstation's decimal
// separator: optional blanks and sign, digits with at most one separator, an
// optional exponent (1,5E3).
bool IsFloatText(const QString &text);

// An amount typed with either "," or "." as decimal separator, exact and
// rounded half away from zero to four decimals. Falls back to the other
// separator when the workstation's does not read; a text that still holds the
// other separator after one was swapped gives 0 silently; anything else that
// does not read is reported through the conversion error handler and gives 0.
Decimal TextToCurrSafe(const QString &text);

// Whoever shows the user a failed conversion (the programs install the error
// dialog; tests a recorder). Without one the message goes to the log.
using ConversionErrorHandler = std::function<void(const QString &message)>;
void setConversionErrorHandler(ConversionErrorHandler handler);
