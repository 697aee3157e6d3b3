#pragma once

#include "WorkbookSource.h"

// A BIFF workbook (.xls, Excel 97-2003 and older) through libfreexl. freexl
// hands numbers over as doubles; they become Decimal at the 15 significant
// digits Excel shows. freexl does not read formulas: a formula cell of an
// .xls reads empty, its stored result included.
class XlsWorkbook : public WorkbookSource
{
public:
    // Raises AppError when freexl cannot read the file.
    explicit XlsWorkbook(const QString &path);
    ~XlsWorkbook() override;

    QStringList sheetNames() const override { return names_; }
    SpreadsheetSheet readSheet(int index) override;

private:
    [[noreturn]] void fail(int code);

    QString path_;
    const void *handle_ = nullptr;
    QStringList names_;
};
