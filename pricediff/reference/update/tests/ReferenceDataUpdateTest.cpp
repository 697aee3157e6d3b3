/*
 * Exercises reference-data updates from the call or the screen's action down to the tables, the
 * dialog texts and the log rows. The fixture plugs its own folder, server address, public key and
 * log sink into the shared environment; publish() puts a signed file set in both sources, and
 * run() starts one update. Tests steer a run by changing folder_, serverAddress_ or the published
 * set beforehand. The last test needs no fixture and feeds the file reader directly.
 */
#include "DatabaseTest.h"
#include "MainWindowGlobals.h"
#include "ProxySettings.h"
#include "ReferenceDataFile.h"
#include "ScriptedDialogs.h"
#include "SettingsStore.h"
#include "Session.h"
#include "SignedFiles.h"
#include "Permissions.h"
#include "TFrmAkaryakitBayiSatis.h"
#include "TFrmFiyatFarkiEndeks.h"
#include "TfrmOTVTutarlari.h"
#include "TfrmElektrikTarifeleri.h"
#include "TestHttpsServer.h"
#include "TfrmJEVEndeksUpCli.h"
#include "UpdateManifest.h"
#include "UpdateSignature.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <gmock/gmock.h>

#include <ostream>

// Readable texts in failure messages.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// publish() adds this to every set. The tests count on its numbers: 2025 is the server's year for
// indices and for fuel, 7 and 4 are the versions.
const QByteArray kVersions = "[ENDEKSVERSION]\nYIL=2025\nVERSION=7\n"
                             "[AKARYAKITVER]\nYIL=2025\nAY=3\nGUN=1\nVERSION=4\n";

// One call of the environment's log callback. The tests expect result 20 after an import, 30 after
// a failure and 40 after a cancel.
struct LogRow
{
    int type;
    int result;
    QString messages;
};

// A database, a trusted loopback HTTPS server and a local update folder, both
// publishing below "endeks" what the test signs with its own key.
class ReferenceUpdateTest : public DatabaseTest
{
public:
    // Certificates and keys are made once and shared by the suite. Only the public half of keys_
    // is given to the environment, so whatever strangerKeys_ signs must be refused.
    static void SetUpTestSuite()
    {
        DatabaseTest::SetUpTestSuite();
        certificates_ = new TestCertificates;
        certificates_->trust();
        keys_ = GenerateSigningKeys();
        strangerKeys_ = GenerateSigningKeys();
    }
    static void TearDownTestSuite()
    {
        delete certificates_;
        certificates_ = nullptr;
        DatabaseTest::TearDownTestSuite();
    }
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // Set again for each test, because the permission test switches to another user.
        gUserID = 1; // the administrator holds every permission
        gYetkiTipi = 1;
        ASSERT_TRUE(certificates_->ok()) << certificates_->error().toStdString();
        // Sets just the one flag and leaves the other proxy settings as they were passed in;
        // TearDown puts an empty collector in its place.
        SetSystemProxyCollector([](const QUrl &, TJEVProxyAyar &config) { config.ieProxyISOk = true; });
        server_ = std::make_unique<TestHttpsServer>(*certificates_);
        ASSERT_TRUE(server_->listening());
        // The port is known only once the server listens, so the address is put together here.
        serverAddress_ = QStringLiteral("https://127.0.0.1:%1").arg(server_->port());
        QDir().mkpath(dir_.filePath(QStringLiteral("share/endeks")));
        // The callbacks read folder_ and serverAddress_ when they are called, so a test may change
        // either after SetUp. They capture this fixture, so the next SetUp has to replace them
        // before another update runs.
        SetReferenceUpdateEnvironment(
            {[] { return openConnection(QStringLiteral("JEVEndeksUpCli")); },
             [this](const QSqlDatabase &) { return folder_; },
             [this](const QSqlDatabase &) { return serverAddress_; },
             [](const QSqlDatabase &) { return QString::fromLatin1(keys_.publicKeyBase64); },
             [this](const QSqlDatabase &, int type, int result, const QString &messages) {
                 log_.push_back({type, result, messages});
             }});
        // A stored set version makes older sets refused, so one left by an earlier test could
        // block the next import.
        sql(QStringLiteral("DELETE FROM ZVARGENEL WHERE DEGADI = 'ENDEKSSETSURUM'"));
        // The tests compare whole tables, so rows from elsewhere would break the expected lists.
        for (const char *table : {"ELK_TARIFELERI", "ORJ_ELK_TARIFELERI", "AKARYAKIT_BAYI_SATIS",
                                  "ORJ_AKARYAKIT_BAYI_SATIS", "AKARYAKIT_AYLIK_BAYI_SATIS",
                                  "ORJ_AKARYAKIT_AYLIK_BAYI_SATIS", "FIYAT_FARKI_ENDEKS",
                                  "ORJ_FIYAT_FARKI_ENDEKS", "OTVFIYAT_YENI"})
            sql(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
    }
    void TearDown() override { SetSystemProxyCollector({}); }

    // The files with the version file, their list signed by `keys` for the
    // version, in the folder and on the server.
    void publish(QMap<QString, QByteArray> files, const SigningKeys &keys,
                 const QString &version = QStringLiteral("2025.07"))
    {
        // The version file joins the map before the loop, so it is listed in the signed manifest
        // like the others. The map is passed by value and the caller's copy stays as it was.
        files.insert(QStringLiteral("jevendeksversion.ini"), kVersions);
        QStringList paths;
        for (auto it = files.cbegin(); it != files.cend(); ++it) {
            paths << dir_.filePath(QStringLiteral("share/endeks/") + it.key());
            SignedFiles::write(paths.constLast(), it.value());
            // The server paths carry a webup prefix that the folder layout lacks.
            server_->put(QStringLiteral("/webup/endeks/") + it.key(), it.value());
        }
        const QString manifest = dir_.filePath(QStringLiteral("share/endeks/endeks.manifest"));
        QString error;
        // Comes after the loop because the manifest is made from the files already written to
        // disk.
        ASSERT_TRUE(WriteSignedManifest(manifest, QStringLiteral("endeks"), version, paths,
                                        keys.secretKeyBase64, error))
            << error.toStdString();
        // The server gets the very bytes of the folder's manifest and signature, so both sources
        // offer the same signed set.
        for (const QString &name : {manifest, SignatureFileOf(manifest)})
            server_->put(QStringLiteral("/webup/endeks/") + QFileInfo(name).fileName(),
                         SignedFiles::read(name));
    }
    // An empty folder_ sends the run to the server; a set one makes it read the endeks folder
    // below share.
    void fromFolder() { folder_ = dir_.filePath(QStringLiteral("share")); }

    // Calls as a screen would, so a successful import shows its message unless the silent flag is
    // set. The label lives only as long as the call.
    int run(int year, int kind)
    {
        QLabel panel;
        return UpdateReferenceData(&panel, kReferenceCallerScreen, year, kind);
    }
    // Gives each row as text with its columns joined by a bar, for example 1|2023|8, sorted by
    // year and then by group.
    static QStringList tariffs(const char *table)
    {
        return rowsOf(QStringLiteral("SELECT ELK_ABONE_GRUP_ID, YIL, MD1 FROM %1 ORDER BY YIL, "
                                     "ELK_ABONE_GRUP_ID")
                          .arg(QString::fromLatin1(table)));
    }

    // Holds a 2023 row that an import for 2024 must leave alone, and rows of group 3, which
    // kTariffs lacks, in the two years that get replaced.
    static void StoreTariffs()
    {
        for (const char *row : {"(1, 2023, 8)", "(1, 2024, 1)", "(3, 2024, 3)", "(3, 2025, 3)"})
            sql(QStringLiteral("INSERT INTO ELK_TARIFELERI (ELK_ABONE_GRUP_ID, YIL, MD1) VALUES ") +
                QString::fromLatin1(row));
    }

    static TestCertificates *certificates_;
    static SigningKeys keys_;
    static SigningKeys strangerKeys_;
    std::unique_ptr<TestHttpsServer> server_;
    QTemporaryDir dir_;
    QString folder_;
    QString serverAddress_;
    std::vector<LogRow> log_;
    ScriptedDialogs dialogs_;
};

TestCertificates *ReferenceUpdateTest::certificates_ = nullptr;
SigningKeys ReferenceUpdateTest::keys_;
SigningKeys ReferenceUpdateTest::strangerKeys_;

// Row 3 lies in a year outside a 2024 run and row 4 has a group that must not reach the tables.
// The eight decimals of row 1 show that no digits are lost on the way.
const QByteArray kTariffs = "ID,ELK_ABONE_GRUP_ID,YIL,MD1,MR1\n"
                            "1,1,2024,1.50000001,0.2\n"
                            "2,2,2025,2.25,\n"
                            "3,1,2023,9,9\n"
                            "4,999,2024,7,7\n";

// With target year 2024 and server year 2025, 1|2024|1 becomes 1|2024|1.50000001 and both rows of
// group 3 go. The 2023 row keeps 8 although the file offers 9.
TEST_F(ReferenceUpdateTest, TariffsOfTheServerYearAndTheTargetYearReplaceTheirYearsOnly)
{
    StoreTariffs();
    publish({{QStringLiteral("jevelektrikt.txt"), kTariffs}}, keys_);
    // The second pass imports the same set version over the first one's rows. It shows that an
    // equal version is accepted and leaves no duplicates.
    for (const bool folder : {true, false}) {
        SCOPED_TRACE(folder ? "folder" : "https");
        folder_.clear();
        if (folder)
            fromFolder();
        log_.clear();
        EXPECT_EQ(run(2024, 3), ReferenceUpdateImported);
        EXPECT_THAT(tariffs("ELK_TARIFELERI"),
                    ElementsAre("1|2023|8", "1|2024|1.50000001", "2|2025|2.25"));
        // The ORJ_ table holds imported rows only, so the hand-stored 2023 row is absent.
        EXPECT_THAT(tariffs("ORJ_ELK_TARIFELERI"),
                    ElementsAre("1|2024|1.50000001", "2|2025|2.25"));
        EXPECT_EQ(dialogs_.texts().constLast(), QStringLiteral("Endeksler Güncellendi."));
        ASSERT_EQ(log_.size(), 1u);
        EXPECT_EQ(log_[0].type, 10);
        EXPECT_EQ(log_[0].result, 20);
        // This 2025.7 comes from the YIL and VERSION of the version file; the manifest's own
        // version is written 2025.07.
        EXPECT_THAT(log_[0].messages.toStdString(), HasSubstr("Endeks Güncellendi : 2025.7"));
        // The log text must not give away the database user's name.
        EXPECT_THAT(log_[0].messages.toStdString(),
                    testing::Not(HasSubstr(cluster().user.toStdString())));
    }
    EXPECT_EQ(ReadSettingInt(QStringLiteral("E_YIL"), ScopeGlobal, 0, 0), 2025);
    EXPECT_EQ(ReadSettingInt(QStringLiteral("A_VERSION"), ScopeGlobal, 0, 0), 4);

    // The main window's update is silent: no completion message.
    const qsizetype shown = dialogs_.texts().size();
    gEndeksGuncellemeSessiz = true;
    EXPECT_EQ(run(2024, 3), ReferenceUpdateImported);
    // The flag is global and would silence the tests that follow.
    gEndeksGuncellemeSessiz = false;
    EXPECT_EQ(dialogs_.texts().size(), shown);
}

// Each case spoils one condition of an import. The stored rows must stay as they were, and the
// single log row must name the reason.
TEST_F(ReferenceUpdateTest, AnyDoubtAboutTheFilesChangesNothing)
{
    StoreTariffs();
    const QStringList before = tariffs("ELK_TARIFELERI");
    TestCertificates strangerCertificates; // never trusted
    ASSERT_TRUE(strangerCertificates.ok());
    // Declared outside the cases because their lambdas refer to it and run later, in the loop.
    TestHttpsServer strangerServer(strangerCertificates);
    const struct
    {
        const char *name;
        std::function<void()> arrange;
        const char *logged;
    } cases[] = {
        {"one byte changed",
         [&] {
             publish({{QStringLiteral("jevelektrikt.txt"), kTariffs}}, keys_);
             QByteArray changed = kTariffs;
             // Turns 1.50000001 into 7.50000001 after signing. The length stays the same, so only
             // a check of the content can notice it.
             changed[changed.indexOf("1.5")] = '7';
             server_->put(QStringLiteral("/webup/endeks/jevelektrikt.txt"), changed);
         },
         "Güncelleme dosyasının imzası doğrulanamadı: jevelektrikt.txt"},
        {"another key", [&] { publish({{QStringLiteral("jevelektrikt.txt"), kTariffs}}, strangerKeys_); },
         "Güncelleme dosyasının imzası doğrulanamadı: endeks.manifest"},
        {"plain http",
         [&] {
             publish({{QStringLiteral("jevelektrikt.txt"), kTariffs}}, keys_);
             // Only the scheme changes, with the port and the published files left alone, so the
             // refusal is due to the missing encryption.
             serverAddress_.replace(QStringLiteral("https:"), QStringLiteral("http:"));
         },
         "Güncelleme Ayar Dosyasını İndirme Hatası. "},
        {"untrusted certificate",
         [&] {
             publish({{QStringLiteral("jevelektrikt.txt"), kTariffs}}, keys_);
             serverAddress_ = QStringLiteral("https://127.0.0.1:%1").arg(strangerServer.port());
         },
         "Güncelleme Ayar Dosyasını İndirme Hatası. "},
        {"an older set than the one merged",
         [&] {
             // The message shows this number as 2025.08, which is newer than the 2025.07 that
             // publish() uses by default.
             WriteSettingInt(QStringLiteral("ENDEKSSETSURUM"), 20250800, ScopeGlobal, 0, 0);
             publish({{QStringLiteral("jevelektrikt.txt"), kTariffs}}, keys_);
         },
         "Sunucudaki endeks verileri (2025.07) en son alınanlardan (2025.08) eski; alınmadı."},
        {"a value that does not read",
         [&] {
             // The decimal comma in 1,5 splits the value, giving five values under four names. The
             // set is correctly signed, so it is the reader that has to refuse it.
             publish({{QStringLiteral("jevelektrikt.txt"),
                       "ID,ELK_ABONE_GRUP_ID,YIL,MD1\n1,1,2024,1,5\n"}},
                     keys_);
         },
         "İndirilen dosyada okuma hatası Satır 2: alan sayısı ya da tırnaklar hatalı."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The plain http and certificate cases change the address, so every case starts from the
        // trusted one.
        serverAddress_ = QStringLiteral("https://127.0.0.1:%1").arg(server_->port());
        // Without this the 2025.08 stored by one case would also refuse the set of the next,
        // hiding the error that case is about.
        sql(QStringLiteral("DELETE FROM ZVARGENEL WHERE DEGADI = 'ENDEKSSETSURUM'"));
        log_.clear();
        c.arrange();
        EXPECT_EQ(run(2024, 3), ReferenceUpdateFailed);
        EXPECT_EQ(dialogs_.texts().constLast(), QStringLiteral("Endeksler Güncellenemedi!"));
        EXPECT_EQ(tariffs("ELK_TARIFELERI"), before);
        ASSERT_EQ(log_.size(), 1u);
        EXPECT_EQ(log_[0].result, 30);
        EXPECT_THAT(log_[0].messages.toStdString(), HasSubstr(c.logged));
    }
}

// Daily prices merge cell by cell: 11.125 replaces 10, while the blank beside it leaves the stored
// 20. Monthly prices are replaced by whole years.
TEST_F(ReferenceUpdateTest, DailyFuelKeepsHandEnteredDaysAndMonthlyFuelIsReplaced)
{
    fromFolder();
    // The May row has no price at all and must vanish even in the first run, which merges nothing.
    sql(QStringLiteral("INSERT INTO AKARYAKIT_BAYI_SATIS (AKARYAKIT_ID, YIL, AY, G_1, G_2) VALUES "
                       "(1, 2025, 1, 10, 20), (1, 2025, 5, NULL, NULL)"));
    // The 2025 row lies in a year the file covers and loses its 99; the 2023 row lies outside and
    // must keep its 5.
    sql(QStringLiteral("INSERT INTO AKARYAKIT_AYLIK_BAYI_SATIS (AKARYAKIT_ID, YIL, AY_1) VALUES "
                       "(1, 2025, 99), (2, 2023, 5)"));
    publish({{QStringLiteral("jevendeksaf.txt"), "ID,AKARYAKIT_ID,YIL,AY,G_1,G_2\n"
                                                 "1,1,2025,1,11.125,\n"
                                                 "2,2,2025,1,,12\n"
                                                 "3,1,2025,2,5,\n"},
             {QStringLiteral("jevakaryakitortalamat.txt"), "ID,AKARYAKIT_ID,YIL,M1,M2\n"
                                                           "1,1,2025,30.5,\n"
                                                           "2,1,2024,29,28\n"}},
            keys_);
    // The server's fuel year is before the target year: nothing is merged.
    EXPECT_EQ(run(2026, 1), ReferenceUpdateImported);
    // A lambda, so that the table is read afresh after each run.
    const auto daily = [] {
        return rowsOf(QStringLiteral("SELECT AKARYAKIT_ID, AY, G_1, G_2 FROM AKARYAKIT_BAYI_SATIS "
                                     "ORDER BY AY, AKARYAKIT_ID"));
    };
    // The month without prices goes before any file is read.
    EXPECT_THAT(daily(), ElementsAre("1|1|10|20"));

    EXPECT_EQ(run(2025, 1), ReferenceUpdateImported);
    EXPECT_THAT(daily(), ElementsAre("1|1|11.125|20", "2|1|-|12", "1|2|5|0"));
    // The ORJ_ table mirrors the file, so January's blank second day is null here while the main
    // table keeps 20.
    EXPECT_THAT(rowsOf(QStringLiteral("SELECT AKARYAKIT_ID, AY, G_1, G_2 FROM "
                                      "ORJ_AKARYAKIT_BAYI_SATIS ORDER BY AY, AKARYAKIT_ID")),
                ElementsAre("1|1|11.125|-", "2|1|-|12", "1|2|5|-"));
    // One check serves both tables: the main one also holds the 2023 row, which the superset match
    // lets pass.
    for (const char *table : {"AKARYAKIT_AYLIK_BAYI_SATIS", "ORJ_AKARYAKIT_AYLIK_BAYI_SATIS"})
        EXPECT_THAT(rowsOf(QStringLiteral("SELECT AKARYAKIT_ID, YIL, AY_1, AY_2 FROM %1 "
                                          "ORDER BY YIL, AKARYAKIT_ID")
                               .arg(QString::fromLatin1(table))),
                    testing::IsSupersetOf({"1|2024|29|28", "1|2025|30.5|-"}))
            << table;
    EXPECT_EQ(scalar(QStringLiteral("SELECT AY_1 FROM AKARYAKIT_AYLIK_BAYI_SATIS WHERE YIL = 2023"))
                  .toString(),
              QStringLiteral("5"));
}

// Kind 0 brings in several groups in one run. One of them is made to fail in the database, to show
// that groups finished before it stay and that it leaves nothing behind itself.
TEST_F(ReferenceUpdateTest, IndicesMatchByNumberAndAGroupFailingInTheDatabaseRollsBackAlone)
{
    fromFolder();
    // The files name an index by its number, while the table stores the database's own id, so the
    // id is looked up instead of being fixed in the test.
    const int general = scalar(QStringLiteral("SELECT ENDEKS_ID FROM ENDEKS WHERE ENDEKS_NO = 60")).toInt();
    // A row of the target year for an index the file does not mention; the import has to remove
    // it.
    sql(QStringLiteral("INSERT INTO FIYAT_FARKI_ENDEKS (ENDEKS_ID, YIL, M1) VALUES (:id, 2025, 1)"),
        {{QStringLiteral(":id"), general + 1000}});
    StoreTariffs();
    const QStringList tariffsBefore = tariffs("ELK_TARIFELERI");
    // Files with only a header leave their groups nothing to merge. In the excise file the byte FE
    // is the Turkish ş of the single-byte code page, and the quotes keep the comma inside the
    // description.
    publish({{QStringLiteral("jevendeksffmaht.txt"), "ID,ENDEKS_NO,YIL,M1,M2\n"
                                                     "1,60,2025,3412.55,3500\n"
                                                     "2,4242,2025,1,1\n"},
             {QStringLiteral("jevelektrikt.txt"), kTariffs},
             {QStringLiteral("jevendeksaf.txt"), "ID,AKARYAKIT_ID,YIL,AY,G_1\n"},
             {QStringLiteral("jevakaryakitortalamat.txt"), "ID,AKARYAKIT_ID,YIL,M1\n"},
             {QStringLiteral("jevendeksakaryakitotv.txt"),
              "SATIRID,GTIPNO,AKARYAKITID,ACIKLAMA,TARIH,BIRIM,VERGITUTARI,YASALOTV\n"
              "1,2710.12,1,\"Benzin, kur\xFEunsuz\",2025-03-01,Litre,3.4567,1\n"},
             {QStringLiteral("jevelektriktavanfiyatt.txt"), "FIYATID,YIL,AY\n"},
             {QStringLiteral("jevelektrikendekst.txt"), "FIYATID,YIL,AY\n"}},
            keys_);
    QSqlQuery ddl;
    // With this table missing, the tariffs pass signature and reading and fail only once the
    // database is written.
    ASSERT_SQL(ddl, exec(QStringLiteral("ALTER TABLE ORJ_ELK_TARIFELERI RENAME TO ORJ_GONE")));
    const int state = run(2025, 0);
    // The name is put back before any check, because later tests use the same table.
    ASSERT_SQL(ddl, exec(QStringLiteral("ALTER TABLE ORJ_GONE RENAME TO ORJ_ELK_TARIFELERI")));

    EXPECT_EQ(state, ReferenceUpdateFailed);
    // Indices and excise came before the tariffs and stay; the unknown number
    // is ignored and the index the file lacks goes.
    EXPECT_THAT(rowsOf(QStringLiteral("SELECT ENDEKS_ID - :id, YIL, M1, M2 FROM FIYAT_FARKI_ENDEKS"),
                       {{QStringLiteral(":id"), general}}),
                ElementsAre("0|2025|3412.55|3500"));
    // Shows the byte decoded to ş and the quoted comma kept within one value.
    EXPECT_THAT(rowsOf(QStringLiteral("SELECT GTIPNO, ACIKLAMA, VERGITUTARI FROM OTVFIYAT_YENI")),
                ElementsAre("2710.12|Benzin, kurşunsuz|3.4567"));
    // Only the ORJ_ table was missing, yet the main table must be unchanged too: both are written
    // and rolled back together.
    EXPECT_EQ(tariffs("ELK_TARIFELERI"), tariffsBefore);
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_EQ(log_[0].result, 30);
    EXPECT_THAT(log_[0].messages.toStdString(),
                HasSubstr("Endeks Güncellemede Yerel güncelleme hatası Tablo bulunamadı"));
    // Two groups did get in, but the run as a whole must not be logged as a success.
    EXPECT_THAT(log_[0].messages.toStdString(), testing::Not(HasSubstr("Endeks Güncellendi")));
    EXPECT_EQ(dialogs_.texts().constLast(), QStringLiteral("Endeksler Güncellenemedi!"));
    EXPECT_FALSE(dialogs_.texts().contains(QStringLiteral("Endeksler Güncellendi.")));
}

// The second call and the close both happen inside the first run, while it waits for a held
// download.
TEST_F(ReferenceUpdateTest, ASecondCallDuringADownloadOnlyRaisesTheWindowAndCancelStops)
{
    StoreTariffs();
    const QStringList before = tariffs("ELK_TARIFELERI");
    publish({{QStringLiteral("jevelektrikt.txt"), kTariffs + QByteArray(64 * 1024, '\n')}}, keys_);
    // Keeps the request unanswered, so that the first run is still waiting when the second call
    // comes.
    server_->hold(QStringLiteral("/webup/endeks/jevelektrikt.txt"));
    // No state a call is expected to return, so the 0 checked below can only come from the second
    // call.
    int second = -1;
    QString folderDuringSecond;
    bool folderSurvived = false;
    QObject::connect(server_.get(), &TestHttpsServer::holding, server_.get(), [&] {
        // Puts the work off to the next turn of the event loop, outside the server's signal
        // handler.
        QTimer::singleShot(0, [&] {
            TfrmJEVEndeksUpCli *window = RunningReferenceUpdateWindow();
            ASSERT_NE(window, nullptr);
            // Copied now because the update, a local of the first run, is gone by the time the
            // path is checked again.
            folderDuringSecond = window->update().folder();
            second = run(2024, 3);
            // The second call must not clear away the folder the first one is still using.
            folderSurvived = QFileInfo(folderDuringSecond).isDir();
            EXPECT_TRUE(window->isVisible());
            // Has to be set before close(), since the question opens within that call.
            dialogs_.answer(mrYes);
            window->close();
        });
    });
    // Returns only after the timer's work above has cancelled the update, so the checks below see
    // the finished state.
    EXPECT_EQ(run(2024, 3), ReferenceUpdateCancelled);
    EXPECT_EQ(second, 0);
    EXPECT_TRUE(folderSurvived);
    EXPECT_FALSE(QFileInfo(folderDuringSecond).exists());
    // The question is the only dialog: a cancel brings neither a success nor a failure message.
    EXPECT_THAT(dialogs_.texts(), ElementsAre("İşlem iptal edilsin mi "));
    EXPECT_EQ(tariffs("ELK_TARIFELERI"), before);
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_EQ(log_[0].result, 40);
}

// Goes through the screens' own actions, counting runs by log rows: four for the indices, three
// for the tariffs, then one that fails.
TEST_F(ReferenceUpdateTest, TheScreensUpdateTheirYearsAndSpeakOnlyAfterAnImport)
{
    fromFolder();
    const int thisYear = QDate::currentDate().year();
    QByteArray indices = "ID,ENDEKS_NO,YIL,M1\n";
    // Covers more years than the screen asks for. 2019 must not be imported, as the earliest call
    // is for 2021 and reaches back only to 2020.
    for (int year = 2019; year <= thisYear; ++year)
        indices += "0,60," + QByteArray::number(year) + ",1.5\n";
    publish({{QStringLiteral("jevendeksffmaht.txt"), indices},
             {QStringLiteral("jevelektrikt.txt"), kTariffs}},
            keys_);
    {
        TFrmFiyatFarkiEndeks form;
        form.CbYil->setCurrentIndex(form.CbYil->findData(2023));
        form.acGuncelle->trigger();
    }
    // 2023, 2022, 2021 and this year, each with the server's year 2025 and
    // the year before its own: 2024 is nobody's.
    QStringList years{QStringLiteral("2020"), QStringLiteral("2021"), QStringLiteral("2022"),
                      QStringLiteral("2023"), QStringLiteral("2025")};
    // In 2025 itself the current year is already in the list.
    if (thisYear > 2025)
        years << QString::number(thisYear);
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT YIL FROM FIYAT_FARKI_ENDEKS ORDER BY YIL")), years);
    EXPECT_THAT(dialogs_.texts(),
                ElementsAre("Fiyat Farkına Esas Endeks Katsayıları Güncellendi."));
    EXPECT_EQ(log_.size(), 4u);
    // The action had silenced the client and must have put the flag back.
    EXPECT_FALSE(gEndeksGuncellemeSessiz);

    {
        TfrmElektrikTarifeleri form;
        form.CbYil->setCurrentIndex(form.CbYil->findData(2024));
        form.acGuncelle->trigger();
    }
    EXPECT_EQ(log_.size(), 7u);
    // This screen leaves the client's message on, so each of its three calls speaks; mid(1) skips
    // the index screen's text from before.
    EXPECT_EQ(dialogs_.texts().mid(1),
              QStringList(3, QStringLiteral("Endeksler Güncellendi.")));

    // A failing call ends the action: the screen's own message stays away.
    publish({{QStringLiteral("jevendeksffmaht.txt"), "ID,ENDEKS_NO,YIL,M1\n0,60,2025,x\n"}}, keys_);
    {
        TFrmFiyatFarkiEndeks form;
        form.CbYil->setCurrentIndex(form.CbYil->findData(2023));
        form.acGuncelle->trigger();
    }
    // One more row, not four: the calls for the other years are not made after the first failure.
    // The warning still appears, because the silent flag holds back only the success message.
    EXPECT_EQ(log_.size(), 8u);
    EXPECT_EQ(dialogs_.texts().constLast(), QStringLiteral("Endeksler Güncellenemedi!"));
}

TEST_F(ReferenceUpdateTest, FuelAndExciseUpdatesNeedTheirPermissions)
{
    fromFolder();
    publish({}, keys_);
    // Replaces the administrator of SetUp; the deletion below makes sure that this user holds
    // neither permission.
    gUserID = 77;
    gYetkiTipi = 2;
    sql(QStringLiteral("DELETE FROM ZUSERYETKI WHERE USERID = 77 AND YETKIID IN (18, 19)"));
    {
        TFrmAkaryakitBayiSatis form;
        form.acGuncelle->trigger();
    }
    {
        TfrmOTVTutarlari form;
        form.acGuncelle->trigger();
    }
    EXPECT_THAT(dialogs_.texts(), ElementsAre(PermissionDeniedText(), PermissionDeniedText()));
    // Even a failed run writes a log row, so an empty log proves that no update was started.
    EXPECT_TRUE(log_.empty());
}

// Turns what was read, or the error, into one string for comparison: rows are parted by
// semicolons, values by bars, and a null shows as <null>.
TEST(ReferenceDataFileTest, StrictReading)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.txt"));
    const struct
    {
        QByteArray text;
        const char *read; // fields and rows, or the error
    } cases[] = {
        {"A,B,TARIH\r\n1.5,\"x\"\"y\",2025-03-01\r\n,\"\",2025-03-01 10:30:00\r\n",
         "A|B|TARIH;1.5|x\"y|2025-03-01;<null>||2025-03-01 10:30:00"},
        {"A,B\n2,\"\xDD\xFE\xFD\xF0\xDE\xD0\"\n", "A|B;2|İşığŞĞ"},
        {"A,B\n1\n", "Satır 2: alan sayısı ya da tırnaklar hatalı."},
        {"A,B\n\"1,2\n", "Satır 2: alan sayısı ya da tırnaklar hatalı."},
        {"A,B\n2;3,x\n", "Satır 2: A değeri okunamadı: 2;3"},
        {"A,B\n1e5,2\n", "Satır 2: A değeri okunamadı: 1e5"},
        {"A,TARIH\n1,2025-02-30\n", "Satır 2: TARIH değeri okunamadı: 2025-02-30"},
        {"", "Alan adları satırı okunamadı."},
    };
    for (const auto &c : cases) {
        SignedFiles::write(path, c.text);
        // Fresh for every case, so no rows or error text carry over from the one before.
        ReferenceDataFile file;
        QString error;
        QString read;
        // B is named here and read as text, so x passes in it, while the unnamed A has to be a
        // number.
        if (ReadReferenceDataFile(path, {QStringLiteral("B")}, file, error)) {
            read = file.fields.join(QLatin1Char('|'));
            for (const auto &row : file.rows) {
                QStringList values;
                for (const QVariant &value : row)
                    values << (value.isNull() ? QStringLiteral("<null>") : value.toString());
                read += QLatin1Char(';') + values.join(QLatin1Char('|'));
            }
        } else {
            read = error;
        }
        EXPECT_EQ(read, QString::fromUtf8(c.read)) << c.text.toStdString();
    }
}

} // namespace
