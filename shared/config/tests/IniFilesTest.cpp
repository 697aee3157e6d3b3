/*
 * Exercises the INI functions end to end, through real files in temporary directories and through
 * MemIniFile objects alone. One parameterised test makes the same round trip with the scrambled
 * flag off and on; the others feed in prepared lines or raw bytes to pin down name matching, blank
 * lines, typed values, unreadable content and code page decoding. writeString changes just the
 * object in memory, so a test has to call SaveIniFile before it reads the path again.
 */
#include "IniFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A file that cannot be opened gives the same empty array as an empty file, so callers cannot tell
// the two apart.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The bool parameter is the scrambled flag. Each run gets its own fixture object and so its own
// empty directory, which QTemporaryDir deletes with the object.
class IniFilesTest : public ::testing::TestWithParam<bool>
{
protected:
    QString path() const { return dir_.filePath(QStringLiteral("Ayarlar.ini")); }
    QTemporaryDir dir_;
};

TEST_P(IniFilesTest, TurkishTextSurvivesWriteAndRead)
{
    const bool scrambled = GetParam();
    MemIniFile ini = OpenIniFile(path(), scrambled);
    // Nothing has been saved yet: opening a missing path must give an empty object, not an error.
    EXPECT_TRUE(ini.lines().isEmpty());
    // Mixes dotted and dotless i in both cases with the other Turkish letters; ı, İ, ğ and ş have
    // no place in Latin-1, so a conversion through it would break the comparison.
    const QString text = QStringLiteral("Çağrı Şükrü Işıklı İĞDIR öğüşçı ÖĞÜŞÇİ");
    ini.writeString(QStringLiteral("Kurum"), QStringLiteral("Adı"), text);
    ini.writeString(QStringLiteral("WEBUPDATE"), QStringLiteral("OpenPath"),
                    QStringLiteral("/opt/Veldan"));
    SaveIniFile(ini, path(), scrambled);

    const MemIniFile back = OpenIniFile(path(), scrambled);
    // The names are asked for in another case than they were written in; the Turkish capital of ı
    // is I, so ADI must find Adı.
    EXPECT_EQ(back.readString(QStringLiteral("kurum"), QStringLiteral("ADI"), {}), text);
    EXPECT_EQ(IniReadString(path(), QStringLiteral("webupdate"), QStringLiteral("openpath"),
                            scrambled, QStringLiteral("yok")),
              QStringLiteral("/opt/Veldan"));
    EXPECT_EQ(IniReadString(path(), QStringLiteral("WEBUPDATE"), QStringLiteral("Eksik"), scrambled,
                            QStringLiteral("varsayılan")),
              QStringLiteral("varsayılan"));
    // The section name may show in the raw bytes only when the file is plain. The round trip alone
    // would also pass if both directions ignored the flag.
    EXPECT_EQ(fileBytes(path()).contains("Kurum"), !scrambled);
}

INSTANTIATE_TEST_SUITE_P(PlainAndScrambled, IniFilesTest, ::testing::Bool());

TEST(IniFiles, NamesMatchInAnyCaseTheTurkishWayToo)
{
    const MemIniFile ini({QStringLiteral("[VERİTABANI]"), QStringLiteral("SIFRE=gizli"),
                          QStringLiteral("[Ayarlar]"), QStringLiteral("İlçe=Çankaya")});
    for (const char *section : {"VERİTABANI", "veritabani", "VERITABANI", "verıtabanı"})
        EXPECT_EQ(ini.readString(QString::fromUtf8(section), QStringLiteral("sıfre"), {}),
                  QStringLiteral("gizli"))
            << section;
    EXPECT_EQ(ini.readString(QStringLiteral("AYARLAR"), QStringLiteral("ilçe"), {}),
              QStringLiteral("Çankaya"));
    EXPECT_EQ(ini.readString(QStringLiteral("AYARLAR"), QStringLiteral("ILÇE"), {}),
              QStringLiteral("Çankaya"));
    // Only the i forms are folded together: c does not match ç, so Ilce finds nothing although
    // ILÇE does.
    EXPECT_FALSE(ini.value(QStringLiteral("Ayarlar"), QStringLiteral("Ilce")));
}

TEST(IniFiles, BlankLinesAreNotWritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.ini"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Covers both empty lines and a line of spaces; a load and save drops them and keeps the other
    // lines in their order.
    f.write("[A]\nx=1\n\n\n[B]\n  \ny=2\n");
    f.close();
    SaveIniFile(OpenIniFile(path, false), path, false);
    EXPECT_EQ(fileBytes(path), QByteArray("[A]\nx=1\n[B]\ny=2\n"));
}

TEST(IniFiles, TypedValuesRoundTripAndDefaults)
{
    TJEVDefaultValues defaults;
    defaults.IntValue = 42;
    // The opposite of the false stored below, so reading back false proves that the value came
    // from the object and not from the default.
    defaults.BoolValue = true;
    defaults.FloatValue = 1.5;
    defaults.DateValue = QDate(2020, 1, 2);
    const struct
    {
        int type;
        QVariant value;
    } cases[] = {
        {IniText, QStringLiteral("Hakediş")},
        {IniInteger, -17},
        {IniBool, false},
        {IniFloat, 1234.5678},
        {IniDate, QDate(2024, 2, 29)},
        {IniTime, QTime(23, 59, 58)},
        {IniDateTime, QDateTime(QDate(2023, 12, 31), QTime(8, 5, 0))},
    };
    MemIniFile ini;
    for (const auto &c : cases) {
        // The type code is part of the key, so values of different types do not overwrite each
        // other and later checks can name them, as with K1.
        const QString key = QStringLiteral("K%1").arg(c.type);
        EXPECT_TRUE(IniWriteValue(ini, QStringLiteral("S"), key, c.type, c.value));
        EXPECT_EQ(IniReadValue(ini, QStringLiteral("s"), key.toLower(), defaults, c.type), c.value)
            << c.type;
    }
    EXPECT_EQ(IniReadValue(ini, QStringLiteral("S"), QStringLiteral("yok"), defaults, IniInteger),
              42);
    // K1 exists but its value is no integer, so the integer default is returned just as for a
    // missing key.
    EXPECT_EQ(IniReadValue(ini, QStringLiteral("S"), QStringLiteral("K1"), defaults, IniInteger),
              42);
    EXPECT_EQ(IniReadValue(ini, QStringLiteral("S"), QStringLiteral("yok"), defaults, IniDate),
              QDate(2020, 1, 2));
    // 9 is not a known type code: reading gives null although K1 has a value, and writing reports
    // success but stores nothing.
    EXPECT_TRUE(IniReadValue(ini, QStringLiteral("S"), QStringLiteral("K1"), defaults, 9).isNull());
    EXPECT_TRUE(IniWriteValue(ini, QStringLiteral("S"), QStringLiteral("K9"), 9, 1));
    EXPECT_FALSE(ini.value(QStringLiteral("S"), QStringLiteral("K9")));
    // Text that does not convert to the requested type makes the write return false.
    EXPECT_FALSE(IniWriteValue(ini, QStringLiteral("S"), QStringLiteral("K2"), IniInteger,
                               QStringLiteral("sayı değil")));

    // A decimal comma is accepted on reading, so 2,25 gives 2.25.
    ini.writeString(QStringLiteral("S"), QStringLiteral("Virgul"), QStringLiteral("2,25"));
    EXPECT_EQ(IniReadValue(ini, QStringLiteral("S"), QStringLiteral("Virgul"), defaults, IniFloat),
              2.25);
}

TEST(IniFiles, UnreadableFilesReadAsNull)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bozuk.fdc"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // This line is not in scrambled form, so opening the file with the flag set cannot make sense
    // of it.
    f.write("zz bu satir karistirilmamis\n");
    f.close();
    EXPECT_TRUE(IniReadFromFile(path, QStringLiteral("A"), QStringLiteral("B"), true, {}, IniText)
                    .isNull());
    // An unreadable file does not fall back to the default d, unlike a missing key in a readable
    // file.
    EXPECT_EQ(
        IniReadString(path, QStringLiteral("A"), QStringLiteral("B"), true, QStringLiteral("d")),
        QString());
}

TEST(IniFiles, PlainFilesInTheTurkishCodePageAreRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("eski.ini"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The bytes are not valid UTF-8, since 0xDD would open a two-byte sequence but is followed by
    // the letter z, so the reader has to use the code page instead.
    f.write("[Genel]\nIl=\xDDzmir \xDE\xFD\xF0\n"); // "İzmir Şığ" in code page 1254
    f.close();
    EXPECT_EQ(IniReadString(path, QStringLiteral("genel"), QStringLiteral("il"), false, {}),
              QStringLiteral("İzmir Şığ"));
}

} // namespace
