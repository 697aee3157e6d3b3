/*
 * Converts h.mm numbers to whole minutes and back, and to text; both outward conversions split the
 * unsigned size, so -5 minutes keeps its sign although its hours are 0.
 */
#include "HourMinute.h"

HourMinute HourMinute::fromValue(const Decimal &value)
{
    const Decimal hours = value.truncated(0);
    const Decimal minutes = (value - hours) * Decimal(100);
    Decimal whole = minutes.truncated(0);
    const Decimal rest = (minutes - whole).abs();
    const Decimal half = *Decimal::parse(u"0.5");
    const Decimal step = minutes.isNegative() ? Decimal(-1) : Decimal(1);
    // A tie moves only an odd count: 7.455 gives 45.5 and goes to 46, 7.445 gives 44.5 and stays
    // 44.
    if (rest > half || (rest == half && whole.toInt64() % 2 != 0))
        whole += step;
    return HourMinute(hours.toInt64() * 60 + whole.toInt64());
}

Decimal HourMinute::toValue() const
{
    const qint64 size = minutes_ < 0 ? -minutes_ : minutes_;
    const Decimal magnitude = Decimal(size / 60) + Decimal(size % 60) / Decimal(100);
    return minutes_ < 0 ? -magnitude : magnitude;
}

QString HourMinute::toText() const
{
    const qint64 size = minutes_ < 0 ? -minutes_ : minutes_;
    return QStringLiteral("%1%2,%3")
        .arg(minutes_ < 0 ? QStringLiteral("-") : QString())
        .arg(size / 60)
        .arg(size % 60, 2, 10, QLatin1Char('0'));
}
