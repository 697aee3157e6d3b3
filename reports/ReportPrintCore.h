#pragma once

class TFrmRaporHazirla;

// The print of one report row: the merge of its template with the calling
// screen's data and the output. It prints the current row of the dialog's
// list (QRapor) with the dialog's report variables; openResult asks it to
// open the document it wrote.
class ReportPrintCore
{
public:
    virtual ~ReportPrintCore() = default;
    virtual void PrintCurrentReport(TFrmRaporHazirla &dialog, bool openResult) = 0;
    // Between these, the PDFs of the printed documents are made together
    // when the run ends: one start of the office program for the whole run.
    virtual void BeginPrintRun() {}
    virtual void EndPrintRun() {}
};

// The core the dialogs print through (not owned); nullptr leaves printing
// unavailable, which the dialog tells the user.
void SetReportPrintCore(ReportPrintCore *core);
ReportPrintCore *CurrentReportPrintCore();
