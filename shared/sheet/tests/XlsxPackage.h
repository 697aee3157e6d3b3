#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

// Zips the members into a file, as a test's hand-made workbook or a damaged
// package.
void WriteZip(const QString &path, const QList<std::pair<QString, QByteArray>> &members);

// A one-sheet .xlsx written part by part, for what our own writer never
// produces: error cells, rich text, inline strings, 1904 dates, cells without
// positions.
struct XlsxPackage
{
    QByteArray sheetData;     // content of <sheetData>
    QByteArray sharedStrings; // content of <sst>; no shared-strings part when empty
    QByteArray numFmts;       // content of <numFmts>
    QList<int> cellFormats;   // numFmtId of each cell style (cellXfs), by style index
    bool date1904 = false;
    QString sheetName = QStringLiteral("Sayfa1");

    void write(const QString &path) const;
};
