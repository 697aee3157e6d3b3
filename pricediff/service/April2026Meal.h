#pragma once

#include <QDate>
#include <QString>

#include <functional>

// The meal-exemption amount changed in the middle of April 2026, so a
// payment ending in that month has its meal days split between the two
// amounts. The payroll keeps the dialogs that record the split; the service
// screen reaches them through these hooks, set once where the program is
// wired, and recomputes afterwards.
struct April2026MealDialogs
{
    // The split of one contract item for its normal or retired staff.
    std::function<void(int dosyaPozId, bool retired)> perItem = {};
    // The split per payroll person; kind 1 the collective-agreement payroll.
    std::function<void(int kind)> perPerson = {};
};

void SetApril2026MealDialogs(April2026MealDialogs dialogs);
const April2026MealDialogs &CurrentApril2026MealDialogs();

// The captions of the screen's buttons, which also name the screen a missing
// dialog refuses.
QString April2026ItemButtonCaption();
QString April2026PayrollButtonCaption();

bool EndsInApril2026(const QDate &endDate);
// The payment's BIT_TARIHI as stored now; invalid when it has none.
QDate PaymentEndDate(int hakedisId);
// The collective-agreement payroll's first row (in the payroll grid's order)
// belongs to an item with no meal days (0, negative or none): its people's
// meal exemption is split per person. False when the payroll has no row.
bool PayrollFirstItemWithoutMealDays(int hakedisId);
