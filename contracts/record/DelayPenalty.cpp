/*
 * Derives a contract file's delay penalty amount from its percentage and price, checks it against
 * the tender kind's limits, and stores both values rounded to four decimals.
 */
#include "DelayPenalty.h"

std::optional<QString> RecomputeDelayPenalty(ContractFileValues &v)
{
    const Decimal price = v.sozlesmeBedeli.value_or(Decimal());
    const Decimal percentage = v.gecikmeCezasiOrani.value_or(Decimal());
    // With either value missing or zero, the stored penalty stays as it is, amount included.
    if (percentage.isZero() || price.isZero())
        return std::nullopt;
    // A price of 1000000 at 0.5 percent gives 5000; for goods the lower limit is then 100.
    const Decimal amount = percentage * price / Decimal(100);
    std::optional<QString> message;
    if (v.teminTuru == 3 && percentage > Decimal(1))
        message = QStringLiteral("Sözleşme Bedelinin %1 ini geçemezsiniz !..");
    else if (v.teminTuru == 2 && percentage > Decimal(2))
        message = QStringLiteral("Sözleşme Bedelinin %2 sini geçemezsiniz !..");
    else if (v.teminTuru == 2 && amount < price / Decimal(10000))
        message = QStringLiteral("Gecikme cezası Sözleşme Bedelinin 1/10.000 inden az olamaz !..");
    if (message) {
        v.gecikmeCezasiOrani = Decimal();
        v.gecikmeCezasiTutari = Decimal();
        return message;
    }
    v.gecikmeCezasiOrani = percentage.rounded(4);
    v.gecikmeCezasiTutari = amount.rounded(4);
    return std::nullopt;
}

void NormalisePenaltyUnit(ContractFileValues &v)
{
    if (v.cezaBirimi != QLatin1String("%") && v.cezaBirimi != QLatin1String("Tutar"))
        v.cezaBirimi.clear();
}
