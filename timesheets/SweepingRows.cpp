/*
 * Works out the stored figures of one sweeping row from its cells, using nothing but the
 * arguments. SweepDayCount gives the days, and SweepAreaRowOf or SweepExpressionRowOf multiplies
 * them by the size and its coefficients.
 */
#include "SweepingRows.h"

#include "AppError.h"
#include "MathParser.h"
#include "RoundDigits.h"

namespace {

// Null and anything that does not read as a number count as 0.
Decimal numberOf(const QVariant &value)
{
    if (value.isNull())
        return {};
    return Decimal::fromVariant(value).value_or(Decimal());
}

// A coefficient counts only when it is above 0.
Decimal factor(const Decimal &coefficient)
{
    return coefficient > Decimal() ? coefficient : Decimal(1);
}

} // namespace

int SweepDayCount(const QVariantList &dayCells, bool passes)
{
    int days = 0;
    for (const QVariant &cell : dayCells) {
        if (cell.isNull())
            continue;
        const int value = cell.toInt();
        // Passes of 3, 0 and -1 give 3. On a marked sheet each nonzero cell is one day whatever
        // its value, so 1, 1 and 0 give 2.
        if (passes)
            days += value > 0 ? value : 0;
        else if (value != 0)
            ++days;
    }
    return days;
}

SweepAreaRow SweepAreaRowOf(const QVariant &miktar, const QVariant &katSayi, int days,
                            int decimals)
{
    const Decimal size = numberOf(miktar);
    const Decimal coefficient = numberOf(katSayi);
    SweepAreaRow row;
    row.alan = RoundDigits(decimals, coefficient > Decimal() ? size * coefficient : size);
    // Multiplies the area already rounded: 1.234 at two decimals over 10 days gives 1.23 and then
    // 12.30.
    row.toplam = RoundDigits(decimals, row.alan * Decimal(days));
    return row;
}

SweepExpressionRow SweepExpressionRowOf(const QString &cMiktar, const QString &cKatSayi1,
                                        const QString &cKatSayi2, int days, int decimals)
{
    SweepExpressionRow row;
    row.miktar = SweepExpressionValue(cMiktar);
    row.katSayi1 = SweepExpressionValue(cKatSayi1);
    row.katSayi2 = SweepExpressionValue(cKatSayi2);
    // Kept unrounded for both results, unlike the area row: 1.234 over 10 days gives an araToplam
    // of 1.23 but a toplam of 12.34.
    const Decimal product = row.miktar * factor(row.katSayi1) * factor(row.katSayi2);
    row.araToplam = RoundDigits(decimals, product);
    row.toplam = RoundDigits(decimals, product * Decimal(days));
    return row;
}

Decimal SweepExpressionValue(const QString &text)
{
    TMathParser parser;
    parser.OnGetVar = [](TMathParser &, const QString &, MathNumber &value, bool &found) {
        value = MathNumber(0);
        found = true;
    };
    parser.ParseString = QString(text).replace(QLatin1Char(','), QLatin1Char('.'));
    parser.Parse();
    if (parser.ParseError())
        return {};
    // A value that parses but cannot be turned into a Decimal raises AppError, and it ends as 0
    // like a parse error.
    try {
        return parser.ParseValue().toDecimal();
    } catch (const AppError &) {
        return {};
    }
}
