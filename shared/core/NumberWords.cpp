/*
 * Spells numbers out in Turkish. NumberToWords rounds to an integer, pads the digits to full
 * groups of three and joins the words of each group with its group word. AmountToWords splits an
 * amount into lira and kuruş and spells each part through NumberToWords. Both take the sign off by
 * calling themselves on the absolute value, so the steps after that work on non-negative numbers.
 */
#include "NumberWords.h"

#include "AppError.h"

namespace {

// Index 0 holds an empty text, so a zero digit adds nothing to a word. The digit must lie in 0..9;
// it is not checked here.
const QString &unitWord(int digit)
{
    static const QString words[] = {
        QString(),
        QStringLiteral("Bir"),
        QStringLiteral("İki"),
        QStringLiteral("Üç"),
        QStringLiteral("Dört"),
        QStringLiteral("Beş"),
        QStringLiteral("Altı"),
        QStringLiteral("Yedi"),
        QStringLiteral("Sekiz"),
        QStringLiteral("Dokuz"),
    };
    return words[digit];
}

const QString &tensWord(int digit)
{
    static const QString words[] = {
        QString(),
        QStringLiteral("On"),
        QStringLiteral("Yirmi"),
        QStringLiteral("Otuz"),
        QStringLiteral("Kırk"),
        QStringLiteral("Elli"),
        QStringLiteral("Altmış"),
        QStringLiteral("Yetmiş"),
        QStringLiteral("Seksen"),
        QStringLiteral("Doksan"),
    };
    return words[digit];
}

// Group 1 is the units group and has no word.
const QString &groupWord(int group)
{
    static const QString words[] = {
        QString(),
        QString(),
        QStringLiteral("Bin "),
        QStringLiteral("Milyon "),
        QStringLiteral("Milyar "),
        QStringLiteral("Trilyon "),
        QStringLiteral("Trilyar "),
        QStringLiteral("Katrilyon "),
        QStringLiteral("Katrilyar "),
    };
    return words[group];
}

// Must equal the last index of the table in groupWord, since it bounds the group number used to
// read it; a new group word needs both changed.
constexpr int GroupCount = 8;

// Expects 0..999. One hundred is "Yüz" without a unit word, and 408 gives "DörtYüzSekiz".
QString hundredsWords(int value)
{
    const int hundreds = value / 100;
    QString words;
    if (hundreds == 1)
        words = QStringLiteral("Yüz");
    else if (hundreds > 1)
        words = unitWord(hundreds) + QStringLiteral("Yüz");
    return words + tensWord(value / 10 % 10) + unitWord(value % 10);
}

} // namespace

QString NumberToWords(const Decimal &number)
{
    const Decimal whole = number.rounded(0);
    if (whole.isNegative())
        return QStringLiteral("Eksi ") + NumberToWords(whole.abs());
    // Zero leaves no digits, so the loop below never runs and the result is empty. AmountToWords
    // relies on this to recognise an amount without kuruş.
    const QString digits = whole.isZero() ? QString() : whole.toString();
    if (digits.size() > 3 * GroupCount)
        throw AppError(QStringLiteral("Sayı yazıya çevrilemeyecek kadar büyük: %1").arg(digits));
    // Seven digits get two zeros in front: "3408015" becomes "003408015". The outer remainder
    // keeps a length already divisible by three from gaining another "000".
    const QString padded = QString((3 - digits.size() % 3) % 3, u'0') + digits;
    const int groups = int(padded.size() / 3);
    QString words;
    for (int i = 0; i < groups; ++i) {
        const int group = groups - i;
        const int value = QStringView(padded).mid(3 * i, 3).toInt();
        // Skips the group word as well: 1000005 gives "BirMilyon Beş" with no "Bin".
        if (value == 0)
            continue;
        // Applies only when the thousands group is exactly 1; 21000 still gives "YirmiBirBin ".
        if (group == 2 && value == 1)
            words += groupWord(2);
        else
            words += hundredsWords(value) + groupWord(group);
    }
    return words;
}

QString AmountToWords(const Decimal &amount)
{
    const Decimal rounded = amount.rounded(2);
    if (rounded.isNegative())
        return QStringLiteral("Eksi ") + AmountToWords(rounded.abs());
    // Truncated, not rounded, so the rest stays non-negative: 12.50 splits into 12 and 0.50, and
    // 0.50 * 100 gives 50 kuruş.
    const Decimal lira = rounded.truncated(0);
    const QString liraWords = NumberToWords(lira);
    const QString kurusWords = NumberToWords((rounded - lira) * Decimal(100));
    if (kurusWords.isEmpty())
        return liraWords + QStringLiteral("TL");
    return liraWords + QStringLiteral(" TL ") + kurusWords + QStringLiteral(" Kr");
}
