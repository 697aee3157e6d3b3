/*
 * Runs the recompute callbacks of a payment in a fixed order and warns when the price difference
 * or the covers cannot be run. One set of callbacks is kept for the whole process and replaced as
 * a whole by SetPaymentRecomputeSteps. RecomputePayment uses the set passed to it, not the stored
 * one.
 */
#include "PaymentRecompute.h"

#include "Dialogs.h"

namespace {

PaymentRecomputeSteps &steps()
{
    static PaymentRecomputeSteps inUse;
    return inUse;
}

void step(const PaymentRecomputeSteps &s)
{
    if (s.stepProgress)
        s.stepProgress();
}

} // namespace

void SetPaymentRecomputeSteps(PaymentRecomputeSteps s)
{
    steps() = std::move(s);
}

const PaymentRecomputeSteps &PaymentRecomputeStepsInUse()
{
    return steps();
}

QString MissingPriceDifferenceText(const QString &opener)
{
    return QStringLiteral("Hakedişin fiyat farkı yeniden hesaplanmadı: \"%1\" fiyat farkı "
                          "ekranı bu sürümde yok.")
        .arg(opener);
}

QString MissingCoversText()
{
    return QStringLiteral("Hakedişin kapak tutarları yeniden hesaplanmadı: \"Hakediş "
                          "Kapakları\" ekranı bu sürümde yok.");
}

void RecomputePayment(const PaymentRecomputeSteps &s, bool fiyatFarkiVar)
{
    if (s.worksDone)
        s.worksDone();
    step(s);
    if (fiyatFarkiVar) {
        const QString opener = s.priceDifferenceOpener ? s.priceDifferenceOpener() : QString();
        // An empty opener means there is nothing to run, so it gives no warning.
        if (!opener.isEmpty()) {
            if (!s.runPriceDifference || !s.runPriceDifference(opener))
                DlgWarning(MissingPriceDifferenceText(opener));
        }
        // Runs after a missing or failed opener too, because screens may be open regardless.
        if (s.closePriceDifferenceScreens)
            s.closePriceDifferenceScreens();
    }
    step(s);
    if (s.covers)
        s.covers();
    else
        DlgWarning(MissingCoversText());
    step(s);
}
