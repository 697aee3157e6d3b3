/*
 * Totals the rows of a kilometre sheet and writes the sheet's result to the item. The row totals
 * give each vehicle's guaranteed km; the caller sums them and hands them to the transfer, which
 * sets them against the km driven. The common transfer runs first for the clearing and the
 * sub-items, then this code adds the item's own lines, all in one transaction.
 */
#include "KmMinimumSheet.h"

#include "DbHelpers.h"
#include "QuantityRows.h"
#include "RoundDigits.h"
#include "TransactionGuard.h"

namespace {

// Percentages of the shortfall are money-like: always 2 decimals.
constexpr int ShortfallPercentDecimals = 2;

} // namespace

KmMinimumRowTotals KmMinimumRowTotalsOf(const QVariantList &days, const Decimal &minimumKm,
                                        int decimals)
{
    KmMinimumRowTotals totals;
    for (const QVariant &cell : days) {
        const std::optional<Decimal> km = Decimal::fromVariant(cell);
        if (!km || !(*km > Decimal()))
            continue;
        ++totals.days;
        totals.driven += *km;
    }
    // With a minimum of 100 km, 22 driven days guarantee 2200 km, however far each day went.
    totals.guaranteed = RoundDigits(decimals, Decimal(totals.days) * minimumKm);
    return totals;
}

KmMinimumTransferResult TransferKmMinimum(const PuantajTransferValues &values,
                                          const Decimal &guaranteed)
{
    TransactionGuard tx;
    // The common transfer locks the item's quantity rows, clears the item's
    // sheet lines and writes the sub-items' lines; this sheet has no
    // missing days, meals or trips to hand them.
    PuantajTransferValues subItems = values;
    subItems.missingDays = subItems.missingMeals = subItems.missingTransport = Decimal();
    subItems.negateMissingDays = false;
    subItems.overtime = subItems.holidayOvertime = false;
    subItems.workLines.clear();
    // The item's lines are written below and the rows totalled once after them, so the common
    // transfer does neither.
    subItems.itemLine = false;
    subItems.retotal = false;
    const PuantajTransferResult common = TransferPuantaj(subItems);

    KmMinimumTransferResult result;
    result.driven = common.total;
    result.drivenPercentage = common.percentage;
    const Decimal minimum = RoundDigits(values.decimals, guaranteed);
    if (result.driven < minimum) {
        result.shortfall = minimum - result.driven;
        // A contract quantity of 0 would be a division by zero, so the percentage then stays 0. A
        // shortfall of 400 on a contract of 10000 is 4.00.
        if (values.lumpSum && !values.contractQuantity.isZero())
            result.shortfallPercentage =
                RoundDigits(ShortfallPercentDecimals,
                            result.shortfall * Decimal(100) / values.contractQuantity);
    }
    // Without an item row to hang the lines on, none is written, but the result is still returned.
    if (common.itemMetrajId > 0) {
        const auto addLine = [&](const QString &text, const Decimal &amount,
                                 const Decimal &percentage) {
            PuantajMiktarAktar(values.hakedisId, values.dosyaPozId, common.itemMetrajId,
                               values.grupId, values.tablo, text, amount, percentage, 2);
        };
        addLine(QStringLiteral("Puantaj Cetvelinden Gelen Toplam"), result.driven,
                result.drivenPercentage);
        if (!result.shortfall.isZero())
            addLine(QStringLiteral("Puantaj Cetvelinden Gelen Toplam Eksik Kalan Km Toplamı"),
                    result.shortfall, result.shortfallPercentage);
    }
    RetotalQuantities(values.hakedisId, values.dosyaPozId, values.tablo);
    // An exception in any step above leaves before this commit.
    tx.commit();
    return result;
}
