/*
 * Keeps "all payments" exclusive with the other two ticks and derives the form number from the
 * choices.
 */
#include "SummaryOptions.h"

void SummaryOptions::setKase(bool on)
{
    kase_ = on;
    if (on)
        allPayments_ = false;
}

void SummaryOptions::setFfColumn(bool on)
{
    ffColumn_ = on;
    if (on)
        allPayments_ = false;
}

void SummaryOptions::setAllPayments(bool on)
{
    allPayments_ = on;
    if (on) {
        kase_ = false;
        ffColumn_ = false;
    }
}

QString SummaryOptions::reportNo() const
{
    if (allPayments_)
        return QStringLiteral("TumHakedislerIcmali");
    const QString form = QStringLiteral("M.Y.H.B.Y. Örnek No : 4/09");
    // By default the number ends in "4/09-2"; with kase_ on it ends in "4/09-imza-2". Without the
    // column, ffAmount_ has no effect.
    if (ffColumn_) {
        const QString base = kase_ ? form + QStringLiteral("-imza") : form;
        return ffAmount_ ? base + QStringLiteral("-2") : base;
    }
    return kase_ ? form + QStringLiteral("-Sade") : form + QStringLiteral("-Sade-2");
}
