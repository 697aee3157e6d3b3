#pragma once

#include "ReportPrintCore.h"

#include <QList>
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
    void BeginPrintRun() override;
    void EndPrintRun() override;

private:
    // A document whose PDF goes into folder, opened once made when asked.
    struct PendingPdf
    {
        QString folder;
        QString document;
        bool open = false;
    };
    // Makes the PDF now, or at the end of the run while one is going on.
    void makePdf(const PendingPdf &pdf);
    static void makePdfs(const QList<PendingPdf> &pdfs);

    bool inRun_ = false;
    QList<PendingPdf> pending_;
};

// Makes a ReportPrinter the dialogs' print core.
void RegisterReportPrinter();
