#include "FirmaReportHook.h"

#include "ReportHook.h"

namespace {

PrepareReportHook &Hook()
{
    static PrepareReportHook hook;
    return hook;
}

} // namespace

void SetFirmaPrepareReportHook(PrepareReportHook hook)
{
    Hook() = std::move(hook);
}

void PrintFirmaForm(const QString &formName)
{
    if (Hook())
        Hook()(formName, 0);
    else
        PrepareReport(formName, 0);
}
