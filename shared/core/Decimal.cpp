#include "Decimal.h"

#include "AppError.h"

#include <cmath>
#include <limits>

namespace {

__extension__ typedef __int128 Int128;

constexpr int MaxDigits = 38;

Int128 pow10(int n)
{
    Int128 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

[[noreturn]] void overflow()
{
    throw AppError(QStringLiteral("Sayı çok büyük: hesaplama taşması."));
}

Int128 checkedMul(Int128 a, Int128 b)
{
    Int128 r;
    if (__builtin_mul_overflow(a, b, &r))
        overflow();
    return r;
}

Int128 checkedAdd(Int128 a, Int128 b)
{
    Int128 r;
    if (__builtin_add_overflow(a, b, &r))
        overflow();
    return r;
}

// units / divisor, halves away from zero.
Int128 divideRounded(Int128 units, Int128 divisor)
{
    Int128 q = units / divisor;
    Int128 rem = units % divisor;
    if (rem < 0)
        rem = -rem;
    if (rem * 2 >= divisor)
        q += units < 0 ? -1 : 1;
    return q;
}

QString digitsOf(Int128 value)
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

Decimal Decimal::normalized(Units units, int scale)
{
    if (scale > MaxScale) {
        units = divideRounded(units, pow10(scale - MaxScale));
        scale = MaxScale;
    }
    while (scale > 0 && units % 10 == 0) {
        units /= 10;
        --scale;
    }
    if (units == 0)
        scale = 0;
    return Decimal(units, scale);
}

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
    int digits = 0;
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
        if (units != 0 || ch != u'0')
            ++digits;
        if (digits > MaxDigits)
            return std::nullopt;
        units = units * 10 + (ch.unicode() - u'0');
        if (point)
            ++scale;
    }
    if (!sawDigit)
        return std::nullopt;
    while (scale > 0 && units % 10 == 0) {
        units /= 10;
        --scale;
    }
    if (scale > MaxScale)
        return std::nullopt;
    return normalized(negative ? -units : units, scale);
}

Decimal Decimal::fromDouble(double value)
{
    if (!std::isfinite(value))
        throw AppError(QStringLiteral("Geçersiz sayı."));
    const QString text = QString::number(value, 'g', 15);
    const qsizetype e = text.indexOf(u'e');
    if (e < 0)
        return parse(text).value_or(Decimal());
    const std::optional<Decimal> mantissa = parse(QStringView(text).left(e));
    const int exponent = QStringView(text).mid(e + 1).toInt();
    if (!mantissa)
        return Decimal();
    if (exponent >= 0)
        return normalized(checkedMul(mantissa->units_, pow10(exponent)), mantissa->scale_);
    return normalized(mantissa->units_, mantissa->scale_ - exponent);
}

std::optional<Decimal> Decimal::fromVariant(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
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
    return text + QString(decimals - (text.size() - point - 1), u'0');
}

double Decimal::toDouble() const
{
    return toString().toDouble();
}

qint64 Decimal::toInt64() const
{
    const Units whole = units_ / pow10(scale_);
    if (whole > std::numeric_limits<qint64>::max() || whole < std::numeric_limits<qint64>::min())
        overflow();
    return static_cast<qint64>(whole);
}

Decimal Decimal::rounded(int decimals) const
{
    if (decimals >= scale_)
        return *this;
    if (decimals >= 0)
        return normalized(divideRounded(units_, pow10(scale_ - decimals)), decimals);
    const Units q = divideRounded(units_, pow10(scale_ - decimals));
    return normalized(checkedMul(q, pow10(-decimals)), 0);
}

Decimal Decimal::truncated(int decimals) const
{
    if (decimals >= scale_)
        return *this;
    if (decimals >= 0)
        return normalized(units_ / pow10(scale_ - decimals), decimals);
    return normalized(checkedMul(units_ / pow10(scale_ - decimals), pow10(-decimals)), 0);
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
    const int scale = std::max(scale_, other.scale_);
    return normalized(checkedAdd(checkedMul(units_, pow10(scale - scale_)),
                                 checkedMul(other.units_, pow10(scale - other.scale_))),
                      scale);
}

Decimal Decimal::operator-(const Decimal &other) const
{
    return *this + -other;
}

Decimal Decimal::operator*(const Decimal &other) const
{
    return normalized(checkedMul(units_, other.units_), scale_ + other.scale_);
}

Decimal Decimal::operator/(const Decimal &other) const
{
    if (other.units_ == 0)
        throw AppError(QStringLiteral("Sıfıra bölme hatası."));
    // Both sides on one scale, then long division one digit at a time so no
    // intermediate needs more than the operands' own width.
    const int scale = std::max(scale_, other.scale_);
    Units a = checkedMul(units_, pow10(scale - scale_));
    Units b = checkedMul(other.units_, pow10(scale - other.scale_));
    const bool negative = (a < 0) != (b < 0);
    a = a < 0 ? -a : a;
    b = b < 0 ? -b : b;
    Units q = a / b;
    Units r = a % b;
    const Units room = std::numeric_limits<Units>::max() / 100;
    int decimals = 0;
    for (; decimals < MaxScale && q <= room; ++decimals) {
        r *= 10;
        q = q * 10 + r / b;
        r %= b;
    }
    if (checkedMul(r, 2) >= b)
        ++q;
    return normalized(negative ? -q : q, decimals);
}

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

bool Decimal::operator==(const Decimal &other) const
{
    return (*this <=> other) == std::strong_ordering::equal;
}

std::strong_ordering Decimal::operator<=>(const Decimal &other) const
{
    const int scale = std::max(scale_, other.scale_);
    const Units a = checkedMul(units_, pow10(scale - scale_));
    const Units b = checkedMul(other.units_, pow10(scale - other.scale_));
    return a < b ? std::strong_ordering::less
                 : (a > b ? std::strong_ordering::greater : std::strong_ordering::equal);
}
