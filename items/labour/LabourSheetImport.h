#pragma once

#include "ItemSheetImport.h"

struct LabourFile;

// The labour items' spreadsheet ("P01 Şablonu"): number, description, unit,
// workers, duration, unit price, deduction method, meal days and amount,
// transport days and amount, staff type, percent above the minimum wage.
inline constexpr int kLabourSheetColumns = 13;
inline const QString kLabourSampleTitle = QStringLiteral("P01 Şablonu");

// The staff-type cell: a text naming the disabled ("ENGEL") gives 1, the
// retired ("EMEK") 2, anything else 0.
int SheetStaffType(const QString &cell);

// The cells after number and description into the prepared item. The unit
// goes first, so the form's unit rules run before the cells that follow it;
// meal and transport come from the sheet only where the file sets them per
// item, else from the file, and not at all where the file pays none.
void PutLabourSheetCells(const ItemSheetRow &row, SqlDataSet &item, const LabourFile &file,
                         int deductionSetting);

ItemImportLayout LabourImportLayout(const LabourFile &file, int deductionSetting);
