/*
 * Pins the exact Turkish wording of numbers and of lira amounts, blanks included. NumberToWords
 * spells a whole number in groups of three digits, and AmountToWords puts lira and kuruş around
 * such words, so the odd blanks in the second table follow from the first. The amounts run under
 * both locales because the wording must not depend on the decimal separator.
 */
#include "NumberWords.h"
#include "AppError.h"
#include "LocaleScope.h"

#include <gtest/gtest.h>

namespace {

QString q(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

Decimal d(const char *text)
{
    return Decimal::parse(QString::fromLatin1(text)).value();
}

TEST(NumberWords, GroupsOfThreeWithTheirGroupWords)
{
    struct Case
    {
        const char *number;
        const char *words;
    };
    for (const Case c : {
             // The digits split as 3, 408 and 015. Each group is written as one word joined to its
             // group word, with a blank after it. That blank remains when the groups below are
             // zero, as in "Bin ". A single thousand drops its Bir, but a million keeps it.
             // Fractions round to a whole number first, so 12.5 reads as 13.
             Case{"3408015", "ÜçMilyon DörtYüzSekizBin OnBeş"},
             {"0", ""},
             {"7", "Yedi"},
             {"100", "Yüz"},
             {"101", "YüzBir"},
             {"999", "DokuzYüzDoksanDokuz"},
             {"1000", "Bin "},
             {"1001", "Bin Bir"},
             {"2000", "İkiBin "},
             {"11000", "OnBirBin "},
             {"100000", "YüzBin "},
             {"1000000", "BirMilyon "},
             {"1001000", "BirMilyon Bin "},
             {"1000000001", "BirMilyar Bir"},
             {"123456789012345678901234",
              "YüzYirmiÜçKatrilyar DörtYüzElliAltıKatrilyon YediYüzSeksenDokuzTrilyar "
              "OnİkiTrilyon ÜçYüzKırkBeşMilyar AltıYüzYetmişSekizMilyon "
              "DokuzYüzBirBin İkiYüzOtuzDört"},
             {"12.5", "OnÜç"},
             {"12.49", "Onİki"},
             {"-15", "Eksi OnBeş"},
         })
        EXPECT_EQ(NumberToWords(d(c.number)), q(c.words)) << c.number;
    // The 24-digit case above fills all eight groups; this number would need a ninth.
    EXPECT_THROW(NumberToWords(d("1000000000000000000000000")), AppError);
}

class AmountWords : public testing::TestWithParam<QLocale>
{
protected:
    AmountWords() : locale_(GetParam()) {}

private:
    LocaleScope locale_;
};

INSTANTIATE_TEST_SUITE_P(BothSeparators, AmountWords,
                         testing::Values(turkishWorkstation(), englishWorkstation()),
                         [](const testing::TestParamInfo<QLocale> &info) {
                             return info.param.name().toStdString();
                         });

TEST_P(AmountWords, LiraAndKurus)
{
    struct Case
    {
        const char *amount;
        const char *words;
    };
    for (const Case c : {
             // Without kuruş, TL follows the lira words directly: "OnİkiTL", but "Bin TL" because
             // of the blank that Bin brings. With kuruş, TL has its own blank in front, hence two
             // blanks after İkiYüzElliBin and a leading one for 0.5. 7.005 rounds to 7.01 and so
             // gives one kuruş.
             Case{"12.5", "Onİki TL Elli Kr"},
             {"1000", "Bin TL"},
             {"0.5", " TL Elli Kr"},
             {"12", "OnİkiTL"},
             {"12.05", "Onİki TL Beş Kr"},
             {"1250000.99", "BirMilyon İkiYüzElliBin  TL DoksanDokuz Kr"},
             {"0", "TL"},
             {"7.005", "Yedi TL Bir Kr"},
             {"-12.5", "Eksi Onİki TL Elli Kr"},
         })
        EXPECT_EQ(AmountToWords(d(c.amount)), q(c.words)) << c.amount;
}

} // namespace
