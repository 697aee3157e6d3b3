/*
 * Checks the parts an archive is made of without opening a database: the map of tables that
 * travel, the rowset text that carries their rows, and the zip container with its file name and
 * info text. Most checks go both ways, writing a value with one half of a pair and reading it back
 * with the other, so the two halves must agree. The tests share no state and can run in any order.
 */
#include "AppError.h"
#include "ArchiveExport.h"
#include "ArchiveTableMap.h"
#include "RowsetXml.h"
#include "ZipReader.h"
#include "ZipWriter.h"

#include <QDateTime>
#include <QSet>
#include <QTemporaryDir>
#include <gmock/gmock.h>

namespace {

TEST(ArchiveTableMap, HoldsItsTablesInOrderWithDistinctFiles)
{
    const QList<ArchiveTable> &map = ArchiveTableMap();
    ASSERT_EQ(map.size(), 109);
    // Index 93 is the 94th entry. The check on the running number below would still pass if a
    // table were put in the middle and the rest renumbered, so this fixed point is what notices
    // the shift.
    EXPECT_EQ(map[93].table, QStringLiteral("HAKEDIS_OIV_DETAY")) << "the first 94 keep their place";
    QSet<QString> files;
    for (int i = 0; i < map.size(); ++i) {
        EXPECT_EQ(map[i].no, i + 1);
        files.insert(map[i].file);
    }
    // A set drops duplicates, so equal sizes prove that no two tables write to the same archive
    // member.
    EXPECT_EQ(files.size(), map.size());
    EXPECT_EQ(map.first().file, ArchiveFileListFile);
    EXPECT_EQ(FindArchiveTable(QStringLiteral("poz_guncel_isveren_orani"))->key, QString());
    EXPECT_EQ(FindArchiveTable(QStringLiteral("PERSONEL_TEDIYE"))->key, QStringLiteral("TEDIYEID"));
}

TEST(RowsetXml, EveryTypeComesBackAsItWasWritten)
{
    RowsetTable table;
    // The last name starts with a digit, which XML does not allow at the start of a name, yet it
    // has to come back unchanged.
    table.columns = {{QStringLiteral("ID"), QStringLiteral("int")},
                     {QStringLiteral("ISIN_ADI"), QStringLiteral("string")},
                     {QStringLiteral("SOZLESME_BEDELI"), QStringLiteral("number")},
                     {QStringLiteral("TARIH"), QStringLiteral("dateTime")},
                     {QStringLiteral("GUN"), QStringLiteral("date")},
                     {QStringLiteral("DOKUMAN"), QStringLiteral("bin.base64")},
                     {QStringLiteral("30GUNPARMAKHESAP"), QStringLiteral("i2")}};
    // The amount is held as text so that its digits are compared and not a rounded double. The
    // byte array gets its length, 6, because its first byte is zero and would otherwise end it.
    QVariantMap full{{QStringLiteral("ID"), qlonglong(7)},
                     {QStringLiteral("ISIN_ADI"),
                      QStringLiteral("Çağrı Merkezi \"Hizmet\" <Alımı> & Şişli'de\nİkinci satır")},
                     {QStringLiteral("SOZLESME_BEDELI"), QStringLiteral("1234567.8765")},
                     {QStringLiteral("TARIH"), QDateTime(QDate(2024, 2, 29), QTime(13, 5, 9, 120))},
                     {QStringLiteral("GUN"), QDate(2024, 1, 15)},
                     {QStringLiteral("DOKUMAN"), QByteArray("\x00\xff\x10PDF", 6)},
                     {QStringLiteral("30GUNPARMAKHESAP"), qlonglong(1)}};
    QVariantMap sparse{{QStringLiteral("ID"), qlonglong(8)}};
    table.rows = {full, sparse};

    const RowsetTable back = ReadRowset(WriteRowset(table));
    ASSERT_EQ(back.columns.size(), table.columns.size());
    for (int i = 0; i < table.columns.size(); ++i) {
        EXPECT_EQ(back.columns[i].name, table.columns[i].name);
        EXPECT_EQ(back.columns[i].type, table.columns[i].type);
    }
    ASSERT_EQ(back.rows.size(), 2);
    EXPECT_EQ(back.rows[0], full);
    // NULL columns are left out and come back missing.
    EXPECT_EQ(back.rows[1], sparse);
}

TEST(RowsetXml, RefusesWhatIsNoRowsetDocument)
{
    // The text breaks off inside a tag; an error is expected here, not an empty table.
    EXPECT_THROW(ReadRowset("<xml><rs:data"), AppError);
}

TEST(ArchiveFile, NameVersionAndZipRoundTrip)
{
    // The stamp is day, month, year, hour, minute and second without separators: 5 January 2026,
    // 09:07:03 becomes 05012026090703.
    EXPECT_EQ(ArchiveFileName(QStringLiteral("/yedek"), QStringLiteral("Temizlik"),
                              QDateTime(QDate(2026, 1, 5), QTime(9, 7, 3))),
              QStringLiteral("/yedek/Temizlik_05012026090703.iydk"));
    // Only year and month count, the month padded to two digits: 2026.6.0 gives 2026.06, while
    // 2026.11 stays as it is.
    EXPECT_EQ(ArchiveVersion(QStringLiteral("2026.6.0")), QStringLiteral("2026.06"));
    EXPECT_EQ(ArchiveVersion(QStringLiteral("2026.11")), QStringLiteral("2026.11"));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.iydk"));
    ZipWriter writer;
    // The name has a blank at both ends; the expected text at the end of the test has it trimmed.
    writer.add(ArchiveInfoFile, ArchiveInfoText({QStringLiteral(" Şube Yedeği "),
                                                 QStringLiteral("açıklama"),
                                                 QStringLiteral("2026.06")}));
    writer.add(QStringLiteral("125641.xml"), QByteArray(100000, 'x'));
    ASSERT_TRUE(writer.write(path)) << writer.errorText().toStdString();
    ZipReader reader;
    ASSERT_TRUE(reader.open(path));
    EXPECT_THAT(reader.names(), testing::UnorderedElementsAre(ArchiveInfoFile,
                                                             QStringLiteral("125641.xml")));
    EXPECT_EQ(reader.read(QStringLiteral("125641.xml"))->size(), 100000);
    EXPECT_EQ(QString::fromUtf8(*reader.read(ArchiveInfoFile)),
              QStringLiteral("[DOSYA_ADI]\r\nDOSYA_ADI=Şube Yedeği\r\n[ACIKLAMA]\r\nACIKLAMA=açıklama"
                             "\r\n[VERSION]\r\nVERSION=2026.06\r\n"));
}

} // namespace
