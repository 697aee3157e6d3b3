#pragma once

#include "SpreadsheetSheet.h"

#include <QStringList>

// One workbook file format behind SpreadsheetReader. Sheets are read when
// asked for, so an import that needs the first sheet of a large workbook
// does not pay for the others.
class WorkbookSource
{
public:
    virtual ~WorkbookSource() = default;
    virtual QStringList sheetNames() const = 0;
    // index from 0, within sheetNames(); raises AppError when the sheet's
    // data is damaged.
    virtual SpreadsheetSheet readSheet(int index) = 0;
};
