#pragma once

#include "Decimal.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// What the helper dialog of the service price-difference screens reads and
// stores for one labour item of a payment: its employer premium rates, its
// manual Madde 6 quantities and pensioner counts; besides, the file's
// decimal places as the dialog shows them and the contractor's profit rate.
// Each save carries the version of the row it read, so a change another
// workstation made meanwhile is never overwritten.

// The rates the dialog edits, each a base ("T_") and a current ("G_")
// column behind this name, with the caption of its line.
struct PremiumRateLine
{
    const char *column;
    const char *caption;
};
const QList<PremiumRateLine> &PremiumRateLines();

// The item's rate row of the payment (POZ_GUNCEL_ISVEREN_ORANI): the
// columns of PremiumRateLines and SSK_ISVEREN_ORANI, with their T_ and G_
// prefixes. A missing value is NULL in the row.
struct PremiumRateRow
{
    bool exists = false;
    QString version;
    QHash<QString, std::optional<Decimal>> rates;
};
PremiumRateRow ReadPremiumRateRow(int paymentId, int itemId);
// Updates the row it was read from, or adds the item's row when there was
// none; returns the row as stored.
PremiumRateRow StorePremiumRateRow(int fileId, int paymentId, int itemId,
                                   const PremiumRateRow &row);
// The rates the row starts from: the employer premium rates of the item's
// staff kind in force at the tender date (T_) and at the payment start
// (G_), and the minimum-wage shares the item had in the previous payment
// (its own share when there is none). The version stays the row's.
PremiumRateRow DefaultPremiumRates(int fileId, int paymentId, int itemId,
                                   const PremiumRateRow &row);

// The item's quantity row of the payment (HAKEDIS_METRAJ) as the quantity
// and pensioner pages edit it.
struct QuantityRow
{
    bool exists = false;
    int metrajId = 0;
    QString version;
    std::optional<Decimal> miktarMadde6, ffKesintiGun, istisnayaEsasGun;
    std::optional<Decimal> emekliKesintiSayi, emekliEksikKesintiSayi;
    bool ffKesintiGunManual = false, istisnayaEsasGunManual = false;
};
QuantityRow ReadQuantityRow(int paymentId, int itemId);
// The deduction days the dialog starts with: a manual value stays, any
// other is what the screen's monthly calculation computed, unmarked. An
// item without a monthly result keeps what it has.
void StartFromComputedDeductionDays(QuantityRow &row, const std::optional<Decimal> &computed);
// A value the user typed: the two day counts become manual, so the Madde 6
// calculation keeps them.
void TypeDeductionDays(QuantityRow &row, const std::optional<Decimal> &days);
void TypeExemptionDays(QuantityRow &row, const std::optional<Decimal> &days);
void StoreQuantityRow(const QuantityRow &row);
// Every quantity row of the payment back to its origin: the Madde 6 count
// is the quantity, no day count is manual, the deduction days are the
// first "/1" sub-item's quantity in the payment (absolute, to 2 decimals)
// and the exemption days that quantity as it is (0 and 0 without one).
void ResetPaymentQuantities(int paymentId);

// The file's six decimal counts as the dialog shows them: tediye and bonus
// counts never set (0) show the default of 2.
struct DecimalDigits
{
    int onBas = 0, birimFiyat = 0, ffKat = 0, pursantaj = 0, tediye = 0, ikramiye = 0;
};
DecimalDigits ShownDecimalDigits(const DecimalDigits &stored);

// round((price - cost) x 100 / price, 5); none without a contract price.
std::optional<Decimal> ContractorProfitRate(const Decimal &contractPrice,
                                            const Decimal &estimatedCost);
extern const QString kNoProfitWithoutPrice;
