#pragma once

#include "AppError.h"
#include "Dialogs.h"

// Runs what a button or key of a green-book screen does; a refusal or failure
// is shown to the user and the screen stays as it is.
template <class Body> void ReportErrors(Body body)
{
    try {
        body();
    } catch (const AppError &e) {
        DlgError(e.message());
    }
}
