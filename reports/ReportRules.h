#pragma once

#include "ReportContext.h"

#include <QString>
#include <QVariantMap>

// Which report rows of a template set a call lists: the parameters of the
// list query, the client-side filter over it, and the report variables the
// rules set on the way.
struct ReportQuery
{
    int teminTuru = 0;
    int sozlesmeTipi = 0;
    QString filter;
    QVariantMap variables;
};

ReportQuery BuildReportQuery(const ReportContext &c);

// The report number the rules fall back to for the P06/P07 summary when the
// combined rule finds nothing.
QString PuantajIcmalFallbackFilter();

// What the engine does with the rows that passed.
enum class ReportDispatch
{
    NoReport,     // tell the user and close
    PrintOne,     // print the single row and close
    PrintAll,     // print every row without asking and close
    ShowPickList, // let the user choose
    LeaveToBulk,  // print nothing; the bulk report frees the dialog
};
ReportDispatch DecideDispatch(const ReportContext &c, int rows);

// The object name of the service price-difference screen whose datasets a
// print reads: by the screen number, variant 3 or 3a by the tender notice date.
QString ServicePriceDifferenceScreen(int ffEkranNo, const QDate &ihaleIlanTarihi);

// The cover-sheet page's report title the list moves to.
QString CoverPageTitle(int page);

// Internal pieces, one unit per family of keys.
namespace ReportRules {
// A value the calling screen left for the print, by name.
QVariant LeftValue(const ReportContext &c, const char *name);
void PriceDifference(const ReportContext &c, QString &filter, QVariantMap &variables);
void CoverSheets(const ReportContext &c, QString &filter, QVariantMap &variables);
void PaymentSummary(const ReportContext &c, QString &filter, QVariantMap &variables);
void Timesheets(const ReportContext &c, QString &filter, QVariantMap &variables);
} // namespace ReportRules
