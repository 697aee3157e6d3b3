/*
 * Works out the row figures of the garbage and sweeping sheets from the cells passed in alone,
 * leaving it to the forms to read and write the data.
 */
#include "GarbageRows.h"

#include "RoundDigits.h"

Decimal GarbageRowOvertime(const QList<std::optional<Decimal>> &days, const Decimal &maximum,
                           int decimals)
{
    Decimal overtime;
    for (const std::optional<Decimal> &tonnes : days)
        if (tonnes && *tonnes > maximum)
            overtime += *tonnes - maximum;
    return RoundDigits(decimals, overtime);
}

int GarbageChartWeeks(int lastDay)
{
    if (lastDay < 0)
        return 0;
    // Adding 6 rounds up to whole weeks: lastDay 27 gives 34 / 7 = 4, lastDay 28 gives 35 / 7 = 5.
    return qMin(5, (lastDay + 1 + 6) / 7);
}

std::optional<Decimal> WeighbridgeNet(const std::optional<Decimal> &gross,
                                      const std::optional<Decimal> &tare, int decimals)
{
    if (!gross || !tare)
        return std::nullopt;
    return RoundDigits(decimals, *gross - *tare);
}

SimpleSweepResult SimpleSweepRow(const std::optional<Decimal> &quantity,
                                 const std::optional<Decimal> &coefficient,
                                 const std::optional<Decimal> &sweepings, int decimals)
{
    const Decimal factor = coefficient && *coefficient > Decimal() ? *coefficient : Decimal(1);
    SimpleSweepResult result;
    result.area = RoundDigits(decimals, quantity.value_or(Decimal()) * factor);
    // The total builds on the rounded area, so it agrees with the area stored beside it.
    if (result.area > Decimal() && sweepings && *sweepings > Decimal())
        result.total = RoundDigits(decimals, result.area * *sweepings);
    return result;
}
