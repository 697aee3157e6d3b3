/*
 * Reads numbers typed as text. scanNumber splits the text into sign, digits and exponent, and
 * plainText writes these back as digits with a "." separator; only that form reaches a parser, the
 * C locale for the float check and Decimal::parse for amounts. TextToCurrSafe may take this path
 * twice, once for each separator, before it reports a failure. The installed error handler is the
 * one piece of state shared between calls.
 */
#include "NumberText.h"

#include <QLocale>
#include <QLoggingCategory>

#include <cmath>
#include <optional>

namespace {

Q_LOGGING_CATEGORY(lcConversion, "veldan.conversion")

ConversionErrorHandler &conversionErrorHandler()
{
    // Created empty on first use and kept for the rest of the run; an empty handler sends messages
    // to the log.
    static ConversionErrorHandler handler;
    return handler;
}

void reportConversionError(const QString &message)
{
    if (const ConversionErrorHandler &handler = conversionErrorHandler())
        handler(message);
    else
        qCWarning(lcConversion).noquote() << message;
}

QChar workstationDecimalSeparator()
{
    const QString point = QLocale().decimalPoint();
    return point.isEmpty() ? QChar(u'.') : point.front();
}

// QChar::isDigit would also accept digits of other scripts, while the exponent arithmetic in
// scanNumber subtracts u'0' and needs ASCII.
bool isAsciiDigit(QChar ch)
{
    return ch >= u'0' && ch <= u'9';
}

// A number as typed, before any arithmetic: its digits, how many of them stand
// before the decimal separator, and the power of ten that follows.
struct TypedNumber
{
    bool negative = false;
    // For "-12,5E3" the digits are "125", integerDigits is 2 and exponent is 3.
    QString digits;
    qsizetype integerDigits = 0;
    int exponent = 0;
};

// Beyond this no double exists; it also keeps the expanded digit text small.
constexpr int ExponentLimit = 400;

// Succeeds only when the whole text is consumed. Blanks are trimmed at both ends, but not tabs or
// line breaks. Either side of the separator may be empty, so ",5" and "5," both read.
std::optional<TypedNumber> scanNumber(QStringView text, QChar separator)
{
    while (!text.isEmpty() && text.front() == u' ')
        text = text.mid(1);
    while (!text.isEmpty() && text.back() == u' ')
        text.chop(1);
    TypedNumber number;
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        number.negative = text[i++] == u'-';
    bool seenSeparator = false;
    for (; i < text.size(); ++i) {
        if (isAsciiDigit(text[i])) {
            number.digits += text[i];
            if (!seenSeparator)
                ++number.integerDigits;
        } else if (text[i] == separator && !seenSeparator) {
            seenSeparator = true;
        } else {
            break;
        }
    }
    // Rejects texts such as "-" or "," that hold no digit at all.
    if (number.digits.isEmpty())
        return std::nullopt;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
            negativeExponent = text[i++] == u'-';
        const qsizetype start = i;
        // Reading stops after four digits, which keeps the int far from overflow; a fifth digit
        // stays unread and fails the end-of-text test below.
        while (i < text.size() && isAsciiDigit(text[i]) && i - start < 4)
            number.exponent = number.exponent * 10 + (text[i++].unicode() - u'0');
        if (i == start || number.exponent > ExponentLimit)
            return std::nullopt;
        if (negativeExponent)
            number.exponent = -number.exponent;
    }
    if (i != text.size())
        return std::nullopt;
    return number;
}

// Plain text with "." as separator, the exponent worked into the digits.
QString plainText(const TypedNumber &number)
{
    // Where the separator falls within the digits once the exponent is applied. "1,5E3" gives 1 +
    // 3 = 4, past both digits, so zeros are appended: "1500.". "1,5E-3" gives -2, so two zeros go
    // in front: ".0015".
    const qsizetype point = number.integerDigits + number.exponent;
    const QString &digits = number.digits;
    QString integer;
    QString fraction;
    if (point <= 0) {
        fraction = QString(-point, u'0') + digits;
    } else if (point >= digits.size()) {
        integer = digits + QString(point - digits.size(), u'0');
    } else {
        integer = digits.left(point);
        fraction = digits.mid(point);
    }
    // The "." is written even when no fraction follows, because readCurrency cuts the text
    // relative to it.
    return (number.negative ? QStringLiteral("-") : QString()) + integer + u'.' + fraction;
}

// Half away from zero to four decimals depends only on the fifth decimal, so
// the digits after it are cut before the exact parse.
std::optional<Decimal> readCurrency(QStringView text, QChar separator)
{
    const std::optional<TypedNumber> number = scanNumber(text, separator);
    if (!number)
        return std::nullopt;
    QString plain = plainText(*number);
    const qsizetype point = plain.indexOf(u'.');
    // Keeps the point and five decimals: "1.234567" becomes "1.23456", which then rounds to
    // 1.2346.
    plain.truncate(point + 6);
    const std::optional<Decimal> value = Decimal::parse(plain);
    if (!value)
        return std::nullopt;
    return value->rounded(4);
}

} // namespace

// Replaces the previous handler; passing an empty function brings back logging.
void setConversionErrorHandler(ConversionErrorHandler handler)
{
    conversionErrorHandler() = std::move(handler);
}

bool IsFloatText(const QString &text)
{
    const std::optional<TypedNumber> number = scanNumber(text, workstationDecimalSeparator());
    if (!number)
        return false;
    bool ok = false;
    // The appended "0" puts a digit after the point, turning "1500." into "1500.0" without
    // changing the value. A number beyond the double range, such as 1E400, passes the scan but is
    // refused here.
    const double value = QLocale::c().toDouble(plainText(*number) + QStringLiteral("0"), &ok);
    return ok && std::isfinite(value);
}

Decimal TextToCurrSafe(const QString &text)
{
    const QChar separator = workstationDecimalSeparator();
    if (const std::optional<Decimal> value = readCurrency(text, separator))
        return *value;
    const QChar other = separator == u',' ? u'.' : u',';
    QString swapped = text;
    const qsizetype at = swapped.indexOf(other);
    // Only the first occurrence is swapped. With "," as the workstation's separator, "12.5"
    // becomes "12,5" and reads, while "1.234,5" becomes "1,234,5", fails on its second separator
    // and is reported.
    if (at >= 0)
        swapped[at] = separator;
    if (swapped.contains(other))
        return Decimal();
    if (const std::optional<Decimal> value = readCurrency(swapped, separator))
        return *value;
    reportConversionError(QStringLiteral("Dönüştürme hatası : ") + text +
                          QStringLiteral(" nümerik değer dönüştürülemiyor."));
    return Decimal();
}
