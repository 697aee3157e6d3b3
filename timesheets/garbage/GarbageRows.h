#pragma once

#include "Decimal.h"

#include <QList>

#include <optional>

// The row arithmetic of the garbage collection and simple sweeping sheets.
// An empty cell is std::nullopt; results are rounded to the file's decimals.

// A chart row's tonnes above the daily maximum: every day above it counts
// its excess, empty days and days at or below it nothing.
Decimal GarbageRowOvertime(const QList<std::optional<Decimal>> &days, const Decimal &maximum,
                           int decimals);

// The print's weeks of seven days for a period whose last day has the
// 0-based index lastDay: at most five, for the chart's 31 day cells.
int GarbageChartWeeks(int lastDay);

// A weighbridge ticket's net weight, gross less tare, once both are given;
// nothing while either is missing (the row keeps its quantity).
std::optional<Decimal> WeighbridgeNet(const std::optional<Decimal> &gross,
                                      const std::optional<Decimal> &tare, int decimals);

// A street of the simple sweeping sheet: its area (the quantity times the
// coefficient, a coefficient not above 0 counting as 1) and its total (the
// area times the sweepings when both are above 0; nothing otherwise, the row
// keeps its total).
struct SimpleSweepResult
{
    Decimal area;
    std::optional<Decimal> total;
};
SimpleSweepResult SimpleSweepRow(const std::optional<Decimal> &quantity,
                                 const std::optional<Decimal> &coefficient,
                                 const std::optional<Decimal> &sweepings, int decimals);
