#pragma once

#include "Decimal.h"

#include <QDate>
#include <QList>
#include <QString>

#include <array>
#include <optional>

// The months a monthly meal or transport fee is in force: from the month of
// the start date to the month of the end date.
struct FeePeriod
{
    QDate start;
    QDate end;
};

// One stored year of a fee: January to December; a month outside the period
// holds nothing, a month inside it an amount (0 included). id 0: not stored yet.
struct FeeYear
{
    int id = 0;
    int year = 0;
    std::array<std::optional<Decimal>, 12> months;

    bool operator==(const FeeYear &) const = default;
};

// Opening keeps the amounts already entered (a month that has just come into
// the period gets 0); a reset puts the default amount into every month of it.
enum class FeeFill
{
    KeepEntered,
    DefaultAmount,
};

// The years a period needs: the existing year rows outside it go, a missing
// year comes with the default amount, and each month outside the period is
// emptied.
struct FeeYearPlan
{
    QList<int> droppedIds;
    QList<FeeYear> years; // in year order; a new year has id 0
};

QString FeePeriodRefusalText();
// The refusal of a period without a start or an end, one that ends before it
// starts, or one outside the dates the program accepts; nullopt when it is fine.
std::optional<QString> FeePeriodRefusal(const FeePeriod &period);

// The preparation of the fee screen without the screen. The period must be
// one FeePeriodRefusal accepts (AppError otherwise). Of several stored rows
// of one year the first is kept up to date and the others are left alone.
FeeYearPlan PlanFeeYears(const FeePeriod &period, const Decimal &defaultAmount,
                         const QList<FeeYear> &stored, FeeFill fill);

// Whether the month (1..12) of the year lies inside the period.
bool MonthInPeriod(const FeePeriod &period, int year, int month);
