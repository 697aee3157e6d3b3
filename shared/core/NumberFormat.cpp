/*
 * Renders a Decimal as text through a display mask, in three steps. FormatNumber cuts the mask
 * into sections and picks one by the value's sign, parseSection turns that section into tokens and
 * digit counts, and render rounds the magnitude and walks the tokens to write the result. The
 * sections are views into the caller's mask, so they must not outlive the call. The sign travels
 * beside the magnitude as a separate flag, because a section may express it with its own text.
 */
#include "NumberFormat.h"

#include <QList>

namespace {

constexpr char16_t DecimalSeparator = u',';
constexpr char16_t ThousandsSeparator = u'.';

struct MaskToken
{
    enum Kind
    {
        Literal,
        IntegerDigit,
        Point,
        FractionDigit
    };
    Kind kind;
    QString text;
};

// The counts cover the whole section and must be complete before rendering starts, since the first
// integer placeholder has to know how many follow it. The mask ",0.00" gives thousands on,
// integerPlaces 1, minIntegerDigits 1, fractionPlaces 2 and minFractionDigits 2.
struct MaskSection
{
    QList<MaskToken> tokens;
    bool thousands = false;
    int integerPlaces = 0;
    int minIntegerDigits = 0;
    int fractionPlaces = 0;
    int minFractionDigits = 0;
};

bool isQuote(QChar ch)
{
    return ch == u'"' || ch == u'\'';
}

// The index of the quote closing the one at `open`, or the end of the text.
qsizetype closingQuote(QStringView mask, qsizetype open)
{
    // Only the same quote character closes a quote, so an apostrophe inside "..." is plain text.
    const qsizetype close = mask.indexOf(mask[open], open + 1);
    return close < 0 ? mask.size() : close;
}

// Gives at least one section even for an empty mask, which is why the caller may take front()
// unchecked. Empty sections keep their place: "0;;x" gives "0", "" and "x". A ";" inside quotes
// does not split.
QList<QStringView> splitSections(QStringView mask)
{
    QList<QStringView> sections;
    qsizetype start = 0;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        if (isQuote(mask[i])) {
            i = closingQuote(mask, i);
        } else if (mask[i] == u';') {
            sections += mask.mid(start, i - start);
            start = i + 1;
        }
    }
    sections += mask.mid(start);
    return sections;
}

// Neighbouring literal characters are merged, so an unquoted " TL", which arrives one character at
// a time, ends up as one token.
void addLiteral(MaskSection &section, QStringView text)
{
    if (!section.tokens.isEmpty() && section.tokens.back().kind == MaskToken::Literal)
        section.tokens.back().text += text;
    else
        section.tokens += MaskToken{MaskToken::Literal, text.toString()};
}

MaskSection parseSection(QStringView mask)
{
    MaskSection section;
    bool afterPoint = false;
    int firstZeroPlace = -1;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar ch = mask[i];
        if (isQuote(ch)) {
            const qsizetype close = closingQuote(mask, i);
            // With an unclosed quote, close equals the mask's size, so everything after the quote
            // becomes literal text and the loop ends.
            addLiteral(section, mask.mid(i + 1, close - i - 1));
            i = close;
        } else if (ch == u'0' || ch == u'#') {
            if (afterPoint) {
                ++section.fractionPlaces;
                // The last "0" after the point sets the minimum, so a "#" before it counts as
                // mandatory too: ".#0#" gives a minimum of 2 out of 3 places.
                if (ch == u'0')
                    section.minFractionDigits = section.fractionPlaces;
                section.tokens += MaskToken{MaskToken::FractionDigit, {}};
            } else {
                if (ch == u'0' && firstZeroPlace < 0)
                    firstZeroPlace = section.integerPlaces;
                ++section.integerPlaces;
                section.tokens += MaskToken{MaskToken::IntegerDigit, {}};
            }
        } else if (ch == u'.') {
            if (!afterPoint)
                section.tokens += MaskToken{MaskToken::Point, {}};
            afterPoint = true;
        } else if (ch == u',') {
            section.thousands = true;
        } else {
            addLiteral(section, mask.mid(i, 1));
        }
    }
    // The first "0" makes every integer place after it mandatory: "#0##" has 4 places with the
    // first zero at index 1, so at least 3 digits are shown.
    if (firstZeroPlace >= 0)
        section.minIntegerDigits = section.integerPlaces - firstZeroPlace;
    return section;
}

QString render(const MaskSection &section, const Decimal &magnitude, bool minus)
{
    // A mask may hold more decimal places than Decimal::MaxScale, so the count is capped before
    // rounding.
    const Decimal rounded = magnitude.rounded(std::min(section.fractionPlaces, Decimal::MaxScale));
    const QString plain = rounded.toString(section.fractionPlaces);
    const qsizetype point = plain.indexOf(u'.');
    QString integer = point < 0 ? plain : plain.left(point);
    QString fraction = point < 0 ? QString() : plain.mid(point + 1);
    // A lone zero is dropped here and comes back only through minIntegerDigits: 0.25 gives ",25"
    // with "#.00" but "0,25" with "0.00".
    if (integer == QLatin1String("0"))
        integer.clear();
    if (integer.size() < section.minIntegerDigits)
        integer.prepend(QString(section.minIntegerDigits - integer.size(), u'0'));
    // Zeros are trimmed only down to the mandatory places: with "0.0##" a fraction of "500" is cut
    // to "5".
    while (fraction.size() > section.minFractionDigits && fraction.endsWith(u'0'))
        fraction.chop(1);

    QString out;
    // The sign is written before the tokens, so it also precedes a leading literal: -5 with "TL 0"
    // gives "-TL 5".
    if (minus && !rounded.isZero())
        out += u'-';
    // The first integer placeholder takes every digit the placeholders after
    // it cannot hold, so a short mask never cuts a large number; at the point
    // no integer place is left, so a mask such as ".00" still shows them.
    qsizetype pending = integer.size();
    int placesLeft = section.integerPlaces;
    // Shares pending and placesLeft with the token loop by reference. With "000" and 1234 the
    // first placeholder writes "12", the other two "3" and "4"; with "###" and 5 the first two
    // write nothing. Grouping looks at the digits still to come, so ",0" turns 1234567 into
    // "1.234.567".
    const auto writeIntegerDigits = [&] {
        while (pending > 0 && pending >= placesLeft) {
            out += integer[integer.size() - pending];
            --pending;
            if (section.thousands && pending > 0 && pending % 3 == 0)
                out += ThousandsSeparator;
        }
    };
    qsizetype fractionIndex = 0;
    for (const MaskToken &token : section.tokens) {
        switch (token.kind) {
        case MaskToken::Literal:
            out += token.text;
            break;
        case MaskToken::IntegerDigit:
            writeIntegerDigits();
            // Must follow the write, since a placeholder counts itself among the places left.
            --placesLeft;
            break;
        case MaskToken::Point:
            writeIntegerDigits();
            if (!fraction.isEmpty())
                out += DecimalSeparator;
            break;
        case MaskToken::FractionDigit:
            if (fractionIndex < fraction.size())
                out += fraction[fractionIndex];
            ++fractionIndex;
            break;
        }
    }
    return out;
}

} // namespace

// A negative count is treated as 0. The mask then ends in a point, which writes nothing because no
// fraction is left.
QString NumberFormatMask(int decimals)
{
    return QStringLiteral(",0.") + QString(std::max(decimals, 0), u'0');
}

QString FormatNumber(const QString &mask, const Decimal &value)
{
    const QList<QStringView> sections = splitSections(mask);
    QStringView chosen = sections.front();
    bool minus = value.isNegative();
    // The section is chosen by the value before rounding, so a tiny negative value still uses the
    // negative section. Sections after the third are ignored.
    if (value.isZero() && sections.size() > 2 && !sections[2].isEmpty()) {
        chosen = sections[2];
    } else if (minus && sections.size() > 1 && !sections[1].isEmpty()) {
        chosen = sections[1];
        // The negative section carries the sign in its own text: with "0;(0)" the value -5 is
        // shown as "(5)".
        minus = false;
    }
    if (chosen.isEmpty())
        return value.toString().replace(u'.', DecimalSeparator);
    return render(parseSection(chosen), value.abs(), minus);
}

QString FormatNumber(const QString &mask, double value)
{
    return FormatNumber(mask, Decimal::fromDouble(value));
}
