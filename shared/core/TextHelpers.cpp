/*
 * Cuts, cleans and splits texts and counts codes up, keeping no state between calls. Positions in
 * SafeCopy and NextToken count from 1 and are converted to Qt's 0-based indexes inside.
 * ReplaceAllText and RemoveAllText search again after a change, because closing a gap can form a
 * new match.
 */
#include "TextHelpers.h"

#include "TurkishText.h"

namespace {

bool isAsciiDigit(QChar ch)
{
    return ch >= u'0' && ch <= u'9';
}

// Adds one to a text of decimal digits of any length.
QString incrementDigits(QString digits)
{
    // Carries from the right: "199" becomes "200", while "99" turns into "00" and gets a "1" in
    // front.
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != u'9') {
            digits[i] = QChar(digits[i].unicode() + 1);
            return digits;
        }
        digits[i] = u'0';
    }
    return QLatin1Char('1') + digits;
}

} // namespace

QString StripPunctuation(const QString &text, bool extended)
{
    // The blank belongs to the basic set, so words are joined: "A-1 / B" becomes "A-1B".
    const QString basic = QStringLiteral(".,:/\\# *$");
    const QString more = QStringLiteral("()<>");
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        if (!basic.contains(ch) && !(extended && more.contains(ch)))
            out += ch;
    }
    return out;
}

QString ReplaceAllText(const QString &text, const QString &searched, const QString &replacement)
{
    if (searched.isEmpty() || searched == replacement)
        return text;
    QString out = text;
    // Searching again would never end when the replacement contains the searched text, so this
    // case gets a single pass.
    if (replacement.contains(searched))
        return out.replace(searched, replacement);
    // Starts from the beginning each time: replacing "ab" with nothing in "aabb" first leaves
    // "ab", then an empty text.
    for (qsizetype at = out.indexOf(searched); at >= 0; at = out.indexOf(searched))
        out.replace(at, searched.size(), replacement);
    return out;
}

QString RemoveAllText(const QString &part, const QString &text)
{
    if (part.isEmpty())
        return text;
    // The Turkish case mapping keeps every character in its place, so an index
    // found in the upper-case copy is valid in the text itself.
    const QString upperPart = TrUpperCase(part);
    QString out = text;
    QString upper = TrUpperCase(out);
    for (qsizetype at = upper.indexOf(upperPart); at >= 0; at = upper.indexOf(upperPart)) {
        out.remove(at, part.size());
        // Both copies are cut at the same place, or the next index found in upper would point
        // elsewhere in out.
        upper.remove(at, part.size());
    }
    return out;
}

QString SafeCopy(const QString &text, int start, int count)
{
    if (start > text.size())
        return QString();
    // A start below 1 counts as 1, and a count below 1 means up to the end: ("ABCDE", 2, 3) gives
    // "BCD".
    const qsizetype from = start < 1 ? 0 : start - 1;
    return count < 1 ? text.mid(from) : text.mid(from, count);
}

QString LeftText(const QString &text, int n)
{
    return n < 1 ? text : text.left(n);
}

QString RightText(const QString &text, int n)
{
    // Unlike LeftText, a count below 1 gives an empty text, and so does a text shorter than n.
    if (n < 1 || text.size() < n)
        return QString();
    return text.right(n);
}

// Start with position 1 and pass it back unchanged. For "A;B" the first call gives "A" and sets 3,
// the character after the separator; the second gives "B" and sets 4, past the end, which is where
// SplitToList stops.
QString NextToken(const QString &text, int &position, QChar separator)
{
    const qsizetype from = position < 1 ? 0 : position - 1;
    const qsizetype at = text.indexOf(separator, from);
    if (at < 0) {
        position = int(text.size()) + 1;
        return text.mid(from);
    }
    position = int(at) + 2;
    return text.mid(from, at - from);
}

QStringList SplitToList(const QString &text, QChar separator)
{
    QStringList list;
    int position = 1;
    // Empty parts at the start or in the middle are kept, but a separator at the very end adds
    // none: "A;" gives only "A".
    while (position <= text.size())
        list += NextToken(text, position, separator).trimmed();
    return list;
}

QString NormalizeText(const QString &text)
{
    QString out = text;
    const QString debrisCrLf = QStringLiteral(" ı\r\n");
    const QString debrisLf = QStringLiteral(" ı\n");
    // Must run before the line breaks are removed, since the break is what marks the "ı" as
    // debris. The blank in front stays.
    for (qsizetype at = out.indexOf(debrisCrLf); at >= 0; at = out.indexOf(debrisCrLf))
        out.remove(at + 1, 3);
    for (qsizetype at = out.indexOf(debrisLf); at >= 0; at = out.indexOf(debrisLf))
        out.remove(at + 1, 2);
    out.remove(QStringLiteral("\r\n"));
    out.remove(u'\r');
    out.remove(u'\n');
    // One pass only halves a run of blanks, four to two, so it is repeated until no pair is left.
    while (out.contains(QStringLiteral("  ")))
        out.replace(QStringLiteral("  "), QStringLiteral(" "));
    return out.trimmed();
}

QString LineBreaksToBlanks(const QString &text)
{
    QString out = text;
    // Each character gets its own blank, so "\r\n" becomes two and the length stays the same.
    out.replace(u'\r', u' ');
    out.replace(u'\n', u' ');
    return out;
}

QString NextCode(const QString &code)
{
    // Only the digits at the very end count: "A1B7" becomes "A1B8". A code that does not end in a
    // digit gives an empty text.
    qsizetype start = code.size();
    while (start > 0 && isAsciiDigit(code[start - 1]))
        --start;
    if (start == code.size())
        return QString();
    // Leading zeros are copied along with the prefix and only the digits after them are counted
    // up: "A-0041" becomes "A-0042".
    qsizetype significant = start;
    while (significant < code.size() && code[significant] == u'0')
        ++significant;
    const QString number = code.mid(significant);
    return code.left(significant) +
           incrementDigits(number.isEmpty() ? QStringLiteral("0") : number);
}
