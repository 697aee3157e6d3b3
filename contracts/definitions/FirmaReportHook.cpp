#include "FirmaReportHook.h"

#include "ReportHook.h"

// The firm record prints through the program's one report layer.
void SetFirmaPrepareReportHook(PrepareReportHook hook)
{
    SetReportPreparer(std::move(hook));
}

void PrintFirmaForm(const QString &formName)
{
    PrepareReport(formName, 0);
}
