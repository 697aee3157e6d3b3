#pragma once

#include "Decimal.h"

#include <QString>

#include <compare>

// A duration kept as hour.minute: 8.30 is eight hours thirty minutes, not
// eight and a third. Sums run on whole minutes so that two days of 7.45
// make 15.30. The database's FN_SUREYI_SAAT_GIBI_HESAPLA reads and writes
// the same form; a negative duration keeps its sign.
class HourMinute
{
public:
    constexpr HourMinute() = default;
    static constexpr HourMinute ofMinutes(qint64 minutes) { return HourMinute(minutes); }
    // h.mm as stored: the whole part is hours, the first two decimals are
    // minutes (further decimals round to the nearest minute, ties to even).
    static HourMinute fromValue(const Decimal &value);

    qint64 minutes() const { return minutes_; }
    // Back to h.mm, minutes 0 to 59 after the point.
    Decimal toValue() const;
    // "8,30", "-0,05".
    QString toText() const;

    HourMinute operator+(HourMinute other) const { return HourMinute(minutes_ + other.minutes_); }
    HourMinute operator-(HourMinute other) const { return HourMinute(minutes_ - other.minutes_); }
    HourMinute &operator+=(HourMinute other)
    {
        minutes_ += other.minutes_;
        return *this;
    }
    auto operator<=>(const HourMinute &) const = default;

private:
    constexpr explicit HourMinute(qint64 minutes) : minutes_(minutes) {}
    qint64 minutes_ = 0;
};
