/*
 * Keeps one replaceable report callback in a function-local static, passes print requests on to
 * it, and warns the user when none is set.
 */
#include "ReportHook.h"

#include "Dialogs.h"

namespace {

ReportPreparer &Preparer()
{
    static ReportPreparer preparer;
    return preparer;
}

} // namespace

void SetReportPreparer(ReportPreparer preparer)
{
    Preparer() = std::move(preparer);
}

void PrepareReport(const QString &formName, int bulk)
{
    if (!Preparer()) {
        DlgWarning(QStringLiteral("Rapor modülü bu kurulumda bulunmadığından yazdırma "
                                  "yapılamıyor..!"));
        return;
    }
    Preparer()(formName, bulk);
}
