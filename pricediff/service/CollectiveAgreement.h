#pragma once

#include "Decimal.h"

#include <QDate>
#include <QString>

// The collective-agreement (TİS) side of the service price difference: the
// amount typed in place of the payroll's, the payroll period the gross wage
// is computed for, the premium rate of that period and the contractor's
// profit and overhead on the TİS amount.

// The contractor's profit and overhead, each a percentage of the TİS amount
// of the contract file, switched on per payment.
struct ProfitOverheadRates
{
    Decimal profit;   // YUKLENICI_KAR_ORANI
    Decimal overhead; // SOZLESME_GIDERI
};
struct ProfitOverheadSwitches
{
    bool profit = false;   // FF_KAR_EKLE
    bool overhead = false; // FF_GENEL_GIDER_EKLE
};
struct ProfitOverhead
{
    Decimal profit;   // lKar
    Decimal overhead; // lGenelGider
    Decimal sum;      // lKarGenelGiderToplam, added to the payment's price difference
    Decimal total;    // txtToplam: the TİS amount with both
};
// Each amount is rounded to the kuruş on its own; a switched-off one is 0.
ProfitOverhead ComputeProfitOverhead(const Decimal &tis, const ProfitOverheadRates &rates,
                                     const ProfitOverheadSwitches &on);

// An empty rate reads as 0.
ProfitOverheadRates ReadProfitOverheadRates(int dosyaId);
ProfitOverheadSwitches ReadProfitOverheadSwitches(int hakedisId);
void StoreProfitOverheadSwitches(int hakedisId, const ProfitOverheadSwitches &on);

// The typed TİS amount, to the kuruş, marked as typed.
void StoreTypedTis(int hakedisId, const Decimal &typed);

// The payroll period of the payment (its one BRUT_UCRET_DONEMI row).
void StorePayrollPeriod(int hakedisId, const QDate &period);

// The employer's total premium rate valid in the period, 0 when none is kept
// for it.
Decimal ReadPremiumBaseRate(const QDate &period);

// The captions of the disabled staff's premium-base lines for that rate, on
// the monthly and the surplus-day page; empty (the lines keep their own
// captions) without a rate.
struct PremiumBaseCaptions
{
    QString monthly; // "h- %22,50 Prime Esas Toplam Kazanç"
    QString surplus; // "h2- %22,50 Prime Esas Toplam Kazanç"
};
PremiumBaseCaptions PremiumBaseCaptionsFor(const Decimal &rate);
