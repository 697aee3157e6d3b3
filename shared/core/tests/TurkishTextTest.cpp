#include "TurkishText.h"
#include "TextHelpers.h"

#include <gtest/gtest.h>

namespace {

QString q(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

TEST(TurkishText, CaseFollowsTheTurkishLetterPairs)
{
    EXPECT_EQ(TrUpperCase(q("istanbul ılık")), q("İSTANBUL ILIK"));
    EXPECT_EQ(TrLowerCase(q("IĞDIR İLİ")), q("ığdır ili"));
    EXPECT_EQ(TrUpperCase(q("çğıiöşü")), q("ÇĞIİÖŞÜ"));
    EXPECT_EQ(TrLowerCase(q("ÇĞIİÖŞÜ")), q("çğıiöşü"));
    // Letters outside ASCII and the Turkish pairs are not touched.
    EXPECT_EQ(TrUpperCase(q("âé 1,5")), q("âé 1,5"));
    EXPECT_EQ(TrLowerCase(QString()), QString());
}

TEST(TurkishText, FoldsToAscii)
{
    EXPECT_EQ(TrToAscii(q("Şişli Çağlayan")), q("Sisli Caglayan"));
    EXPECT_EQ(TrToAscii(q("ÇÖÜçöüĞğİıŞş")), q("COUcouGgIiSs"));
}

TEST(TurkishText, RemoveAllTextIgnoresTurkishCase)
{
    EXPECT_EQ(RemoveAllText(q("iş"), q("İŞ YERİ işçi iş")), q(" YERİ çi "));
    EXPECT_EQ(RemoveAllText(QString(), q("abc")), q("abc"));
    // I and i are different letters in Turkish: ı is not removed with i.
    EXPECT_EQ(RemoveAllText(q("i"), q("ıiİI")), q("ıI"));
}

} // namespace
