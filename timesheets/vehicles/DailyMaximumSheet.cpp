/*
 * Totals a timesheet whose days are measured against a daily maximum, and writes the result into
 * the payment's quantity rows. The small functions give the worked total, the planned quantity and
 * the gap between them; TransferDailyMaximum takes the finished values and, in one transaction,
 * locks the rows, replaces the timesheet lines and retotals.
 */
#include "DailyMaximumSheet.h"

#include "DbHelpers.h"
#include "QuantityRows.h"
#include "SqlDataSet.h"
#include "TransactionGuard.h"

// Empty and zero cells count neither as quantity nor as days: 8, 0, empty and 6.5 give a total of
// 14.5 over 2 days. A negative cell lowers the total and still counts as a day.
DailyMaximumRowTotals DailyMaximumRowTotalsOf(const QVariantList &dayCells)
{
    DailyMaximumRowTotals totals;
    for (const QVariant &cell : dayCells) {
        const std::optional<Decimal> value = Decimal::fromVariant(cell);
        if (!value || value->isZero())
            continue;
        totals.total += *value;
        totals.days += 1;
    }
    return totals;
}

Decimal DailyMaximumPlanned(const Decimal &days, const Decimal &maximum)
{
    return days * maximum;
}

// Not clamped: 20 days at 10 with 180 worked gives 20, with 215 worked -15.
Decimal DailyMaximumShortfall(const Decimal &days, const Decimal &maximum, const Decimal &total)
{
    return DailyMaximumPlanned(days, maximum) - total;
}

Decimal DailyMaximumFuelDeduction(int hakedisId, int dosyaPozId)
{
    // The sum travels as text so that it reaches Decimal without passing through a double.
    const QVariant sum =
        QueryScalarDefault(QStringLiteral("SELECT round(coalesce(sum(TOPLAM), 0), 4)::text FROM "
                                          "SP_PUANTAJ_20_YAKIT_KESINTI(:h, :p)"),
                           QStringLiteral("0"),
                           {{QStringLiteral(":h"), hakedisId}, {QStringLiteral(":p"), dosyaPozId}});
    return Decimal::parse(sum.toString()).value_or(Decimal());
}

PuantajTransferResult TransferDailyMaximum(const DailyMaximumTransferValues &transfer)
{
    const PuantajTransferValues &values = transfer.values;
    PuantajTransferResult result = PuantajItemTotals(values);
    const SqlParams item{{QStringLiteral(":h"), values.hakedisId},
                         {QStringLiteral(":p"), values.dosyaPozId}};
    TransactionGuard tx;
    result.itemMetrajId = LockPuantajQuantityRows(values.hakedisId, values.dosyaPozId);
    // Deleting the row's TIP 1 lines first keeps repeated transfers from piling up, and leaves
    // typed lines alone.
    const auto replaceLine = [&](int dosyaPozId, int metrajId, int grupId, const QString &text,
                                 const Decimal &quantity, const Decimal &percentage,
                                 const std::optional<Decimal> &amount) {
        ExecSql(QStringLiteral("DELETE FROM HAKEDIS_METRAJ_DETAY WHERE TIP = 1 AND METRAJ_ID = :m"),
                {{QStringLiteral(":m"), metrajId}});
        PuantajMiktarAktar(values.hakedisId, dosyaPozId, metrajId, grupId, values.tablo, text,
                           quantity, percentage, 1, amount);
    };
    // If several sub-items end in "/1", the one with the lowest id gets the line; if none does,
    // the shortfall is not written.
    auto shortfallRow = CreateParamQuery(
        QStringLiteral("SELECT hm.DOSYA_POZ_ID, hm.METRAJ_ID FROM HAKEDIS_METRAJ hm "
                       "JOIN DOSYA_POZ p ON p.DOSYA_POZ_ID = hm.DOSYA_POZ_ID "
                       "WHERE hm.HAKEDIS_ID = :h AND p.POZ_ID = :p AND p.KODU LIKE '%/1' "
                       "ORDER BY hm.DOSYA_POZ_ID, hm.METRAJ_ID LIMIT 1"),
        item, true);
    if (!shortfallRow->isEmpty()) {
        result.missingDaysMetrajId = shortfallRow->asInt(QStringLiteral("METRAJ_ID"));
        // Stays empty without a fuel deduction, which is distinct from a deduction of 0.
        std::optional<Decimal> amount;
        if (transfer.fuelDeduction)
            amount = DailyMaximumFuelDeduction(values.hakedisId, values.dosyaPozId);
        replaceLine(shortfallRow->asInt(QStringLiteral("DOSYA_POZ_ID")), result.missingDaysMetrajId,
                    values.dosyaPozId,
                    values.pozstr + QStringLiteral(" Kaleminden Gelen Akaryakıt Kesinti Miktarı"),
                    transfer.shortfall, Decimal(), amount);
    }
    if (result.itemMetrajId > 0)
        replaceLine(values.dosyaPozId, result.itemMetrajId, values.grupId,
                    QStringLiteral("Puantaj Cetvelinden Gelen Toplam"), result.total,
                    result.percentage, std::nullopt);
    // Has to follow both replacements, so that the quantities include the new lines, and precede
    // the commit, so that lines and totals are stored together.
    RetotalQuantities(values.hakedisId, values.dosyaPozId, values.tablo);
    tx.commit();
    return result;
}
