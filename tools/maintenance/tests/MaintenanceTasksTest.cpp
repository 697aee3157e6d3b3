/*
 * Runs the backup, restore and shrink functions against a live PostgreSQL database and checks what
 * they leave on disk and in the server. Every test starts from a probe table holding the single
 * row 'yedekte'; a row 'sonradan' added after a backup then tells an untouched database from a
 * restored one. Restores go through a helper that turns a thrown AppError into its text, so a test
 * can compare the message and afterwards look at the rows, the connection and the number of
 * databases left behind.
 */
#include "AppError.h"
#include "DatabaseTest.h"
#include "MaintenanceTasks.h"

#include <QCryptographicHash>
#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace MaintenanceTasks;

namespace {

// Mode 0600. The backup folder is expected to have the owner's execute bit as well, since a
// directory cannot be entered without it.
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Qt adds the running user's bits; only owner, group and other tell who may read.
QFileDevice::Permissions modeOf(const QString &path)
{
    return QFileInfo(path).permissions() &
           (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
            QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
}

// A file that cannot be opened reads as empty, so a missing archive or manifest shows up as a
// failed content check.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper. The file
// is flushed and closed on return, before the restore reads it.
void overwrite(const QString &path, const QByteArray &content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

class MaintenanceTasksTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        ASSERT_TRUE(folder_.isValid());
        // The table may be left over from an earlier test, so it is created only if absent and
        // then emptied; the probe always starts with exactly one row.
        ddl(QStringLiteral("CREATE TABLE IF NOT EXISTS TORMEL_DENEME (ADI varchar(20))"));
        sql(QStringLiteral("DELETE FROM TORMEL_DENEME"));
        sql(QStringLiteral("INSERT INTO TORMEL_DENEME VALUES ('yedekte')"));
    }

    // Statements that cannot be prepared.
    static void ddl(const QString &statement)
    {
        QSqlQuery q(QSqlDatabase::database());
        ASSERT_SQL(q, exec(statement));
    }

    QString path(const QString &name) const { return folder_.filePath(name); }

    // The sort makes list comparisons stable: 'sonradan' comes before 'yedekte', whatever order
    // the rows were stored in.
    QStringList probeRows() { return rowsOf(QStringLiteral("SELECT ADI FROM TORMEL_DENEME ORDER BY 1")); }

    // Databases whose names start with the test database's: the restore's
    // new and replaced databases would show here.
    int databasesNamedLikeOurs()
    {
        // Only the first 40 characters have to match, so a derived name is still found if its base
        // was shortened to fit PostgreSQL's limit of 63 bytes. starts_with also takes an
        // underscore literally, where LIKE would treat it as a wildcard. A result of 1 means just
        // the test database itself.
        return scalar(QStringLiteral("SELECT count(*) FROM pg_database WHERE starts_with(datname, "
                                     ":PrmName)"),
                      {{QStringLiteral(":PrmName"), databaseName().left(40)}})
            .toInt();
    }

    // Gives the message of a failed restore, or an empty string when it succeeded. Without a login
    // it uses the cluster's own user with an empty password. Exceptions other than AppError pass
    // through and fail the test.
    QString restoreError(const BackupPair &pair, const QString &autoFolder,
                         const AdminLogin &login = {})
    {
        QSqlDatabase main = QSqlDatabase::database();
        try {
            RestoreBackup(main, login.userName.isEmpty() ? AdminLogin{cluster().user, {}} : login,
                          pair, autoFolder);
        } catch (const AppError &e) {
            return e.message();
        }
        return {};
    }

    QTemporaryDir folder_;
};

TEST_F(MaintenanceTasksTest, BackupWritesAnOwnerOnlyPairWithOneStamp)
{
    // Neither level of this path exists yet, so the backup has to create both. The fixed time
    // makes the file names predictable: 4 March 2026, 05:06:07 becomes 20260304_050607.
    const QString backups = path(QStringLiteral("yeni/yedekler"));
    const BackupPair pair = WriteBackupPair(QSqlDatabase::database(), backups,
                                            QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));

    EXPECT_EQ(pair.dataFile, backups + '/' + databaseName() + "_DB_DAYBACK_20260304_050607.BAK");
    EXPECT_EQ(pair.logFile, backups + '/' + databaseName() + "_DB_LOG_DAYBACK_20260304_050607.BAK");
    EXPECT_EQ(modeOf(backups), kOwnerOnly | QFileDevice::ExeOwner);
    EXPECT_EQ(modeOf(pair.dataFile), kOwnerOnly);
    EXPECT_EQ(modeOf(pair.logFile), kOwnerOnly);
    // An archive in pg_dump's custom format begins with these five bytes.
    EXPECT_TRUE(contentOf(pair.dataFile).startsWith("PGDMP"));
    const QString manifest = QString::fromUtf8(contentOf(pair.logFile));
    // The newline is part of the match, so a longer name that merely starts with this one would
    // not pass.
    EXPECT_TRUE(manifest.contains("VERITABANI=" + databaseName() + '\n'));
    EXPECT_TRUE(manifest.contains(QStringLiteral("ZAMAN=20260304_050607\n")));
    EXPECT_TRUE(manifest.contains(QStringLiteral("VERSIYON=") + DatabaseVersion(QSqlDatabase::database())));
    EXPECT_TRUE(manifest.contains(QRegularExpression(QStringLiteral("SHA256=[0-9a-f]{64}\n"))));

    // Either file names the pair.
    EXPECT_EQ(PairOf(pair.logFile).dataFile, pair.dataFile);
    EXPECT_EQ(PairOf(pair.dataFile).logFile, pair.logFile);

    // A second backup in the same second never writes over the first.
    EXPECT_THROW(WriteBackupPair(QSqlDatabase::database(), backups,
                                 QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7))),
                 AppError);
    // The refused second backup left no extra file either.
    EXPECT_EQ(QDir(backups).entryList(QDir::Files).size(), 2);
}

TEST_F(MaintenanceTasksTest, RestoreSwapsTheBackedUpDatabaseIn)
{
    QSqlDatabase main = QSqlDatabase::database();
    const QString version = DatabaseVersion(main);
    // Owner and collation are read beforehand because the restore puts another database in place
    // of this one, and a new database would otherwise take its creator and the template's
    // collation.
    const QVariant owner = scalar(QStringLiteral(
        "SELECT pg_get_userbyid(datdba) FROM pg_database WHERE datname = current_database()"));
    const QVariant collation = scalar(QStringLiteral(
        "SELECT datcollate || daticulocale FROM pg_database WHERE datname = current_database()"));
    const BackupPair pair = WriteBackupPair(main, path(QStringLiteral("yedek")));
    // Added after the backup, so this row must be gone once the restore succeeds.
    sql(QStringLiteral("INSERT INTO TORMEL_DENEME VALUES ('sonradan')"));

    // Chosen by its log file, as a user may pick either.
    const QString autoFolder = path(QStringLiteral("otomatik"));
    EXPECT_EQ(restoreError(PairOf(pair.logFile), autoFolder).toStdString(), "");

    // The handle was taken before the swap; it must be connected again afterwards, now to the
    // restored database.
    EXPECT_TRUE(main.isOpen());
    EXPECT_EQ(probeRows(), QStringList{QStringLiteral("yedekte")});
    EXPECT_EQ(DatabaseVersion(main), version);
    EXPECT_EQ(scalar(QStringLiteral("SELECT pg_get_userbyid(datdba) FROM pg_database WHERE "
                                    "datname = current_database()")),
              owner);
    EXPECT_EQ(scalar(QStringLiteral("SELECT datcollate || daticulocale FROM pg_database WHERE "
                                    "datname = current_database()")),
              collation);
    // Neither the replaced database nor a half-built one may remain beside the restored one.
    EXPECT_EQ(databasesNamedLikeOurs(), 1);
    // The replaced database was backed up first.
    const QStringList autoBackups = QDir(autoFolder).entryList(QDir::Files);
    // The automatic backup is one archive without a manifest, unlike the two files of
    // WriteBackupPair.
    ASSERT_EQ(autoBackups.size(), 1);
    EXPECT_TRUE(contentOf(QDir(autoFolder).filePath(autoBackups.first())).startsWith("PGDMP"));
}

TEST_F(MaintenanceTasksTest, ABadPairLeavesTheDatabaseAsItWas)
{
    QSqlDatabase main = QSqlDatabase::database();
    const BackupPair pair = WriteBackupPair(main, path(QStringLiteral("yedek")));
    const QByteArray archive = contentOf(pair.dataFile);
    const QByteArray manifest = contentOf(pair.logFile);
    // Half an archive keeps its valid beginning. With its own hash written into the manifest it
    // passes the pair check, so the failure has to come from loading it.
    const QByteArray truncated = archive.left(archive.size() / 2);
    const QByteArray truncatedHash =
        QCryptographicHash::hash(truncated, QCryptographicHash::Sha256).toHex();
    sql(QStringLiteral("INSERT INTO TORMEL_DENEME VALUES ('sonradan')"));

    // The first two cases are refused by comparing archive and manifest; the third matches its
    // manifest and fails later. Only the start of each message is compared, because the text after
    // "Hata:" varies.
    const struct
    {
        const char *name;
        QByteArray archive;
        QByteArray manifest;
        QString errorStart;
    } cases[] = {
        {"manifest of another archive", truncated, manifest,
         QStringLiteral("Yedek dosyası eşiyle uyuşmuyor; geri yükleme yapılmadı.")},
        {"manifest without a hash", archive, "VERITABANI=x\n",
         QStringLiteral("Yedek dosyası eşiyle uyuşmuyor; geri yükleme yapılmadı.")},
        {"truncated archive, matching manifest", truncated,
         QByteArray(manifest).replace(QCryptographicHash::hash(archive, QCryptographicHash::Sha256).toHex(),
                                      truncatedHash),
         QStringLiteral("Yedekten Geri Yükleme İşlemi Sırasında Hata Oluştu\rHata:")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Both files are rewritten for each case, so nothing carries over from the one before.
        overwrite(pair.dataFile, c.archive);
        overwrite(pair.logFile, c.manifest);
        const QString autoFolder = path(QStringLiteral("otomatik"));
        const QString error = restoreError(pair, autoFolder);
        EXPECT_TRUE(error.startsWith(c.errorStart)) << error.toStdString();
        EXPECT_TRUE(main.isOpen());
        EXPECT_EQ(probeRows(), (QStringList{QStringLiteral("sonradan"), QStringLiteral("yedekte")}));
        EXPECT_EQ(databasesNamedLikeOurs(), 1);
        // No automatic backup exists even after the truncated archive, which shows that it is
        // taken only once the new database has loaded.
        EXPECT_FALSE(QFileInfo::exists(autoFolder));
    }
}

TEST_F(MaintenanceTasksTest, AnotherSessionStopsTheRestore)
{
    QSqlDatabase main = QSqlDatabase::database();
    const BackupPair pair = WriteBackupPair(main, path(QStringLiteral("yedek")));
    sql(QStringLiteral("INSERT INTO TORMEL_DENEME VALUES ('sonradan')"));
    // The baseline: the main connection does not count itself.
    EXPECT_EQ(CountOtherSessions(main), 0);
    {
        // The inner block ends this handle's life before removeDatabase, since Qt warns when a
        // connection is removed while a handle still refers to it.
        QSqlDatabase other = openConnection(QStringLiteral("ikinci"));
        EXPECT_EQ(CountOtherSessions(main), 1);
        EXPECT_EQ(restoreError(pair, path(QStringLiteral("otomatik"))).toStdString(),
                  std::string("Şuanda Programı Kullanan \"1\" Kullanıcı Bulunmakdadır. Aktif "
                                 "Kullanıcıların Programı Kapatması Gereklidir.\rGeri Yükleme "
                                 "İşlemi Sonlandırıldı."));
        other.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("ikinci"));
    EXPECT_EQ(probeRows().size(), 2);
    EXPECT_EQ(databasesNamedLikeOurs(), 1);
}

TEST_F(MaintenanceTasksTest, AdministratorMustBeAbleToCreateDatabases)
{
    // Roles belong to the whole cluster, not to one database, so an interrupted run could have
    // left this one behind.
    ddl(QStringLiteral("DROP ROLE IF EXISTS tormel_sade"));
    ddl(QStringLiteral("CREATE ROLE tormel_sade LOGIN NOCREATEDB"));
    QSqlDatabase main = QSqlDatabase::database();
    EXPECT_TRUE(HasDbCreatorRole(main));
    const BackupPair pair = WriteBackupPair(main, path(QStringLiteral("yedek")));

    // This role can log in but may not create databases, which has its own message. The role in
    // the next call does not exist, so its login fails and gives the general restore error.
    EXPECT_EQ(restoreError(pair, path(QStringLiteral("otomatik")), {QStringLiteral("tormel_sade"), {}})
                  .toStdString(),
              std::string("\"tormel_sade\" Veri Tabanına Bağlanan Kullanıcının Yetkisi Bu "
                             "işlem İçin Yeterli Değil"));
    EXPECT_TRUE(restoreError(pair, path(QStringLiteral("otomatik")), {QStringLiteral("tormel_yok"), {}})
                    .startsWith(QStringLiteral("Yedekten Geri Yükleme İşlemi Sırasında Hata Oluştu\rHata:")));
    QSqlDatabase::removeDatabase(QStringLiteral("tormel-administrator"));
    ddl(QStringLiteral("DROP ROLE tormel_sade"));
    EXPECT_EQ(databasesNamedLikeOurs(), 1);
}

TEST_F(MaintenanceTasksTest, ShrinkGivesDeletedRowsSpaceBack)
{
    QSqlDatabase main = QSqlDatabase::database();
    // Each row takes about 44 bytes with its header and line pointer, so 200000 of them fill more
    // than 8 MB, well above the 4 MB that must come back.
    sql(QStringLiteral("INSERT INTO TORMEL_DENEME SELECT 'satır ' || g FROM generate_series(1, 200000) g"));
    sql(QStringLiteral("DELETE FROM TORMEL_DENEME WHERE ADI <> 'yedekte'"));
    // Measured after the DELETE: PostgreSQL keeps the space of deleted rows in the table's file,
    // so a drop from here on is the work of ShrinkDatabase.
    const qint64 before = DatabaseSize(main);
    ShrinkDatabase(main);
    EXPECT_LT(DatabaseSize(main), before - 4 * 1024 * 1024);
    EXPECT_EQ(probeRows(), QStringList{QStringLiteral("yedekte")});
    // 1536 KB is 1.5 MB, written with a decimal comma.
    EXPECT_EQ(FormatSize(1536 * 1024), QStringLiteral("1,5 MB"));
}

} // namespace
