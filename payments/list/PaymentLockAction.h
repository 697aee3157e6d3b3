#pragma once

#include <QString>

// "Hakedişi Kilitle" on a payment of the active file's payment list, from the
// list or from a screen of the payment, which becomes the list's current row:
// it needs the right to edit
// payments (an AppError otherwise), asks before unlocking, writes the lock
// with its audit row, and brings the session's payment state and the main
// window's lock mark up to date. Nothing happens in an archived file, for the
// state the row already has, or after "Hayır". True when the lock changed.
bool SetListedPaymentLock(int hakedisId, bool lock, const QString &formName);
// Whether the list's current row is locked.
bool ListedPaymentLocked();
