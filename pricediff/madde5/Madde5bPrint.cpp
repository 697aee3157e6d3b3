/*
 * Fills the print's two tables in one pass over the item rows. Each item gives a row with its
 * index text, and a second row with gross amount and tax rate only when the tax is in the unit
 * price. The file and payment come in through the case struct, so nothing here reads the session.
 */
#include "Madde5bPrint.h"

#include "DbHelpers.h"
#include "MemTable.h"

namespace {

QVariant dec(const Decimal &value)
{
    return QVariant::fromValue(value);
}

} // namespace

QString OivRateText(const Decimal &rate)
{
    // 0.075 becomes "7.50", then "7.5" and at last "7,5 %". The decimal point stops the loop:
    // "10.00" shrinks to "10." and keeps the zero of the 10.
    QString text = (rate * Decimal(100)).toString(2);
    // "#0.##": no trailing zeros, no lone decimal comma.
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text.replace(QLatin1Char('.'), QLatin1Char(',')) + QStringLiteral(" %");
}

void EHFFOivDetayDoldur(const MemTable &items, MemTable &indexInfo, MemTable &oivDetail,
                        const Madde5bPrintCase &c)
{
    indexInfo.clear();
    oivDetail.clear();
    for (int r = 0; r < items.rowCount(); ++r) {
        const MemRow item = items.row(r);
        const QString code = item.asString(QStringLiteral("KODU"));
        const QString name = item.asString(QStringLiteral("TANIMI"));
        const SqlParams byItem{{QStringLiteral(":PrmDosyaID"), c.dosyaId},
                               {QStringLiteral(":PrmKodu"), code}};
        // The left join keeps an item without an index, which then prints as a bare " - ".
        const QString index =
            QueryScalar(QStringLiteral("SELECT COALESCE(E.ENDEKS_KODU, '') || ' - ' || "
                                       "COALESCE(E.ENDEKS, '') FROM DOSYA_POZ DP LEFT JOIN ENDEKS E "
                                       "ON E.ENDEKS_ID = DP.ENDEKS_ID WHERE DP.DOSYA_ID = :PrmDosyaID "
                                       "AND DP.KODU = :PrmKodu LIMIT 1"),
                        byItem)
                .toString();
        indexInfo.appendRow({{QStringLiteral("KODU"), code},
                             {QStringLiteral("TANIMI"), name},
                             {QStringLiteral("ENDEKS"), index}});
        // The index row is already in; only the tax row is left out.
        if (!c.oivInPrice)
            continue;
        SqlParams withPayment = byItem;
        withPayment.insert(QStringLiteral(":PrmHakedisID"), c.hakedisId);
        // The rate is the one at the payment's end date. An item without a tax type counts as type
        // 1, and no rate at all becomes 0.
        const Decimal rate =
            Decimal::fromVariant(
                QueryScalar(QStringLiteral("SELECT FN_GET_OIV_ORAN(COALESCE(DP.OIV_TIP_ID, 1), "
                                           "DH.BIT_TARIHI) FROM DOSYA_POZ DP JOIN DOSYA_HAKEDIS DH "
                                           "ON DH.HAKEDIS_ID = :PrmHakedisID AND DP.DOSYA_ID = "
                                           "DH.DOSYA_ID WHERE DP.DOSYA_ID = :PrmDosyaID AND "
                                           "DP.KODU = :PrmKodu LIMIT 1"),
                            withPayment))
                .value_or(Decimal());
        const Decimal amount = item.asDecimal(QStringLiteral("TUTAR"));
        // The amount is net of the tax: 900 at a rate of 0.10 gives 900 / 0.9 = 1000 gross. The
        // bounds keep the divisor above zero; outside them the amount stands as it is.
        const Decimal gross = rate > Decimal() && rate < Decimal(1)
                                  ? (amount / (Decimal(1) - rate)).rounded(c.onAccountDecimals)
                                  : amount;
        oivDetail.appendRow({{QStringLiteral("TANIMI"), name},
                             {QStringLiteral("HAKEDIS_TUTARI"), dec(gross)},
                             {QStringLiteral("OIV_ORAN"), OivRateText(rate)},
                             {QStringLiteral("FF_ESAS_TUTAR"), dec(amount.rounded(2))}});
    }
}
