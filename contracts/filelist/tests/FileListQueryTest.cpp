/*
 * Checks the statements behind the file list and the unit list, together with the operations that
 * archive, move and delete files. The tests build a FileListFilter, run the resulting SQL on the
 * test database and compare the file numbers that come back. What a user sees depends on the
 * filter and on the session as well, so LogInAs comes before the reading. The text about the
 * remaining contract value is taken directly from the database function that makes it.
 */
#include "FileListQuery.h"
#include "FileAccessRights.h"
#include "FileListFixture.h"
#include "SqlDataSet.h"

#include <QSet>

namespace {

class FileListQueryTest : public FileListFixture
{
protected:
    // Runs the statement for the present session. The result is a set, so these tests say nothing
    // about the order of the rows.
    static QSet<QString> Listed(const FileListFilter &filter)
    {
        const FileListStatement statement = BuildFileListStatement(filter);
        QSqlQuery q = sql(statement.sql, statement.params);
        QSet<QString> numbers;
        while (q.next())
            numbers << q.value(QStringLiteral("DOSYA_NO")).toString();
        return numbers;
    }
    static QString KalanOran(int file)
    {
        return scalar(QStringLiteral("SELECT FN_DOSYA_KALANORAN(:d)"),
                      {{QStringLiteral(":d"), file}})
            .toString();
    }
};

// Three files are enough to tell the user types apart: the standard user's own, a colleague's in
// the same unit, and a colleague's in unit 2.
TEST_F(FileListQueryTest, ScopeFollowsTheUserTypeAndRights)
{
    const int standard = AddUser(QStringLiteral("standart"), 3);
    const int colleague = AddUser(QStringLiteral("meslektas"), 3);
    const int manager = AddUser(QStringLiteral("mudur"), 2, 2);
    AddFile(standard, QStringLiteral("KENDI"));
    const int shared = AddFile(colleague, QStringLiteral("PAYLASILAN"));
    AddFile(colleague, QStringLiteral("BASKA"), QStringLiteral("Yol"), QStringLiteral("10"), 2);

    LogInAs(standard, 3);
    EXPECT_EQ(Listed({}), QSet<QString>{QStringLiteral("KENDI")});
    // An active right adds the colleague's file to the list, although being in the same unit did
    // not.
    sql(QStringLiteral(
            "INSERT INTO DOSYA_YETKI (DOSYA_ID, USER_ID, AKTIF, SILINMEZ) VALUES (:d, :u, 1, 0)"),
        {{QStringLiteral(":d"), shared}, {QStringLiteral(":u"), standard}});
    EXPECT_EQ(Listed({}), (QSet<QString>{QStringLiteral("KENDI"), QStringLiteral("PAYLASILAN")}));

    // The manager of unit 2 sees BASKA without a right of his own, and nothing of unit 1.
    LogInAs(manager, 2, 2);
    EXPECT_EQ(Listed({}), QSet<QString>{QStringLiteral("BASKA")}) << "his working unit's files";

    LogInAs(1, 1);
    // User 1 logged in as type 1 sees all three files; the unit filter then narrows them to the
    // one in unit 2.
    EXPECT_EQ(Listed({}).size(), 3);
    FileListFilter unit;
    unit.unitId = 2;
    EXPECT_EQ(Listed(unit), QSet<QString>{QStringLiteral("BASKA")});
}

// A manager of unit 1 is offered unit 2 as soon as he has a right on a file there, and can then
// list that file.
TEST_F(FileListQueryTest, UnitListWidensWithTheUsersRights)
{
    const int manager = AddUser(QStringLiteral("mudur"), 2, 1);
    const int other =
        AddFile(1, QStringLiteral("SUBE"), QStringLiteral("x"), QStringLiteral("5"), 2);
    const auto units = [] {
        const FileListStatement statement = BuildUnitListStatement();
        QSqlQuery q = sql(statement.sql, statement.params);
        QList<int> ids;
        while (q.next())
            ids << q.value(QStringLiteral("BIRIM_ID")).toInt();
        // Sorted here because the check concerns which units are offered and not their order.
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    LogInAs(manager, 2);
    EXPECT_EQ(units(), QList<int>{1});
    GrantDosyaYetki(other);
    EXPECT_EQ(units(), (QList<int>{1, 2}));
    FileListFilter unit;
    unit.unitId = 2;
    // The session's unit moves along with the filter, so that both point at unit 2.
    gBirimID = 2;
    EXPECT_EQ(Listed(unit), QSet<QString>{QStringLiteral("SUBE")});
}

TEST_F(FileListQueryTest, SearchNeedsTwoCharactersAndMatchesLiterally)
{
    LogInAs(1, 1);
    AddFile(1, QStringLiteral("A-1"), QStringLiteral("%50 indirimli bakım"));
    AddFile(1, QStringLiteral("A-2"), QStringLiteral("Kat_2 temizliği"));
    AddFile(1, QStringLiteral("A-3"), QStringLiteral("Okul'un boyası"));
    AddFile(1, QStringLiteral("B-4"), QStringLiteral("Katx2 bahçe"));

    // " % " shrinks to one character once the spaces are gone, so it does not filter. "t_2" finds
    // "Kat_2" but not "Katx2", which an underscore read as a wildcard would also match. "l'u"
    // shows that a quote does no harm, and "a-" that case is ignored and the file number is
    // searched too. The last text is a backslash and a percent sign; were the backslash taken as
    // an escape, it would find A-1.
    const QList<std::pair<QString, QSet<QString>>> cases = {
        {QStringLiteral(" % "), {"A-1", "A-2", "A-3", "B-4"}},
        {QStringLiteral("%5"), {"A-1"}},
        {QStringLiteral("t_2"), {"A-2"}},
        {QStringLiteral("l'u"), {"A-3"}},
        {QStringLiteral("a-"), {"A-1", "A-2", "A-3"}},
        {QStringLiteral("\\%"), {}},
    };
    for (const auto &[text, expected] : cases) {
        FileListFilter filter;
        filter.search = text;
        EXPECT_EQ(Listed(filter), expected) << text.toStdString();
    }
}

// The archive filter switches between the two sets and does not add them up: an archived file
// leaves the plain list and appears only with archive set.
TEST_F(FileListQueryTest, ArchiveAndYearFilters)
{
    LogInAs(1, 1);
    const int old =
        AddFile(1, QStringLiteral("ESKI"), QStringLiteral("x"), QStringLiteral("5"), 1, 2020);
    AddFile(1, QStringLiteral("YENI"), QStringLiteral("x"), QStringLiteral("5"), 1, 2024);
    // The years come from the files themselves, newest first.
    EXPECT_EQ(WorkingYears(), (QList<int>{2024, 2020}));
    FileListFilter year;
    year.year = 2020;
    EXPECT_EQ(Listed(year), QSet<QString>{QStringLiteral("ESKI")});

    SetFileArchived(old, QStringLiteral("ESKI"), true, QStringLiteral("FrmDosyaListesi"));
    FileListFilter archive;
    archive.archive = true;
    EXPECT_EQ(Listed(archive), QSet<QString>{QStringLiteral("ESKI")});
    EXPECT_EQ(Listed({}), QSet<QString>{QStringLiteral("YENI")});
    SetFileArchived(old, QStringLiteral("ESKI"), false, QStringLiteral("FrmDosyaListesi"));
    // Both directions are written with operation type 4, so the description alone tells them
    // apart.
    EXPECT_EQ(AuditRows(),
              (QStringList{QStringLiteral("4|%1|ESKI|DOSYA|Arşive Gönderme İşlemi").arg(old),
                           QStringLiteral("4|%1|ESKI|DOSYA|Arşivden Geri Alma İşlemi").arg(old)}));
}

// A file can lack a unit in two ways, NULL or 0, and both must end up in unit 1.
TEST_F(FileListQueryTest, FilesWithoutUnitMoveToTheDefaultUnit)
{
    const int none = AddFile(1, QStringLiteral("X"));
    // AddFile takes the unit as an int, so NULL has to be set afterwards.
    sql(QStringLiteral("UPDATE DOSYA SET BIRIM_ID = NULL WHERE DOSYA_ID = :d"),
        {{QStringLiteral(":d"), none}});
    const int zero = AddFile(1, QStringLiteral("Y"), QStringLiteral("x"), QStringLiteral("5"), 0);
    MoveFilesWithoutUnitToDefault();
    EXPECT_EQ(scalar(QStringLiteral(
                         "SELECT COUNT(*) FROM DOSYA WHERE BIRIM_ID = 1 AND DOSYA_ID IN (:a, :b)"),
                     {{QStringLiteral(":a"), none}, {QStringLiteral(":b"), zero}})
                  .toInt(),
              2);
}

// A contract value of 0 and a missing one give the same sentence. Otherwise the amount is rounded
// to two decimals, 1234567.891 becoming 1,234,567.89, and the share still open follows in
// brackets.
TEST_F(FileListQueryTest, RemainingValueTexts)
{
    const int zero = AddFile(1, QStringLiteral("S"), QStringLiteral("x"), QStringLiteral("0"));
    const int empty = AddFile(1, QStringLiteral("B"), QStringLiteral("x"), QVariant());
    const int full =
        AddFile(1, QStringLiteral("F"), QStringLiteral("x"), QStringLiteral("1234567.891"));
    const int paid = AddFile(1, QStringLiteral("P"), QStringLiteral("x"), QStringLiteral("1000"));
    // The payment row holds nothing but the file, which is enough to bring the remainder of 1000
    // down to 0.00.
    sql(QStringLiteral("INSERT INTO DOSYA_HAKEDIS (DOSYA_ID) VALUES (:d)"),
        {{QStringLiteral(":d"), paid}});

    EXPECT_EQ(KalanOran(zero), QStringLiteral("Bu dosyada Sözleşme Bedeli 0 dır."));
    EXPECT_EQ(KalanOran(empty), QStringLiteral("Bu dosyada Sözleşme Bedeli 0 dır."));
    EXPECT_EQ(KalanOran(full), QStringLiteral("Kalan Sözleşme Tutarı : 1,234,567.89 TL (% 100 )"));
    EXPECT_EQ(KalanOran(paid), QStringLiteral("Kalan Sözleşme Tutarı : 0.00 TL (% 0 )"))
        << "a payment with no works done leaves nothing to show";
}

// After the deletion no row of the file may be left in the three tables, while the audit still
// names it by its ID and number.
TEST_F(FileListQueryTest, DeletingAFileRemovesItsRightsAndWritesTheAudit)
{
    const int file = AddFile(1, QStringLiteral("SIL"));
    // A detail row is added by hand so that the check on PERSONEL_TEDIYE has something to lose.
    sql(QStringLiteral("INSERT INTO PERSONEL_TEDIYE (DOSYA_ID) VALUES (:d)"),
        {{QStringLiteral(":d"), file}});
    LogInAs(1, 1);
    DeleteContractFile(file, QStringLiteral("SIL"), QStringLiteral("FrmDosyaListesi"));
    for (const QString &table : {QStringLiteral("DOSYA"), QStringLiteral("DOSYA_YETKI"),
                                 QStringLiteral("PERSONEL_TEDIYE")})
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table +
                             QStringLiteral(" WHERE DOSYA_ID = :d"),
                         {{QStringLiteral(":d"), file}})
                      .toInt(),
                  0)
            << table.toStdString();
    EXPECT_EQ(AuditRows(), QStringList{QStringLiteral("3|%1|SIL|DOSYA|Dosya Silme").arg(file)});
}

} // namespace
