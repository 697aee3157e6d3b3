/*
 * Keeps the report values and the print hook in function-local statics, created on first use, and
 * passes a print request to the hook if one is set.
 */
#include "WorkDoneReport.h"

#include "Dialogs.h"

namespace {

WorkDoneReportHook &Hook()
{
    static WorkDoneReportHook hook;
    return hook;
}

} // namespace

WorkDoneReportValues &YapilanIslerReportValues()
{
    static WorkDoneReportValues values;
    return values;
}

void SetYapilanIslerPrepareReportHook(WorkDoneReportHook hook)
{
    Hook() = std::move(hook);
}

void PrepareYapilanIslerReport(const QString &formName, int bulk)
{
    // An empty std::function would throw when called.
    if (!Hook()) {
        DlgWarning(QStringLiteral("Rapor modülü bu kurulumda bulunmadığından yazdırma "
                                  "yapılamıyor..!"));
        return;
    }
    Hook()(formName, bulk);
}
