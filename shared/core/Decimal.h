#pragma once

#include <QMetaType>
#include <QString>
#include <QStringView>
#include <QVariant>

#include <compare>
#include <optional>

// An exact decimal number for money, quantities, rates and indices: a 128-bit
// integer count of units of 10^-scale, so about 38 significant digits, at
// most MaxScale of them after the point. Amounts are never rounded through
// binary floating point; the only way in from a double is fromDouble, which
// first cuts the double to 15 significant digits as the workstation shows it.
// A result the type cannot hold (beyond about 1.7E38, or beyond its digits
// after a rescale) raises AppError "Sayı, hesaplanabilecek aralığın dışında:
// ..."; nothing wraps around. Digits below MaxScale decimals are rounded half
// away from zero, so a value too small for them becomes 0.
class Decimal
{
public:
    static constexpr int MaxScale = 18;

    constexpr Decimal() = default;
    Decimal(int value);    // NOLINT: integers convert exactly
    Decimal(qint64 value); // NOLINT

    // Plain decimal text with "." as separator and an optional sign:
    // "12", "-0.0050", "+3.". No grouping, no exponent. nullopt when the text
    // is not such a number or needs more than MaxScale decimals.
    static std::optional<Decimal> parse(QStringView text);
    // The shortest text of the double at 15 significant digits, made exact
    // (1E-200 gives 0; 1E39 raises AppError).
    static Decimal fromDouble(double value);
    // Whatever the database driver hands over for a numeric column: a text
    // (high-precision queries), an integer or a double.
    static std::optional<Decimal> fromVariant(const QVariant &value);

    // "." as separator, no grouping, trailing zeros of the scale removed:
    // 2.5, -0.0001, 1000.
    QString toString() const;
    // Exactly `decimals` digits after the point, rounding half away from zero.
    QString toString(int decimals) const;
    double toDouble() const;
    qint64 toInt64() const; // truncated toward zero

    // Half away from zero to the given count of decimals (0..MaxScale);
    // a negative count rounds to tens, hundreds, ...
    Decimal rounded(int decimals) const;
    Decimal truncated(int decimals) const;
    Decimal abs() const;
    bool isZero() const { return units_ == 0; }
    bool isNegative() const { return units_ < 0; }
    int scale() const { return scale_; }

    Decimal operator-() const;
    Decimal operator+(const Decimal &other) const;
    Decimal operator-(const Decimal &other) const;
    Decimal operator*(const Decimal &other) const;
    // Multiplication keeps at most MaxScale decimals; division keeps MaxScale,
    // or as many as a large quotient's integer part leaves room for, rounding
    // half away from zero; callers round the result to what they store.
    // Division by zero throws AppError.
    Decimal operator/(const Decimal &other) const;
    Decimal &operator+=(const Decimal &other);
    Decimal &operator-=(const Decimal &other);
    Decimal &operator*=(const Decimal &other);
    Decimal &operator/=(const Decimal &other);

    // The text of the range error ("Sayı, hesaplanabilecek aralığın dışında:
    // 1E+39"), for callers that meet such a value before it becomes a
    // Decimal; `value` is the number as the user would see it.
    static QString outOfRangeText(const QString &value);

    bool operator==(const Decimal &other) const;
    std::strong_ordering operator<=>(const Decimal &other) const;

private:
    __extension__ typedef __int128 Units;
    Decimal(Units units, int scale) : units_(units), scale_(scale) {}
    static Decimal normalized(Units units, int scale);

    Units units_ = 0;
    int scale_ = 0;
};

Q_DECLARE_METATYPE(Decimal)
