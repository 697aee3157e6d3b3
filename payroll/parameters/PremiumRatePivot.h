#pragma once

#include "Decimal.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class MemTable;

// One premium-rate row as stored: staff status (0 worker, 1 retired), type,
// description, employee and employer share, and the date its set starts.
struct PremiumRateRow
{
    int status = 0;
    int type = 0;
    QString description;
    std::optional<Decimal> employee;
    std::optional<Decimal> employer;
    QDate date;
};

// The columns of the premium-rate pivot: the description as shown, the
// employer and employee shares of the three sets, the stored description
// (empty on a heading row) and the status.
QStringList PremiumPivotColumns();

// The captions over the three pairs of shares, oldest set first.
QStringList PremiumPivotBands();

// The sets the pivot has columns for, by the year their rows are dated in;
// 0 for a year without one.
int PremiumPivotSet(int year);

// Fills the pivot from the rows in stored order: every status gets its
// heading row before its first rate, each description of a status one row
// (the treasury's share one row for all), and a row's shares go under the set
// of its year; rows of other years are left out. Details are indented by ten
// blanks, totals by eighty; the treasury's share and the pensioner deduction
// stand at the left.
void FillPremiumPivot(MemTable &pivot, const QList<PremiumRateRow> &rows);

// How a pivot row is drawn.
enum class PremiumRowKind
{
    Heading,
    Detail,
    Total,
};
PremiumRowKind PremiumPivotRowKind(const MemTable &pivot, int row);

// The stored rows from 2009 on, in stored order.
QList<PremiumRateRow> ReadPremiumRates();
