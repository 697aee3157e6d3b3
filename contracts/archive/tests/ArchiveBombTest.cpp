/*
 * Builds oversized transfer archives and checks that importing them is refused with the right
 * message. Each archive is written to a temporary directory and imported by a separate probe
 * program, which works on the same test database. The test then compares the probe's exit code and
 * output, its peak memory, and row counts taken before and after. The cases aim at different
 * limits: total unpacked size, rows in a table file, and length of a single row.
 */
#include "ArchiveTableMap.h"
#include "ChildProcess.h"
#include "DatabaseTest.h"
#include "RowsetXml.h"
#include "ZipWriter.h"

#include <QCoreApplication>
#include <QTemporaryDir>

namespace {

// A table file of one whole-number column with `count` copies of `row`.
QByteArray RowsOf(const char *column, const QByteArray &row, qsizetype count)
{
    QByteArray xml =
        QByteArray("<xml xmlns:s=\"uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882\" "
                   "xmlns:dt=\"uuid:C2F41010-65B3-11d1-A29F-00AA00C14882\" "
                   "xmlns:rs=\"urn:schemas-microsoft-com:rowset\" xmlns:z=\"#RowsetSchema\">"
                   "<s:Schema id=\"RowsetSchema\"><s:ElementType name=\"row\" content=\"eltOnly\">"
                   "<s:AttributeType name=\"") +
        column +
        "\" rs:number=\"1\"><s:datatype dt:type=\"int\"/></s:AttributeType></s:ElementType>"
        "</s:Schema><rs:data>\n";
    // Reserves room for all copies at once, as the largest file here is about 120 MB and would
    // otherwise be regrown many times.
    xml.reserve(xml.size() + row.size() * count + 32);
    for (qsizetype i = 0; i < count; ++i)
        xml += row;
    return xml + "</rs:data></xml>\n";
}

// The table must be in the archive map, as the lookup's result is dereferenced unchecked.
QString FileOf(const char *table)
{
    return FindArchiveTable(QString::fromLatin1(table))->file;
}

class ArchiveBomb : public DatabaseTest
{
protected:
    // Adds the info member to every archive, so a case lists only its tables. A failed write is
    // recorded as a test failure, but the path is still returned.
    QString write(const QString &name, const QList<std::pair<QString, QByteArray>> &members)
    {
        ZipWriter zip;
        zip.add(ArchiveInfoFile, "[DOSYA_ADI]\r\nDOSYA_ADI=Yedek\r\n");
        for (const auto &[member, bytes] : members)
            zip.add(member, bytes);
        const QString path = dir.filePath(name);
        EXPECT_TRUE(zip.write(path)) << zip.errorText().toStdString();
        return path;
    }
    // Four counts in one row, compared as a whole. LOGTAKIP is among them, so a refused import may
    // not leave a log line either.
    QStringList counts()
    {
        return rowsOf(QStringLiteral(
            "SELECT (SELECT count(*) FROM DOSYA), (SELECT count(*) FROM DOSYA_YETKI), (SELECT "
            "count(*) FROM PUANTAJ_1), (SELECT count(*) FROM LOGTAKIP)"));
    }
    QTemporaryDir dir;
};

// Archives built to exhaust the importing program: each is refused with a
// message naming the cause, leaves the database as it was and costs the
// process that imports it less than 512 MB.
TEST_F(ArchiveBomb, IsRefusedWithItsCauseWithinBoundedMemory)
{
    RowsetTable list;
    list.columns = {{QStringLiteral("DOSYA_ID"), QStringLiteral("int")},
                    {QStringLiteral("BIRIM_ID"), QStringLiteral("int")},
                    {QStringLiteral("USER_ID"), QStringLiteral("int")},
                    {QStringLiteral("DOSYA_NO"), QStringLiteral("string")}};
    // One ordinary row, so that in the cases using this list the refusal comes from the other
    // members.
    list.rows << QVariantMap{{QStringLiteral("DOSYA_ID"), 1},
                             {QStringLiteral("BIRIM_ID"), 1},
                             {QStringLiteral("USER_ID"), 1},
                             {QStringLiteral("DOSYA_NO"), QStringLiteral("2024/1")}};
    const QByteArray fileList = WriteRowset(list);
    // This row is 16 bytes long, so swollen holds 7,864,320 of them. One member stays below the
    // 256 MB total; two make 240 MB and the third passes it. A million such rows are only 16 MB,
    // so the satirlar case crosses the row limit and not the size limit.
    const QByteArray tinyRow = "<z:row ID=\"1\"/>\n";
    // 120 MB a member, 480 MB in all, from a few hundred kilobytes of zip.
    const QByteArray swollen = RowsOf("ID", tinyRow, (qsizetype(120) << 20) / tinyRow.size());
    struct Case
    {
        QString name;
        QList<std::pair<QString, QByteArray>> members;
        QString cause;
    };
    const QList<Case> cases{
        {QStringLiteral("sisik.iydk"),
         {{ArchiveFileListFile, fileList},
          {FileOf("PUANTAJ_1"), swollen},
          {FileOf("PUANTAJ_2"), swollen},
          {FileOf("PUANTAJ_3"), swollen},
          {FileOf("PUANTAJ_4"), swollen}},
         QStringLiteral("Dosyanın açılan bölümleri toplam 256 MB sınırını aşıyor.")},
        {QStringLiteral("liste.iydk"),
         {{ArchiveFileListFile, RowsOf("DOSYA_ID", "<z:row DOSYA_ID=\"1\"/>\n", 1000000)}},
         QStringLiteral("DOSYA: Tablo dosyası 200000 satır sınırını aşıyor.")},
        {QStringLiteral("satirlar.iydk"),
         {{ArchiveFileListFile, fileList}, {FileOf("PUANTAJ_1"), RowsOf("ID", tinyRow, 1000000)}},
         QStringLiteral("PUANTAJ_1: Tablo dosyası 200000 satır sınırını aşıyor.")},
        {QStringLiteral("uzun.iydk"),
         {{ArchiveFileListFile, fileList},
          {FileOf("DOSYA_POZ"),
           RowsOf("DOSYA_ID", "<z:row TANIMI=\"" + QByteArray(20 << 20, 'a') + "\"/>\n", 1)}},
         FileOf("DOSYA_POZ") + QStringLiteral(" bölümünde 16 MB sınırını aşan bir satır var.")},
    };
    const QString probe =
        QCoreApplication::applicationDirPath() + QStringLiteral("/archive-import-probe");
    const QStringList before = counts();
    for (const Case &c : cases) {
        const QString path = write(c.name, c.members);
        // Running the import in a child process makes the measured peak that of the import alone,
        // without the large arrays this test holds.
        const ChildRun run = RunChild(probe, {path, cluster().host, QString::number(cluster().port),
                                              cluster().user, databaseName()});
        EXPECT_EQ(run.exitCode, 2) << c.name.toStdString();
        EXPECT_EQ(QString::fromUtf8(run.output).toStdString(),
                  QString(QStringLiteral("Yedek Yüklenemedi.\r\"") + path +
                          QStringLiteral("\" Yükleme Dosyası İşlenebilecek Boyutu Aşıyor.\r") +
                          c.cause)
                      .toStdString());
        EXPECT_LT(run.peakBytes, qint64(512) << 20) << c.name.toStdString();
        // A peak of zero would pass the upper bound unnoticed, so this makes sure that memory was
        // really measured.
        EXPECT_GT(run.peakBytes, 0) << c.name.toStdString();
        EXPECT_EQ(counts(), before) << c.name.toStdString();
        QFile::remove(path);
    }
}

} // namespace
