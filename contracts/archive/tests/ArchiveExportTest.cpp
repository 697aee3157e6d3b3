/*
 * Exports service files from a seeded database into a transfer archive, then opens the archive and
 * checks which rows each member holds. SetUp() creates three files through addFile(), all tied to
 * one firm and one person, along with a second firm and person that no file uses. Member() and
 * Column() turn an archive member into a list of ids to compare. The first test covers what is
 * selected and logged; the second covers a table absent from the database and an export that fails
 * midway.
 */
#include "ArchiveExport.h"
#include "AppError.h"
#include "DataModuleTest.h"
#include "DbHelpers.h"

#include <QFile>
#include "RowsetXml.h"
#include "ZipReader.h"

#include <QTemporaryDir>
#include <gmock/gmock.h>

namespace {

using testing::UnorderedElementsAre;

// Two service files of one firm sharing a person, and a third file that is
// not exported; a vehicle group and a vehicle of the database.
class ArchiveExport : public DataModuleTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // The tests expect exact rows and counts, such as a single ARAC_HAVUZU row, so anything
        // already in these tables has to go first.
        for (const char *table : {"DOSYA", "FIRMA", "FIRMA_SGK_MUAFIYETI", "BORDRO_KISI_BILGILERI",
                                  "ARAC_GRUP_TANIMLARI", "ARAC_HAVUZU", "LOGTAKIP"})
            sql(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
        firm = scalar(QStringLiteral("INSERT INTO FIRMA (KOD, AD) VALUES ('F1', 'Çınar Temizlik') "
                                     "RETURNING FIRMAID"))
                   .toInt();
        sql(QStringLiteral("INSERT INTO FIRMA_SGK_MUAFIYETI (FIRMAID, SIRA_NO, "
                           "HAZINE_INDIRIM_ORANI) VALUES (:f, 1, 5)"),
            {{QStringLiteral(":f"), firm}});
        // No file refers to this firm, so its row must not turn up in the FIRMA member.
        sql(QStringLiteral("INSERT INTO FIRMA (KOD, AD) VALUES ('F2', 'Başka Firma')"));
        person = scalar(QStringLiteral("INSERT INTO BORDRO_KISI_BILGILERI (TCKIMLIKNO, ADISOYADI) "
                                       "VALUES ('10000000146', 'Ayşe Işık') RETURNING ID"))
                     .toInt();
        // Likewise a person whom no file mentions, there to show that persons are selected and not
        // copied wholesale.
        sql(QStringLiteral("INSERT INTO BORDRO_KISI_BILGILERI (TCKIMLIKNO, ADISOYADI) VALUES "
                           "('20000000146', 'Başka Kişi')"));
        const int group = scalar(QStringLiteral("INSERT INTO ARAC_GRUP_TANIMLARI (GRUP_ADI) "
                                                "VALUES ('Binek') RETURNING ID"))
                              .toInt();
        // Neither the vehicle nor its group is tied to a file, yet both are expected in the
        // archive.
        sql(QStringLiteral("INSERT INTO ARAC_HAVUZU (ARAC_GRUP_ID, PLAKA) VALUES (:g, '06 ABC 1')"),
            {{QStringLiteral(":g"), group}});
        first = addFile(QStringLiteral("2024/1"));
        second = addFile(QStringLiteral("2024/2"));
        other = addFile(QStringLiteral("2024/3"));
    }

    // Creates a file with one row at each level below it and returns its DOSYA_ID. The ids from
    // RETURNING link the levels: the item and the payment hang on the file, the quantity row on
    // both of those, and the detail row on the quantity row.
    int addFile(const QString &number)
    {
        const int file =
            scalar(QStringLiteral("INSERT INTO DOSYA (USER_ID, BIRIM_ID, DOSYA_NO, ISIN_ADI, "
                                  "TEMIN_TURU, SOZLESME_TIPI, ISE_BASLAMA_TARIHI, IS_BITIS_TARIHI, "
                                  "SOZLESME_BEDELI, FIRMAID) VALUES (1, 1, :n, 'Temizlik', 3, 2, "
                                  "'2024-01-01', '2024-12-31', 1234567.89, :f) RETURNING DOSYA_ID"),
                   {{QStringLiteral(":n"), number}, {QStringLiteral(":f"), firm}})
                .toInt();
        const int item =
            scalar(QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_ID, KODU, TANIMI, "
                                  "PUANTAJ_CETVEL_ID, MIKTAR) VALUES (:f, 'P1', 'Personel', 1, 3) "
                                  "RETURNING DOSYA_POZ_ID"),
                   {{QStringLiteral(":f"), file}})
                .toInt();
        const int payment =
            scalar(QStringLiteral("INSERT INTO DOSYA_HAKEDIS (DOSYA_ID, HAKEDIS_NO, BAS_TARIHI, "
                                  "BIT_TARIHI, USER_ID) VALUES (:f, '01', '2024-01-01', "
                                  "'2024-01-31', 1) RETURNING HAKEDIS_ID"),
                   {{QStringLiteral(":f"), file}})
                .toInt();
        const int quantity =
            scalar(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, SIRA_NO, "
                                  "MIKTAR) VALUES (:h, :p, 1, 3) RETURNING METRAJ_ID"),
                   {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), item}})
                .toInt();
        // The detail row stores no file id. Its file is found by going from METRAJ_ID to the
        // quantity row, from there to HAKEDIS_ID, and then to the payment's DOSYA_ID.
        sql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ_DETAY (METRAJ_ID, SIRA_NO, ACIKLAMA, MIKTAR) "
                           "VALUES (:m, 1, 'Ocak', 3)"),
            {{QStringLiteral(":m"), quantity}});
        sql(QStringLiteral("INSERT INTO PUANTAJ_1 (HAKEDIS_ID, DOSYA_POZ_ID, SIRA_NO, AD_SOYAD, "
                           "BORDRO_KISI_ID) VALUES (:h, :p, 1, 'Ayşe Işık', :k)"),
            {{QStringLiteral(":h"), payment},
             {QStringLiteral(":p"), item},
             {QStringLiteral(":k"), person}});
        // The same person enters once for every file, so three calls of addFile() leave three rows
        // for one person.
        sql(QStringLiteral("INSERT INTO BORDRO_KISI_ISE_GIRIS_CIKIS (BORDRO_KISI_ID, DOSYA_ID, "
                           "ISEGIRISTARIHI) VALUES (:k, :f, '2024-01-01')"),
            {{QStringLiteral(":k"), person}, {QStringLiteral(":f"), file}});
        return file;
    }

    // A member absent from the archive comes back as an empty table, so the comparison that
    // follows fails with a readable difference. The table name itself must be in the archive map.
    RowsetTable Member(ZipReader &zip, const QString &table)
    {
        const std::optional<QByteArray> bytes = zip.read(FindArchiveTable(table)->file);
        return bytes ? ReadRowset(*bytes) : RowsetTable();
    }
    // A column that is missing from a row reads as 0, which matches none of the generated ids the
    // tests compare with, so it shows up as a mismatch.
    static QList<qlonglong> Column(const RowsetTable &rows, const QString &column)
    {
        QList<qlonglong> values;
        for (const QVariantMap &row : rows.rows)
            values << row.value(column).toLongLong();
        return values;
    }

    int firm = 0, person = 0, first = 0, second = 0, other = 0;
};

TEST_F(ArchiveExport, CarriesTheFilesRowsTheirFirmPersonsOnceAndEveryVehicle)
{
    QTemporaryDir dir;
    // The form name given last is not just a label: the log check at the end of this test looks
    // for it in FORMADI.
    ArchiveExportRequest request{{first, second},
                                 dir.filePath(QStringLiteral("yedek.iydk")),
                                 {QStringLiteral("Yedek"), QStringLiteral("Ocak"),
                                  QStringLiteral("2026.06")},
                                 QStringLiteral("FrmDosyaGonder")};
    QList<int> steps;
    ExportArchive(request, [&steps](int step) { steps << step; });
    // The callback is expected once per table of the map, whether or not the table has rows for
    // these files.
    EXPECT_EQ(steps.size(), ArchiveTableMap().size());

    ZipReader zip;
    ASSERT_TRUE(zip.open(request.archivePath));
    EXPECT_TRUE(zip.contains(ArchiveInfoFile));
    EXPECT_THAT(Column(Member(zip, QStringLiteral("DOSYA")), QStringLiteral("DOSYA_ID")),
                UnorderedElementsAre(first, second));
    const RowsetTable files = Member(zip, QStringLiteral("DOSYA"));
    // Compared as text because the form matters: 1234567.89 was inserted, and the archive must
    // hold it with four decimals.
    EXPECT_EQ(files.rows.first().value(QStringLiteral("SOZLESME_BEDELI")).toString(),
              QStringLiteral("1234567.8900"));
    // Rows reached through a quantity row carry their file.
    EXPECT_THAT(Column(Member(zip, QStringLiteral("HAKEDIS_METRAJ_DETAY")), QStringLiteral("DOSYA_ID")),
                UnorderedElementsAre(first, second));
    // Both exported files refer to this person. The matcher needs exactly one element, so a row
    // repeated for the second file would fail as surely as the unused person's.
    EXPECT_THAT(Column(Member(zip, QStringLiteral("BORDRO_KISI_BILGILERI")), QStringLiteral("ID")),
                UnorderedElementsAre(person));
    // Selected by person: the unexported file's row of the same person rides along.
    EXPECT_EQ(Member(zip, QStringLiteral("BORDRO_KISI_ISE_GIRIS_CIKIS")).rows.size(), 3);
    EXPECT_THAT(Column(Member(zip, QStringLiteral("FIRMA")), QStringLiteral("FIRMAID")),
                UnorderedElementsAre(firm));
    EXPECT_EQ(Member(zip, QStringLiteral("FIRMA_SGK_MUAFIYETI")).rows.size(), 1);
    EXPECT_EQ(Member(zip, QStringLiteral("ARAC_HAVUZU")).rows.size(), 1);
    EXPECT_EQ(Member(zip, QStringLiteral("ARAC_GRUP_TANIMLARI")).rows.size(), 1);
    // One log line per exported file is expected. The ordered string_agg joins them to a single
    // value, so a line for 2024/3 or a doubled one would change the text.
    EXPECT_EQ(scalar(QStringLiteral("SELECT string_agg(DOSYANO, ',' ORDER BY DOSYANO) FROM "
                                    "LOGTAKIP WHERE ACIKLAMA = 'Dosya Yedek Alınması' AND "
                                    "ISLEMTIPI = 4 AND FORMADI = 'FrmDosyaGonder'"))
                  .toString(),
              QStringLiteral("2024/1,2024/2"));
}

// The first half drops a table and expects the export to succeed without its member. The second
// half breaks a column the export needs, so that it throws, and expects no file at the target
// path.
TEST_F(ArchiveExport, ATableMissingHereIsLeftOutAndAFailureLeavesNoArchive)
{
    ExecSql(QStringLiteral("DROP TABLE DOSYA_F_F_MADDE8"));
    QTemporaryDir dir;
    ArchiveExportRequest request{{first}, dir.filePath(QStringLiteral("a.iydk")), {}, {}};
    ExportArchive(request);
    ZipReader zip;
    ASSERT_TRUE(zip.open(request.archivePath));
    EXPECT_FALSE(zip.contains(FindArchiveTable(QStringLiteral("DOSYA_F_F_MADDE8"))->file));
    EXPECT_TRUE(zip.contains(ArchiveFileListFile));

    request.archivePath = dir.filePath(QStringLiteral("b.iydk"));
    // FIRMA still exists but lacks the column its rows are selected by, so this is an error and
    // not a table to leave out.
    ExecSql(QStringLiteral("ALTER TABLE FIRMA RENAME COLUMN FIRMAID TO FIRMA_NO"));
    EXPECT_THROW(ExportArchive(request), AppError);
    EXPECT_FALSE(QFile::exists(request.archivePath));
    // Both calls name one file, and each adds one line: one from the successful export and one
    // from the failed one. The log entry therefore remains although the second archive does not.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM LOGTAKIP WHERE ACIKLAMA = "
                                    "'Dosya Yedek Alınması'"))
                  .toInt(),
              2);
}

} // namespace
