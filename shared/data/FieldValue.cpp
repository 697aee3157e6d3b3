/*
 * Turns a field's QVariant into plain types, grid cell answers and a sort order. NULL is handled
 * first, and a Decimal gets its own branch where QVariant's conversion is not to be relied on.
 * Display and comparison build on the same converters, so amounts keep their exact value there.
 */
#include "FieldValue.h"

#include "AppError.h"

namespace {

bool isDecimal(const QVariant &value)
{
    return value.metaType() == QMetaType::fromType<Decimal>();
}

} // namespace

Decimal fieldToDecimal(const QVariant &value)
{
    if (value.isNull())
        return {};
    if (isDecimal(value))
        return value.value<Decimal>();
    // Whatever cannot be read as a number raises AppError instead of passing as 0.
    if (const std::optional<Decimal> exact = Decimal::fromVariant(value))
        return *exact;
    throw AppError(QStringLiteral("'%1' bir sayı değil.").arg(value.toString()));
}

int fieldToInt(const QVariant &value)
{
    if (value.isNull())
        return 0;
    // Rounded to a whole number, not cut: 12.6 gives 13.
    if (isDecimal(value))
        return int(value.value<Decimal>().rounded(0).toInt64());
    bool ok = false;
    const int result = value.toInt(&ok);
    if (!ok)
        throw AppError(QStringLiteral("'%1' bir tam sayı değil.").arg(value.toString()));
    return result;
}

QString fieldToString(const QVariant &value)
{
    // An empty QString that is not null, so isNull() on the result is false.
    if (value.isNull())
        return QString(QLatin1String(""));
    if (isDecimal(value))
        return value.value<Decimal>().toString();
    return value.toString();
}

QDate fieldToDate(const QVariant &value)
{
    return value.isNull() ? QDate() : value.toDate();
}

QDateTime fieldToDateTime(const QVariant &value)
{
    return value.isNull() ? QDateTime() : value.toDateTime();
}

bool fieldToBool(const QVariant &value)
{
    if (value.isNull())
        return false;
    if (isDecimal(value))
        return !value.value<Decimal>().isZero();
    return value.toBool();
}

QVariant gridCellData(const QVariant &value, int role, const DisplayFormat *format)
{
    switch (role) {
    case Qt::DisplayRole:
        return format ? (*format)(value) : defaultDisplayText(value);
    case Qt::EditRole:
        return value.metaType() == QMetaType::fromType<Decimal>() ? fieldToString(value) : value;
    case Qt::TextAlignmentRole:
        // Goes by the value's type, so a NULL of a numeric type is right-aligned too.
        return isNumberValue(value) ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    default:
        return {};
    }
}

// Looks at the type alone: a text such as "12" is not a number here, nor is a bool.
bool isNumberValue(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::Double:
        return true;
    default:
        return isDecimal(value);
    }
}

QString defaultDisplayText(const QVariant &value)
{
    if (value.isNull())
        return {};
    switch (value.metaType().id()) {
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime moment = value.toDateTime();
        // A time of exactly midnight is taken as a date without a time: 05.03.2024 00:00 shows as
        // 05.03.2024, while 08:30 on that day keeps its time.
        return moment.time() == QTime(0, 0) ? moment.toString(QStringLiteral("dd.MM.yyyy"))
                                            : moment.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    }
    default:
        return fieldToString(value);
    }
}

int compareFieldValues(const QVariant &a, const QVariant &b)
{
    // With only a null this gives 0 - 1 = -1, with only b null 1, with both null 0.
    if (a.isNull() || b.isNull())
        return int(b.isNull()) - int(a.isNull());
    // Mixed number types meet as Decimal: 9.5 comes before 10, where a text comparison would put
    // "10" first.
    if (isNumberValue(a) && isNumberValue(b)) {
        const auto order = fieldToDecimal(a) <=> fieldToDecimal(b);
        return order < 0 ? -1 : (order > 0 ? 1 : 0);
    }
    const int dateType = QMetaType::QDate, dateTimeType = QMetaType::QDateTime;
    const int ta = a.metaType().id(), tb = b.metaType().id();
    // A plain date counts as the start of its day, so it sorts before 08:30 on the same date.
    if ((ta == dateType || ta == dateTimeType) && (tb == dateType || tb == dateTimeType)) {
        const QDateTime x = a.toDateTime(), y = b.toDateTime();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    // Remaining pairs, a number against a text included, are compared as text.
    return QString::localeAwareCompare(fieldToString(a), fieldToString(b));
}
