/*
 * Decides whether a value fits a database column and words the refusal shown to the user.
 * ColumnRefusal sorts the value by its type: text for a text column is measured, while numbers and
 * numeric text become a Decimal and go to numberRefusal, which applies the integer or the
 * numeric(p,s) rules. An empty result means no objection, and that includes values and columns
 * these rules do not cover.
 */
#include "ColumnFit.h"

#include "Decimal.h"

#include <QDate>

namespace {

// Messages show the number with a decimal comma whatever the locale: 12.5 appears as 12,5.
QString typedNumber(const Decimal &value)
{
    return value.toString().replace(QLatin1Char('.'), QLatin1Char(','));
}

int integerDigits(const Decimal &value)
{
    // The sign and the fraction are dropped first, so -123.9 has 3 digits. 0.75 has none, which
    // lets it fit a numeric(2,2) column.
    const QString whole = value.abs().truncated(0).toString();
    return whole == QLatin1String("0") ? 0 : int(whole.size());
}

bool isIntegerColumn(const QSqlField &column)
{
    const int type = column.metaType().id();
    return type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::Short ||
           type == QMetaType::UInt || type == QMetaType::ULongLong;
}

// The range of an integer column by its size in bytes (2, 4 or 8).
bool fitsInteger(const Decimal &value, int bytes)
{
    if (bytes == 2)
        return value >= Decimal(-32768) && value <= Decimal(32767);
    if (bytes == 4)
        return value >= Decimal(qint64(-2147483648LL)) && value <= Decimal(qint64(2147483647LL));
    // Sizes other than 2 and 4 end here; a whole number of up to 18 digits always fits in 8 bytes.
    return integerDigits(value) <= 18;
}

QString numberRefusal(const QSqlField &column, const Decimal &value, const QString &caption)
{
    const QString shown = typedNumber(value);
    if (isIntegerColumn(column)) {
        // Comes before the size check, so 2.5 is refused as not whole and fitsInteger sees whole
        // numbers only.
        if (!(value.truncated(0) == value))
            return QStringLiteral("\"%1\" İçin Girilen %2 Geçerli Bir Tam Sayı Değil..!")
                .arg(caption, shown);
        // For integer columns the length is taken as the size in bytes: 40000 is refused at 2 and
        // accepted at 4.
        if (!fitsInteger(value, column.length()))
            return QStringLiteral("\"%1\" İçin Girilen %2 Bu Alan İçin Çok Büyük..!")
                .arg(caption, shown);
        return {};
    }
    // Without a known length and scale there is no limit to compare with, so the value passes.
    if (column.metaType().id() != QMetaType::Double || column.length() <= 0 ||
        column.precision() < 0)
        return {};
    // numeric(p,s): the driver gives p as the length and s as the precision.
    const int scale = column.precision();
    // A value that rounding changes has too many decimals: at scale 2, 12.345 is refused and 12.3
    // passes.
    if (value.rounded(scale) != value)
        return QStringLiteral("\"%1\" İçin Girilen %2 En Fazla %3 Ondalık Basamak Alır..!")
            .arg(caption, shown)
            .arg(scale);
    // numeric(5,2) leaves 5 - 2 = 3 integer digits, so 999.99 fits and 1234 does not.
    if (integerDigits(value) > column.length() - scale)
        return QStringLiteral("\"%1\" İçin Girilen %2 Bu Alan İçin Çok Büyük..!")
            .arg(caption, shown);
    return {};
}

} // namespace

QString ColumnRefusal(const QSqlField &column, const QVariant &value, const QString &caption)
{
    if (!column.isValid() || value.isNull())
        return {};
    if (value.metaType().id() == QMetaType::QString) {
        const QString text = value.toString();
        if (column.metaType().id() == QMetaType::QString) {
            // A length of 0 or less means that no limit is known.
            if (column.length() > 0 && text.size() > column.length())
                return QStringLiteral("\"%1\" En Fazla %2 Karakter Alır..!")
                    .arg(caption)
                    .arg(column.length());
            return {};
        }
        // Text for other column types, such as dates, is not judged here.
        if (!isIntegerColumn(column) && column.metaType().id() != QMetaType::Double)
            return {};
        // Text from an editor without a number format goes to the server as it is.
        if (text.trimmed().isEmpty())
            return {};
        const std::optional<Decimal> number = Decimal::parse(text.trimmed());
        if (!number)
            return QStringLiteral("\"%1\" İçin Girilen %2 Geçerli Bir Sayı Değil..!")
                .arg(caption, text);
        return numberRefusal(column, *number, caption);
    }
    // Dates have no number rules, so they leave before the conversion to Decimal.
    if (value.metaType().id() == QMetaType::QDate || value.metaType().id() == QMetaType::QDateTime)
        return {};
    const std::optional<Decimal> number = Decimal::fromVariant(value);
    // A value that cannot be read as a number passes without a refusal.
    return number ? numberRefusal(column, *number, caption) : QString();
}
