/*
 * Runs the installer end to end in a throwaway folder tree and checks what is left on disk, in the
 * log and in the recorded hook calls. publish() builds a real zip and description, signs their
 * list and lays them out as downloads; installer() then makes a PimvarInstaller over them, and
 * ExtractPackage() does the whole run. The refusal tests compare snapshots of the program folder
 * from before and after. The window test lets the timers drive a run without a package, and the
 * macro test needs no fixture.
 */
#include "PimvarInstaller.h"
#include "SignedFiles.h"
#include "TfrmPimvarMain.h"
#include "UpdateManifest.h"
#include "UpdateSignature.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gmock/gmock.h>

#include <zip.h>

namespace {

using testing::Contains;
using testing::ElementsAre;

// The temporary folder has three areas: app/ is the program folder, published/ holds the files as
// the publisher made them, and the TMPZQ1.* files are the downloaded set. The process hooks record
// their arguments and report success without touching a process.
class Pimvar : public ::testing::Test
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        QDir(dir_.path()).mkpath(QStringLiteral("app/doc"));
        write(app(QStringLiteral("Veldan")), "old program");
        write(app(QStringLiteral("doc/notes.txt")), "old notes");
        keys_ = GenerateSigningKeys();
    }

    QString path(const QString &name) const { return dir_.filePath(name); }
    QString app(const QString &name) const { return path(QStringLiteral("app/") + name); }
    static void write(const QString &file, const QByteArray &data)
    {
        SignedFiles::write(file, data);
    }
    static QByteArray read(const QString &file) { return SignedFiles::read(file); }
    static void sign(const QString &file, const SigningKeys &keys)
    {
        SignedFiles::sign(file, keys);
    }

    // One zip entry. Entries are added in list order, so a link can precede a member whose path
    // goes through it.
    struct Member
    {
        QString name;
        QByteArray data; // a link's target when `link`
        bool link = false;
    };
    // A package of the members and a description with the copy lines and any
    // further keys of its update section, as the main program downloaded
    // them, and their list signed for the version.
    void publish(const QList<Member> &members, const QString &copyLines,
                 const QString &updateKeys = {}, const QString &version = QStringLiteral("2026.02"))
    {
        QDir(dir_.path()).mkpath(QStringLiteral("published"));
        const QString zipFile = path(QStringLiteral("published/veldan.zip"));
        const QString infFile = path(QStringLiteral("published/veldan.inf"));
        int error = 0;
        // ZIP_TRUNCATE lets a repeated publish() in one test start from an empty archive instead
        // of adding to the previous one.
        zip_t *archive =
            zip_open(QFile::encodeName(zipFile).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        ASSERT_NE(archive, nullptr);
        for (const Member &member : members) {
            // libzip does not copy the buffer and reads it at zip_close(), so the bytes must
            // outlive the loop. The final 0 of zip_source_buffer leaves ownership here, and
            // buffers_ holds the array by pointer, which keeps it in place as the vector grows.
            auto *copy = new QByteArray(member.data);
            zip_source_t *source =
                zip_source_buffer(archive, copy->constData(), zip_uint64_t(copy->size()), 0);
            const zip_int64_t index =
                zip_file_add(archive, member.name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
            ASSERT_GE(index, 0) << member.name.toStdString();
            // For a Unix entry the upper 16 bits of the external attributes hold the file mode:
            // 0120777 is a symbolic link (0120000) with permissions 0777, giving 0xA1FF0000 after
            // the shift.
            if (member.link)
                ASSERT_EQ(zip_file_set_external_attributes(archive, zip_uint64_t(index), 0,
                                                           ZIP_OPSYS_UNIX, (0120777u) << 16),
                          0);
            buffers_.emplace_back(copy);
        }
        ASSERT_EQ(zip_close(archive), 0);
        write(infFile, ("[WEBUPDATE]\nversion=" + version + u'\n' + updateKeys +
                        "\n[KOPYALANACAK DOSYALAR]\n" + copyLines)
                           .toUtf8());
        QString failure;
        // The list names the published files but is written straight to the download path. The
        // files are then copied under other names, which is why the expected messages speak of
        // veldan.zip while the installer reads TMPZQ1.zip.
        ASSERT_TRUE(WriteSignedManifest(manifest(), QStringLiteral("veldan"), version,
                                        {infFile, zipFile}, keys_.secretKeyBase64, failure))
            << failure.toStdString();
        write(package(), read(zipFile));
        write(description(), read(infFile));
    }
    QString package() const { return path(QStringLiteral("TMPZQ1.zip")); }
    QString description() const { return path(QStringLiteral("TMPZQ1.inf")); }
    QString manifest() const { return path(QStringLiteral("TMPZQ1.manifest")); }

    // Only a null key selects the fixture's public key; any other value is passed on unchanged.
    std::unique_ptr<PimvarInstaller> installer(const QString &key = {},
                                               const QString &requestedVersion = {})
    {
        // The positions follow the fields of PimvarArguments. The running version is 2026,01, so
        // the default 2026.02 of publish() is newer: 20260200 against 20260100 when scaled by
        // 10000.
        const PimvarArguments arguments = PimvarArguments::parse(
            {QStringLiteral("4817"), package(), description(), app(QStringLiteral("Veldan")),
             QStringLiteral("veldan"), QStringLiteral("2026,01"), manifest(), requestedVersion});
        auto made = std::make_unique<PimvarInstaller>(
            arguments, key.isNull() ? QString::fromLatin1(keys_.publicKeyBase64) : key,
            PimvarInstaller::Hooks{[this](const QString &program) {
                                       ended_.append(program);
                                       return true;
                                   },
                                   [this](const QString &program, const QStringList &arguments) {
                                       ran_.append(program + QLatin1Char(' ') +
                                                   arguments.join(QLatin1Char(' ')));
                                       return true;
                                   }});
        QObject::connect(made.get(), &PimvarInstaller::logged,
                         [this](const QString &text) { log_.append(text); });
        return made;
    }

    // Every file below the program folder with its content.
    QStringList snapshot() const
    {
        QStringList files;
        // Folders are listed too, so a directory left behind by an undone copy also shows as a
        // difference.
        QDirIterator it(path(QStringLiteral("app")),
                        QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            files.append(file + QLatin1Char('=') + QString::fromUtf8(read(file)));
        }
        // QDirIterator promises no order; without sorting, two snapshots of the same tree could
        // differ.
        files.sort();
        return files;
    }

    QTemporaryDir dir_;
    SigningKeys keys_;
    std::vector<std::unique_ptr<QByteArray>> buffers_;
    QStringList ended_;
    QStringList ran_;
    QStringList log_;
};

TEST(PimvarMacros, BothCasesExpandAndPlainPathsStay)
{
    const QString temp = QDir::cleanPath(QDir::tempPath());
    // The folder's trailing slash must not be doubled: "/opt/veldan/" and "{app}/doc" give
    // "/opt/veldan/doc".
    EXPECT_EQ(ExpandPathMacros(QStringLiteral("{app}/doc"), QStringLiteral("/opt/veldan/")),
              QStringLiteral("/opt/veldan/doc"));
    EXPECT_EQ(ExpandPathMacros(QStringLiteral("{APP}/a;{app}/b"), QStringLiteral("/opt/v")),
              QStringLiteral("/opt/v/a;/opt/v/b"));
    EXPECT_EQ(ExpandPathMacros(QStringLiteral("{TEMP}/x"), {}), temp + QStringLiteral("/x"));
    EXPECT_EQ(ExpandPathMacros(QStringLiteral("/srv/plain"), QStringLiteral("/opt/v")),
              QStringLiteral("/srv/plain"));
}

// The first mask replaces one file and adds another in the existing doc folder; the second needs a
// lib folder that SetUp() did not make. setup.sh matches neither mask, so the command has to be
// found among the unpacked files.
TEST_F(Pimvar, ASignedPackageInstallsByItsMasksAndRunsItsCommand)
{
    publish({{"notes.txt", "new notes"},
             {"readme.txt", "readme"},
             {"lib/x.so", "library"},
             {"setup.sh", "#!/bin/sh\n"}},
            QStringLiteral("*.txt={app}/doc\nlib/*.so={APP}/lib\n"),
            QStringLiteral("RunAfterOpen=setup.sh --quiet\nOpenPath={app}\n"));
    auto pimvar = installer();
    pimvar->ExtractPackage();
    EXPECT_EQ(pimvar->state(), PimvarInstaller::Succeeded);
    EXPECT_EQ(pimvar->restartDelayMs(), 2000);
    EXPECT_EQ(read(app(QStringLiteral("doc/notes.txt"))), "new notes");
    EXPECT_EQ(read(app(QStringLiteral("doc/readme.txt"))), "readme");
    EXPECT_EQ(read(app(QStringLiteral("lib/x.so"))), "library");
    EXPECT_EQ(read(app(QStringLiteral("Veldan"))), "old program") << "OpenPath is never emptied";
    EXPECT_THAT(ended_, ElementsAre(app(QStringLiteral("Veldan"))));
    // An ASSERT, since first() needs a non-empty list. Only the end of the command is compared
    // because the temporary unpack folder has a different name in each run.
    ASSERT_EQ(ran_.size(), 1);
    EXPECT_TRUE(ran_.first().endsWith(QStringLiteral("/setup.sh --quiet")));
    // The count is of unpacked members, not copied files: 4 are unpacked, 3 of them copied.
    EXPECT_THAT(log_, Contains(QStringLiteral("4 Adet Dosya Açıldı.")));
    EXPECT_THAT(log_, Contains(QStringLiteral("Güncelleme İşlemleri Başarıyla Tamamlandı.")));
    EXPECT_THAT(log_, Contains(QStringLiteral("Yazılımın yeni sürümü : 2026.02")));
    // The list stays beside the program: it names a new installer's bytes.
    EXPECT_EQ(read(InstalledUpdateManifestPath(path(QStringLiteral("app")))), read(manifest()));
    EXPECT_TRUE(VerifyFileSignature(InstalledUpdateManifestPath(path(QStringLiteral("app"))),
                                    QString::fromLatin1(keys_.publicKeyBase64)));
}

// /bin/sh lies in neither folder. Refusing the command does not fail the update, so the state is
// still Succeeded.
TEST_F(Pimvar, ACommandOutsideThePackageAndTheProgramFolderIsNotRun)
{
    publish({{"notes.txt", "new notes"}}, QStringLiteral("*.txt={app}/doc\n"),
            QStringLiteral("RunAfterOpen=/bin/sh -c \"rm -rf x\"\n"));
    auto pimvar = installer();
    pimvar->ExtractPackage();
    EXPECT_EQ(pimvar->state(), PimvarInstaller::Succeeded);
    EXPECT_TRUE(ran_.isEmpty());
}

// Each case spoils one thing in a valid set. The older package was itself correctly published, but
// its bytes differ from those the 2026.03 list names. In the replay case signature and files all
// match and only the version stops it: 2025.12 scales to 20251200, below the running 20260100.
TEST_F(Pimvar, ASetThatDoesNotMatchItsSignedListUnpacksNothingAndStillEndsTheRun)
{
    const struct
    {
        const char *name;
        std::function<void(Pimvar &)> spoil;
        const char *message;
    } cases[] = {
        {"package changed", [](Pimvar &t) { write(t.package(), read(t.package()) + "x"); },
         "Güncelleme dosyası imzalı listedekinden farklı: veldan.zip"},
        {"an older signed package beside a newer list",
         [](Pimvar &t) {
             t.publish({{"notes.txt", "older notes"}}, QStringLiteral("*.txt={app}/doc\n"));
             const QByteArray older = read(t.package());
             t.publish({{"notes.txt", "new notes"}}, QStringLiteral("*.txt={app}/doc\n"), {},
                       QStringLiteral("2026.03"));
             write(t.package(), older);
         },
         "Güncelleme dosyası imzalı listedekinden farklı: veldan.zip"},
        {"description changed",
         [](Pimvar &t) { write(t.description(), read(t.description()) + "\n"); },
         "Güncelleme dosyası imzalı listedekinden farklı: veldan.inf"},
        {"an older list replayed with its own files",
         [](Pimvar &t) {
             t.publish({{"notes.txt", "older notes"}}, QStringLiteral("*.txt={app}/doc\n"), {},
                       QStringLiteral("2025.12"));
         },
         "Güncelleme, kurulu sürümden (2026,01) eski bir sürüme (2025.12) ait; kurulmadı."},
        {"list signed by another key", [](Pimvar &t) { sign(t.manifest(), GenerateSigningKeys()); },
         "Güncelleme dosyasının imzası doğrulanamadı: veldan.manifest"},
        {"list changed after signing",
         [](Pimvar &t) { write(t.manifest(), read(t.manifest()) + "\n"); },
         "Güncelleme dosyasının imzası doğrulanamadı: veldan.manifest"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // One fixture serves all cases, so the records are cleared and the set is published anew,
        // which undoes the previous case's spoiling.
        log_.clear();
        ended_.clear();
        publish({{"notes.txt", "new notes"}}, QStringLiteral("*.txt={app}/doc\n"));
        c.spoil(*this);
        const QStringList before = snapshot();
        auto pimvar = installer();
        pimvar->ExtractPackage();
        EXPECT_EQ(pimvar->state(), PimvarInstaller::Failed);
        EXPECT_EQ(pimvar->restartDelayMs(), 3000);
        EXPECT_EQ(snapshot(), before);
        // The refusal must be the first thing logged. value() returns an empty string if nothing
        // was, so the check fails without an out-of-range access.
        EXPECT_EQ(log_.value(0), QString::fromUtf8(c.message));
        EXPECT_THAT(log_,
                    Contains(QStringLiteral("Hata(lar) tespit edildi ve işlem tamamlanamadi 3 "
                                            "saniye sonra ana programa dönülecek")));
        // Even a refused set ends the main program, and exactly once.
        EXPECT_EQ(ended_.size(), 1);
    }
    auto keyless = installer(QStringLiteral(""));
    keyless->ExtractPackage();
    EXPECT_EQ(keyless->state(), PimvarInstaller::Failed);
}

TEST_F(Pimvar, AnOlderVersionInstallsWhenTheUserAskedForExactlyIt)
{
    publish({{"notes.txt", "older notes"}}, QStringLiteral("*.txt={app}/doc\n"), {},
            QStringLiteral("2025.12"));
    auto other = installer({}, QStringLiteral("2025.11"));
    other->ExtractPackage();
    EXPECT_EQ(other->state(), PimvarInstaller::Failed);
    EXPECT_EQ(read(app(QStringLiteral("doc/notes.txt"))), "old notes");

    auto asked = installer({}, QStringLiteral("2025.1200"));
    asked->ExtractPackage();
    EXPECT_EQ(asked->state(), PimvarInstaller::Succeeded);
    EXPECT_EQ(read(app(QStringLiteral("doc/notes.txt"))), "older notes");
}

// Whatever a package or its description names, nothing is written outside
// the program folder, and a refused update leaves the program folder as it
// was.
TEST_F(Pimvar, UnsafeEntriesDestinationsAndHalfFailedCopiesLeaveTheProgramFolderAsItWas)
{
    // Where each escaping member would land, wherever the unpack folder is.
    const QString outside = path(QStringLiteral("outside"));
    QDir().mkpath(outside);
    const QString climbed = outside + QStringLiteral("/climbed.txt");
    const QString absolute = outside + QStringLiteral("/absolute.txt");
    const QString linked = outside + QStringLiteral("/linked.txt");
    // ".." at the root stays at the root, so 32 steps up reach it from any unpack folder no deeper
    // than that. mid(1) drops the leading slash of the target, and the rest of the path then leads
    // down to climbed.txt.
    const QString climbing = QStringLiteral("../").repeated(32) + climbed.mid(1);
    // The first four cases must be refused at unpacking, the next two because of where a copy line
    // points. In the last, the *.dll mask matches no member although the lines before it can be
    // carried out, so the old notes.txt must be back and extra.txt and new/deeper must be gone.
    const struct
    {
        const char *name;
        QList<Member> members;
        const char *copyLines;
        const char *message; // the first line logged, when checked
    } cases[] = {
        {"member climbing out",
         {{"notes.txt", "new"}, {climbing, "evil"}},
         "*.txt={app}/doc\n",
         "Paket klasör dışına yazan bir dosya içeriyor, açılmadı: "},
        {"absolute member",
         {{"notes.txt", "new"}, {absolute, "evil"}},
         "*.txt={app}/doc\n",
         "Paket klasör dışına yazan bir dosya içeriyor, açılmadı: "},
        {"member through a link to outside",
         {{"notes.txt", "new"}, {"dis", outside.toUtf8(), true}, {"dis/linked.txt", "evil"}},
         "*.txt={app}/doc\ndis/*.txt={app}/doc\n",
         "Paket sembolik bağlantı içeriyor, açılmadı: dis"},
        {"link copied as the program's file",
         {{"notes.txt", "/etc/hostname", true}},
         "*.txt={app}/doc\n",
         "Paket sembolik bağlantı içeriyor, açılmadı: notes.txt"},
        {"destination outside the program folder",
         {{"notes.txt", "new"}},
         "*.txt={temp}\n",
         nullptr},
        {"destination climbing out", {{"notes.txt", "new"}}, "*.txt={app}/../outside\n", nullptr},
        {"second line fails",
         {{"notes.txt", "new"}, {"extra.txt", "extra"}},
         "*.txt={app}/doc\n*.txt={app}/new/deeper\n*.dll={app}\n",
         nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        log_.clear();
        publish(c.members, QString::fromUtf8(c.copyLines));
        const QStringList before = snapshot();
        auto pimvar = installer();
        pimvar->ExtractPackage();
        EXPECT_EQ(pimvar->state(), PimvarInstaller::Failed);
        EXPECT_EQ(snapshot(), before);
        // The refusal must directly follow the line that announces unzipping, hence the index plus
        // 1. Only the start is compared, so the climbing and absolute cases need not spell out the
        // member's name.
        if (c.message)
            EXPECT_TRUE(log_.value(log_.indexOf(QStringLiteral(
                                       "Lütfen Bekleyiniz... Zip Açma işlemi başladı...")) +
                                   1)
                            .startsWith(QString::fromUtf8(c.message)))
                << log_.join(u'\n').toStdString();
        // Hidden and system entries are included so that a dot file or a broken link would be
        // noticed as well.
        EXPECT_THAT(QDir(outside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System |
                                            QDir::Hidden),
                    testing::IsEmpty());
        // The system's temporary folder is shared, and an unrelated notes.txt may lie there; only
        // one with this package's content counts as a failure.
        EXPECT_FALSE(QFileInfo::exists(QDir::tempPath() + QStringLiteral("/notes.txt")) &&
                     read(QDir::tempPath() + QStringLiteral("/notes.txt")) == "new");
    }
    EXPECT_FALSE(QFileInfo::exists(climbed));
    EXPECT_FALSE(QFileInfo::exists(absolute));
    EXPECT_FALSE(QFileInfo::exists(linked));
}

// Nothing is published, so package, description and list are all absent. The installer and the
// list of started programs are declared before the window because it refers to both until it is
// destroyed.
TEST_F(Pimvar, AMissingPackageIsReportedAndTheWindowRestartsTheProgramAfterThreeSeconds)
{
    auto pimvar = installer();
    QStringList started;
    TfrmPimvarMain window(*pimvar, app(QStringLiteral("Veldan")), [&](const QString &program) {
        started.append(program);
        return true;
    });
    window.show();
    // Holds only after the first timer has run the installation and before the second closes the
    // window; the macro keeps the event loop going until then.
    QTRY_VERIFY_WITH_TIMEOUT(!window.Timer1->isActive() && window.Timer2->isActive(), 3000);
    EXPECT_EQ(window.Timer2->interval(), 3000);
    // The missing package must be reported first, although the signed list is missing too.
    EXPECT_EQ(window.lbLog->item(0)->text(), QStringLiteral("Zip dosyası ") + package() +
                                                 QStringLiteral("Bulunamadı işlem yapılamıyor..."));
    EXPECT_THAT(ended_, ElementsAre(app(QStringLiteral("Veldan"))));
    // The limit leaves room for the 3000 ms of the second timer, whose close starts the program
    // once.
    QTRY_COMPARE_WITH_TIMEOUT(started.size(), 1, 5000);
    EXPECT_EQ(started.first(), app(QStringLiteral("Veldan")));
    EXPECT_FALSE(window.isVisible());
}

} // namespace
