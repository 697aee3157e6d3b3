#pragma once

#include <QString>

// The sample workbooks of the spreadsheet imports, stored in TEMPLATE as
// rows of kind "Şablon" under their titles ("P11 Şablonu").

// Writes the stored workbook of exactly that title into a new temporary
// folder of its own (readable by the user only) and returns the file's path,
// for the caller to open. When no row has the title: error box
// "Rapor Şablonu Bulunamadı." and an empty path.
QString PrepareSampleSheet(const QString &title);
