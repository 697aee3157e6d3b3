#pragma once

#include "ExcelValues.h"
#include "WorkbookSource.h"
#include "ZipReader.h"

#include <QList>

class QXmlStreamReader;

// What an .xlsx may inflate to. Ample for workbooks of a hundred thousand
// rows; a zip bomb stops at them with a message instead of taking the
// machine's memory.
struct XlsxLimits
{
    qint64 memberBytes = qint64(200) << 20;
    qint64 totalBytes = qint64(400) << 20;
    qint64 sharedStringCharacters = 50'000'000;
};

// An Office Open XML workbook (.xlsx, .xlsm): the package's relationships
// lead to the workbook, its sheets, the shared strings and the styles whose
// number formats tell dates from numbers. Numbers are read from their stored
// text, never through double.
class XlsxWorkbook : public WorkbookSource
{
public:
    // Raises AppError when the package is damaged, holds no workbook or
    // inflates beyond the limits.
    explicit XlsxWorkbook(const QString &path, XlsxLimits limits = {});

    QStringList sheetNames() const override;
    SpreadsheetSheet readSheet(int index) override;

private:
    struct SheetPart
    {
        QString name;
        QString part; // empty for a sheet without cells (a chart sheet)
    };

    [[noreturn]] void damaged(const QString &detail) const;
    [[noreturn]] void tooLarge(const QString &detail) const;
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
    XlsxLimits limits_;
    ZipReader zip_;
    QList<SheetPart> sheets_;
    QStringList sharedStrings_;
    QList<CellFormatKind> styleKinds_; // by cell style index (cellXfs)
    DateSystem dateSystem_ = DateSystem::Excel1900;
};
