#pragma once

#include "Decimal.h"

#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QWidget>

#include <functional>

// What a screen hands to the report engine with a print: the program-wide
// report values. Each print action sets the values it relies on before every
// call, because a value keeps what its last writer put there.
struct ReportValues
{
    // Which report family of the calling screen is listed: the supplementary
    // applications' tab (1-9), the payroll's list (0-3), the personnel
    // files' list (1 or 2).
    int ReportSelection = 0;
    int StatReportKind = 0; // payment statistics, 1-9
    int MgmtReportKind = 0; // management reports: 1 overtime, 2 staff count, 3 extra benefits
    bool PuantajIcmalRaporu = false;  // only the P06/P07 summary is listed
    bool SummaryOtherReports = false; // the payment summary's work-completion reports
    QString SummaryReportKind = QStringLiteral("HakedisOzeti");
    bool PuantajAracFaaliyetRaporu = false; // the P22 vehicle activity report
    bool AllTimesheetsPrint = false;        // the green book prints every timesheet
    // The timesheet whose datasets fill the timesheet slots; set around its call.
    QPointer<QWidget> ReportTimesheetForm;
    QString PuantajTablo; // "PUANTAJ_1" ... "PUANTAJ_24" of the sheet being printed

    // The current item of the printed timesheet, as its load step leaves it.
    struct TimesheetItem
    {
        bool FazlaMesaiVar = false;
        bool TatilFazlaMesaiVar = false;
        bool ResmiTatilCalisma = false;
        bool HaftaTatiliCalisma = false;
        QString Birim;
        int PuantajSecim = 0;             // P12: 2 = the second layout
        bool AkaryakitKesintiVar = false; // P20
        bool AciklamaGorunsun = false;    // P06, P15, P18, P24: the notes column is shown
        Decimal MesaiBirimFiyat;
        Decimal FMNBirimFiyat;
        Decimal FMTBirimFiyat;
    } Item;

    // Values a screen leaves for its printout, by the name the engine reads
    // ("BuHakedisFFToplami", "Rap_BuHakToplam", "BordroKisiTC", ...).
    QVariantMap LeftValues;

    // Set by the bulk report while it runs; its current row's report number
    // names the one report to print.
    QPointer<QWidget> FrmTopluRapor;
    QString BulkReportNo;

    // Output of the print core: 1 opens the result.
    int ReportOutputMode = 0;
    int ReportOutputKind = 0;
    QString ReportOutputFolder;
    QString ReportPrinterName;
};

extern ReportValues gReportValues;

// The report engine as the program registers it: the preparation of a form
// key's reports, and whether its report dialog exists now.
struct ReportEngine
{
    std::function<void(const QString &formKey, bool printAll)> prepareReport;
    std::function<bool()> dialogExists;
};
void SetReportEngine(ReportEngine engine);

// Tells the user that this installation cannot print reports.
void WarnReportingUnavailable();

// The print of a screen that needs one of the special lists; the flag is on
// for that call only.
enum class SpecialPrint
{
    None,
    PuantajIcmal, // P06/P07 "İcmal Raporu"
    SummaryOther, // payment summary "Diğer Rapolar"
    AracFaaliyet, // P22 vehicle activity report
};

// The one way every "Yazdır" of the program reaches the reports, after the
// screen has prepared its datasets and values: in a bulk run it prints
// without asking unless a report dialog is already open (then nothing); out
// of one it prepares the list for the user. A timesheet passes itself as the
// form its datasets are read from. A failure of the engine is shown here.
void PrintReport(const QString &formKey, SpecialPrint special = SpecialPrint::None,
                 QWidget *timesheetForm = nullptr);

// The green book's "Tüm Puantajları Yazdır": every timesheet printed while
// the guard lives skips the per-kind pattern rule.
class AllTimesheetsPrintGuard
{
public:
    AllTimesheetsPrintGuard() { gReportValues.AllTimesheetsPrint = true; }
    ~AllTimesheetsPrintGuard() { gReportValues.AllTimesheetsPrint = false; }
    AllTimesheetsPrintGuard(const AllTimesheetsPrintGuard &) = delete;
    AllTimesheetsPrintGuard &operator=(const AllTimesheetsPrintGuard &) = delete;
};
