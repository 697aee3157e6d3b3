#include "PimvarInstaller.h"
#include "SignedFiles.h"
#include "TfrmPimvarMain.h"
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

    // A signed package of the members and a signed description with the copy
    // lines and any further keys of its update section.
    void publish(const QList<std::pair<const char *, QByteArray>> &members,
                 const QString &copyLines, const QString &updateKeys = {})
    {
        int error = 0;
        zip_t *archive =
            zip_open(QFile::encodeName(package()).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        ASSERT_NE(archive, nullptr);
        for (const auto &[name, data] : members) {
            auto *copy = new QByteArray(data);
            zip_source_t *source =
                zip_source_buffer(archive, copy->constData(), zip_uint64_t(copy->size()), 0);
            ASSERT_GE(zip_file_add(archive, name, source, ZIP_FL_ENC_UTF_8), 0) << name;
            buffers_.emplace_back(copy);
        }
        ASSERT_EQ(zip_close(archive), 0);
        write(description(), ("[WEBUPDATE]\nversion=2026.02\n" + updateKeys +
                              "\n[KOPYALANACAK DOSYALAR]\n" + copyLines)
                                 .toUtf8());
        sign(package(), keys_);
        sign(description(), keys_);
    }
    QString package() const { return path(QStringLiteral("TMPZQ1.zip")); }
    QString description() const { return path(QStringLiteral("TMPZQ1.inf")); }

    std::unique_ptr<PimvarInstaller> installer(const QString &key = {})
    {
        const PimvarArguments arguments = PimvarArguments::parse(
            {QStringLiteral("4817"), package(), description(), app(QStringLiteral("Veldan")),
             QStringLiteral("veldan"), QStringLiteral("2026,01")});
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
        QDirIterator it(path(QStringLiteral("app")),
                        QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            files.append(file + QLatin1Char('=') + QString::fromUtf8(read(file)));
        }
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
    EXPECT_EQ(ExpandPathMacros(QStringLiteral("{app}/doc"), QStringLiteral("/opt/veldan/")),
              QStringLiteral("/opt/veldan/doc"));
    EXPECT_EQ(ExpandPathMacros(QStringLiteral("{APP}/a;{app}/b"), QStringLiteral("/opt/v")),
              QStringLiteral("/opt/v/a;/opt/v/b"));
    EXPECT_EQ(ExpandPathMacros(QStringLiteral("{TEMP}/x"), {}), temp + QStringLiteral("/x"));
    EXPECT_EQ(ExpandPathMacros(QStringLiteral("/srv/plain"), QStringLiteral("/opt/v")),
              QStringLiteral("/srv/plain"));
}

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
    ASSERT_EQ(ran_.size(), 1);
    EXPECT_TRUE(ran_.first().endsWith(QStringLiteral("/setup.sh --quiet")));
    EXPECT_THAT(log_, Contains(QStringLiteral("4 Adet Dosya Açıldı.")));
    EXPECT_THAT(log_, Contains(QStringLiteral("Güncelleme İşlemleri Başarıyla Tamamlandı.")));
    EXPECT_THAT(log_, Contains(QStringLiteral("Yazılımın yeni sürümü : 2026.02")));
}

TEST_F(Pimvar, ACommandOutsideThePackageAndTheProgramFolderIsNotRun)
{
    publish({{"notes.txt", "new notes"}}, QStringLiteral("*.txt={app}/doc\n"),
            QStringLiteral("RunAfterOpen=/bin/sh -c \"rm -rf x\"\n"));
    auto pimvar = installer();
    pimvar->ExtractPackage();
    EXPECT_EQ(pimvar->state(), PimvarInstaller::Succeeded);
    EXPECT_TRUE(ran_.isEmpty());
}

TEST_F(Pimvar, ABadSignatureUnpacksNothingAndStillEndsTheRun)
{
    const struct
    {
        const char *name;
        std::function<void(Pimvar &)> spoil;
        const char *message;
    } cases[] = {
        {"package changed", [](Pimvar &t) { write(t.package(), read(t.package()) + "x"); },
         "Güncelleme dosyasının imzası doğrulanamadı: TMPZQ1.zip"},
        {"description signed by another key",
         [](Pimvar &t) { sign(t.description(), GenerateSigningKeys()); },
         "Güncelleme dosyasının imzası doğrulanamadı: TMPZQ1.inf"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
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
        EXPECT_EQ(log_.value(0), QString::fromUtf8(c.message));
        EXPECT_THAT(log_,
                    Contains(QStringLiteral("Hata(lar) tespit edildi ve işlem tamamlanamadi 3 "
                                            "saniye sonra ana programa dönülecek")));
        EXPECT_EQ(ended_.size(), 1);
    }
    auto keyless = installer(QStringLiteral(""));
    keyless->ExtractPackage();
    EXPECT_EQ(keyless->state(), PimvarInstaller::Failed);
}

TEST_F(Pimvar, UnsafeEntriesDestinationsAndHalfFailedCopiesLeaveTheProgramFolderAsItWas)
{
    const struct
    {
        const char *name;
        QList<std::pair<const char *, QByteArray>> members;
        const char *copyLines;
    } cases[] = {
        {"member climbing out", {{"notes.txt", "new"}, {"../x.txt", "evil"}}, "*.txt={app}/doc\n"},
        {"absolute member", {{"notes.txt", "new"}, {"/tmp/abs.txt", "evil"}}, "*.txt={app}/doc\n"},
        {"destination outside the program folder", {{"notes.txt", "new"}}, "*.txt={temp}\n"},
        {"destination climbing out", {{"notes.txt", "new"}}, "*.txt={app}/../outside\n"},
        {"second line fails",
         {{"notes.txt", "new"}, {"extra.txt", "extra"}},
         "*.txt={app}/doc\n*.txt={app}/new/deeper\n*.dll={app}\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        publish(c.members, QString::fromUtf8(c.copyLines));
        const QStringList before = snapshot();
        auto pimvar = installer();
        pimvar->ExtractPackage();
        EXPECT_EQ(pimvar->state(), PimvarInstaller::Failed);
        EXPECT_EQ(snapshot(), before);
        EXPECT_FALSE(QFile::exists(path(QStringLiteral("x.txt"))));
        EXPECT_FALSE(QFile::exists(path(QStringLiteral("outside"))));
    }
}

TEST_F(Pimvar, AMissingPackageIsReportedAndTheWindowRestartsTheProgramAfterThreeSeconds)
{
    auto pimvar = installer();
    QStringList started;
    TfrmPimvarMain window(*pimvar, app(QStringLiteral("Veldan")), [&](const QString &program) {
        started.append(program);
        return true;
    });
    window.show();
    QTRY_VERIFY_WITH_TIMEOUT(!window.Timer1->isActive() && window.Timer2->isActive(), 3000);
    EXPECT_EQ(window.Timer2->interval(), 3000);
    EXPECT_EQ(window.lbLog->item(0)->text(), QStringLiteral("Zip dosyası ") + package() +
                                                 QStringLiteral("Bulunamadı işlem yapılamıyor..."));
    EXPECT_THAT(ended_, ElementsAre(app(QStringLiteral("Veldan"))));
    QTRY_COMPARE_WITH_TIMEOUT(started.size(), 1, 5000);
    EXPECT_EQ(started.first(), app(QStringLiteral("Veldan")));
    EXPECT_FALSE(window.isVisible());
}

} // namespace
