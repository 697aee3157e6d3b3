/*
 * Holds one replaceable print callback and passes form names to it, or warns the user while none
 * is set.
 */
#include "FirmaReportHook.h"

#include "ReportCall.h"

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
    if (!Hook()) {
        WarnReportingUnavailable();
        return;
    }
    Hook()(formName, 0);
}
