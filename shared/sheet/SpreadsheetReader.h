#pragma once

#include "SpreadsheetSheet.h"

#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class WorkbookSource;

// Reads the workbooks users import (firms, job titles, timesheets,
// quantities): .xlsx/.xlsm through our own package reader and .xls through
// libfreexl, told apart by the file's content and, failing that, its
// extension. Sheets are read on first use and kept.
//
//     SpreadsheetReader book(path);
//     const SpreadsheetSheet &sheet = book.sheet(0);
//     for (int row = 2; row <= sheet.usedRange().last.row; ++row)
//         ... sheet.text(row, 1) ...
//
// Every failure (missing file, a file that is no workbook, a damaged one)
// raises AppError with a text for the user.
class SpreadsheetReader
{
public:
    explicit SpreadsheetReader(const QString &path);
    ~SpreadsheetReader();
    SpreadsheetReader(const SpreadsheetReader &) = delete;
    SpreadsheetReader &operator=(const SpreadsheetReader &) = delete;

    const QString &path() const { return path_; }
    // In the workbook's order, hidden sheets included.
    const QStringList &sheetNames() const { return names_; }
    int sheetCount() const { return int(names_.size()); }

    // index from 0.
    const SpreadsheetSheet &sheet(int index);
    const SpreadsheetSheet &sheet(const QString &name);

private:
    QString path_;
    std::unique_ptr<WorkbookSource> source_;
    QStringList names_;
    std::vector<std::optional<SpreadsheetSheet>> sheets_;
};
