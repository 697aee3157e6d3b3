/*
 * Drives the maintenance window as a user would, typing into its fields and running its actions,
 * then checks the messages, labels, files and rows that result. Scripted dialogs supply the
 * answers and keep the texts shown, and a recording folder opener takes the place of a file
 * manager. Tests that need an administrator with a password first make the cluster demand one, so
 * a wrong password really is refused. The restore test also records tool arguments and log
 * messages to show that the password appears in neither. Settings lookup and window state are
 * tested without the window fixture.
 */
#include "TFrmSqlToolsMain.h"
#include "DatabaseTest.h"
#include "MaintenanceStart.h"
#include "MaintenanceTasks.h"
#include "ScriptedDialogs.h"
#include "SettingsFileWriter.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSqlError>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace MaintenanceTasks;

namespace {

// The harness cluster trusts every loopback login. Members of this group must
// give their password over TCP, so that a wrong one is refused.
const QString kPasswordGroup = QStringLiteral("tormel_sifreli");
const QString kAdministrator = QStringLiteral("tormel_yonetici");
// The restore test searches the recorded arguments and messages for exactly this text.
const QString kAdministratorPassword = QStringLiteral("Dogru-Sifre-7!");

// Every message the program logs while the test runs.
QStringList &loggedMessages()
{
    static QStringList messages;
    return messages;
}

// Qt takes a plain function as its message handler, which cannot carry a list of its own, so the
// messages go into the shared static one.
void recordMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    loggedMessages() << message;
}

// Puts recording stand-ins for pg_dump and pg_restore first on the path: each
// writes its arguments into the log, then runs the real program.
class RecordedTools
{
public:
    RecordedTools() : path_(qgetenv("PATH"))
    {
        // The real program is looked up while PATH is still unchanged. Looked up later, it would
        // resolve to the script itself, which would then start itself without end.
        for (const QString &tool : {QStringLiteral("pg_dump"), QStringLiteral("pg_restore")}) {
            QFile script(folder_.filePath(tool));
            script.open(QIODevice::WriteOnly);
            // Writes $0 and then every argument on a line of its own, so a started tool appears in
            // the log as a line ending in "/pg_dump" or "/pg_restore". exec then replaces the
            // shell, so the caller gets the real program's output and exit code.
            script.write("#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" >> '" + log().toUtf8() +
                         "'\nexec '" + QStandardPaths::findExecutable(tool).toUtf8() +
                         "' \"$@\"\n");
            script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                  QFileDevice::ExeOwner);
        }
        // Put in front, the scripts are found first, while everything else on the old path stays
        // reachable.
        qputenv("PATH", folder_.path().toUtf8() + ':' + path_);
    }
    // PATH belongs to the whole process; without this, later tests would look for the tools in a
    // deleted folder.
    ~RecordedTools() { qputenv("PATH", path_); }

    QString log() const { return folder_.filePath(QStringLiteral("arguments.log")); }
    // Empty when no tool has run yet, as the first call creates the log.
    QString arguments() const
    {
        QFile file(log());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private:
    QTemporaryDir folder_;
    QByteArray path_;
};

TEST(MaintenanceStartTest, ReadsTheMainProgramsSettingsFile)
{
    // Each folder named exactly "Yedek" is read as "Prog", at any depth: "/Yedek/a/Yedek" leads to
    // "/Prog/a/Prog". "Yedekler" only begins with that name and stays as it is.
    const struct
    {
        const char *folder;
        const char *file;
    } cases[] = {
        {"/x/Prog", "/x/Prog/Veldan.fdc"},
        {"/x/Yedek", "/x/Prog/Veldan.fdc"},
        {"/Yedek/a/Yedek", "/Prog/a/Prog/Veldan.fdc"},
        {"/x/Yedekler", "/x/Yedekler/Veldan.fdc"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MaintenanceStart::SettingsFilePath(QString::fromUtf8(c.folder)).toStdString(),
                  c.file);

    // With no settings file, ConnectMain tells the user and returns false, on which main ends with
    // exit code 1.
    ScriptedDialogs dialogs;
    QTemporaryDir empty;
    EXPECT_FALSE(MaintenanceStart::ConnectMain(empty.filePath(QStringLiteral("Veldan.fdc"))));
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral(
                  "Bağlantı Ayarları Dosyası Bulunamadı\nProgram Sonlandırılacak.")});
}

TEST(MaintenanceWindowTest, PlaceAndBackupFolderComeBackOnTheNextRun)
{
    const QString folder = QStringLiteral("/srv/Tarvelo Yedekleri");
    {
        // The first window is closed and destroyed before the second is built, so the folder and
        // size can only come back from what was stored.
        TFrmSqlToolsMain form(QStringLiteral("/tmp"));
        form.show();
        form.setGeometry(30, 40, 700, 520);
        QTest::keyClicks(form.EDYedekFile, folder);
        form.close();
    }
    TFrmSqlToolsMain form(QStringLiteral("/tmp"));
    form.show();
    EXPECT_EQ(form.EDYedekFile->text(), folder);
    EXPECT_EQ(form.size(), QSize(700, 520));
}

class TFrmSqlToolsMainTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        ASSERT_TRUE(folder_.isValid());
        // The automatic backups go below the temporary folder and disappear with it after the
        // test.
        form_ = std::make_unique<TFrmSqlToolsMain>(folder_.filePath(QStringLiteral("otomatik")));
        // Notes the folder and reports success, so no file manager opens during a test run.
        form_->setFolderOpener([this](const QString &folder) {
            opened_ << folder;
            return true;
        });
        // Reads the particulars from the main connection, so it must come after the base class's
        // SetUp.
        form_->FormShow();
    }

    QString path(const QString &name) const { return folder_.filePath(name); }

    // A superuser that the cluster asks for its password.
    static void createPasswordAdministrator()
    {
        // The role is created as a member of this group, which is what makes the password rule
        // apply to it.
        requirePasswordOverTcp(kPasswordGroup);
        ddl(QStringLiteral("DROP ROLE IF EXISTS %1").arg(kAdministrator));
        ddl(QStringLiteral("CREATE ROLE %1 LOGIN SUPERUSER PASSWORD '%2' IN ROLE %3")
                .arg(kAdministrator, kAdministratorPassword, kPasswordGroup));
        // Checks the setup itself: if the cluster let a wrong password through, the tests that
        // expect a refusal would prove nothing.
        ASSERT_FALSE(loginWorks(kAdministrator, QStringLiteral("yanlis")));
        ASSERT_TRUE(loginWorks(kAdministrator, kAdministratorPassword));
    }

    // Statements that cannot be prepared.
    static void ddl(const QString &statement)
    {
        QSqlQuery q(QSqlDatabase::database());
        ASSERT_SQL(q, exec(statement));
    }

    // Declared before the window, so it is destroyed after it and the folder outlives the form.
    QTemporaryDir folder_;
    std::unique_ptr<TFrmSqlToolsMain> form_;
    QStringList opened_;
};

TEST_F(TFrmSqlToolsMainTest, ShowsTheDatabasesParticulars)
{
    EXPECT_EQ(form_->LblVeriTabani->text(), databaseName());
    EXPECT_EQ(form_->LblVersiyon->text(), DatabaseVersion(QSqlDatabase::database()));
    // PostgreSQL's full version() text goes on after a comma with the compiler used; the label
    // must not reach that far.
    EXPECT_FALSE(form_->LblVersiyon->text().contains(QLatin1Char(',')));
    EXPECT_TRUE(form_->LblBoyut->text().endsWith(QStringLiteral("MB")));
}

TEST_F(TFrmSqlToolsMainTest, BackupAsksWhileOthersWorkAndWritesThePair)
{
    // The one other session that the question below counts.
    QSqlDatabase other = openConnection(QStringLiteral("ikinci"));
    const QString backups = path(QStringLiteral("yedekler"));
    QTest::keyClicks(form_->EDYedekFile, backups);

    ScriptedDialogs dialogs;
    // Answering no must stop the backup before it creates even the target folder.
    dialogs.answer(mrNo);
    form_->AcYedekAlExecute();
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_EQ(dialogs.texts().first(),
              QStringLiteral("Şuanda programı kullanan \"1\" kullanıcı bulunmakdadır. \rDevam "
                             "edilmesi durumunda alınan yedek dosyada veri kayıpları olabilir."
                             "\rYinede yedek alma işlemine devam etmek istiyor musunuz ?"));
    EXPECT_FALSE(QFileInfo::exists(backups));

    dialogs.answer(mrYes);
    form_->AcYedekAlExecute();
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Yedek Alma İşlemi Başarıyla Tamamlandı"));
    EXPECT_EQ(QDir(backups).entryList(QDir::Files).size(), 2);
    // One entry after two attempts: the folder is opened after the finished backup and not after
    // the refused one.
    EXPECT_EQ(opened_, QStringList{backups});
    other.close();
}

TEST_F(TFrmSqlToolsMainTest, RestoreNeedsBothFilesBeforeItAsks)
{
    const BackupPair pair = WriteBackupPair(QSqlDatabase::database(), path(QStringLiteral("y")));
    // Only the archive's name is typed; the window works out its partner's name and must find that
    // file missing. The single message shows that it stops there, before any confirmation.
    QFile::remove(pair.logFile);
    QTest::keyClicks(form_->EDGeriYukle, pair.dataFile);
    ScriptedDialogs dialogs;
    form_->AcYedekYukleExecute();
    EXPECT_EQ(dialogs.texts(),
              QStringList{"\"" + pair.logFile +
                          "\" Sistem belirtilen dosyayı bulamıyor.Dosyanın Doğruluğunu Kontrol "
                          "Ediniz."});
}

TEST_F(TFrmSqlToolsMainTest, AdministratorStepChecksTheLogin)
{
    createPasswordAdministrator();
    QSqlQuery(QSqlDatabase::database()).exec(QStringLiteral("DROP ROLE IF EXISTS tormel_ekran"));
    QSqlQuery(QSqlDatabase::database())
        .exec(QStringLiteral("CREATE ROLE tormel_ekran LOGIN NOCREATEDB"));
    // Each case types the same wrong password. The blank name is refused before a connection is
    // tried, so the status stays empty. The unknown role and the administrator fail to log in. The
    // role tormel_ekran is outside the password group, so the cluster admits it whatever is typed;
    // its status reads as successful, but it lacks the right to create databases.
    const struct
    {
        const char *user;
        QString message;
        const char *status;
    } cases[] = {
        {"   ", QStringLiteral("Kullanıcı adını giriniz"), ""},
        {"tormel_olmayan",
         QStringLiteral("Bağlantı sağlanmadan geri yükleme işlemi gerçekleştirlemez."),
         "Başarısiz"},
        {"tormel_yonetici",
         QStringLiteral("Bağlantı sağlanmadan geri yükleme işlemi gerçekleştirlemez."),
         "Başarısiz"},
        {"tormel_ekran",
         QStringLiteral(
             "\"tormel_ekran\" Veri Tabanına Bağlanan Kullanıcının Yetkisi Bu işlem İçin "
             "Yeterli Değil"),
         "Başarılı"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.user);
        // keyClicks adds to what a field already holds, so the previous case's text has to go
        // first.
        form_->EDKullanici->clear();
        form_->EDSifre->clear();
        form_->LblDurum->clear();
        QTest::keyClicks(form_->EDKullanici, QString::fromUtf8(c.user));
        QTest::keyClicks(form_->EDSifre, QStringLiteral("yanlis"));
        ScriptedDialogs dialogs;
        form_->AcMasterDbConnExecute();
        EXPECT_EQ(dialogs.texts(), QStringList{c.message});
        EXPECT_EQ(form_->LblDurum->text(), QString::fromUtf8(c.status));
        // A failed check keeps the user on the login step.
        EXPECT_EQ(form_->RestoreSteps->currentIndex(), 0);
    }
    EXPECT_EQ(form_->EDSifre->echoMode(), QLineEdit::Password);
    EXPECT_EQ(form_->EDSifre->maxLength(), 50);

    form_->EDKullanici->clear();
    form_->EDSifre->clear();
    QTest::keyClicks(form_->EDKullanici, kAdministrator);
    QTest::keyClicks(form_->EDSifre, kAdministratorPassword);
    ScriptedDialogs dialogs;
    // With the right password no message appears and the window moves on to the next restore step.
    form_->AcMasterDbConnExecute();
    EXPECT_TRUE(dialogs.texts().isEmpty());
    EXPECT_EQ(form_->LblDurum->text(), QStringLiteral("Başarılı"));
    EXPECT_EQ(form_->RestoreSteps->currentIndex(), 1);
    QSqlQuery(QSqlDatabase::database()).exec(QStringLiteral("DROP ROLE tormel_ekran"));
    ddl(QStringLiteral("DROP ROLE %1").arg(kAdministrator));
}

TEST_F(TFrmSqlToolsMainTest, RestoreAndShrinkReportSuccess)
{
    // Backed up while empty and filled with 1000 rows afterwards, so a count of 0 at the end
    // proves that the backup replaced the live data.
    QSqlQuery(QSqlDatabase::database()).exec(QStringLiteral("CREATE TABLE TORMEL_EKRAN (N int)"));
    const BackupPair pair = WriteBackupPair(QSqlDatabase::database(), path(QStringLiteral("y")));
    sql(QStringLiteral("INSERT INTO TORMEL_EKRAN SELECT g FROM generate_series(1, 1000) g"));
    createPasswordAdministrator();
    // The login is typed but its check is not run here; the restore takes the name and password
    // from the fields.
    QTest::keyClicks(form_->EDKullanici, kAdministrator);
    QTest::keyClicks(form_->EDSifre, kAdministratorPassword);
    QTest::keyClicks(form_->EDGeriYukle, pair.logFile);

    ScriptedDialogs dialogs;
    dialogs.answer(mrYes);
    // The list is static and would still hold messages recorded earlier in the process.
    loggedMessages().clear();
    // Created after WriteBackupPair, so the pg_dump call found in the log belongs to the automatic
    // backup made during the restore.
    const RecordedTools tools;
    const QtMessageHandler previous = qInstallMessageHandler(recordMessage);
    form_->AcYedekYukleExecute();
    // Put back at once, so only messages logged during the restore are examined.
    qInstallMessageHandler(previous);
    // pg_restore could log in only with the typed password; no argument and
    // nothing logged names it.
    EXPECT_TRUE(tools.arguments().contains(QStringLiteral("/pg_restore\n")));
    EXPECT_TRUE(tools.arguments().contains(QStringLiteral("/pg_dump\n")));
    EXPECT_FALSE(tools.arguments().contains(kAdministratorPassword));
    for (const QString &message : loggedMessages())
        EXPECT_FALSE(message.contains(kAdministratorPassword)) << message.toStdString();
    EXPECT_EQ(dialogs.texts().last(),
              QStringLiteral("Yedekten Geri Yükleme İşlemi Başarıyla Tamamlandı"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM TORMEL_EKRAN")).toInt(), 0);

    // Runs after the swap, so it also shows that the window can go on working with the restored
    // database.
    form_->AcVeriTabaniBakimExecute();
    EXPECT_EQ(dialogs.texts().last(),
              QStringLiteral("Veri Tabanı Bakım İşlemi Başarıyla Tamamlandı"));
    ddl(QStringLiteral("DROP ROLE %1").arg(kAdministrator));
}

TEST_F(TFrmSqlToolsMainTest, StartedFromTheBackupFolderReadsTheProgramsSettings)
{
    // The settings file is placed under "Prog", while the lookup below starts from the "Yedek"
    // folder beside it, which does not even exist.
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("x/Prog"))));
    DatabaseLocation location;
    location.server = cluster().host;
    location.port = cluster().port;
    location.database = databaseName();
    location.user = cluster().user;
    WriteSettingsFile(path(QStringLiteral("x/Prog/Veldan.fdc")), location);

    // With the fixture's connection closed, the queries below can succeed only if ConnectMain
    // opened it again from the settings file.
    QSqlDatabase::database().close();
    ScriptedDialogs dialogs;
    ASSERT_TRUE(MaintenanceStart::ConnectMain(
        MaintenanceStart::SettingsFilePath(path(QStringLiteral("x/Yedek")))));
    EXPECT_TRUE(dialogs.texts().isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT current_database()")).toString(), databaseName());
    // The session must write dates as 2026-03-04 and read ambiguous input with the year first.
    EXPECT_EQ(scalar(QStringLiteral("SELECT current_setting('datestyle')")).toString(),
              QStringLiteral("ISO, YMD"));
}

} // namespace
