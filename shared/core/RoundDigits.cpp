#include "RoundDigits.h"

#include <QString>

#include <cmath>

namespace {

bool isRoundingCount(int decimals)
{
    return decimals >= 0 && decimals <= 24;
}

} // namespace

double RoundDigits(int decimals, double value)
{
    if (!isRoundingCount(decimals))
        return value;
    // From 10^15 on the 15 significant digits hold no decimals left to round,
    // and the magnitude may exceed what Decimal holds.
    if (std::isfinite(value) && std::fabs(value) >= 1e15)
        return QString::number(value, 'g', 15).toDouble();
    return Decimal::fromDouble(value).rounded(decimals).toDouble();
}

Decimal RoundDigits(int decimals, const Decimal &value)
{
    return isRoundingCount(decimals) ? value.rounded(decimals) : value;
}
