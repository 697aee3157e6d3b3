#pragma once

#include <QString>

struct ReportSlotInputs;

// A report row of output kind 3, chosen by its RAPOR_NO: a stored
// spreadsheet filled from the datasets of its DATASET_LIST (under their
// component names and their slot numbers), or a sheet built in code. A number
// no runner knows produces nothing and says so.
void PrintSheetReport(const QString &raporNo, int teminTuru, const QString &dataSetList,
                      const ReportSlotInputs &inputs);
