#pragma once

#include "LabourItemPass.h"

#include <QList>
#include <QString>

// The lines of the Madde 6 result pages: for each unit and staff kind the
// captions the users know from the printed calculation sheet, and the result
// columns of the unit's routine that fill them.

struct Madde6Line
{
    QString caption;
    // Tender-month and payment-month values; a heading line has neither. The
    // pensioner pages have the payment month only.
    QString baseColumn, currentColumn;
    // The percentages beside the values, where the line has one.
    QString baseRateColumn, currentRateColumn;

    bool heading() const { return baseColumn.isEmpty() && currentColumn.isEmpty(); }
};

// The staff-kind page of a unit's result for the item's PERSONELTIP: the
// monthly and surplus-day results have one page per kind (0 normal, 1
// disabled, 2 retired), the daily and hourly ones share a page for normal and
// disabled staff (0) and give the retired their own (1). -1 for any other
// value, which leaves the page as it is.
int Madde6StaffPage(LabourPage page, int staffType);

// The lines of a daily, surplus-day or hourly page. `hourlyCaption` heads the
// overtime hour line (HourlyOvertimeKindFor).
QList<Madde6Line> Madde6UnitLines(LabourPage page, int staffPage, int subItemKind,
                                  const QString &hourlyCaption);

// The disabled staff's daily or hourly lines where they have a page of their
// own: the wage split into the parts that bear the 2 % and the 22.5 %
// premium, the four premiums, on the hourly page the premium cost, and the
// total.
QList<Madde6Line> Madde6DisabledUnitLines(LabourPage page);

// The day and hour routines return the premium cost only as the four
// premium amounts they add into their total: the columns of one side ("T" or
// "G") that make it.
QStringList Madde6UnitPremiumCostColumns(const QString &side);

// The daily overtime line's caption; the printed sheet gives it to every
// staff kind.
QString Madde6DailyOvertimeCaption();

// The lines of a pensioner-tab page, payment month only; `hourlyShortCaption`
// names the overtime hour line there.
QList<Madde6Line> Madde6PensionerLines(LabourPage page, int subItemKind,
                                       const QString &hourlyShortCaption);

// The unit result's own difference, its quantity and its total, shown under
// the lines.
struct Madde6Footer
{
    QString unitCaption, unitColumn;
    QString quantityCaption, quantityColumn;
    QString totalColumn;
};
Madde6Footer Madde6FooterOf(LabourPage page);

class MemTable;
class QObject;

// A table of lines for a result grid: TANIM, TEMEL_ORAN, TEMEL, GUNCEL_ORAN,
// GUNCEL, amounts and rates shown the Turkish way.
MemTable *NewMadde6LinesTable(const QString &objectName, QObject *parent);

// Fills `lines` from the first row of `result`; without a row (the item has
// no quantity in the payment) the captions stand alone.
void FillMadde6Lines(MemTable &lines, const QList<Madde6Line> &spec, const MemTable &result);
