/*
 * Checks that scrambled text reads back unchanged and how damaged input is treated. A scrambled
 * text is two hex digits for the start value followed by two for each character, and the start
 * value varies between calls. For that reason most tests check the length, the digits and the
 * round trip, not a fixed output. The key is a process-wide setting, so the test that changes it
 * must put it back.
 */
#include "AppError.h"
#include "Scrambler.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

bool isUpperHex(const QString &text)
{
    // The pattern also matches an empty text, so the size is checked separately.
    static const QRegularExpression hex(QStringLiteral("^[0-9A-F]*$"));
    return hex.match(text).hasMatch();
}

TEST(Scrambler, EmptyTextIsTheTwoStartDigitsAlone)
{
    const QString scrambled = EncodeScrambled(QString());
    EXPECT_EQ(scrambled.size(), 2);
    EXPECT_TRUE(isUpperHex(scrambled));
    EXPECT_EQ(DecodeScrambled(scrambled), QString());
}

TEST(Scrambler, NineCharactersBecomeTwentyDigits)
{
    const QString scrambled = EncodeScrambled(QStringLiteral("VERITABAN"));
    // Two start digits plus nine characters of two digits each.
    EXPECT_EQ(scrambled.size(), 20);
    EXPECT_TRUE(isUpperHex(scrambled));
    EXPECT_EQ(DecodeScrambled(scrambled), QStringLiteral("VERITABAN"));
}

TEST(Scrambler, SameTextScramblesDifferentlyButReadsTheSame)
{
    const QString plain = QStringLiteral("Server=db01;Port=5432");
    QSet<QString> outputs;
    for (int i = 0; i < 20; ++i) {
        const QString scrambled = EncodeScrambled(plain);
        outputs.insert(scrambled);
        EXPECT_EQ(DecodeScrambled(scrambled), plain);
    }
    // Repeats among the 20 outputs are allowed, since start values may coincide; one difference is
    // enough.
    EXPECT_GT(outputs.size(), 1);
}

TEST(Scrambler, EveryTurkishLetterRoundTrips)
{
    const QString plain = QStringLiteral("çÇğĞıİöÖşŞüÜ âîû Iğdır İli, Şişli ışık 1.234,56 TL");
    // Each round may draw another start value, so repeating covers more of the byte values a
    // letter can turn into.
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(DecodeScrambled(EncodeScrambled(plain)), plain);
}

TEST(Scrambler, LowerCaseDigitsAreAccepted)
{
    const QString scrambled = EncodeScrambled(QStringLiteral("abc"));
    EXPECT_EQ(DecodeScrambled(scrambled.toLower()), QStringLiteral("abc"));
}

TEST(Scrambler, UnscramblingWithoutTwoHexDigitsFails)
{
    // The start value is required: missing digits, a non-hex digit or a leading blank raise an
    // error, unlike damage further on.
    for (const QString &bad : {QString(), QStringLiteral("7"), QStringLiteral("G1AB"),
                               QStringLiteral(" 1AB")})
        EXPECT_THROW(DecodeScrambled(bad), AppError) << bad.toStdString();
}

TEST(Scrambler, MalformedPairEndsTheTextSilently)
{
    const QString scrambled = EncodeScrambled(QStringLiteral("abcd"));
    // The first six digits are the start value, a and b. ZZ replaces the pair of c, and reading
    // stops there although the pair of d is intact.
    EXPECT_EQ(DecodeScrambled(scrambled.left(6) + QStringLiteral("ZZ") + scrambled.mid(8)),
              QStringLiteral("ab"));
    // a single trailing character after the last full pair is ignored
    EXPECT_EQ(DecodeScrambled(scrambled + QStringLiteral("F")), QStringLiteral("abcd"));
}

// Works in the decoding direction because EncodeScrambled picks its own start value.
TEST(Scrambler, KnownOutputForAFixedStartValue)
{
    // Start value 0x10 and the default key: the first byte 'A' (65) gives
    // ((16 + 65) mod 255) xor 'J' (74) = 81 xor 74 = 27 = 0x1B.
    EXPECT_EQ(DecodeScrambled(QStringLiteral("101B")), QStringLiteral("A"));
}

TEST(Scrambler, KeySettingDrivesTheKey)
{
    const ScramblerKeySetting shipped = scramblerKeySetting();
    EXPECT_EQ(shipped.prefix.size(), 5);
    EXPECT_EQ(shipped.suffix.size(), 4);
    const QString scrambled = EncodeScrambled(QStringLiteral("gizli"));

    ScramblerKeySetting other = shipped;
    // Same length as the shipped prefix, so only the key bytes differ.
    other.prefix = QByteArrayLiteral("Other");
    setScramblerKeySetting(other);
    const QString underOther = DecodeScrambled(scrambled);
    // Restored before the checks, as the last one and the other tests need the shipped key.
    setScramblerKeySetting(shipped);

    EXPECT_NE(underOther, QStringLiteral("gizli"));
    EXPECT_EQ(DecodeScrambled(scrambled), QStringLiteral("gizli"));
}

} // namespace
