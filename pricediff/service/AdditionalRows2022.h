#pragma once

#include "Decimal.h"

#include <QDate>

// The 2022 additional price difference: amounts typed row by row on the
// file's additional price-difference payment (table EKFF2022), whose sum
// joins that payment's price difference.

// The file's additional price-difference payment: of the payments described
// "Ek Fiyat Farkı" the one that starts first (then the lowest id), so every
// workstation picks the same one; 0 when the file has none.
int AdditionalPricePaymentId(int dosyaId);

// Files tendered on or after 2025-01-01 no longer get the 2022 amount.
bool AdditionalRows2022Ignored(const QDate &ihaleTarihi);

// Stores the default row "001" / "2022 Ek Fiyat Farkı" / 0 when the payment
// has no row yet; true when it stored one.
bool SeedAdditionalRows2022(int dosyaId, int hakedisId);

// The exact sum of the payment's rows; 0 without rows.
Decimal SumAdditionalRows2022(int dosyaId, int hakedisId);

// What the payment adds: the sum, or 0 when the tender date rules it out.
Decimal AdditionalRows2022Amount(int dosyaId, int hakedisId, const QDate &ihaleTarihi);
