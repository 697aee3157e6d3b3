/*
 * Decides, without touching the database, which year rows a fee needs for its period and what each
 * month holds. PlanFeeYears refuses a bad period, collects the stored years outside it for
 * deletion, and builds one row per remaining year with MonthInPeriod deciding month by month.
 */
#include "MonthlyFeeYears.h"

#include "AppError.h"
#include "DateHelpers.h"

QString FeePeriodRefusalText()
{
    return QStringLiteral("Dönem başlangıç ve bitiş tarihlerini kontrol ediniz..!");
}

std::optional<QString> FeePeriodRefusal(const FeePeriod &period)
{
    // Every year of the period becomes a row: a period beyond the accepted
    // dates would write hundreds of them, an inverted one would only delete.
    if (!IsDateInRange(period.start) || !IsDateInRange(period.end) || period.end < period.start)
        return FeePeriodRefusalText();
    return std::nullopt;
}

bool MonthInPeriod(const FeePeriod &period, int year, int month)
{
    // Months are counted in one running number, so a year's end needs no special case: 12/2024 is
    // 24300 and 01/2025 is 24301. The days of the dates play no part.
    const int asked = year * 12 + month;
    return asked >= period.start.year() * 12 + period.start.month() &&
           asked <= period.end.year() * 12 + period.end.month();
}

FeeYearPlan PlanFeeYears(const FeePeriod &period, const Decimal &defaultAmount,
                         const QList<FeeYear> &stored, FeeFill fill)
{
    if (const auto refusal = FeePeriodRefusal(period))
        throw AppError(*refusal);
    const int firstYear = period.start.year(), lastYear = period.end.year();
    FeeYearPlan plan;
    for (const FeeYear &row : stored)
        if (row.year < firstYear || row.year > lastYear)
            plan.droppedIds << row.id;
    for (int year = firstYear; year <= lastYear; ++year) {
        const auto found = std::find_if(stored.cbegin(), stored.cend(),
                                        [year](const FeeYear &row) { return row.year == year; });
        const bool appended = found == stored.cend();
        FeeYear row = appended ? FeeYear{0, year, {}} : *found;
        for (int month = 1; month <= 12; ++month) {
            std::optional<Decimal> &amount = row.months[month - 1];
            // This test comes first, so even a new year or a reset leaves months outside the
            // period empty. In a kept year, an empty month inside the period becomes 0, not the
            // default.
            if (!MonthInPeriod(period, year, month))
                amount.reset();
            else if (appended || fill == FeeFill::DefaultAmount)
                amount = defaultAmount;
            else if (!amount)
                amount = Decimal();
        }
        plan.years << row;
    }
    return plan;
}
