#pragma once

#include "CoverSheet.h"

#include <functional>

// The cover sheets of the active payment. Silent computes and stores without
// showing anything and leaves the computation open for the caller (the green
// book's recompute, the bulk print) to close with CloseHakedisKapak;
// otherwise the screen shows it and its close stores the totals. A file
// whose cover needs what is not built yet is refused with a warning naming it.
void ShowHakedisKapak(bool silent);
// The open silent computation, nullptr when none.
CoverSheet *HakedisKapak();
// Stores the payment totals of the open computation and frees it.
void CloseHakedisKapak();

// Runs one step of the cover in its own transaction; a failure is shown and
// leaves nothing half written. False when it failed.
bool RunCoverStep(const std::function<void()> &step);

// The cover's view of the active file and payment, from the session.
CoverContext ActiveCoverContext();
