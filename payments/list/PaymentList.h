#pragma once

#include <QDateTime>
#include <QString>

// Working on a new payment closes the earlier ones: every other payment of
// the file is locked.
void LockOtherPayments(int dosyaId, int activeHakedisId);

// Whether payments of the file start after the given start: changes to this
// one then reach them only through a recompute.
bool LaterPaymentsExist(int dosyaId, const QDateTime &start);

// The price-difference screen the payment is computed with from now on.
void StorePaymentScreenNumber(int hakedisId, int screenNumber);

// "2022 Ek FF Hakedişi" is offered to a file tendered on or before 2021-11-30
// that has no additional price-difference payment ("Ek Fiyat Farkı") yet; a
// goods file only when it computes no price difference otherwise.
bool EkFF2022Offered(int dosyaId);

// What the audit row of a payment change names.
struct PaymentAudit
{
    QString dosyaNo;
    QString hakedisNo;
    QString formName;
};

// Deletes the payment (the database removes everything that hangs on it)
// with its audit row, in one transaction.
void DeletePayment(int hakedisId, const PaymentAudit &audit);
// Locks or unlocks the payment with its audit row, in one transaction.
void SetPaymentLocked(int hakedisId, bool locked, const PaymentAudit &audit);

// Adds each person's cumulative income-tax base of the payment's payroll to
// the carried base of the person's file, dated by the payroll's start.
// Irreversible; the caller asks first.
void CarryTaxBaseToPersons(int hakedisId);
