#pragma once

#include <functional>

// Leaving the wizard's quantities page: every payment of the file, oldest
// first, becomes the active payment, is marked as ongoing work (a VAT rate of
// 0 or none becomes 20), takes the earlier payment's cumulative quantities as
// its previous ones, is recomputed as the green book's close recomputes it
// (PaymentRecompute.h) and is locked; with price-difference method 2 its
// coefficient is cleared. Each payment is one transaction: a failure stops
// the walk with the earlier payments done and propagates. A payment locked
// before the walk is never written and is passed over.
//
// step is called four times for each payment (the progress popup).
void WalkOngoingPayments(int dosyaId, const std::function<void()> &step = {});

// The number of steps the walk takes for the file.
int OngoingWalkSteps(int dosyaId);
