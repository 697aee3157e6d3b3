#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

class SqlDataSet;

// The dated-receipt sheets: every row's date lies in the payment period.

// A typed date outside the period is moved to its nearer end, with the
// warning to show; a date inside it stays and warning is empty.
struct PuantajDateCheck
{
    QDate date;
    QString warning;
};
PuantajDateCheck CheckPuantajDate(const QDate &typed, const QDate &start, const QDate &end);

// A row takes a quantity only once it has a date the program accepts.
bool PuantajQuantityEditable(const QVariant &date);

// What the close does with the sheet's last row when it has no date.
enum class UndatedLastRow
{
    None, // no rows, or the last one is dated
    Drop, // nothing was typed into it
    Ask,  // it holds typed values: the user decides
};
UndatedLastRow UndatedLastRowOf(const SqlDataSet &rows, const QString &dateColumn);

// The question asked before an undated last row with typed values goes.
QString UndatedLastRowQuestion();
