/*
 * Checks how a take-off line gets its quantity and its rounded figure from four typed dimensions,
 * and which descriptions turn both negative.
 */
#include "TakeoffRows.h"

#include <gtest/gtest.h>

TEST(TakeoffRows, DimensionsMultiplyWithEmptyAndZeroCountingOne)
{
    struct Case
    {
        QStringList dimensions;
        QString description;
        int decimals;
        QString quantity, rounded;
    };
    // Blank, zero and unreadable dimensions drop out of the product, yet a line with no usable
    // dimension gives 0, not 1. The rounded figure is taken from the quantity already rounded: at
    // three decimals 1,2345 becomes 1.235 and then 1.24, while at two decimals it is 1.23 from the
    // start.
    const QList<Case> cases = {
        {{"2", "3,5", "", ""}, "Duvar", 2, "7", "7"},
        {{"", "", "", ""}, "", 2, "0", "0"},
        {{"0", "0", "0", "0"}, "", 2, "0", "0"},
        {{"2*3+1", "", "", ""}, "", 2, "7", "7"},
        {{"(1+1)*1,5", "0", "2", ""}, "", 2, "6", "6"},
        // What does not evaluate counts nothing, and no message.
        {{"abc", "2", "", ""}, "", 2, "2", "2"},
        {{"abc", "", "", "2+"}, "", 2, "0", "0"},
        {{"1", "2", "1,5", ""}, "Kapı minha", 2, "-3", "-3"},
        {{"1", "2", "1,5", ""}, "KAPI MINHA", 2, "3", "3"},
        {{"1", "2", "1,5", ""}, "KAPI MİNHA", 2, "-3", "-3"},
        {{"1", "2", "1,5", ""}, "Minha pencere", 2, "-3", "-3"},
        {{"1,2345", "", "", ""}, "", 3, "1.235", "1.24"},
        {{"1,2345", "", "", ""}, "", 2, "1.23", "1.23"},
    };
    for (const Case &c : cases) {
        const TakeoffLine line = PlainTakeoffLine(c.dimensions, c.description, c.decimals);
        EXPECT_EQ(line.quantity.toString(), c.quantity) << c.dimensions.join(u'|').toStdString();
        EXPECT_EQ(line.rounded.toString(), c.rounded) << c.dimensions.join(u'|').toStdString();
    }
}

TEST(TakeoffRows, OnlyTheThreeSpellingsMarkADeduction)
{
    // The letters are matched as spelled, anywhere in the text, so "Minhası" passes through its
    // "Minha".
    for (const char *text : {"Kapı minha", "MİNHA", "Pencere Minhası"})
        EXPECT_TRUE(IsTakeoffDeduction(QString::fromUtf8(text))) << text;
    for (const char *text : {"", "MINHA", "mİnha", "Duvar"})
        EXPECT_FALSE(IsTakeoffDeduction(QString::fromUtf8(text))) << text;
}
