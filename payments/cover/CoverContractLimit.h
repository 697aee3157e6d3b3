#pragma once

#include "Decimal.h"

#include <QString>

// What the work done under contract prices may reach: the contract price
// with every contract increase of the file.
Decimal ContractLimit(int dosyaId);
// The warning when the summary's total A is above the limit, else empty.
QString ContractOverrunWarning(const Decimal &icmalToplam, const Decimal &limit);
