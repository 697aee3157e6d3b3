/*
 * Fixes the edge cases of the shared text helpers: stripping, replacing, cutting, splitting,
 * joining lines and raising codes. Positions count from 1, and NextToken moves the caller's
 * position forward, so consecutive calls walk through a text. Out-of-range positions and empty
 * texts give empty results instead of errors.
 */
#include "TextHelpers.h"

#include <gtest/gtest.h>

namespace {

QString q(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

TEST(TextHelpers, StripPunctuation)
{
    EXPECT_EQ(StripPunctuation(q("12.03/2024 #5")), q("120320245"));
    EXPECT_EQ(StripPunctuation(q("a,b:c\\d*e$f")), q("abcdef"));
    EXPECT_EQ(StripPunctuation(q("(A)<B>")), q("(A)<B>"));
    // With the second argument true, round and angle brackets are removed as well.
    EXPECT_EQ(StripPunctuation(q("(A)<B>"), true), q("AB"));
}

TEST(TextHelpers, ReplaceAllTextRepeatsFromTheStart)
{
    EXPECT_EQ(ReplaceAllText(q("1,234,5"), q(","), q(".")), q("1.234.5"));
    // Deleting again from the start removes what an earlier deletion joined.
    EXPECT_EQ(ReplaceAllText(q("aabb"), q("ab"), QString()), QString());
    EXPECT_EQ(ReplaceAllText(q("abc"), q("b"), q("b")), q("abc"));
    // A replacement holding the searched text would loop for ever.
    EXPECT_EQ(ReplaceAllText(q("a-b"), q("-"), q("--")), q("a--b"));
    EXPECT_EQ(ReplaceAllText(q("abc"), QString(), q("x")), q("abc"));
}

TEST(TextHelpers, PartsOfText)
{
    EXPECT_EQ(SafeCopy(q("Hakediş"), 3, 3), q("ked"));
    // A length of 0 means up to the end, not nothing; LeftText below follows the same rule.
    EXPECT_EQ(SafeCopy(q("Hakediş"), 5, 0), q("diş"));
    EXPECT_EQ(SafeCopy(q("Hakediş"), 8, 2), QString());
    // Too long a length is cut at the end of the text.
    EXPECT_EQ(SafeCopy(q("Hakediş"), 7, 9), q("ş"));
    EXPECT_EQ(LeftText(q("abc"), 2), q("ab"));
    EXPECT_EQ(LeftText(q("abc"), 0), q("abc"));
    EXPECT_EQ(RightText(q("abc"), 2), q("bc"));
    // Asking for more characters than there are gives an empty text, not the whole one.
    EXPECT_EQ(RightText(q("abc"), 4), QString());
}

TEST(TextHelpers, NextTokenMovesPastTheSeparator)
{
    const QString text = q("ab;c;");
    int position = 1;
    EXPECT_EQ(NextToken(text, position, u';'), q("ab"));
    EXPECT_EQ(position, 4);
    EXPECT_EQ(NextToken(text, position, u';'), q("c"));
    // One past the five characters: the text is used up, and the next call returns an empty token.
    EXPECT_EQ(position, 6);
    EXPECT_EQ(NextToken(text, position, u';'), QString());
}

TEST(TextHelpers, SplitToList)
{
    // Parts are trimmed and an empty part in the middle is kept, but a closing separator adds no
    // further entry.
    EXPECT_EQ(SplitToList(q("a; b;;c;"), u';'), (QStringList{q("a"), q("b"), QString(), q("c")}));
    // Here a blank follows the last separator, so it counts as a third part and is trimmed to
    // empty.
    EXPECT_EQ(SplitToList(q(" x ;; "), u';'), (QStringList{q("x"), QString(), QString()}));
    EXPECT_EQ(SplitToList(q("tek"), u';'), QStringList{q("tek")});
    EXPECT_TRUE(SplitToList(QString(), u';').isEmpty());
}

TEST(TextHelpers, NormalizeTextJoinsPastedLines)
{
    // An ı standing before a line break disappears with it, and runs of blanks shrink to one.
    EXPECT_EQ(NormalizeText(q("  Beton ı\r\ndökülmesi ı\nişi\r\n  ve   kalıp\r\r\n ")),
              q("Beton dökülmesi işi ve kalıp"));
    EXPECT_EQ(NormalizeText(q("a\nb")), q("ab"));
    // Each line break character becomes one blank, so \r\n leaves two.
    EXPECT_EQ(LineBreaksToBlanks(q("a\r\nb\nc")), q("a  b c"));
}

TEST(TextHelpers, NextCodeRaisesTheTrailingNumber)
{
    struct Case
    {
        const char *code;
        const char *next;
    };
    // Leading zeros are kept as they are and only the number after them is raised: 009 is 00 and
    // 9, giving 00 and 10. For 000 all the zeros stay and a 1 is added. A code without trailing
    // digits has no successor. The last case exceeds a signed 64-bit integer.
    for (const Case c : {Case{"X009", "X0010"},
                         {"A12", "A13"},
                         {"B000", "B0001"},
                         {"9", "10"},
                         {"01", "02"},
                         {"P-199", "P-200"},
                         {"ABC", ""},
                         {"", ""},
                         {"K12345678901234567899", "K12345678901234567900"}})
        EXPECT_EQ(NextCode(q(c.code)), q(c.next)) << c.code;
}

} // namespace
