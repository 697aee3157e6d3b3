/*
 * Checks cell references in both directions, text to position and back, and the column letters on
 * their own, with cases at the edges of the sheet.
 */
#include "CellReference.h"

#include <gtest/gtest.h>

namespace {

TEST(CellReferenceTest, ReferencesAsUsersAndWorkbooksWriteThem)
{
    // Positions are row first, then column: "$az1" is row 1, column 1 * 26 + 26 = 52.
    const std::pair<const char *, CellPosition> cases[] = {
        {"A1", {1, 1}},     {"b3", {3, 2}},    {"$C$7", {7, 3}},
        {"AA10", {10, 27}}, {"$az1", {1, 52}}, {"XFD1048576", {1048576, 16384}},
    };
    for (const auto &[text, position] : cases) {
        EXPECT_EQ(ParseCellReference(QString::fromLatin1(text)), position) << text;
        EXPECT_EQ(ParseCellReference(CellReferenceText(position)), position) << text;
    }
}

// XFE1 and A1048577 lie one column and one row past the last cell.
TEST(CellReferenceTest, AnythingElseIsNoReference)
{
    for (const char *text :
         {"", "A", "7", "A0", "1A", "A1B", "A 1", "XFE1", "A1048577", "AAAAA1", "A$$1", "A-1"})
        EXPECT_FALSE(ParseCellReference(QString::fromLatin1(text))) << text;
    EXPECT_FALSE(ParseCellReference(QStringLiteral("Ç1")));
}

// Letters have no zero digit: 702 = 26 * 26 + 26 is ZZ, and 703 carries to AAA.
TEST(CellReferenceTest, ColumnLettersCarryLikeASpreadsheet)
{
    const std::pair<int, const char *> cases[] = {{1, "A"},     {26, "Z"},     {27, "AA"},
                                                  {52, "AZ"},   {53, "BA"},    {702, "ZZ"},
                                                  {703, "AAA"}, {16384, "XFD"}};
    for (const auto &[column, letters] : cases)
        EXPECT_EQ(ColumnLetters(column), QString::fromLatin1(letters)) << column;
}

} // namespace
