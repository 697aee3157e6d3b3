/*
 * Checks how version numbers become Decimal values and that the user, machine and address lookups
 * return something.
 */
#include "SystemInfo.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

TEST(SystemInfo, VersionNumbers)
{
    const struct
    {
        int major, minor;
        // With twoDigits a minor of 5 counts as 05, so 3.5 gives 3.05 and stays below 3.12;
        // without it 3.5 would be the larger number.
        bool twoDigits;
        const char *expected;
    } cases[] = {
        {3, 12, false, "3.12"}, {3, 12, true, "3.12"}, {3, 5, true, "3.05"},
        {3, 5, false, "3.5"},   {2, 0, true, "2"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(VersionNumber(c.major, c.minor, c.twoDigits),
                  *Decimal::parse(QString::fromLatin1(c.expected)))
            << c.major << "." << c.minor;
}

TEST(SystemInfo, RunningProgramVersion)
{
    QCoreApplication::setApplicationVersion(QStringLiteral("3.5.0.7"));
    EXPECT_EQ(GetFileVersionNumber({}, true), *Decimal::parse(u"3.05"));
    EXPECT_EQ(GetFileVersionNumber(QStringLiteral("/bin/sh"), true), Decimal());
}

TEST(SystemInfo, NamesOfThisComputer)
{
    EXPECT_FALSE(GetUserLogonName().isEmpty());
    EXPECT_FALSE(GetMachineName().isEmpty());
    EXPECT_FALSE(GetLocalIpAddress().isEmpty());
}

} // namespace
