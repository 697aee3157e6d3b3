#pragma once

#include "ElectricityPriceDifference.h"

// Goods screen 2 without its widgets: fuel by the timesheet field of each
// item, electricity with the ceiling prices and the industry split written
// to ELEKTRIK_SANAYI, gas against the index of its first indexed item; the
// green-book close and the industry report run it without the screen.

// The gas notice names the item whose index is missing.
QString GasIndexMissingText(const QString &itemName);

struct Screen2Result
{
    QList<FuelItemResult> fuel;
    QList<ElectricityItemResult> electricity;
    QList<IndexedItemRow> gas;
    bool missingIndex = false;
    QString missingText;

    // X: the sum of the items' F (fuel), F1 (electricity) or the gas rows'.
    Decimal indexDifference(int moneyDecimals) const;
    // What each item's quantity row keeps: fuel F, electricity F1 (F when F1
    // is 0), gas F.
    QList<ItemDifference> differences() const;
    // Takes the first missing index of an item, once.
    void noteMissing(const QString &text);
};

// One electricity item with the ceilings typed for it: stored ones of the
// commerce single-time types, and those typed on the screen (by SIRA_NO).
ElectricityItemResult ComputeElectricityItem(const GoodsCase &c, const ElectricityItem &item,
                                             bool industryOnly,
                                             const QHash<int, Decimal> &typedOnScreen = {});
// Every item of the payment by the file's method; nothing is written.
Screen2Result ComputeGoodsScreen2(const GoodsCase &c);

// The industry items over their industry consumption: the sum of their F1.
struct IndustryResult
{
    Decimal total;
    bool missingIndex = false;
    QString missingText;
};
IndustryResult ComputeIndustryDifference(const GoodsCase &c);
// What SANAYI_HAKEDIS_FF holds: nothing for a purchase with the funds
// included.
std::optional<Decimal> IndustryPaymentDifference(const GoodsCase &c, const Decimal &industryTotal);

// The electricity payment's written results, in one transaction: the
// ELEKTRIK_SANAYI rows of the payment rebuilt from its consumption by fund
// (industry first with their total, then the other funds), the industry FF,
// the works-done amount and the payment's FF; each item's timesheet rows
// with the B1, TF and F1 of their period.
struct ElectricityWrite
{
    std::optional<Decimal> industryFF;
    Decimal paymentFF; // HAKEDIS_FF
    QList<ElectricityItemResult> items;
};
void WriteElectricityResults(const GoodsCase &c, const ElectricityWrite &values);
// After one item was priced again: its timesheet rows and the payment's FF.
void WriteElectricityItem(const GoodsCase &c, const ElectricityItemResult &item,
                          const Decimal &paymentFF);

// The close: with price difference round(X + E) with E apart, the screen
// number and each item's FF; without it zeros.
void WriteGoodsScreen2(const GoodsCase &c, const Screen2Result &result, const Decimal &additional);

// CalcFiyatFarkiMal_2: the industry items priced, their totals published
// (0 for a purchase with the funds included) and SANAYI_HAKEDIS_FF written.
void CalcIndustryDifference(const GoodsCase &c);

// The payment's stored additional price difference while its tender keeps
// one (up to 2022-03-31), else nothing.
std::optional<Decimal> ReadGoodsAdditional(const GoodsCase &c);

// An opening: the results, the totals of X + the additional amount E
// published and, for electricity with price difference, its results written.
struct Screen2Opening
{
    Screen2Result result;
    GoodsTotals totals;
};
Screen2Opening OpenGoodsScreen2(const GoodsCase &c, const Decimal &additional);
// The totals of this payment's T.
GoodsTotals GoodsScreen2Totals(const GoodsCase &c, const Decimal &thisPayment);

// The green-book close: the whole screen computed and stored.
void RecomputeGoodsScreen2(const GoodsCase &c);
