#pragma once

#include "WorkbookSource.h"
#include "XlsReaderProcess.h"

// A BIFF workbook (.xls, Excel 97-2003 and older) through libfreexl, which
// runs in the reader program of XlsReaderProcess, never in ours. freexl hands
// numbers over as doubles; they become Decimal at the 15 significant digits
// Excel shows. freexl does not read formulas: a formula cell of an .xls reads
// empty, its stored result included.
class XlsWorkbook : public WorkbookSource
{
public:
    // Raises AppError when the file cannot be read.
    explicit XlsWorkbook(const QString &path, XlsReaderProcess reader = XlsReaderProcess());

    QStringList sheetNames() const override { return names_; }
    SpreadsheetSheet readSheet(int index) override;

private:
    QList<XlsReaderProcess::Record> read(const QStringList &arguments) const;

    QString path_;
    XlsReaderProcess reader_;
    QStringList names_;
};
