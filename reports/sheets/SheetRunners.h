#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <utility>

class MergeSource;

// The datasets and named values a stored spreadsheet template is filled
// from (see SheetTemplateFiller).
struct SheetInputs
{
    QList<std::pair<QString, const MergeSource *>> dataSets;
    QList<std::pair<QString, QVariant>> values;
};

// The private folder of the last template sheet written; each run makes a
// new one, so a sheet still open in the spreadsheet program stays as it is.
extern QString LastSheetFolder;

// Fills the spreadsheet report row of that title and procurement kind
// (TEMIN_TURU) from the working unit's default template set, falling back
// to set 1, and opens the result. No row: error box
// "Rapor Şablonu Bulunamadı." and nothing is written. Returns the file
// written, empty when none.
QString RunReportSheet(const SheetInputs &inputs, int teminTuru, const QString &title);

// Fills the TEMPLATE row of that kind ("Şablon") and title and returns the
// file written (cleaned title + "1.xlsx" in a new private folder); empty,
// after the error box "Rapor Şablonu Bulunamadı.", when there is no such row.
// A stored .xls has no tags and is handed over as it is.
QString RunTemplateSheet(const SheetInputs &inputs, const QString &type, const QString &title);
