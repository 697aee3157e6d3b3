#pragma once

#include "Decimal.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// The month's active consumption from the meter: (last - first) times the
// multiplier when it is above 0, plus the transformer loss when it is above
// 0. Without both readings above 0 there is nothing to compute: the row
// keeps what was typed.
std::optional<Decimal> ElectricityConsumption(const std::optional<Decimal> &first,
                                              const std::optional<Decimal> &last,
                                              const std::optional<Decimal> &multiplier,
                                              const std::optional<Decimal> &loss);

// "mm.yyyy" as the first day of that month; an invalid date otherwise.
QDate ConsumptionMonth(const QString &typed);

// The warning for a consumption month after the payment's end.
QString ConsumptionMonthAfterEndText(const QDate &periodEnd);

// The subscriber groups that cannot take reactive consumption.
bool ReactiveLockedGroup(int fundId);

// The funds already used as groups on the item's sheet of the payment.
QList<int> ElectricityGroupsOnSheet(int hakedisId, int dosyaPozId);

// The group heading of every fund: its name, " %" and its rate on the day.
QHash<int, QString> ElectricityGroupHeadings(const QDate &day);

// Renumbers SIRA_NO 1, 2, ... per item and group within the payment.
void RenumberElectricityRows(int hakedisId);

// One fund of the rate table with its summed rate on every rate date.
struct ElectricityFundRates
{
    int id = 0;
    int parentId = 0;
    QString code, name;
    QHash<QDate, Decimal> rates;
};
struct ElectricityRateTable
{
    QList<QDate> dates; // every rate date, in date order
    QList<ElectricityFundRates> funds;
};
// Mode 0: every fund that has rates. Mode 1: the sub-funds of fund 3,
// without fund 3 itself and without the excluded ones.
ElectricityRateTable ElectricityFundRateTable(int mode, const QList<int> &excluded);
