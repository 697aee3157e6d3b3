/*
 * Works on number formats in both directions: it decides from a workbook's format code or built-in
 * id whether a number is a date, a time or plain, and it turns a display mask into an Excel
 * format. Classification scans the first section of the code and collects flags that are weighed
 * at the end. Conversion splits the mask at its semicolons, rewrites each section it needs and
 * joins them again. In both, quoted text has to be skipped or carried over whole, since letters
 * and semicolons inside it have no format meaning.
 */
#include "ExcelNumberFormat.h"

#include <QStringList>

namespace {

bool startsWithAt(QStringView code, qsizetype at, QStringView word)
{
    return code.mid(at).startsWith(word, Qt::CaseInsensitive);
}

// True for one letter h, m or s repeated, such as "[h]" or "[mm]". Other bracketed parts, such as
// "[Red]", fail and are skipped by the caller.
bool isElapsedToken(QStringView bracketed)
{
    if (bracketed.isEmpty())
        return false;
    const QChar first = bracketed.front().toLower();
    if (first != u'h' && first != u'm' && first != u's')
        return false;
    for (const QChar ch : bracketed) {
        if (ch.toLower() != first)
            return false;
    }
    return true;
}

} // namespace

CellFormatKind ClassifyFormatCode(QStringView code)
{
    bool date = false;
    bool time = false;
    bool month = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar ch = code[i];
        // The first section alone decides the kind.
        if (ch == u';')
            break;
        if (ch == u'"') {
            const qsizetype close = code.indexOf(u'"', i + 1);
            if (close < 0)
                break;
            i = close;
            continue;
        }
        // These characters make the next one a literal, a width or a fill character, so it must
        // not be read as a date letter.
        if (ch == u'\\' || ch == u'_' || ch == u'*') {
            ++i;
            continue;
        }
        if (ch == u'[') {
            const qsizetype close = code.indexOf(u']', i + 1);
            if (close < 0)
                break;
            if (isElapsedToken(code.mid(i + 1, close - i - 1)))
                return CellFormatKind::Number;
            i = close;
            continue;
        }
        // Tested before the single letters, or the "m" of the marker would count as a month. The
        // loop's own step adds the last of the five characters.
        if (startsWithAt(code, i, u"AM/PM")) {
            time = true;
            i += 4;
            continue;
        }
        if (startsWithAt(code, i, u"A/P")) {
            time = true;
            i += 2;
            continue;
        }
        switch (ch.toLower().unicode()) {
        case u'y':
        case u'd':
            date = true;
            break;
        case u'h':
        case u's':
            time = true;
            break;
        // The meaning of "m" depends on letters that may come later, so it is only noted here:
        // "mm:ss" ends as a time, "mmm" as a date.
        case u'm':
            month = true;
            break;
        default:
            break;
        }
    }
    // "m" is minutes beside hours or seconds and the month everywhere else.
    if (month && !time)
        date = true;
    if (date && time)
        return CellFormatKind::DateTime;
    if (date)
        return CellFormatKind::Date;
    if (time)
        return CellFormatKind::Time;
    return CellFormatKind::Number;
}

CellFormatKind ClassifyBuiltinFormat(int id)
{
    if ((id >= 14 && id <= 17) || (id >= 27 && id <= 31) || (id >= 34 && id <= 36) ||
        (id >= 50 && id <= 58))
        return CellFormatKind::Date;
    if ((id >= 18 && id <= 21) || id == 32 || id == 33 || id == 45 || id == 47)
        return CellFormatKind::Time;
    if (id == 22)
        return CellFormatKind::DateTime;
    // Ids outside the lists above, 46 among them, are treated as numbers.
    return CellFormatKind::Number;
}

namespace {

// Splits at semicolons outside quotes. The quote marks stay in the sections because convertSection
// needs them, and even an empty mask gives one section.
QStringList splitSections(const QString &mask)
{
    QStringList sections;
    QString current;
    QChar quote;
    for (const QChar ch : mask) {
        if (!quote.isNull()) {
            if (ch == quote)
                quote = QChar();
        } else if (ch == u'"' || ch == u'\'') {
            quote = ch;
        } else if (ch == u';') {
            sections << current;
            current.clear();
            continue;
        }
        current += ch;
    }
    sections << current;
    return sections;
}

// A double quote cannot stand inside a quoted run, so it closes the run and is written with a
// backslash: a"b becomes "a"\""b". Empty text gives nothing, not an empty pair of quotes.
QString quoted(const QString &text)
{
    QString out;
    QString run;
    const auto flush = [&] {
        if (!run.isEmpty())
            out += u'"' + run + u'"';
        run.clear();
    };
    for (const QChar ch : text) {
        if (ch == u'"') {
            flush();
            out += QStringLiteral("\\\"");
        } else {
            run += ch;
        }
    }
    flush();
    return out;
}

// Excel needs the group separator between digit placeholders of the integer
// part; our masks switch grouping on with a "," anywhere.
QString withGrouping(QString integerDigits)
{
    // Pads to four places so that a digit stands left of the separator: "0" becomes "###0" and
    // then "#,##0".
    while (integerDigits.size() < 4)
        integerDigits.prepend(u'#');
    integerDigits.insert(integerDigits.size() - 3, u',');
    return integerDigits;
}

// Builds the section in three parts: text before the integer digits, the digits themselves, and
// everything after them. Keeping the digits apart lets the separator be inserted at the end, as a
// "," may come anywhere in the mask. Plain characters collect in literal and must be flushed
// before anything else is put, or the text would change order.
QString convertSection(const QString &section)
{
    QString before; // Excel text up to the last integer digit run
    QString integerRun;
    QString after;
    bool grouping = false;
    bool pointSeen = false;
    qsizetype pointAt = 0;
    int decimals = 0;
    QString literal;
    const auto put = [&](const QString &text) {
        if (pointSeen || !integerRun.isEmpty())
            after += text;
        else
            before += text;
    };
    const auto flushLiteral = [&] {
        // Spaces are shown as they stand; every other character is quoted.
        QString run;
        for (const QChar ch : literal) {
            if (ch == u' ') {
                put(quoted(run) + u' ');
                run.clear();
            } else {
                run += ch;
            }
        }
        put(quoted(run));
        literal.clear();
    };
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar ch = section[i];
        if (ch == u'"' || ch == u'\'') {
            const qsizetype close = section.indexOf(ch, i + 1);
            // A quote that is never closed runs to the end of the section.
            const qsizetype end = close < 0 ? section.size() : close;
            flushLiteral();
            put(quoted(section.mid(i + 1, end - i - 1)));
            i = end;
            continue;
        }
        if (ch == u',') {
            grouping = true;
            continue;
        }
        if (ch == u'0' || ch == u'#') {
            flushLiteral();
            if (pointSeen) {
                after += ch;
                ++decimals;
            } else {
                // Digits after literal text start a new integer run; the text
                // between belongs before it.
                if (!after.isEmpty()) {
                    before += integerRun + after;
                    integerRun.clear();
                    after.clear();
                }
                integerRun += ch;
            }
            continue;
        }
        if (ch == u'.' && !pointSeen) {
            flushLiteral();
            pointSeen = true;
            // The position is kept because text may follow the point before it is known whether
            // decimals do. ",0. kg" first gives a point and "kg", then loses the point and ends as
            // #,##0 "kg".
            pointAt = after.size();
            after += u'.';
            continue;
        }
        literal += ch;
    }
    flushLiteral();
    // Our masks write the separator only before decimal digits (",0." is
    // the grouped whole-number mask); Excel would show it as it stands.
    if (pointSeen && decimals == 0)
        after.remove(pointAt, 1);
    if (grouping)
        integerRun = withGrouping(integerRun);
    return before + integerRun + after;
}

} // namespace

QString ExcelFormatFromMask(const QString &mask)
{
    const QStringList sections = splitSections(mask);
    const QString positive = convertSection(sections.value(0));
    const bool hasNegative = sections.size() > 1 && !sections[1].isEmpty();
    const bool hasZero = sections.size() > 2 && !sections[2].isEmpty();
    if (!hasNegative && !hasZero)
        return positive;
    // Excel shows a negative section without a sign of its own, so a missing one is written out
    // with "-" when a zero section needs its place: "0;;-" becomes 0;-0;"-".
    const QString negative =
        hasNegative ? convertSection(sections[1]) : QStringLiteral("-") + positive;
    if (!hasZero)
        return positive + u';' + negative;
    return positive + u';' + negative + u';' + convertSection(sections[2]);
}
