/*
 * Checks the import of a report-set file: a versioned XML table of reports that replaces the
 * reports of set 1 and is carried on to the other sets. SetUp gives three sets known reports and
 * records version 2026.04. Each test writes a file with writeFile, runs import, and compares the
 * reports, the recorded version, the warnings and whether the file is still there. A file that is
 * imported, already known or without a version is deleted, while one that fails to store stays in
 * place.
 */
#include "SchemaUpgradeFixture.h"
#include "MemTableXml.h"
#include "ReportSetImport.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

const QStringList kColumns = {
    QStringLiteral("SABLON_ID"),   QStringLiteral("TEMIN_TURU"), QStringLiteral("SOZLESME_TIPI"),
    QStringLiteral("ILGILI_FORM"), QStringLiteral("RAPOR_NO"),   QStringLiteral("RAPOR_ADI"),
    QStringLiteral("RAPOR"),       QStringLiteral("VERSIYON"),   QStringLiteral("SEC"),
};

// One report as plain text pointers. The struct owns nothing, so text that is not a literal must
// outlive the import it is used for.
struct Report
{
    const char *form;
    const char *number;
    const char *name;
    const char *body;
    const char *version;
};

class SchemaUpgradeReportSet : public SchemaUpgradeTest
{
protected:
    QStringList warnings;

    void SetUp() override
    {
        SchemaUpgradeTest::SetUp();
        sql(QStringLiteral("DELETE FROM RAPOR"));
        sql(QStringLiteral("DELETE FROM SABLON WHERE SABLON_ID <> 1"));
        sql(QStringLiteral("INSERT INTO SABLON (SABLON_ID, ADI) VALUES (2, 'Birim A'), (3, 'Birim B')"));
        // This is the version a file has to exceed: 2026.05 is newer and gets imported.
        WriteSettingCurr(ReportSetImport::VersionKey, dec("2026.04"), ScopeAny, 0, 0);
        insert(1, {"FrmEski", "E1", "Eski Rapor", "eski", "1"});
        // Set 2 holds its own Kapak of an older version; set 3 its own Özet of
        // the same version as the maker's.
        insert(2, {"FrmKullanici", "K1", "Kapak", "kullanici kapak", "1"});
        insert(3, {"FrmKullanici", "O1", "Özet", "kullanici ozet", "2"});
    }

    static void insert(int set, const Report &r)
    {
        // The version travels as text and is cast to numeric by the server, so no floating-point
        // value comes between the test's literal and the column.
        sql(QStringLiteral("INSERT INTO RAPOR (SABLON_ID, TEMIN_TURU, SOZLESME_TIPI, ILGILI_FORM, "
                           "RAPOR_NO, RAPOR_ADI, RAPOR, VERSIYON, SEC) VALUES (:PrmSet, 1, 1, "
                           ":PrmForm, :PrmNo, :PrmAdi, :PrmRapor, :PrmVersiyon::numeric, 1)"),
            {{QStringLiteral(":PrmSet"), set},
             {QStringLiteral(":PrmForm"), QString::fromUtf8(r.form)},
             {QStringLiteral(":PrmNo"), QString::fromUtf8(r.number)},
             {QStringLiteral(":PrmAdi"), QString::fromUtf8(r.name)},
             {QStringLiteral(":PrmRapor"), QByteArray(r.body)},
             {QStringLiteral(":PrmVersiyon"), QString::fromUtf8(r.version)}});
    }

    QString filePath() const { return folder.filePath(QStringLiteral("Rapor.xml")); }

    void writeFile(const QList<Report> &reports, const QString &version)
    {
        // All rows are written as set 1 with tender and contract type 1; only the five fields of
        // Report differ between them.
        MemTable rows(kColumns);
        for (const Report &r : reports)
            rows.appendRow({{QStringLiteral("SABLON_ID"), 1},
                            {QStringLiteral("TEMIN_TURU"), 1},
                            {QStringLiteral("SOZLESME_TIPI"), 1},
                            {QStringLiteral("ILGILI_FORM"), QString::fromUtf8(r.form)},
                            {QStringLiteral("RAPOR_NO"), QString::fromUtf8(r.number)},
                            {QStringLiteral("RAPOR_ADI"), QString::fromUtf8(r.name)},
                            {QStringLiteral("RAPOR"), QByteArray(r.body)},
                            {QStringLiteral("VERSIYON"), QVariant::fromValue(dec(r.version))},
                            {QStringLiteral("SEC"), true}});
        QMap<QString, QString> root;
        // A null version leaves the attribute out of the file altogether, whereas a version that
        // is given but unusable is still written. The test of missing versions needs both forms.
        if (!version.isNull())
            root.insert(QStringLiteral("JEVVersion"), version);
        MemTableXml::save(rows, filePath(), root);
    }

    bool import()
    {
        return ReportSetImport::ImportReportSet(
            folder.path(), [this](const QString &text) { warnings.append(text); });
    }

    // Each set's reports as "set:form:number:name:body:version", in set and name order.
    static QStringList reports()
    {
        QStringList out;
        // trim_scale drops trailing zeros, so a stored 2.00 reads as "2". ID comes last in the
        // order because set 1 holds two reports named Kapak, which would otherwise come back in no
        // fixed order.
        QSqlQuery q = sql(QStringLiteral(
            "SELECT SABLON_ID || ':' || ILGILI_FORM || ':' || RAPOR_NO || ':' || RAPOR_ADI || ':' "
            "|| convert_from(RAPOR, 'UTF8') || ':' || trim_scale(VERSIYON) FROM RAPOR "
            "ORDER BY SABLON_ID, RAPOR_ADI, ID"));
        while (q.next())
            out.append(q.value(0).toString());
        return out;
    }

    static Decimal recordedVersion()
    {
        return ReadSettingCurr(ReportSetImport::VersionKey, ScopeAny, 0, 0);
    }
};

// Two reports share the name Kapak and differ in number. Set 1 must keep both, while another set,
// matched by name, must end up with one.
const QList<Report> kMakerSet = {
    {"FrmKapak", "K1", "Kapak", "yeni kapak", "2"},
    {"FrmKapak", "K2", "Kapak", "ikinci kapak", "2"},
    {"FrmOzet", "O1", "Özet", "yeni ozet", "2"},
};

TEST_F(SchemaUpgradeReportSet, NewerFileReplacesTheMakerSetAndReachesTheOtherSets)
{
    // The version is written with a decimal comma and must be read as 2026.05.
    writeFile(kMakerSet, QStringLiteral("2026,05"));
    EXPECT_TRUE(import());
    EXPECT_FALSE(QFile::exists(filePath()));
    EXPECT_EQ(recordedVersion(), dec("2026.05"));
    EXPECT_TRUE(warnings.isEmpty());
    EXPECT_EQ(reports(), (QStringList{
                             "1:FrmKapak:K1:Kapak:yeni kapak:2",
                             "1:FrmKapak:K2:Kapak:ikinci kapak:2",
                             "1:FrmOzet:O1:Özet:yeni ozet:2",
                             // its own Kapak takes over the changed maker report
                             "2:FrmKapak:K1:Kapak:yeni kapak:2",
                             // the missing Özet copied with every column
                             "2:FrmOzet:O1:Özet:yeni ozet:2",
                             // one copy of the name set 1 holds twice
                             "3:FrmKapak:K1:Kapak:yeni kapak:2",
                             // the same version: left alone
                             "3:FrmKullanici:O1:Özet:kullanici ozet:2",
                         }));

    // The same file again: deleted unread.
    const QStringList before = reports();
    // The content differs from the first file on purpose: if the file were read in spite of its
    // known version, the report Başka would show up in the comparison.
    writeFile({{"FrmBaska", "B1", "Başka", "baska", "3"}}, QStringLiteral("2026.05"));
    EXPECT_FALSE(import());
    EXPECT_FALSE(QFile::exists(filePath()));
    EXPECT_EQ(reports(), before);
}

TEST_F(SchemaUpgradeReportSet, FileWithoutVersionIsDeletedWithAWarning)
{
    const QStringList before = reports();
    for (const QString &version : {QString(), QStringLiteral(""), QStringLiteral("0")}) {
        warnings.clear();
        writeFile(kMakerSet, version);
        EXPECT_FALSE(import());
        EXPECT_FALSE(QFile::exists(filePath()));
        // Comparing the whole list shows that exactly one warning was given in this round; the
        // list is cleared at the start of each.
        EXPECT_EQ(warnings, QStringList{ReportSetImport::NoVersionWarning});
        EXPECT_EQ(reports(), before);
        EXPECT_EQ(recordedVersion(), dec("2026.04"));
    }
}

TEST_F(SchemaUpgradeReportSet, RowThatCannotBeStoredLeavesTheOldSetWholeAndTheFileInPlace)
{
    const QStringList before = reports();
    const QByteArray tooLongNumber(60, 'X');
    // The first row is a good one and the second has a number of 60 characters that cannot be
    // stored. The failure thus comes after the import has had something to write, and the old
    // reports must still be complete.
    writeFile({kMakerSet[0], {"FrmKapak", tooLongNumber.constData(), "Uzun", "uzun", "2"}},
              QStringLiteral("2026.05"));
    EXPECT_FALSE(import());
    EXPECT_TRUE(QFile::exists(filePath()));
    EXPECT_EQ(reports(), before);
    EXPECT_EQ(recordedVersion(), dec("2026.04"));
}

TEST_F(SchemaUpgradeReportSet, NoFileNoChange)
{
    const QStringList before = reports();
    EXPECT_FALSE(import());
    EXPECT_EQ(reports(), before);
}

} // namespace
