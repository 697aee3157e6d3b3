#pragma once

#include "ReportCall.h"

#include <QDate>
#include <QString>
#include <QVariant>

// Everything the list rules of one report call depend on: the call, the
// active file and payment, the report values the caller set, and what the
// calling screen shows. The dialog reads it from the session and the open
// screens (ReportContextReader); tests build it by hand.
struct ReportContext
{
    QString formKey;
    bool printAll = false;
    bool bulkRun = false; // the bulk report is running
    QString bulkNumber;   // RAPOR_NO of the bulk report's current row

    // The active file.
    int teminTuru = 0; // 1 or 3 service, 2 goods
    int sozlesmeTipi = 0;
    int ffMadde = 0;
    int madde5ABC = 0;
    int ffEkranNo = 0;
    QDate ihaleIlanTarihi; // invalid when the file has none
    bool elektrikAlim = false;
    bool elkFonDahil = false;
    bool btvHesaplansin = false;
    bool elektronikHaberlesme = false;
    bool oivBirimFiyataDahil = false;
    bool tisVar = false;
    bool cokluKdv = false;
    bool ffKesintiVar = false;
    bool yemYolPozBazVar = false;
    bool yemekYolBedeliVar = false; // a meal or transport allowance is paid
    bool hasKind25Item = false;     // an item of timesheet kind 25
    QString unionName;
    QString ekKesintiTanim = QStringLiteral("- Ek Kesinti");

    ReportValues values;

    // What the calling screen shows; -1 where the screen or list is not open.
    struct Screen
    {
        int aracDegisimiRows = -1;      // green book: vehicle changes
        int jokerRows = -1;             // green book: substitute staff
        int yapilanIslerMesaiRows = -1; // works-done list: overtime
        QString makinePage;             // machine analysis: "pgHesap1" or "pgHesap2"
        int acceptancePage = 0;         // supplementary applications: acceptance pages
        QVariant komisyonUyeSayisi;
        QVariant kabuleHazir;
        QVariant sozlesmeyeUygun;
        QVariant kontrolTeskilati;
        int motv2Rows = -1;            // service price difference: excise table of the open variant
        int coverPage = 0;             // cover sheets: page being viewed
        int coverVatRows = -1;         // cover sheets: VAT list
        int oivDetailRows = -1;        // cover sheets: communication-tax detail
        bool electricityJob = false;   // cover sheets: the electricity-job flag
        bool payrollOnePerson = false; // payroll list filtered to one person
    } screen;
};

// Service files are tender type 1 or 3, goods files 2.
inline bool IsServiceFile(const ReportContext &c)
{
    return c.teminTuru == 1 || c.teminTuru == 3;
}
inline bool IsGoodsFile(const ReportContext &c)
{
    return c.teminTuru == 2;
}
