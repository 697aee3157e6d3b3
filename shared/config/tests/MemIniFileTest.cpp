/*
 * Checks the in-memory INI object with no file involved: lines passed to the constructor are
 * searched by section and key, and writes show up in the list that lines() returns.
 */
#include "MemIniFile.h"

#include <gtest/gtest.h>

TEST(MemIniFile, ReadsSectionsAndKeysWithoutRegardToCase)
{
    const MemIniFile ini({QStringLiteral("[Genel]"), QStringLiteral("Ad=Şişli Belediyesi"),
                          QString(), QStringLiteral("[LDAPSERVER]"), QStringLiteral("Port=389")});
    EXPECT_TRUE(ini.hasSection(QStringLiteral("ldapserver")));
    EXPECT_EQ(ini.readString(QStringLiteral("GENEL"), QStringLiteral("ad"), {}),
              QStringLiteral("Şişli Belediyesi"));
    EXPECT_EQ(ini.readInteger(QStringLiteral("LDAPSERVER"), QStringLiteral("Port"), 0), 389);
    EXPECT_EQ(ini.readInteger(QStringLiteral("LDAPSERVER"), QStringLiteral("Yok"), 7), 7);
}

TEST(MemIniFile, WritingReplacesAndAppendsInOrder)
{
    MemIniFile ini;
    ini.writeString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("1"));
    ini.writeString(QStringLiteral("B"), QStringLiteral("y"), QStringLiteral("2"));
    // Section a and key X match the existing A and x, so the value is replaced in place and the
    // first spelling stays: x=3, ahead of section B.
    ini.writeString(QStringLiteral("a"), QStringLiteral("X"), QStringLiteral("3"));
    EXPECT_EQ(ini.lines(), QStringList({QStringLiteral("[A]"), QStringLiteral("x=3"),
                                        QStringLiteral("[B]"), QStringLiteral("y=2")}));
}
