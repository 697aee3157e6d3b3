#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <string>

// The workbook the round-trip tests write with SpreadsheetWriter and read
// back: directly, after LibreOffice saved it again as .xlsx, and after
// LibreOffice saved it as .xls.
void WriteSampleWorkbook(const QString &path);

QStringList SampleSheetNames();

struct SampleCell
{
    int sheet;
    QString reference;
    QVariant value; // invalid for a cell that must read empty
};
QList<SampleCell> SampleCells();

// "Decimal 12.5", "QDate 2024-02-29", "QString ..." : a value with its type,
// so a failed comparison says which of the two was wrong.
std::string Describe(const QVariant &value);

// Runs LibreOffice headless to save source in another format ("xls",
// "xlsx") into folder; returns the new file's path. A machine without
// LibreOffice fails the test.
QString ConvertWithOffice(const QString &source, const QString &format, const QString &folder);
