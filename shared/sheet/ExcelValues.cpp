/*
 * Carries values between the form a workbook stores and the program's own types: number text to
 * Decimal, serial numbers to dates and times, and dates back to serials. Numbers are handled as
 * strings of digits with a separate power of ten, so no binary rounding gets in. The serial
 * functions count whole days and take the fraction as the time of day.
 */
#include "ExcelValues.h"

#include "AppError.h"

#include <QDateTime>

namespace {

// Rounds the digit string to `keep` digits half away from zero; true when
// the rounding carried into a new leading digit.
bool roundDigits(QString &digits, qsizetype keep)
{
    if (keep >= digits.size())
        return false;
    // The first dropped digit decides. With keep 0, "7" becomes "1" with a carry; a negative keep
    // drops everything without rounding up.
    const bool up = keep >= 0 && digits[keep] >= u'5';
    digits.truncate(std::max<qsizetype>(keep, 0));
    if (!up)
        return false;
    // Nines turn to zeros as the carry moves left: "996" kept to 2 digits becomes "100" and
    // returns true, and the caller must then raise its power of ten by one.
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != u'9') {
            digits[i] = QChar(digits[i].unicode() + 1);
            return false;
        }
        digits[i] = u'0';
    }
    digits.prepend(u'1');
    return true;
}

} // namespace

std::optional<Decimal> ParseStoredNumber(QStringView text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    QString digits;
    qsizetype integerDigits = 0; // digits before the point
    bool point = false;
    for (; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (ch == u'.' && !point) {
            point = true;
        } else if (ch >= u'0' && ch <= u'9') {
            digits += ch;
            if (!point)
                ++integerDigits;
        } else {
            break;
        }
    }
    if (digits.isEmpty())
        return std::nullopt;
    qint64 exponent = 0;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        bool ok = false;
        exponent = text.mid(i + 1).toLongLong(&ok);
        // The bound keeps the later sums and the runs of padding zeros small.
        if (!ok || exponent > 400 || exponent < -400)
            return std::nullopt;
        i = text.size();
    }
    if (i != text.size())
        return std::nullopt;

    // value = 0.<digits> × 10^magnitude, with no leading zero in digits.
    qint64 magnitude = integerDigits + exponent;
    qsizetype leadingZeros = 0;
    while (leadingZeros < digits.size() && digits[leadingZeros] == u'0')
        ++leadingZeros;
    // For "0.0045" the digits are "00045" with one before the point; dropping three zeros leaves
    // "45" and a magnitude of 1 - 3 = -2.
    digits.remove(0, leadingZeros);
    magnitude -= leadingZeros;
    if (digits.isEmpty())
        return Decimal();

    // The second value is the number of digits that reach the last decimal a Decimal can hold.
    // Below zero, even the first digit lies too far down to round up to it.
    const qint64 keep = std::min<qint64>(ExcelSignificantDigits, magnitude + Decimal::MaxScale);
    if (keep < 0)
        return Decimal();
    if (roundDigits(digits, keep))
        ++magnitude;
    if (digits.isEmpty())
        return Decimal();
    if (magnitude > 39) // Decimal::parse refuses what lies beyond its range
        return std::nullopt;

    QString plain;
    // Digits "45" give "0.0045" at magnitude -2 and "4500" at magnitude 4; "1234" at magnitude 2
    // gives "12.34".
    if (magnitude <= 0) {
        plain = QStringLiteral("0.") + QString(-magnitude, u'0') + digits;
    } else if (magnitude >= digits.size()) {
        plain = digits + QString(magnitude - digits.size(), u'0');
    } else {
        plain = digits.left(magnitude) + u'.' + digits.mid(magnitude);
    }
    const std::optional<Decimal> value = Decimal::parse(plain);
    if (!value)
        return std::nullopt;
    return negative ? -*value : *value;
}

void ThrowCellError(const QString &path, const QString &cell, const QString &message)
{
    throw AppError(QStringLiteral("Excel dosyası okunamadı: ") + path + u'\n' + cell +
                   QStringLiteral(": ") + message);
}

QVariant SerialToTemporal(const Decimal &serial, CellFormatKind kind, DateSystem system)
{
    const QVariant asNumber = QVariant::fromValue(serial);
    if (kind == CellFormatKind::Number || serial.isNegative())
        return asNumber;
    constexpr qint64 DayMs = 86400000;
    qint64 day = serial.truncated(0).toInt64();
    qint64 ms = ((serial - Decimal(day)) * Decimal(DayMs)).rounded(0).toInt64();
    // Rounding to milliseconds can fill the day: 2.999999999 becomes the start of day 3, not an
    // invalid time.
    if (ms >= DayMs) {
        ++day;
        ms -= DayMs;
    }
    const QTime time = QTime(0, 0).addMSecs(int(ms));
    // The whole days are dropped, so 1.25 is 06:00.
    if (kind == CellFormatKind::Time)
        return time;

    // Stays invalid for days 0 and 60 of the 1900 system, which the check below turns back into
    // the plain number.
    QDate date;
    if (system == DateSystem::Excel1904) {
        date = QDate(1904, 1, 1).addDays(day);
    } else if (day >= 1 && day < 60) {
        // Day 59 is 28 February 1900 and day 61 is 1 March, so the two ranges start from different
        // dates.
        date = QDate(1899, 12, 31).addDays(day);
    } else if (day > 60) {
        // Day 60 is the 29 February 1900 that Excel counts though it never was.
        date = QDate(1899, 12, 30).addDays(day);
    }
    if (!date.isValid() || date.year() > 9999)
        return asNumber;
    if (kind == CellFormatKind::Date)
        return date;
    return QDateTime(date, time);
}

std::optional<double> TemporalToSerial(const QDate &date, const QTime &time)
{
    // An invalid time counts as midnight.
    const double fraction = time.isValid() ? time.msecsSinceStartOfDay() / 86400000.0 : 0.0;
    if (!date.isValid())
        return fraction;
    if (date.year() < 1900 || date.year() > 9999)
        return std::nullopt;
    // Days before 1 March 1900 come before Excel's phantom 29 February.
    const QDate epoch = date < QDate(1900, 3, 1) ? QDate(1899, 12, 31) : QDate(1899, 12, 30);
    // Noon on 1 March 1900 gives 61 + 0.5 = 61.5.
    return double(epoch.daysTo(date)) + fraction;
}
