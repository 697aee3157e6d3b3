/*
 * Passes print requests to a report engine that is registered at run time. SetReportEngine stores
 * it, and PrintReport publishes the details of one print in gReportValues, calls the engine and
 * clears them again. Until an engine with prepareReport is set, a print only shows a warning.
 */
#include "ReportCall.h"

#include "AppError.h"
#include "Dialogs.h"
#include "SilentAbort.h"

ReportValues gReportValues;

namespace {

// A function-local static is built on first use, so an engine can be registered even during
// start-up of other globals.
ReportEngine &Engine()
{
    static ReportEngine engine;
    return engine;
}

// Clears the one-print flag and the timesheet reference also when the print
// fails.
class SpecialPrintScope
{
public:
    SpecialPrintScope(SpecialPrint special, QWidget *timesheetForm)
    {
        gReportValues.PuantajIcmalRaporu = special == SpecialPrint::PuantajIcmal;
        gReportValues.SummaryOtherReports = special == SpecialPrint::SummaryOther;
        gReportValues.PuantajAracFaaliyetRaporu = special == SpecialPrint::AracFaaliyet;
        gReportValues.ReportTimesheetForm = timesheetForm;
    }
    ~SpecialPrintScope()
    {
        gReportValues.PuantajIcmalRaporu = false;
        gReportValues.SummaryOtherReports = false;
        gReportValues.PuantajAracFaaliyetRaporu = false;
        gReportValues.ReportTimesheetForm.clear();
    }
    SpecialPrintScope(const SpecialPrintScope &) = delete;
    SpecialPrintScope &operator=(const SpecialPrintScope &) = delete;
};

} // namespace

void WarnReportingUnavailable()
{
    DlgWarning(QStringLiteral("Rapor modülü bu kurulumda bulunmadığından yazdırma yapılamıyor..!"));
}

void SetReportEngine(ReportEngine engine)
{
    Engine() = std::move(engine);
}

void PrintReport(const QString &formKey, SpecialPrint special, QWidget *timesheetForm)
{
    const ReportEngine &engine = Engine();
    if (!engine.prepareReport) {
        WarnReportingUnavailable();
        return;
    }
    const bool bulkRun = !gReportValues.FrmTopluRapor.isNull();
    // During a bulk run, a print requested while the report dialog exists is dropped without a
    // message.
    if (bulkRun && engine.dialogExists && engine.dialogExists())
        return;
    // Declared outside the try block, so the values stay set while an error message is shown and
    // are cleared when the function returns.
    SpecialPrintScope scope(special, timesheetForm);
    try {
        engine.prepareReport(formKey, bulkRun);
    } catch (const AppError &e) {
        DlgError(e.message());
    } catch (const SilentAbort &) {
        // Already told.
    }
}
