#pragma once

#include <QDateTime>

// Working on a new payment closes the earlier ones: every other payment of
// the file is locked.
void LockOtherPayments(int dosyaId, int activeHakedisId);

// Whether payments of the file start after the given start: changes to this
// one then reach them only through a recompute.
bool LaterPaymentsExist(int dosyaId, const QDateTime &start);

// The price-difference screen the payment is computed with from now on.
void StorePaymentScreenNumber(int hakedisId, int screenNumber);
