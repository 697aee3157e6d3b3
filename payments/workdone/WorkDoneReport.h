#pragma once

#include "Decimal.h"

#include <QString>

#include <functional>

// The report variables the works-done list sets before it prints, for the
// report layer to read.
struct WorkDoneReportValues
{
    Decimal rapBuHakToplam;        // Rap_BuHakToplam
    QString kalanSozlesmeBedeli;   // YI_KalanSozlesmeBedeli
    QString kalanSozlesmeBedeliEk; // YI_KalanSozlesmeBedeliEk
    bool p13DkHesabi = false;      // P13DkHesabi: minute rates of hourly hire
};
WorkDoneReportValues &YapilanIslerReportValues();

// The report layer's preparation of the reports registered for a form name;
// bulk is 0 from an interactive screen. The templates read the live form's
// datasets by their object names. The reports subsystem sets it when it
// starts.
using WorkDoneReportHook = std::function<void(const QString &formName, int bulk)>;
void SetYapilanIslerPrepareReportHook(WorkDoneReportHook hook);

// Prints through the hook; without one, tells the user that printing is not
// available.
void PrepareYapilanIslerReport(const QString &formName, int bulk);
