#pragma once

#include "ReportPrintCore.h"

#include <QString>

#include <functional>

// Work a report number needs around its print (the payroll lists suspend
// and filter the payroll screen, the joker report reopens the green book's
// lists, the goods price-difference report computes screen 2): the screen
// that owns the data registers it; after runs on every exit of the print.
struct ReportPreparation
{
    std::function<void()> before;
    std::function<void()> after;
};
void RegisterReportPreparation(const QString &raporNo, ReportPreparation preparation);

// The print core: writes the template of the dialog's current report row,
// merges it with the report variables, the dataset slots of its
// DATASET_LIST and the signature table, and opens, stores, converts or
// prints the result by the output kind and mode.
class ReportPrinter : public ReportPrintCore
{
public:
    void PrintCurrentReport(TFrmRaporHazirla &dialog, bool openResult) override;
};

// Makes a ReportPrinter the dialogs' print core.
void RegisterReportPrinter();
