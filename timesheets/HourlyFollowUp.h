#pragma once

#include "Decimal.h"

#include <QString>

#include <optional>

// After the hourly sheet's transfer, the day figures the price difference
// reads are written into the item's quantity row: the deduction days and,
// for a monthly item of a file that pays meals, the days the meal exception
// rests on. A figure set by hand in the price difference (its flag set)
// that differs from the new one is not overwritten without a question.
struct HourlyFollowUpInput
{
    int hakedisId = 0;
    int dosyaPozId = 0;
    int mode = 0; // of the open procedure: 2 silent, asks nothing
    Decimal deductionDays;
    bool priceDifference = false; // the file pays it by method 2 or 3
    bool monthlyMeals = false;    // the file pays meals and the item's unit is "Ay"
};

struct HourlyFollowUp
{
    int metrajId = 0;                 // 0: the item has no quantity row
    std::optional<Decimal> ffKesinti; // FFKESINTI_GUN, its flag cleared
    std::optional<Decimal> istisna;   // ISTISNAYA_ESAS_GUN, its flag cleared
    QString question;                 // asked first when not empty
};

HourlyFollowUp PlanHourlyFollowUp(const HourlyFollowUpInput &input);
void WriteHourlyFollowUp(const HourlyFollowUp &plan);
