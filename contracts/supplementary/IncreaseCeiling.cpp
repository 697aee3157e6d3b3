/*
 * Works out how far a contract may grow and whether a new increase still fits. Comparisons run in
 * whole kuruş, so both sides are rounded alike. CheckIncreaseCeiling brings it together, turning a
 * rate or amount into money and proposing what is left.
 */
#include "IncreaseCeiling.h"

#include <algorithm>

Decimal Round2(const Decimal &value)
{
    return value.rounded(2);
}

Decimal RateOf(const Decimal &amount, const Decimal &price)
{
    // Tested after rounding, so a price such as 0.004 counts as zero and is not divided by.
    const Decimal base = Round2(price);
    if (base.isZero())
        return Decimal();
    return Round2(Round2(amount) / (base / Decimal(100)));
}

Decimal AmountOfRate(const Decimal &rate, const Decimal &price)
{
    return Round2(Round2(price) / Decimal(100) * rate);
}

namespace {

qint64 kurus(const Decimal &value)
{
    return (Round2(value) * Decimal(100)).rounded(0).toInt64();
}

} // namespace

// Type 1 gets 10 percent, every other type 20.
IncreaseCeiling::IncreaseCeiling(int sozlesmeTipi, const Decimal &initialPrice)
    : percent_(sozlesmeTipi == 1 ? 10 : 20), price_(Round2(initialPrice))
{}

qint64 IncreaseCeiling::ceilingKurus() const
{
    // Integer division drops part of a kuruş: 10 percent of 1000.05 is 100.005 and gives 100.00.
    return kurus(price_) * percent_ / 100;
}

Decimal IncreaseCeiling::amount() const
{
    return Decimal(ceilingKurus()) / Decimal(100);
}

bool IncreaseCeiling::exceededBy(const Decimal &total) const
{
    return ceilingKurus() < kurus(total);
}

QString IncreaseCeiling::message() const
{
    return percent_ == 10 ? QStringLiteral("Anahtar Teslim işlerde oran %10'dan fazla olamaz.")
                          : QStringLiteral("Teklif Birim Fiyat işlerde oran %20'den fazla olamaz.");
}

CeilingCheck CheckIncreaseCeiling(const IncreaseCeiling &ceiling, const Decimal &previousTotal,
                                  const std::optional<Decimal> &value, bool byRate)
{
    if (!value)
        return {};
    // Only growth above the initial price counts; a total below it counts as zero.
    const Decimal previous = std::max(Round2(previousTotal - ceiling.price()), Decimal());
    const Decimal x = byRate ? Round2(*value * ceiling.price() / Decimal(100)) : Round2(*value);
    if (!ceiling.exceededBy(Round2(previous + x)))
        return {};
    // With price 1000 at 20 percent and a previous total of 1150, adding 80 makes 230 against 200,
    // so 50 is proposed.
    return {false, std::max(Round2(ceiling.amount() - previous), Decimal())};
}
