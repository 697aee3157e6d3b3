#pragma once

#include "Decimal.h"

#include <QPointer>

class TFrmEkUygulamalar;

// The one supplementary applications screen while it exists.
extern QPointer<TFrmEkUygulamalar> FrmEkUygulamalar;

// Opens the supplementary applications of the active file for the payment
// on the page (-1 none). Without a payment only page 2 opens (the handover
// alone); otherwise "Lütfen Hakediş Seçiniz!.." and nothing is created.
// Modal: shown, then freed. Not modal: left created and loaded for the
// caller, who frees it with CloseSupplementary. fromPaymentRecord: reached
// from the payment record's save.
void OpenSupplementary(int hakedisId, bool modal, int page, bool fromPaymentRecord = false);
void CloseSupplementary();
// The delay penalty into the screen payment's cover-sheet line; nothing
// without a screen.
void TransferGecikmeCezasi(const Decimal &amount);

// After a payment's save: a payment without delay any more gets its
// cover-sheet delay line cleared through the screen opened hidden.
void ClearPaymentDelayPenalty(int hakedisId);
