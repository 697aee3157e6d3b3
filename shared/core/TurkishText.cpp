/*
 * Maps text one QChar at a time through two small tables, one for case and one for folding to
 * ASCII. The whole-text functions pass the matching single-character function to mapEach, so a
 * text and its characters cannot give different results. A character is replaced by exactly one
 * other, which keeps length and positions unchanged.
 */
#include "TurkishText.h"

namespace {

struct LetterPair
{
    char16_t upper;
    char16_t lower;
};

// Checked before the ASCII rule, so that I lowers to ı and i uppers to İ.
constexpr LetterPair TurkishPairs[] = {
    {u'I', u'ı'}, {u'İ', u'i'}, {u'Ç', u'ç'}, {u'Ğ', u'ğ'},
    {u'Ö', u'ö'}, {u'Ş', u'ş'}, {u'Ü', u'ü'},
};

struct Folding
{
    char16_t letter;
    char16_t ascii;
};

constexpr Folding AsciiFoldings[] = {
    {u'Ç', u'C'}, {u'Ö', u'O'}, {u'Ü', u'U'}, {u'ç', u'c'}, {u'ö', u'o'}, {u'ü', u'u'},
    {u'Ğ', u'G'}, {u'ğ', u'g'}, {u'İ', u'I'}, {u'ı', u'i'}, {u'Ş', u'S'}, {u'ş', u's'},
};

template <typename Map> QString mapEach(const QString &text, Map map)
{
    // A QString shares its data until written to; the loop detaches this copy, so the caller's
    // text stays as it was.
    QString out = text;
    for (QChar &ch : out)
        ch = map(ch);
    return out;
}

} // namespace

QChar TrLowerChar(QChar ch)
{
    for (const LetterPair &pair : TurkishPairs) {
        if (ch == pair.upper)
            return QChar(pair.lower);
    }
    if (ch >= u'A' && ch <= u'Z')
        return QChar(ch.unicode() - u'A' + u'a');
    return ch;
}

QChar TrUpperChar(QChar ch)
{
    for (const LetterPair &pair : TurkishPairs) {
        if (ch == pair.lower)
            return QChar(pair.upper);
    }
    if (ch >= u'a' && ch <= u'z')
        return QChar(ch.unicode() - u'a' + u'A');
    return ch;
}

QString TrLowerCase(const QString &text)
{
    return mapEach(text, TrLowerChar);
}

QString TrUpperCase(const QString &text)
{
    return mapEach(text, TrUpperChar);
}

QChar TrToAsciiChar(QChar ch)
{
    // A letter the table lacks, plain ASCII included, comes back unchanged.
    for (const Folding &folding : AsciiFoldings) {
        if (ch == folding.letter)
            return QChar(folding.ascii);
    }
    return ch;
}

QString TrToAscii(const QString &text)
{
    return mapEach(text, TrToAsciiChar);
}
