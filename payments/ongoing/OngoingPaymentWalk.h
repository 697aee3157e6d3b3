#pragma once

#include <QSet>
#include <QString>

#include <functional>

// Leaving the wizard's quantities page: every open payment of the file that
// this wizard has not walked yet, oldest first, becomes the active payment,
// is marked as ongoing work (a VAT rate of 0 or none becomes 20), takes the
// earlier payment's cumulative quantities as its previous ones and is
// recomputed as the green book's close recomputes it (PaymentRecompute.h);
// with price-difference method 2 its coefficient is cleared. Each payment is
// one transaction and joins `walked` when it is committed: a failure stops
// the walk with the earlier payments done and propagates. A locked payment
// is never written and is passed over.
//
// The walk does not lock: the wizard still takes the walked payments'
// amounts, and locks them with LockWalkedPayments when it closes. Until then
// the wizard keeps them as the walk left them (the amounts aside).
//
// step is called four times for each payment (the progress popup).
void WalkOngoingPayments(int dosyaId, QSet<int> &walked, const std::function<void()> &step = {});

// The number of steps the walk takes for the file.
int OngoingWalkSteps(int dosyaId, const QSet<int> &walked);

// Locks the walked payments that are still open, each with the audit row of
// the payment list's lock, in one transaction.
void LockWalkedPayments(const QSet<int> &walked, const QString &formName);
