/*
 * Turns the rates typed for a deduction row into the row's wording and amount, and stores both.
 * RateRowText works in memory from the bases it is given; StoreRateRow writes its result together
 * with the rates, so both calls need the same pair. Rows 1 and 2 take a percentage, row 3 and the
 * negative numbers a ratio.
 */
#include "CoverRateRows.h"

#include "DbHelpers.h"

namespace {

constexpr int kIncomeTaxRow = 1;
constexpr int kStampDutyRow = 2;
constexpr int kWithholdingRow = 3;

// A rate as the user's locale writes it: "15", "0,948".
QString rateText(const Decimal &value)
{
    return value.toString().replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

QString RateDialogLabel(int siraNo, const QString &rowText)
{
    // The words start two characters after the first ")" and run for as many
    // characters as the first "(" stands from the text's start, less four.
    const qsizetype close = rowText.indexOf(QLatin1Char(')'));
    const qsizetype open = rowText.indexOf(QLatin1Char('('));
    // For "a) Gelir / Kurumlar Vergisi(E x %15)  " close is 1 and open is 27, so 24 characters
    // from position 3 give "Gelir / Kurumlar Vergisi". A text without "(" gives no words, since
    // the length is held at zero.
    QString label = rowText.mid(close + 2, std::max<qsizetype>(0, open + 1 - 4));
    if (siraNo == kIncomeTaxRow || siraNo == kStampDutyRow)
        label += QStringLiteral("(%)");
    return label;
}

bool RateRowTakesRatio(int siraNo)
{
    return siraNo == kWithholdingRow || siraNo < 0;
}

RateRowChange RateRowText(int siraNo, const Decimal &rate1, const Decimal &rate2,
                          const RateRowBases &bases)
{
    RateRowChange change;
    if (siraNo == kIncomeTaxRow || siraNo == kStampDutyRow) {
        const QString head = siraNo == kIncomeTaxRow
                                 ? QStringLiteral("a) Gelir / Kurumlar Vergisi(E x %")
                                 : QStringLiteral("b) Damga Vergisi (E x %");
        change.text = head + (rate1.isZero() ? QStringLiteral("...") : rateText(rate1)) +
                      QStringLiteral(")  ");
        // 15 percent of 1000 gives 150.00; a zero rate gives zero, with "..." in the text.
        change.amount = (rate1 * bases.e / 100).rounded(2);
        return change;
    }
    // Both parts must be positive, which also keeps the division away from zero; 5/10 of a VAT of
    // 200 withholds 100.00.
    const bool ratio = rate1 > Decimal() && rate2 > Decimal();
    const Decimal r = ratio ? rate1 / rate2 : Decimal();
    const QString nd = rateText(rate1) + QLatin1Char('/') + rateText(rate2);
    if (siraNo == kWithholdingRow) {
        change.text = QStringLiteral("c) KDV Tevkifatı (F x ") +
                      (ratio ? nd : QStringLiteral("...")) + QStringLiteral(")  ");
        change.amount = (r * bases.vat).rounded(2);
        return change;
    }
    // Row -2 becomes "c2" and refers to "F2".
    const QString k = QString::number(-siraNo);
    change.text = QStringLiteral("   c") + k + QStringLiteral(") KDV Tevkifatı (F") + k +
                  (ratio ? QStringLiteral(" x ") + nd + QStringLiteral(")  ")
                         : QStringLiteral(" x ...)  "));
    change.amount = (r * bases.childVat).rounded(2);
    return change;
}

void StoreRateRow(int rowId, const RateRowChange &change, const Decimal &rate1,
                  const Decimal &rate2)
{
    // HESAPLANAN_TUTAR is left as it is. The rates are bound as text with a decimal point, which
    // the casts turn into numbers.
    ExecSql(QStringLiteral("UPDATE HAKEDIS_KESINTI SET ACIKLAMA = :PrmAciklama, TUTAR = "
                           "CAST(:PrmTutar AS numeric), ORAN1 = CAST(:PrmOran1 AS double precision), "
                           "ORAN2 = CAST(:PrmOran2 AS double precision) WHERE ID = :PrmID"),
            {{QStringLiteral(":PrmAciklama"), change.text},
             {QStringLiteral(":PrmTutar"), QVariant::fromValue(change.amount)},
             {QStringLiteral(":PrmOran1"), rate1.toString()},
             {QStringLiteral(":PrmOran2"), rate2.toString()},
             {QStringLiteral(":PrmID"), rowId}});
}
