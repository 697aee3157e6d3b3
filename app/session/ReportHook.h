#pragma once

#include <QString>

#include <functional>

// The report layer's preparation of the reports registered for a form name
// (PrepareReport); bulk is 0 from an interactive screen. The calling form is
// the top-level widget of that object name, whose datasets the templates read
// by their object names. The reports subsystem sets it when it starts.
using ReportPreparer = std::function<void(const QString &formName, int bulk)>;
void SetReportPreparer(ReportPreparer preparer);

// Prints through the report layer; without one, tells the user that printing
// is not available.
void PrepareReport(const QString &formName, int bulk);
