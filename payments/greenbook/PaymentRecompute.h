#pragma once

#include <QString>

#include <functional>

// Closing the green book recomputes the active payment: the works-done list,
// the price difference and the cover sheets, each of which writes its totals
// into the payment row when it closes. The screens that do the work belong to
// other subsystems; the program wires them here, and a step the program does
// not have is skipped with a warning naming it.
struct PaymentRecomputeSteps
{
    // Opens the works-done list silently, closes and frees it.
    std::function<void()> worksDone;
    // The opener of the price-difference screen the active payment needs;
    // empty when none runs.
    std::function<QString()> priceDifferenceOpener;
    // Runs that opener silently (mode 1); false when the program lacks it.
    std::function<bool(const QString &opener)> runPriceDifference;
    // Closes and frees the price-difference screens that exist.
    std::function<void()> closePriceDifferenceScreens;
    // Opens the cover sheets silently, closes and frees them.
    std::function<void()> covers;
    // One step of the progress popup when it is shown.
    std::function<void()> stepProgress;
};

void SetPaymentRecomputeSteps(PaymentRecomputeSteps steps);
const PaymentRecomputeSteps &PaymentRecomputeStepsInUse();

// Runs the steps in order; fiyatFarkiVar: the file computes a price
// difference. Errors of a step propagate; the steps done keep their writes.
void RecomputePayment(const PaymentRecomputeSteps &steps, bool fiyatFarkiVar);

QString MissingPriceDifferenceText(const QString &opener);
QString MissingCoversText();
