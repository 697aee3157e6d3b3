#include "VariantValue.h"

#include "Decimal.h"

#include <cmath>
#include <limits>
#include <optional>

namespace {

bool isNull(const QVariant &value)
{
    return !value.isValid() || value.isNull();
}

bool holdsDecimal(const QVariant &value)
{
    return value.metaType() == QMetaType::fromType<Decimal>();
}

bool holdsText(const QVariant &value)
{
    const int type = value.metaType().id();
    return type == QMetaType::QString || type == QMetaType::QByteArray;
}

std::optional<double> toDouble(const QVariant &value)
{
    if (holdsDecimal(value))
        return value.value<Decimal>().toDouble();
    bool ok = false;
    const double number =
        holdsText(value) ? value.toString().trimmed().toDouble(&ok) : value.toDouble(&ok);
    // Texts such as "inf" and "nan" convert without an error in Qt, so they are turned into a
    // failure here.
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

} // namespace

int VarToIntDef(const QVariant &value, int defaultValue)
{
    if (isNull(value))
        return defaultValue;
    if (holdsDecimal(value)) {
        // Rounding comes before the range check: 2147483647.4 still gives 2147483647, while
        // 2147483647.5 becomes 2147483648 and gives 0. The check also keeps the narrowing to int
        // from losing digits.
        const Decimal whole = value.value<Decimal>().rounded(0);
        if (whole < Decimal(std::numeric_limits<int>::min()) ||
            whole > Decimal(std::numeric_limits<int>::max()))
            return 0;
        return int(whole.toInt64());
    }
    bool ok = false;
    const int number = value.toInt(&ok);
    return ok ? number : 0;
}

QString VarToText(const QVariant &value)
{
    if (isNull(value))
        return QString();
    if (holdsDecimal(value))
        return value.value<Decimal>().toString();
    return value.canConvert<QString>() ? value.toString() : QString();
}

double VarToFloatZero(const QVariant &value)
{
    return VarToFloatDef(value, 0);
}

double VarToFloatDef(const QVariant &value, double defaultValue)
{
    if (isNull(value))
        return defaultValue;
    return toDouble(value).value_or(0);
}

bool VarToBool(const QVariant &value)
{
    if (isNull(value))
        return false;
    if (holdsText(value)) {
        const QString text = value.toString().trimmed();
        if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return false;
    }
    // A text that is neither word is read as a number: "0.0" is false, "2" is true, "abc" is
    // false.
    const std::optional<double> number = toDouble(value);
    return number && *number != 0;
}
