#include "FirmaReportHook.h"

#include "Dialogs.h"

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
        DlgWarning(QStringLiteral("Rapor modülü bu kurulumda bulunmadığından yazdırma "
                                  "yapılamıyor..!"));
        return;
    }
    Hook()(formName, 0);
}
