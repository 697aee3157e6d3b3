#pragma once

#include "CoverSheet.h"

// The cover sheets of the active payment. Until their screen is built both
// modes compute and store without showing anything: Silent leaves the
// computation open for the caller (the green book's recompute, the bulk
// print) to close with CloseHakedisKapak; otherwise it closes at once. A file
// whose cover needs what is not built yet is refused with a warning naming it.
void ShowHakedisKapak(bool silent);
// The open silent computation, nullptr when none.
CoverSheet *HakedisKapak();
// Stores the payment totals of the open computation and frees it.
void CloseHakedisKapak();

// The cover's view of the active file and payment, from the session.
CoverContext ActiveCoverContext();
