/*
 * Runs the whole program update against a test HTTPS server or a folder and checks what the user
 * sees, what is logged and what would be started. A typical test publishes a description, a
 * package and their signed list, calls run(), and compares the last text of the status panel, the
 * log rows and the values recorded by the hooks. Log rows are compared as text that begins with
 * type and result, such as "0|40|". The last two tests call ReplaceUpdaterExe and
 * VersionTimes10000 directly.
 */
#include "ProgramUpdate.h"
#include "AppError.h"
#include "ScriptedDialogs.h"
#include "TfrmPimvarCli.h"
#include "UpdateManifest.h"
#include "UpdateTestFixture.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTimer>
#include <gmock/gmock.h>

namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

// The installed version in every run here, 20260100 as a number; the versions in the cases are
// chosen around it.
const QString kOwnVersion = QStringLiteral("2026.01");

// Replaces the program's place and hooks, so that a run can go through to the hand-off without
// starting a process or ending the test program.
class ProgramUpdateRun : public UpdateTest
{
public:
    void SetUp() override
    {
        UpdateTest::SetUp();
        QDir().mkpath(path(QStringLiteral("program")));
        QDir().mkpath(path(QStringLiteral("published")));
        programFile_ = path(QStringLiteral("program/Veldan"));
        SetProgramUpdatePlace({path(QStringLiteral("program")), programFile_, kOwnVersion});
        // The hooks outlive the fixture and capture it, so each SetUp replaces all three before a
        // run can call them.
        SetProgramUpdateHooks({[this](const QString &address) {
                                   offered_.append(address);
                                   return accept_;
                               },
                               [this](const QString &program, const QStringList &arguments) {
                                   started_.append(program);
                                   arguments_ = arguments;
                                   // Reports a successful start, which lets the run go on to end
                                   // the program.
                                   return true;
                               },
                               [this] { ++ended_; }});
    }

    // Puts a file on the server, unsigned, and keeps a copy for its list.
    void publishFile(const QString &name, const QByteArray &data)
    {
        // The list is made from files on disk while the server holds bytes of its own. A test can
        // therefore change what is served with put() and leave the listed copy as it was.
        writeFile(path(QStringLiteral("published/") + name), data);
        server_->put(QStringLiteral("/webup/veldan/") + name, data);
    }
    // The signed list of the published files under the names, for the version.
    void publishManifest(const QString &version, const QStringList &names, const SigningKeys &keys,
                         const QString &product = QStringLiteral("veldan"))
    {
        // The names must have been published before, since the list is built from their local
        // copies.
        QStringList files;
        for (const QString &name : names)
            files << path(QStringLiteral("published/") + name);
        const QString local = path(QStringLiteral("published/veldan.manifest"));
        QString error;
        // A failed assertion leaves this helper but not the test that called it.
        ASSERT_TRUE(
            WriteSignedManifest(local, product, version, files, keys.secretKeyBase64, error))
            << error.toStdString();
        server_->put(QStringLiteral("/webup/veldan/veldan.manifest"), readFile(local));
        // The signature is a second file beside the list and has to be served with it.
        server_->put(QStringLiteral("/webup/veldan/veldan.manifest.sig"),
                     readFile(SignatureFileOf(local)));
    }
    // A description with the keys of its update section, the package, and
    // their list signed for the description's version.
    void publishSet(const QString &webupdate, const QByteArray &package, const SigningKeys &keys)
    {
        publishFile(QStringLiteral("veldan.inf"), ("[WEBUPDATE]\n" + webupdate).toUtf8());
        publishFile(QStringLiteral("veldan.zip"), package);
        // Captures the rest of the first line that contains "Version=", so in the descriptions
        // used here Version has to stand before MinVersion. "Version=2026.01\nVersionKontrol=1\n"
        // gives "2026.01".
        static const QRegularExpression version(QStringLiteral("Version=([^\\n]*)"));
        publishManifest(version.match(webupdate).captured(1),
                        {QStringLiteral("veldan.inf"), QStringLiteral("veldan.zip")}, keys);
    }
    QString run()
    {
        QLabel panel;
        // Type 0 is what the log rows start with. The call returns when the run is over, so the
        // panel then holds its last status.
        RunProgramUpdate(&panel, 0);
        return panel.text();
    }
    static QWidget *window()
    {
        // The window is private to its source file, so it is found by object name. The result is
        // null when no run has a window.
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (widget->objectName() == QLatin1String("frmPimvarCli"))
                return widget;
        return nullptr;
    }

    QString programFile_;
    // The answer of the fake question about the list of changes.
    bool accept_ = true;
    QStringList offered_;
    QStringList started_;
    QStringList arguments_;
    int ended_ = 0;
};

TEST_F(ProgramUpdateRun, TheVersionsDecideWhetherThePackageIsOffered)
{
    // As numbers, 2026.0099 is 20260099, one below the installed 20260100, and 2026.0101 is one
    // above it. With VersionKontrol=1 an equal or lower version counts as up to date. Without it
    // the equal version is offered again, but 2020 is still refused as older. A MinVersion of
    // 2026.01 equals the installed version and passes, while 2026.02 is above it and stops the
    // run.
    const struct
    {
        const char *description;
        bool offered;
        // Null for an offered version, whose status is the cancellation text instead.
        const char *status;
    } cases[] = {
        {"Version=2026.01\nVersionKontrol=1\n", false, "Yazılımınız Güncel."},
        {"Version=2026.0099\nVersionKontrol=1\n", false, "Yazılımınız Güncel."},
        {"Version=2026.0101\nVersionKontrol=1\n", true, nullptr},
        {"Version=2026.01\n", true, nullptr},
        {"Version=2020\nVersionKontrol=0\n", false,
         "Sunucudaki güncelleme (2020) kurulu sürümden (2026,01) eski; kurulmadı."},
        {"Version=2020\n", false,
         "Sunucudaki güncelleme (2020) kurulu sürümden (2026,01) eski; kurulmadı."},
        {"Version=2027\nVersionKontrol=1\nMinVersion=2026.01\nMinVersionKontrol=1\n", true,
         nullptr},
        {"Version=2027\nVersionKontrol=1\nMinVersion=2026.02\nMinVersionKontrol=1\n", false,
         "Bu Güncelleme Version 2026,02 ve Sonrasına Uygulanabiliyor."},
    };
    // The user refuses every offer, so an offered case ends at the question and no package is
    // fetched.
    accept_ = false;
    for (const auto &c : cases) {
        offered_.clear();
        // Cleared for each case, because the checks below expect the rows of one run.
        sql(QStringLiteral("DELETE FROM JEVWUPLOG"));
        publishSet(QString::fromUtf8(c.description), "zip bytes", keys_);
        const QString status = run();
        SCOPED_TRACE(c.description);
        if (c.offered) {
            // The question receives the address of the page, not its content.
            EXPECT_THAT(offered_,
                        ElementsAre(QStringLiteral("https://127.0.0.1:%1/webup/veldan/whatsnew.htm")
                                        .arg(server_->port())));
            EXPECT_EQ(status, QStringLiteral("Güncelleme İşlem Kullanıcı Tarafından İptal Edildi"));
            // 40 is UpdateCancelled; the refusals below are logged with 30, UpdateFailed.
            EXPECT_THAT(logRows(), ElementsAre(HasSubstr("0|40|")));
        } else {
            EXPECT_TRUE(offered_.isEmpty());
            EXPECT_EQ(status, QString::fromUtf8(c.status));
            // An up-to-date result is dropped by AddWebUpLog, so there is no row to find.
            if (status == QStringLiteral("Yazılımınız Güncel."))
                EXPECT_TRUE(logRows().empty());
            else
                EXPECT_THAT(logRows(), ElementsAre(HasSubstr("0|30|")));
        }
    }
    EXPECT_TRUE(started_.isEmpty());
    // Counted over all cases: the package is not requested before the user has agreed.
    EXPECT_EQ(server_->requests(QStringLiteral("/webup/veldan/veldan.zip")), 0);
}

TEST_F(ProgramUpdateRun, AnOlderVersionGoesInOnlyWhenTheUserNamedIt)
{
    // 2025.12 is older than the installed version, so without a named version it would count as up
    // to date.
    publishSet(QStringLiteral("Version=2025.12\nVersionKontrol=1\n"), "older zip", keys_);
    // Naming a version does not open the way for any older one: the server has 2025.12, not
    // 2025.11, and the run stops.
    global("WEBUPISTENENSURUM", QStringLiteral("2025.11"));
    EXPECT_EQ(run(),
              QStringLiteral("İstenen sürüm 2025,11 sunucuda yok; sunucudaki sürüm 2025,12."));
    EXPECT_TRUE(started_.isEmpty());

    global("WEBUPISTENENSURUM", QStringLiteral("2025.12"));
    run();
    ASSERT_EQ(started_.size(), 1);
    EXPECT_EQ(readFile(arguments_.value(1)), "older zip");
    // The named version is handed over with a point and four decimals, unlike the messages, which
    // use the workstation's comma.
    EXPECT_EQ(arguments_.value(7), QStringLiteral("2025.1200"));
}

TEST_F(ProgramUpdateRun, AGoodPackageIsHandedToPimvarAndTheProgramEnds)
{
    publishSet(QStringLiteral("Version=2026.02\nVersionKontrol=1\n"), "zip bytes", keys_);
    const QString status = run();
    EXPECT_EQ(status, QStringLiteral("Güncellemeleri İçeren Dosya İndirildi. Şimdi açma ve "
                                     "yerleştirme programı çalıştırılacak"));
    // The installer is started from the program folder, with eight arguments whose positions are
    // part of the contract.
    ASSERT_THAT(started_, ElementsAre(path(QStringLiteral("program/Pimvar"))));
    ASSERT_EQ(arguments_.size(), 8);
    EXPECT_EQ(arguments_[0], QStringLiteral("4817"));
    EXPECT_EQ(readFile(arguments_[1]), "zip bytes");
    EXPECT_TRUE(readFile(arguments_[2]).startsWith("[WEBUPDATE]"));
    EXPECT_EQ(arguments_[3], programFile_);
    EXPECT_EQ(arguments_[4], QStringLiteral("veldan"));
    // The installed version goes over in display format, with a comma.
    EXPECT_EQ(arguments_[5], QStringLiteral("2026,01"));
    EXPECT_EQ(readFile(arguments_[6]), readFile(path(QStringLiteral("published/veldan.manifest"))));
    // The signature has to lie beside the handed-over list, where the check looks for it from the
    // list's path alone.
    EXPECT_TRUE(VerifyFileSignature(arguments_[6], QString::fromLatin1(keys_.publicKeyBase64)));
    EXPECT_EQ(arguments_[7], QString()) << "no version was asked for";
    EXPECT_EQ(ended_, 1);
    // The public key is also left in the program folder as a file.
    EXPECT_EQ(readFile(path(QStringLiteral("program/pimvar.pub"))), keys_.publicKeyBase64);
    EXPECT_TRUE(logRows().empty()) << "a handed-over run leaves its row to nobody";
    EXPECT_TRUE(server_->lastUserAgent().startsWith(QStringLiteral("Veldan-updater/")));

    // The caller number is a setting.
    WriteSettingInt(QStringLiteral("PIMVARCALLERCHECK"), 1234, ScopeGlobal, 0, 0);
    // The same set is still on the server, and the fake start overwrites arguments_ with those of
    // this second run.
    run();
    EXPECT_EQ(arguments_.value(0), QStringLiteral("1234"));
}

// Each file is checked against the one signed list of its update: a file of
// another update, or an older list replayed, ends the run before anything is
// handed to the installer.
TEST_F(ProgramUpdateRun, ASetThatDoesNotMatchItsSignedListEndsTheRunBeforeTheHandOff)
{
    const QString inf = QStringLiteral("veldan.inf");
    const QString zip = QStringLiteral("veldan.zip");
    // Each case publishes over the files of the one before and names the message it must end with.
    const struct
    {
        const char *name;
        // Takes the fixture as a parameter, so that a case can change the server after its set has
        // been published.
        std::function<void(ProgramUpdateRun &)> publishAll;
        const char *message;
    } cases[] = {
        {"an older signed package beside a newer signed list",
         [&](ProgramUpdateRun &t) {
             t.publishSet(QStringLiteral("Version=2026.05\n"), "older zip", t.keys_);
             // The older package is read back before the second set overwrites it, then served
             // beside the list for 2027. Its bytes were properly signed once, but the current list
             // names others.
             const QByteArray older = readFile(t.path(QStringLiteral("published/veldan.zip")));
             t.publishSet(QStringLiteral("Version=2027\n"), "newer zip", t.keys_);
             t.server_->put(QStringLiteral("/webup/veldan/veldan.zip"), older);
         },
         "Güncelleme dosyası imzalı listedekinden farklı: veldan.zip"},
        {"an older signed list replayed with its own files",
         [](ProgramUpdateRun &t) {
             // List, signature and files all agree here. The run ends because 20260050 is below
             // the installed 20260100, even with VersionKontrol=0.
             t.publishSet(QStringLiteral("Version=2026.0050\nVersionKontrol=0\n"), "older zip",
                          t.keys_);
         },
         "Sunucudaki güncelleme (2026,005) kurulu sürümden (2026,01) eski; kurulmadı."},
        {"package one byte longer",
         [](ProgramUpdateRun &t) {
             t.publishSet(QStringLiteral("Version=2027\n"), "zip bytes", t.keys_);
             // Only the served bytes change; the list still describes "zip bytes".
             t.server_->put(QStringLiteral("/webup/veldan/veldan.zip"), "zip bytes!");
         },
         "Güncelleme dosyası imzalı listedekinden farklı: veldan.zip"},
        {"a description that names another version than its list",
         [&](ProgramUpdateRun &t) {
             // Both files match the list, so only the comparison of the two versions, 2028 and
             // 2027, can find the difference.
             t.publishFile(inf, "[WEBUPDATE]\nVersion=2028\n");
             t.publishFile(zip, "zip bytes");
             t.publishManifest(QStringLiteral("2027"), {inf, zip}, t.keys_);
         },
         "Güncelleme dosyasının sürümü imzalı listedekinden farklı: veldan.inf"},
        {"a file the list does not name",
         [&](ProgramUpdateRun &t) {
             t.publishSet(QStringLiteral("Version=2027\n"), "zip bytes", t.keys_);
             // Replaces the list by one that names the package alone, so the description is the
             // file that fails.
             t.publishManifest(QStringLiteral("2027"), {zip}, t.keys_);
         },
         "Güncelleme dosyası imzalı listedekinden farklı: veldan.inf"},
        {"list signed by another key",
         [](ProgramUpdateRun &t) {
             // The signature itself is valid, but it belongs to a key other than the configured
             // one.
             t.publishSet(QStringLiteral("Version=2027\n"), "zip bytes", t.strangerKeys_);
         },
         "Güncelleme dosyasının imzası doğrulanamadı: veldan.manifest"},
        {"list of another product",
         [&](ProgramUpdateRun &t) {
             t.publishSet(QStringLiteral("Version=2027\n"), "zip bytes", t.keys_);
             // Correctly signed for another product; it ends with the same message as a wrong
             // signature.
             t.publishManifest(QStringLiteral("2027"), {inf, zip}, t.keys_,
                               QStringLiteral("tormel"));
         },
         "Güncelleme dosyasının imzası doğrulanamadı: veldan.manifest"},
        {"list without a signature",
         [](ProgramUpdateRun &t) {
             t.publishSet(QStringLiteral("Version=2027\n"), "zip bytes", t.keys_);
             t.server_->put(QStringLiteral("/webup/veldan/veldan.manifest.sig"), "");
         },
         "Güncelleme dosyasının imzası doğrulanamadı: veldan.manifest"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Leaves the log with the row of this case alone.
        sql(QStringLiteral("DELETE FROM JEVWUPLOG"));
        c.publishAll(*this);
        EXPECT_EQ(run(), QString::fromUtf8(c.message));
        // The row has to carry the reason that the panel shows, not just the result.
        EXPECT_THAT(logRows(), ElementsAre(AllOf(StartsWith("0|30|"), HasSubstr(c.message))));
        EXPECT_TRUE(started_.isEmpty());
    }
    // No key, no update.
    global("WEBUPPUBLICKEY", QString());
    // The last case left a list without a usable signature on the server. A good set goes up
    // first, so that the refusal comes from the key setting.
    publishSet(QStringLiteral("Version=2027\n"), "zip bytes", keys_);
    EXPECT_EQ(run(), QStringLiteral("Güncelleme dosyasının imzası doğrulanamadı: veldan.manifest"));
    EXPECT_TRUE(started_.isEmpty());
    EXPECT_EQ(ended_, 0);
}

TEST_F(ProgramUpdateRun, DownloadAndFolderFailuresNameWhatIsMissing)
{
    // Nothing has been published yet, so the first download already gets a 404.
    EXPECT_EQ(run(), QStringLiteral("Güncelleme Bilgi Dosyasını İndirme Hatası. 404 Not Found"));

    // The description names paket.zip, which is neither served nor listed. The run reports the
    // failed download, before any comparison with the list.
    publishFile(QStringLiteral("veldan.inf"), "[WEBUPDATE]\nVersion=2027\nzipfile=paket.zip\n");
    publishManifest(QStringLiteral("2027"), {QStringLiteral("veldan.inf")}, keys_);
    EXPECT_EQ(run(),
              QStringLiteral("Güncellemeleri İçeren Dosyayı indirme hatası.\r404 Not Found"));

    WriteSettingInt(QStringLiteral("GUNCELLEMEKONTROLTIP"), 1, ScopeGlobal, 0, 0);
    // This folder is not created, and the message shows that the product's own subfolder is looked
    // for below it.
    global("GUNCELLEMEKONTROLKLASOR", path(QStringLiteral("paylasim")));
    EXPECT_EQ(run(), QStringLiteral("Güncelleme Bilgi Dosyası ") +
                         path(QStringLiteral("paylasim")) +
                         QStringLiteral("/veldan/ Adresinde Bulunamadı"));
    // One failed row for each of the three runs so far.
    EXPECT_THAT(logRows(), ElementsAre(HasSubstr("|30|"), HasSubstr("|30|"), HasSubstr("|30|")));

    // A plain http server is never asked.
    WriteSettingInt(QStringLiteral("GUNCELLEMEKONTROLTIP"), 0, ScopeGlobal, 0, 0);
    // Same host and port as before, with only the scheme changed, so the refusal can come from
    // nothing else.
    global("WEBUPSERVER", QStringLiteral("http://127.0.0.1:%1").arg(server_->port()));
    EXPECT_EQ(run(), QStringLiteral("Güncelleme Bilgi Dosyasını İndirme Hatası. Yalnızca HTTPS "
                                    "adresinden indirilebilir: http://127.0.0.1:%1/webup/veldan/"
                                    "veldan.manifest")
                         .arg(server_->port()));
    EXPECT_TRUE(started_.isEmpty());
}

TEST_F(ProgramUpdateRun, AFolderSourceServesTheSameSignedFiles)
{
    // The setting names the parent folder, and the files lie in the subfolder named after the
    // product.
    const QString folder = path(QStringLiteral("paylasim/veldan"));
    QDir().mkpath(folder);
    writeFile(folder + QStringLiteral("/veldan.inf"), "[WEBUPDATE]\nVersion=2027\n");
    writeFile(folder + QStringLiteral("/veldan.zip"), "zip bytes");
    QString error;
    ASSERT_TRUE(WriteSignedManifest(
        folder + QStringLiteral("/veldan.manifest"), QStringLiteral("veldan"),
        QStringLiteral("2027"),
        {folder + QStringLiteral("/veldan.inf"), folder + QStringLiteral("/veldan.zip")},
        keys_.secretKeyBase64, error));
    WriteSettingInt(QStringLiteral("GUNCELLEMEKONTROLTIP"), 1, ScopeGlobal, 0, 0);
    global("GUNCELLEMEKONTROLKLASOR", path(QStringLiteral("paylasim")));
    run();
    ASSERT_EQ(started_.size(), 1);
    EXPECT_EQ(readFile(arguments_.value(1)), "zip bytes");
    // With a folder source the description is not requested from the web server.
    EXPECT_EQ(server_->requests(QStringLiteral("/webup/veldan/veldan.inf")), 0);
}

TEST_F(ProgramUpdateRun, ClosingDuringTheDownloadAsksAndNoGoesOn)
{
    publishSet(QStringLiteral("Version=2027\n"), QByteArray(64 * 1024, 'z'), keys_);
    // Keeps the download open until release(), so the window is closed in the middle of a
    // transfer.
    server_->hold(QStringLiteral("/webup/veldan/veldan.zip"));
    ScriptedDialogs dialogs;
    dialogs.answer(mrNo);
    bool stayedOpen = false;
    // Connected before run(), which does not return until the update is over; the slot is called
    // from the event loop inside it.
    QObject::connect(server_.get(), &TestHttpsServer::holding, server_.get(), [&] {
        // Closes the window from a timer and not from within the server's signal.
        QTimer::singleShot(50, [&] {
            QWidget *form = window();
            ASSERT_NE(form, nullptr);
            EXPECT_TRUE(form->isVisible());
            form->close();
            // close() returns after the question has been answered. The state is read before the
            // release, because the finished run takes its window away.
            stayedOpen = form->isVisible();
            server_->release(QStringLiteral("/webup/veldan/veldan.zip"));
        });
    });
    const QString status = run();
    EXPECT_TRUE(stayedOpen);
    // Exactly one question: the run's own closing at the end does not ask.
    EXPECT_THAT(dialogs.texts(),
                ElementsAre(QStringLiteral("Devam Eden Dosya Transfer İşlemi Var İptal Etmek "
                                           "istediğinize emin misiniz ?")));
    // After No the same transfer finishes and the package is handed over.
    EXPECT_EQ(started_.size(), 1) << status.toStdString();
}

TEST_F(ProgramUpdateRun, ClosingDuringTheDownloadWithYesCancelsAndLogs40)
{
    publishSet(QStringLiteral("Version=2027\n"), QByteArray(64 * 1024, 'z'), keys_);
    // Not released in this test, so the cancellation itself has to end the waiting transfer.
    server_->hold(QStringLiteral("/webup/veldan/veldan.zip"));
    ScriptedDialogs dialogs;
    dialogs.answer(mrYes);
    QObject::connect(server_.get(), &TestHttpsServer::holding, server_.get(), [&] {
        QTimer::singleShot(50, [&] {
            if (QWidget *form = window())
                form->close();
        });
    });
    run();
    EXPECT_TRUE(started_.isEmpty());
    // Exactly one row, with result 40 and not the 30 of a failed download.
    EXPECT_THAT(logRows(), ElementsAre(HasSubstr("0|40|")));
    EXPECT_THAT(logRows(), ElementsAre(HasSubstr("İşlem Kullanıcı Tarafından İptal Edildi.")));
    // The window is destroyed with the run, not just hidden.
    EXPECT_EQ(window(), nullptr);
}

TEST_F(ProgramUpdateRun, ClosingTheWindowWhileTheRunWaitsCancelsTheHandOff)
{
    // Makes the run wait before the hand-off, which gives the test a moment when the package is
    // complete but nothing has been started.
    WriteSettingInt(QStringLiteral("WEBUPHANDOFFWAIT"), 2, ScopeGlobal, 0, 0);
    publishSet(QStringLiteral("Version=2027\n"), "zip bytes", keys_);
    ScriptedDialogs dialogs;
    dialogs.answer(mrYes);
    QObject::connect(server_.get(), &TestHttpsServer::served, server_.get(),
                     [&](const QString &path) {
                         // The close is timed from the moment the package has been served, so it
                         // falls into that wait and not into the transfer.
                         if (path == QLatin1String("/webup/veldan/veldan.zip"))
                             QTimer::singleShot(300, [&] {
                                 if (QWidget *form = window())
                                     form->close();
                             });
                     });
    // The download was complete, yet a window closed this late still stops the start and is logged
    // as a cancellation.
    EXPECT_EQ(run(), QStringLiteral("Zip Dosyasının transferi tamamlanamadı"));
    EXPECT_TRUE(started_.isEmpty());
    EXPECT_THAT(logRows(), ElementsAre(StartsWith("0|40|")));
}

TEST_F(ProgramUpdateRun, AnErrorInsideARunLeavesNoRunGoingOn)
{
    publishSet(QStringLiteral("Version=2027\n"), "zip bytes", keys_);
    // The question throws in the middle of the run. The empty functions keep the recording hooks
    // from SetUp.
    SetProgramUpdateHooks(
        {[](const QString &) -> bool { throw AppError(QStringLiteral("bağlantı koptu")); },
         {},
         {}});
    // The error passes through RunProgramUpdate to its caller, and the run and its window are
    // released on the way.
    EXPECT_THROW(run(), AppError);
    EXPECT_EQ(window(), nullptr);

    accept_ = false;
    SetProgramUpdateHooks({[this](const QString &address) {
                               offered_.append(address);
                               return accept_;
                           },
                           {},
                           {}});
    // If the failed run still counted as going on, this call would return at once and leave the
    // panel empty.
    EXPECT_EQ(run(), QStringLiteral("Güncelleme İşlem Kullanıcı Tarafından İptal Edildi"));
    EXPECT_EQ(offered_.size(), 1) << "the next call runs afresh";
}

TEST_F(ProgramUpdateRun, OnlyANewInstallerThatTheInstalledSignedListNamesReplacesTheOldOne)
{
    const QString folder = path(QStringLiteral("program"));
    const QString fresh = NewUpdaterProgramPath(folder);
    const QString key = QString::fromLatin1(keys_.publicKeyBase64);
    writeFile(UpdaterProgramPath(folder), "old installer");
    writeFile(fresh, "new installer");
    // Without an installed list there is nothing to check the new file against, so the old
    // installer stays.
    ReplaceUpdaterExe(folder, key, kOwnVersion);
    EXPECT_EQ(readFile(UpdaterProgramPath(folder)), "old installer") << "no list";

    // Each entry breaks one condition and keeps the other two: the key, the bytes or the version
    // of the list.
    const struct
    {
        const char *name;
        const char *version;
        // What the file holds while the list is made; the real content is put back afterwards.
        QByteArray listedBytes;
        const SigningKeys &keys;
    } refused[] = {
        {"another key", "2026.01", "new installer", strangerKeys_},
        {"other bytes", "2026.01", "another installer", keys_},
        {"an older list", "2025.12", "new installer", keys_},
    };
    QString error;
    for (const auto &c : refused) {
        // The order matters: the list is signed over listedBytes, then the file gets "new
        // installer". For "other bytes" the two differ, and in the other entries they are the
        // same.
        writeFile(fresh, c.listedBytes);
        ASSERT_TRUE(WriteSignedManifest(InstalledUpdateManifestPath(folder),
                                        QStringLiteral("veldan"), QString::fromLatin1(c.version),
                                        {fresh}, c.keys.secretKeyBase64, error));
        writeFile(fresh, "new installer");
        ReplaceUpdaterExe(folder, key, kOwnVersion);
        // The old installer has to survive every refusal, so the next entry starts from the same
        // state.
        EXPECT_EQ(readFile(UpdaterProgramPath(folder)), "old installer") << c.name;
    }

    // All three conditions hold now. The list carries the same version as the program, which is
    // enough; 2025.12 above was too old.
    ASSERT_TRUE(WriteSignedManifest(InstalledUpdateManifestPath(folder), QStringLiteral("veldan"),
                                    QStringLiteral("2026.01"), {fresh}, keys_.secretKeyBase64,
                                    error));
    ReplaceUpdaterExe(folder, key, kOwnVersion);
    EXPECT_EQ(readFile(UpdaterProgramPath(folder)), "new installer");
    // The new file is moved into place, so no copy of it waits for the next start.
    EXPECT_FALSE(QFile::exists(fresh));
}

TEST(UpdateVersion, ReadWithAPointTimesTenThousand)
{
    EXPECT_EQ(VersionTimes10000(QStringLiteral("2026.01")), 20260100);
    // 2026.00015 times 10000 is 20260001.5 and is rounded up, so a fifth decimal is not simply cut
    // off.
    EXPECT_EQ(VersionTimes10000(QStringLiteral("2026.00015")), 20260002);
    // A comma does not read as a decimal sign here, although versions are displayed with one; such
    // text counts as 0, like an empty one.
    EXPECT_EQ(VersionTimes10000(QStringLiteral("2026,01")), 0);
    EXPECT_EQ(VersionTimes10000(QString()), 0);
}

} // namespace
