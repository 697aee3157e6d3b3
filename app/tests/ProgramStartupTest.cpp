/*
 * Runs the whole program start inside the test process and checks how far it gets. A test puts a
 * settings file, or none, into a temporary folder and calls run() with the arguments and a program
 * path in that folder. The start then reads the settings, opens the main connection, asks the
 * login runner and shows the main window. A start that fails before the login returns false after
 * a single error dialog. The login runner replaces the login window and has to be set before
 * run().
 */
#include "DatabaseTest.h"
#include "Dialogs.h"
#include "DmDosya.h"
#include "DmDosyaServices.h"
#include "FrmMain.h"
#include "ProgramMain.h"
#include "ScriptedDialogs.h"
#include "ServerSetup.h"
#include "SettingsFileWriter.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

const QString kNoFile =
    QStringLiteral("Bağlantı Ayarları Dosyası Bulunamadı\nProgram Sonlandırılacak.");

// Expected warning about a settings file that holds a password and can be read by others. It
// starts with the full path of that file.
QString ExposedPasswordWarningFor(const QString &path)
{
    return path + QStringLiteral(" bağlantı ayarları dosyası veritabanı şifresini içeriyor ve bu "
                                 "bilgisayarın başka kullanıcıları tarafından okunabiliyor.\n"
                                 "Dosyayı yalnızca sahibinin okuyabileceği şekilde kısıtlayınız.");
}

// Gives each test its own program folder. No program file is put there: the path only tells the
// start where to look for Veldan.fdc.
class ProgramStartupTest : public DatabaseTest
{
protected:
    // The start-up opens the main connection itself, from the settings file.
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // The base class has to run first, as it sets up the connection closed here. Passing false
        // keeps database() from opening the connection just to hand it out.
        QSqlDatabase::database(QSqlDatabase::defaultConnection, false).close();
    }

    QString programPath() const { return dir_.filePath(QStringLiteral("Veldan")); }
    QString settingsPath() const { return dir_.filePath(QStringLiteral("Veldan.fdc")); }

    // Describes the test server with the given database and port. No password is set, because a
    // file holding one can raise a warning of its own and the tests count the dialogs.
    void writeSettings(const QString &database, int port)
    {
        DatabaseLocation location;
        location.server = cluster().host;
        location.port = port;
        location.database = database;
        location.user = cluster().user;
        WriteSettingsFile(settingsPath(), location);
    }

    QTemporaryDir dir_;
    ScriptedDialogs dialogs_;
};

// A missing file must stop the start before any connection attempt: one error, no main window. The
// data module exists even so, with its connection closed.
TEST_F(ProgramStartupTest, WithoutSettingsFileOneErrorAndNoDatabase)
{
    ProgramStartup startup;
    EXPECT_FALSE(startup.run({QStringLiteral("Veldan")}, programPath()));
    ASSERT_EQ(dialogs_.shown().size(), 1);
    EXPECT_EQ(dialogs_.shown()[0].header, QStringLiteral("Hata..!"));
    EXPECT_EQ(dialogs_.shown()[0].text, kNoFile);
    EXPECT_EQ(dialogs_.shown()[0].title, QStringLiteral("Tarvelo"));
    EXPECT_EQ(startup.mainWindow(), nullptr);
    EXPECT_FALSE(startup.dataModule()->mainConnection().isOpen());
}

TEST_F(ProgramStartupTest, DamagedSettingsFileShowsTheOriginalError)
{
    QFile file(settingsPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The reader expects hexadecimal digits, so the first word, "bu", is what the error message
    // quotes.
    file.write("bu bir ayar dosyasi degil\n");
    file.close();
    ProgramStartup startup;
    EXPECT_FALSE(startup.run({QStringLiteral("Veldan")}, programPath()));
    ASSERT_EQ(dialogs_.texts().size(), 1);
    EXPECT_EQ(dialogs_.texts()[0],
              QStringLiteral("Bağlantı Ayar Dosyası Doğrulanamadı veya Bozulmuş Olabilir.\nProgram "
                             "Sonlandırılacak.\n Orjinal Hata Mesajı :'bu' geçerli bir onaltılık "
                             "sayı değil"));
    EXPECT_EQ(startup.mainWindow(), nullptr);
}

// The port is right and the server answers; it is the database that does not exist. The message
// has to name both, as the user cannot tell from outside which of them is wrong.
TEST_F(ProgramStartupTest, UnreachableServerNamesServerAndDatabase)
{
    writeSettings(QStringLiteral("olmayan_veritabani"), cluster().port);
    ProgramStartup startup;
    EXPECT_FALSE(startup.run({QStringLiteral("Veldan")}, programPath()));
    ASSERT_EQ(dialogs_.texts().size(), 1);
    const QString prefix = QStringLiteral("Bağlantı Ayar Dosyasındaki bilgilerle veri deposuna "
                                          "bağlanılamadı : ") +
                           cluster().host +
                           QStringLiteral("/olmayan_veritabani\nProgram Sonlandırılacak.\n Orjinal "
                                          "Hata Mesajı :");
    EXPECT_TRUE(dialogs_.texts()[0].startsWith(prefix)) << dialogs_.texts()[0].toStdString();
    // The text after the prefix comes from the server and can vary with its language, so only its
    // presence is checked.
    EXPECT_GT(dialogs_.texts()[0].size(), prefix.size());
    EXPECT_EQ(startup.mainWindow(), nullptr);
}

TEST_F(ProgramStartupTest, ConnectsAndShowsTheMainWindow)
{
    writeSettings(databaseName(), cluster().port);
    ProgramStartup startup;
    // Stands for a successful login; without it the start would have to wait for a user.
    startup.setLoginRunner([] { return true; });
    ASSERT_TRUE(startup.run({QStringLiteral("Veldan")}, programPath()));
    EXPECT_TRUE(dialogs_.shown().isEmpty()) << dialogs_.texts().join(u'|').toStdString();
    ASSERT_NE(startup.mainWindow(), nullptr);
    EXPECT_TRUE(startup.mainWindow()->isVisible());
    EXPECT_TRUE(startup.mainWindow()->isEnabled());
    QSqlDatabase main = startup.dataModule()->mainConnection();
    ASSERT_TRUE(main.isOpen());
    QSqlQuery q(main);
    // Asks the server itself which database it serves, which proves that the name in the settings
    // file was used.
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT current_database()")) && q.next());
    EXPECT_EQ(q.value(0).toString(), databaseName());
    EXPECT_FALSE(startup.dataModule()->sqlMonitorActive());
    // Menu actions find their screens by these names. A name that was not registered would only be
    // noticed when a user picks the menu entry, so each one is looked up here.
    for (const char *opener :
         {"ShowFiyatFarkiEndeks", "ShowAkaryakitBayiSatis", "ShowAkaryakitAylikBayiSatis",
          "ShowAkaryakitVergiOrani", "ShowFFEsasElektrikEndeksler",
          "ShowFFEsasElektrikTavanFiyatlari", "ShowElektrikTarifeleri", "ShowOTVTutarlari",
          "ShowOIVTutarlari", "ShowYeniOtvTutar", "ShowTevkifatOranlari"})
        EXPECT_TRUE(startup.mainWindow()->actions().hasOpener(QLatin1String(opener))) << opener;
    for (const char *opener : {"RunProgramUpdate", "ShowUpdateLog", "ShowWebUpAyar", "AutoUpdate",
                               "UpdateReferenceData"})
        EXPECT_TRUE(startup.mainWindow()->actions().hasOpener(QLatin1String(opener)))
            << opener;
    for (const char *opener :
         {"ShowFiyatFarkiHizmet_1", "ShowFiyatFarkiHizmet_2", "ShowFiyatFarkiHizmet_3",
          "ShowFiyatFarkiHizmet_3a",
          "ShowFiyatFarkiMal_1", "ShowFiyatFarkiMal_2", "ShowFiyatFarkiMal_2a"})
        EXPECT_TRUE(startup.mainWindow()->actions().hasOpener(QLatin1String(opener))) << opener;
    // The start also has to install this hook, or code that relies on it could not close the
    // payment screens.
    EXPECT_TRUE(gKalemYapilandirmaHooks.closePaymentScreens);
}

// Both prefixes and any mix of upper and lower case switch the steps on. The login runner shows a
// message of its own to fix its place in the sequence: after "14-1" and before "15".
TEST_F(ProgramStartupTest, DebugSwitchShowsTheNumberedSteps)
{
    writeSettings(databaseName(), cluster().port);
    for (const QString &sw : {QStringLiteral("/debugmode"), QStringLiteral("-DEBUGMODE")}) {
        // This round's own dialog list, so that the messages of the first switch do not mix with
        // those of the second.
        ScriptedDialogs dialogs;
        ProgramStartup startup;
        startup.setLoginRunner([] {
            ShowMessage(QStringLiteral("giriş"));
            return true;
        });
        ASSERT_TRUE(startup.run({QStringLiteral("Veldan"), sw}, programPath()));
        EXPECT_EQ(dialogs.texts(),
                  QStringList({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12",
                               "13", "14", "14-1", "giriş", "15"}))
            << sw.toStdString();
        EXPECT_TRUE(startup.dataModule()->sqlMonitorActive());
        for (const DialogRequest &r : dialogs.shown())
            EXPECT_EQ(r.family, DialogFamily::Plain);
    }
}

// The second run uses the same file with the same permissions but must stay silent: the warning is
// remembered beyond the life of one ProgramStartup.
TEST_F(ProgramStartupTest, ASettingsFileWithAPasswordOthersCanReadIsWarnedAboutOnce)
{
    DatabaseLocation location;
    location.server = cluster().host;
    location.port = cluster().port;
    location.database = databaseName();
    location.user = cluster().user;
    location.password = QStringLiteral("gizli");
    WriteSettingsFile(settingsPath(), location);
    // Set after writing, since the file must exist by then. Read permission for others is what
    // makes the password visible to them.
    ASSERT_TRUE(QFile::setPermissions(
        settingsPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther));
    for (int run = 0; run < 2; ++run) {
        ScriptedDialogs dialogs;
        ProgramStartup startup;
        startup.setLoginRunner([] { return true; });
        ASSERT_TRUE(startup.run({QStringLiteral("Veldan")}, programPath()));
        EXPECT_EQ(dialogs.texts(),
                  run == 0 ? QStringList{ExposedPasswordWarningFor(settingsPath())} : QStringList())
            << run;
    }
}

// The main window already exists when the login is asked for; after a refusal it stays disabled
// and run() returns false.
TEST_F(ProgramStartupTest, CancelledLoginEndsTheStart)
{
    writeSettings(databaseName(), cluster().port);
    ProgramStartup startup;
    startup.setLoginRunner([] { return false; });
    EXPECT_FALSE(startup.run({QStringLiteral("Veldan")}, programPath()));
    EXPECT_FALSE(startup.mainWindow()->isEnabled());
}

// Where no service starts a private cluster at sign-in, the program starts the
// one its settings file points at.
TEST_F(ProgramStartupTest, AStoppedPrivateClusterOfTheSettingsIsStarted)
{
    using namespace ServerSetup;
    QTemporaryDir install;
    // QTemporaryDir gives access to its owner only. The added execute permission lets other
    // accounts pass through to paths below it, without letting them list the folder.
    QFile::setPermissions(install.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ExeOwner | QFileDevice::ExeOther);
    ServerHost host = ServerHost::local(install.path());
    host.systemClusters = false;
    // Makes systemctl fail as on a machine where it is offline, while other commands really run.
    // That leaves the program itself as the only one to start the cluster.
    host.run = [](const QString &program, const QStringList &arguments) {
        return program == QLatin1String("systemctl") ? CommandResult{1, QStringLiteral("offline")}
                                                     : RunCommand(program, arguments);
    };
    // The search for a free port starts at a random number from 20000 to 39999, so test runs at
    // the same time rarely meet.
    const int port = FreePort({}, 20000 + QRandomGenerator::global()->bounded(20000));
    const ClusterInfo cluster =
        InstallCluster(host, {QStringLiteral("jev1"), port, QStringLiteral("Baslangic-1"), false});
    ASSERT_FALSE(cluster.name.isEmpty()) << dialogs_.texts().join(u'|').toStdString();
    // The cluster must be down before the start; otherwise finding it running later would prove
    // nothing.
    ASSERT_TRUE(StopClusterAndWait(host, cluster));

    DatabaseLocation location;
    // PostgreSQL takes a host that is an absolute path as the folder of its Unix socket, here the
    // data directory of the cluster.
    location.server = cluster.dataDirectory;
    location.port = cluster.port;
    // The database does not exist, so the start ends at the connection and needs no login runner.
    // run() returns false, yet the cluster must have been started by then.
    location.database = QStringLiteral("olmayan_veritabani");
    location.operatingSystemAuthentication = true;
    WriteSettingsFile(settingsPath(), location);
    ProgramStartup startup;
    EXPECT_FALSE(startup.run({QStringLiteral("Veldan")}, programPath()));
    EXPECT_TRUE(ClusterRunning(host, cluster));
    // The refusal comes from the running server, not from a missing socket.
    ASSERT_EQ(dialogs_.texts().size(), 1);
    EXPECT_TRUE(dialogs_.texts()[0].contains(QStringLiteral("FATAL:")))
        << dialogs_.texts()[0].toStdString();
    // The server has to stop before install is destroyed and its data directory removed with it.
    StopClusterAndWait(host, cluster);
}

// The switch needs "/" or "-" in front, ignores case and must match as a whole. The first element
// is the program's own name and is not looked at, even if it reads like the switch.
TEST(ProgramStartupSwitch, DebugSwitchNeedsItsPrefix)
{
    EXPECT_TRUE(ProgramStartup::hasDebugSwitch({"Veldan", "/DeBuGmOdE"}));
    EXPECT_FALSE(ProgramStartup::hasDebugSwitch({"Veldan", "DEBUGMODE"}));
    EXPECT_FALSE(ProgramStartup::hasDebugSwitch({"-DEBUGMODE"}));
    EXPECT_FALSE(ProgramStartup::hasDebugSwitch({"Veldan", "-DEBUGMODEX"}));
}

} // namespace
