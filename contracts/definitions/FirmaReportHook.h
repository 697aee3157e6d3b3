#pragma once

#include <QString>

#include <functional>

// The report layer's preparation of the report set registered for a form
// name; bulk is 0 from an interactive screen. The calling form is the
// top-level widget of that object name; its templates read the form's
// datasets by their object names. The reports subsystem sets it when it
// starts.
using PrepareReportHook = std::function<void(const QString &formName, int bulk)>;
void SetFirmaPrepareReportHook(PrepareReportHook hook);

// Prints through the hook; without one, tells the user that printing is not
// available.
void PrintFirmaForm(const QString &formName);
