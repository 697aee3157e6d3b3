/*
 * Turns the texts of one measured line into a signed quantity. Each dimension goes through the
 * math parser, the non-zero values are multiplied, the product is rounded, and the description
 * settles the sign. The functions keep no state between calls.
 */
#include "TakeoffRows.h"

#include "AppError.h"
#include "MathParser.h"
#include "RoundDigits.h"

Decimal TakeoffDimension(const QString &text)
{
    TMathParser parser;
    parser.ParseString = QString(text).replace(u',', u'.');
    parser.Parse();
    if (parser.ParseError())
        return Decimal();
    try {
        return parser.ParseValue().toDecimal();
    } catch (const AppError &) {
        // Beyond what an amount holds: no dimension a user means.
        return Decimal();
    }
}

bool IsTakeoffDeduction(const QString &description)
{
    for (const QString &spelling : {QStringLiteral("minha"), QStringLiteral("MİNHA"),
                                    QStringLiteral("Minha")})
        if (description.contains(spelling, Qt::CaseSensitive))
            return true;
    return false;
}

TakeoffLine PlainTakeoffLine(const QStringList &dimensions, const QString &description,
                             int decimals)
{
    Decimal product(1);
    bool anyValue = false;
    for (const QString &text : dimensions) {
        const Decimal value = TakeoffDimension(text);
        anyValue = anyValue || !value.isZero();
        if (!value.isZero())
            product *= value;
    }
    if (!anyValue)
        return {};
    // Dimensions "2", "1,5", "" and "3" give 2 * 1.5 * 3 = 9, or -9 when the description holds
    // "minha". The two-decimal value is taken from this rounded quantity, not from the raw
    // product.
    Decimal quantity = RoundDigits(decimals, product);
    if (IsTakeoffDeduction(description))
        quantity = -quantity;
    return {quantity, RoundDigits(2, quantity)};
}
