#pragma once

#include "ExcelValues.h"
#include "WorkbookSource.h"
#include "ZipReader.h"

#include <QList>

class QXmlStreamReader;

// An Office Open XML workbook (.xlsx, .xlsm): the package's relationships
// lead to the workbook, its sheets, the shared strings and the styles whose
// number formats tell dates from numbers. Numbers are read from their stored
// text, never through double.
class XlsxWorkbook : public WorkbookSource
{
public:
    // Raises AppError when the package is damaged or holds no workbook.
    explicit XlsxWorkbook(const QString &path);

    QStringList sheetNames() const override;
    SpreadsheetSheet readSheet(int index) override;

private:
    struct SheetPart
    {
        QString name;
        QString part; // empty for a sheet without cells (a chart sheet)
    };

    [[noreturn]] void damaged(const QString &detail) const;
    QByteArray part(const QString &name);
    void checkXml(const QXmlStreamReader &xml, const QString &name) const;
    // Target part of every relationship of the part, by relationship id, and
    // the first target per type suffix ("/styles").
    struct Relations;
    Relations readRelations(const QString &sourcePart);
    void readWorkbook(const QString &workbookPart);
    void readSharedStrings(const QString &name);
    void readStyles(const QString &name);
    QVariant cellValue(const QString &type, int style, const QString &stored,
                       const QString &inlineText, const QString &where) const;

    QString path_;
    ZipReader zip_;
    QList<SheetPart> sheets_;
    QStringList sharedStrings_;
    QList<CellFormatKind> styleKinds_; // by cell style index (cellXfs)
    DateSystem dateSystem_ = DateSystem::Excel1900;
};
