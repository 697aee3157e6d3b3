/*
 * Checks a type that reads the decimals of a number as minutes, so that 7.45 means 7 hours 45
 * minutes. Values go from decimal to minutes and text and back, then through sums.
 */
#include "HourMinute.h"

#include <gtest/gtest.h>

namespace {

HourMinute hm(const char *value)
{
    return HourMinute::fromValue(*Decimal::parse(QString::fromLatin1(value)));
}

} // namespace

TEST(HourMinute, ReadsAndWritesHoursAndMinutes)
{
    struct Case
    {
        const char *value;
        qint64 minutes;
        const char *text;
    };
    // A half minute goes to the even minute: 2.305 gives 150, 2.315 gives 152.
    const Case cases[] = {
        {"7.45", 465, "7,45"},   {"8.3", 510, "8,30"},    {"0.05", 5, "0,05"},
        {"-1.15", -75, "-1,15"}, {"2.305", 150, "2,30"},  {"2.315", 152, "2,32"},
        {"0", 0, "0,00"},        {"1.75", 135, "2,15"}, // 75 minutes run over
    };
    for (const Case &c : cases) {
        const HourMinute value = hm(c.value);
        EXPECT_EQ(value.minutes(), c.minutes) << c.value;
        EXPECT_EQ(value.toText(), QLatin1String(c.text)) << c.value;
        // Writing may normalise, 1.75 becoming 2.15, but must read back equal.
        EXPECT_EQ(HourMinute::fromValue(value.toValue()), value) << c.value;
    }
}

TEST(HourMinute, SumsCarryMinutesIntoHours)
{
    // 45 + 45 minutes carry an hour; plain decimals would give 14.90.
    EXPECT_EQ((hm("7.45") + hm("7.45")).toValue(), *Decimal::parse(u"15.30"));
    EXPECT_EQ((hm("7.45") + hm("8.45")).toValue(), *Decimal::parse(u"16.30"));
    EXPECT_EQ((hm("8") - hm("8.30")).toValue(), *Decimal::parse(u"-0.30"));
}
