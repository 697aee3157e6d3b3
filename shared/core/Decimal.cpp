/*
 * Implements decimal arithmetic on a 128-bit count of units and a scale, the value being units /
 * 10^scale. Multiplication, division and rounding work on magnitudes in a 256-bit Wide and put the
 * sign back at the end, while addition stays in 128 bits after raising both sides to a common
 * scale. Their computed results pass through normalized(), which strips trailing zeros. Arithmetic
 * that leaves the range throws AppError, whereas parse returns an empty optional.
 */
#include "Decimal.h"

#include "AppError.h"

#include <array>
#include <cmath>
#include <limits>

namespace {

__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UInt128;

constexpr int MaxDigits = 38;
// 2^127 - 1, made by shifting an all-ones value right once. The same bound holds for negative
// counts, so -2^127 is excluded and negating a count cannot overflow.
constexpr Int128 MaxUnits = Int128(~UInt128(0) >> 1);

// 10^n for 0 <= n <= MaxDigits, the widest power a unit count can hold.
UInt128 pow10(int n)
{
    // Filled once, on the first call. The index is not checked, so callers must handle larger
    // powers themselves, as dropDigits and tens do.
    static const auto powers = [] {
        std::array<UInt128, MaxDigits + 1> p{};
        p[0] = 1;
        for (int i = 1; i <= MaxDigits; ++i)
            p[size_t(i)] = p[size_t(i) - 1] * 10;
        return p;
    }();
    return powers[size_t(n)];
}

[[noreturn]] void outOfRange(const QString &value)
{
    throw AppError(Decimal::outOfRangeText(value));
}

// Subtracting in unsigned arithmetic is defined even for -2^127, whose magnitude has no signed
// counterpart.
UInt128 magnitude(Int128 value)
{
    return value < 0 ? UInt128(0) - UInt128(value) : UInt128(value);
}

// An unsigned 256-bit intermediate: a product of two unit counts, or a unit
// count raised by up to 10^38, before it is rounded back into range. Results
// that fit the type thus come out exact even when a step on the way did not.
struct Wide
{
    UInt128 high = 0;
    UInt128 low = 0;

    bool fits() const { return high == 0 && low <= UInt128(MaxUnits); }
    bool isZero() const { return high == 0 && low == 0; }
};

// Multiplies by 64-bit halves, a being a1 * 2^64 + a0. middle adds up three parts that are each
// below 2^64, so it cannot overflow, and its upper half is the carry into high. For a = b = 2^64
// only p11 = 1 remains, giving high = 1 and low = 0, which is 2^128.
Wide multiply(UInt128 a, UInt128 b)
{
    constexpr UInt128 mask = ~quint64(0);
    const UInt128 a0 = a & mask, a1 = a >> 64, b0 = b & mask, b1 = b >> 64;
    const UInt128 p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const UInt128 middle = (p00 >> 64) + (p01 & mask) + (p10 & mask);
    return Wide{p11 + (p01 >> 64) + (p10 >> 64) + (middle >> 64), (p00 & mask) | (middle << 64)};
}

// Truncating division; the divisor is at most 2^127 (a unit count's
// magnitude or a power of ten), so the running remainder never overflows.
Wide divide(Wide value, UInt128 divisor, UInt128 &remainder)
{
    // With an empty high word the built-in 128-bit division does the job and the bit loop is
    // skipped.
    if (value.high == 0) {
        remainder = value.low % divisor;
        return Wide{0, value.low / divisor};
    }
    // Finds the highest set bit so that the loop skips leading zeros. __builtin_clzll is undefined
    // for 0, hence the choice between halves; as high is not 0 here, the lower half has a set bit
    // whenever top is 0.
    const quint64 top = quint64(value.high >> 64);
    const int highestBit =
        top != 0 ? 255 - __builtin_clzll(top) : 191 - __builtin_clzll(quint64(value.high));
    Wide quotient;
    UInt128 rest = 0;
    // Binary long division: bring down one bit, subtract the divisor if it fits and set that bit
    // of the quotient. bit & 127 turns positions 128..255 into positions within the high word.
    for (int bit = highestBit; bit >= 0; --bit) {
        const UInt128 word = bit >= 128 ? value.high : value.low;
        rest = (rest << 1) | ((word >> (bit & 127)) & 1);
        if (rest >= divisor) {
            rest -= divisor;
            (bit >= 128 ? quotient.high : quotient.low) |= UInt128(1) << (bit & 127);
        }
    }
    remainder = rest;
    return quotient;
}

void increment(Wide &value)
{
    // low becomes 0 only by wrapping from all ones, which is exactly when a carry is due.
    if (++value.low == 0)
        ++value.high;
}

// value / 10^digits, halves away from zero when `round`, else truncated.
// Truncating the lowest digits first and rounding at the last step gives the
// same result as rounding once, as the half threshold is a whole number of
// the remaining digits.
Wide dropDigits(Wide value, int digits, bool round)
{
    UInt128 remainder = 0;
    while (digits > MaxDigits && !value.isZero()) {
        value = divide(value, pow10(MaxDigits), remainder);
        digits -= MaxDigits;
    }
    // The loop ended because the value ran out before the digits did, so the result is 0.
    if (digits > MaxDigits)
        return Wide{};
    const UInt128 divisor = pow10(digits);
    Wide quotient = divide(value, divisor, remainder);
    // Tests 2 * remainder >= divisor without the doubling, which could overflow. Dropping one
    // digit from 25 leaves remainder 5, and 5 >= 10 - 5 turns 2 into 3.
    if (round && digits > 0 && remainder >= divisor - remainder)
        increment(quotient);
    return quotient;
}

// The count of tens, hundreds, ... that rounding `value` to a negative
// count of decimals kept, back as a whole number.
Wide tens(const Wide &count, int zeros, const Decimal &value)
{
    // Zero has to leave first, or a large count of zeros would be reported as out of range below.
    if (count.isZero())
        return count;
    // Wide{1, 0} is 2^128, which never fits, so powers beyond the table take the error path.
    // Rounding 1250 to -2 decimals arrives here as 13 and leaves as 1300.
    const Wide whole = zeros > MaxDigits ? Wide{1, 0} : multiply(count.low, pow10(zeros));
    if (!whole.fits())
        outOfRange(value.toString());
    return whole;
}

// Reads the low word alone, so the value must already have been shown to fit.
Int128 withSign(bool negative, const Wide &value)
{
    return negative ? -Int128(value.low) : Int128(value.low);
}

// describe is a callable so that the text of the failed operation is built only when it is needed.
template <typename Describe> Int128 checkedMul(Int128 a, Int128 b, const Describe &describe)
{
    Int128 r;
    // The built-in check accepts -2^127; the magnitude test rejects it and keeps the range
    // symmetric.
    if (__builtin_mul_overflow(a, b, &r) || magnitude(r) > UInt128(MaxUnits))
        outOfRange(describe());
    return r;
}

template <typename Describe> Int128 checkedAdd(Int128 a, Int128 b, const Describe &describe)
{
    Int128 r;
    if (__builtin_add_overflow(a, b, &r) || magnitude(r) > UInt128(MaxUnits))
        outOfRange(describe());
    return r;
}

QString digitsOf(UInt128 value)
{
    if (value == 0)
        return QStringLiteral("0");
    QString out;
    while (value > 0) {
        out.prepend(QChar(u'0' + int(value % 10)));
        value /= 10;
    }
    return out;
}

} // namespace

Decimal::Decimal(int value) : units_(value), scale_(0) {}

Decimal::Decimal(qint64 value) : units_(value), scale_(0) {}

// 1200 at scale 3 becomes 12 at scale 1, both being 1.2. Zeros of a whole number stay, since the
// loop stops at scale 0.
Decimal Decimal::normalized(Units units, int scale)
{
    while (scale > 0 && units % 10 == 0) {
        units /= 10;
        --scale;
    }
    if (units == 0)
        scale = 0;
    return Decimal(units, scale);
}

// Takes an optional sign, digits and at most one point, so .5 and 5. are both valid. Spaces, a
// comma, an exponent or text without a digit give an empty optional.
std::optional<Decimal> Decimal::parse(QStringView text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    Units units = 0;
    int scale = 0;
    int pendingZeros = 0; // zeros after the point that count only if a digit follows
    bool point = false;
    bool sawDigit = false;
    for (; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (ch == u'.' && !point) {
            point = true;
            continue;
        }
        if (ch < u'0' || ch > u'9')
            return std::nullopt;
        sawDigit = true;
        // Zeros after the point are held back, so trailing ones use up neither range nor scale.
        if (point && ch == u'0') {
            ++pendingZeros;
            continue;
        }
        // Makes room for the held zeros and the new digit. In 1.050 the 5 shifts 1 twice to 100
        // and gives 105 with scale 2; the last 0 is never added.
        for (int shift = pendingZeros + 1; shift > 0; --shift) {
            if (__builtin_mul_overflow(units, 10, &units))
                return std::nullopt;
        }
        if (__builtin_add_overflow(units, ch.unicode() - u'0', &units) ||
            magnitude(units) > UInt128(MaxUnits))
            return std::nullopt;
        if (point)
            scale += pendingZeros + 1;
        pendingZeros = 0;
        // More decimals than MaxScale are refused here, not rounded.
        if (scale > MaxScale)
            return std::nullopt;
    }
    if (!sawDigit)
        return std::nullopt;
    return normalized(negative ? -units : units, scale);
}

Decimal Decimal::fromDouble(double value)
{
    if (!std::isfinite(value))
        throw AppError(QStringLiteral("Geçersiz sayı."));
    // Going through 15 significant digits turns the double 0.1 into exactly 0.1 instead of its
    // long binary expansion.
    const QString text = QString::number(value, 'g', 15);
    const qsizetype e = text.indexOf(u'e');
    const Decimal mantissa = *parse(e < 0 ? QStringView(text) : QStringView(text).left(e));
    const int exponent = e < 0 ? 0 : QStringView(text).mid(e + 1).toInt();
    const bool negative = mantissa.isNegative();
    const UInt128 digits = magnitude(mantissa.units_);
    // Folds the exponent into the scale: 1.5e+20 has 15 units at scale 1, so the scale is 1 - 20 =
    // -19 and the value 15 * 10^19.
    const int scale = mantissa.scale_ - exponent;
    if (scale > MaxScale) // too small for the decimals kept: rounds, to 0 at the end
        return normalized(withSign(negative, dropDigits(Wide{0, digits}, scale - MaxScale, true)),
                          MaxScale);
    if (scale >= 0)
        return normalized(mantissa.units_, scale);
    const Wide whole = -scale > MaxDigits ? Wide{1, 0} : multiply(digits, pow10(-scale));
    if (!whole.fits())
        outOfRange(text.toUpper());
    return normalized(withSign(negative, whole), 0);
}

std::optional<Decimal> Decimal::fromVariant(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    // The exact type is compared as well, because canConvert alone also accepts other types that
    // have a conversion.
    if (value.canConvert<Decimal>() && value.metaType() == QMetaType::fromType<Decimal>())
        return value.value<Decimal>();
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return Decimal(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        // A NaN or infinite value throws here, while text that is no number gives an empty
        // optional.
        return fromDouble(value.toDouble());
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return parse(value.toString().trimmed());
    default:
        return std::nullopt;
    }
}

QString Decimal::toString() const
{
    QString digits = digitsOf(units_ < 0 ? -units_ : units_);
    if (scale_ > 0) {
        // Pads so that a digit stands before the point: 5 at scale 3 becomes 0005 and then 0.005.
        if (digits.size() <= scale_)
            digits.prepend(QString(scale_ - digits.size() + 1, u'0'));
        digits.insert(digits.size() - scale_, u'.');
    }
    return units_ < 0 ? QLatin1Char('-') + digits : digits;
}

QString Decimal::toString(int decimals) const
{
    const Decimal r = rounded(decimals);
    QString text = r.toString();
    if (decimals <= 0)
        return text;
    qsizetype point = text.indexOf(u'.');
    if (point < 0) {
        text += u'.';
        point = text.size() - 1;
    }
    // Fills up to the requested decimals: 1.5 with 3 decimals has one already, so two zeros are
    // added for 1.500.
    return text + QString(decimals - (text.size() - point - 1), u'0');
}

double Decimal::toDouble() const
{
    // The text conversion rounds once to the nearest double; dividing the units by a power of ten
    // as doubles could round several times.
    return toString().toDouble();
}

qint64 Decimal::toInt64() const
{
    // Integer division drops the fraction toward zero, so 2.9 gives 2 and -2.9 gives -2.
    const Units whole = units_ / Units(pow10(scale_));
    if (whole > std::numeric_limits<qint64>::max() || whole < std::numeric_limits<qint64>::min())
        outOfRange(toString());
    return static_cast<qint64>(whole);
}

Decimal Decimal::rounded(int decimals) const
{
    if (decimals >= scale_)
        return *this;
    // Rounds the magnitude, so halves move away from zero on both sides: 2.345 to 2 decimals drops
    // the 5 from 2345 and gives 2.35, and -2.345 gives -2.35.
    const Wide kept = dropDigits(Wide{0, magnitude(units_)}, scale_ - decimals, true);
    if (decimals >= 0)
        return normalized(withSign(isNegative(), kept), decimals);
    return normalized(withSign(isNegative(), tens(kept, -decimals, *this)), 0);
}

Decimal Decimal::truncated(int decimals) const
{
    if (decimals >= scale_)
        return *this;
    // The same path as rounded without the final increment, so -2.345 to 2 decimals is -2.34.
    const Wide kept = dropDigits(Wide{0, magnitude(units_)}, scale_ - decimals, false);
    if (decimals >= 0)
        return normalized(withSign(isNegative(), kept), decimals);
    return normalized(withSign(isNegative(), tens(kept, -decimals, *this)), 0);
}

Decimal Decimal::abs() const
{
    return units_ < 0 ? -*this : *this;
}

Decimal Decimal::operator-() const
{
    return Decimal(-units_, scale_);
}

Decimal Decimal::operator+(const Decimal &other) const
{
    const auto describe = [&]() -> QString {
        return toString() + QStringLiteral(" + ") + other.toString();
    };
    // 1.5 + 0.25 becomes 150 + 25 at scale 2. Raising a side can leave the range by itself, so
    // that step is checked as well as the sum.
    const int scale = std::max(scale_, other.scale_);
    const Units a = checkedMul(units_, Units(pow10(scale - scale_)), describe);
    const Units b = checkedMul(other.units_, Units(pow10(scale - other.scale_)), describe);
    return normalized(checkedAdd(a, b, describe), scale);
}

Decimal Decimal::operator-(const Decimal &other) const
{
    return *this + -other;
}

Decimal Decimal::operator*(const Decimal &other) const
{
    const bool negative = isNegative() != other.isNegative();
    int scale = scale_ + other.scale_;
    Wide product = multiply(magnitude(units_), magnitude(other.units_));
    // Surplus decimals are rounded off before the range check, so a product that is too long only
    // because of its fraction still fits.
    if (scale > MaxScale) {
        product = dropDigits(product, scale - MaxScale, true);
        scale = MaxScale;
    }
    if (!product.fits())
        outOfRange(toString() + QStringLiteral(" × ") + other.toString());
    return normalized(withSign(negative, product), scale);
}

Decimal Decimal::operator/(const Decimal &other) const
{
    if (other.units_ == 0)
        throw AppError(QStringLiteral("Sıfıra bölme hatası."));
    // The quotient to MaxScale decimals, or to as many as the integer part
    // leaves room for.
    const bool negative = isNegative() != other.isNegative();
    const UInt128 divisor = magnitude(other.units_);
    UInt128 remainder = 0;
    // The dividend is raised first so that the whole-number quotient already carries MaxScale
    // decimals; 1 / 3 gives that many threes after the point.
    const Wide quotient = divide(
        multiply(magnitude(units_), pow10(other.scale_ + MaxScale - scale_)), divisor, remainder);
    Wide kept = quotient;
    if (remainder >= divisor - remainder)
        increment(kept);
    int decimals = MaxScale;
    while (!kept.fits() && decimals > 0) {
        --decimals;
        // Starts again from the truncated quotient each time, since rounding kept once more would
        // round twice: 0.449 would go to 0.45 and then to 0.5 instead of 0.4.
        kept = dropDigits(quotient, MaxScale - decimals, true);
    }
    if (!kept.fits())
        outOfRange(toString() + QStringLiteral(" / ") + other.toString());
    return normalized(withSign(negative, kept), decimals);
}

// The sum is complete before it is assigned, so a throw leaves this value unchanged; the other
// compound operators work the same way.
Decimal &Decimal::operator+=(const Decimal &other)
{
    return *this = *this + other;
}

Decimal &Decimal::operator-=(const Decimal &other)
{
    return *this = *this - other;
}

Decimal &Decimal::operator*=(const Decimal &other)
{
    return *this = *this * other;
}

Decimal &Decimal::operator/=(const Decimal &other)
{
    return *this = *this / other;
}

QString Decimal::outOfRangeText(const QString &value)
{
    return QStringLiteral("Sayı, hesaplanabilecek aralığın dışında: ") + value;
}

bool Decimal::operator==(const Decimal &other) const
{
    return (*this <=> other) == std::strong_ordering::equal;
}

std::strong_ordering Decimal::operator<=>(const Decimal &other) const
{
    const int scale = std::max(scale_, other.scale_);
    Units a;
    Units b;
    if (!__builtin_mul_overflow(units_, Units(pow10(scale - scale_)), &a) &&
        !__builtin_mul_overflow(other.units_, Units(pow10(scale - other.scale_)), &b))
        return a <=> b;
    // A side that cannot be raised to the other's scale: whole parts first,
    // then the fractions, neither of which can overflow.
    const Units wholeA = units_ / Units(pow10(scale_));
    const Units wholeB = other.units_ / Units(pow10(other.scale_));
    if (wholeA != wholeB)
        return wholeA <=> wholeB;
    // The remainders keep the sign of their side, so negatives order correctly: for -1.5 and -1.25
    // the whole parts are equal and -0.5 is less than -0.25.
    const Units fractionA = units_ % Units(pow10(scale_)) * Units(pow10(MaxScale - scale_));
    const Units fractionB =
        other.units_ % Units(pow10(other.scale_)) * Units(pow10(MaxScale - other.scale_));
    return fractionA <=> fractionB;
}
