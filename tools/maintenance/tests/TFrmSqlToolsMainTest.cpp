#include "DatabaseTest.h"
#include "MaintenanceStart.h"
#include "MaintenanceTasks.h"
#include "ScriptedDialogs.h"
#include "TFrmSqlToolsMain.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace MaintenanceTasks;

namespace {

TEST(MaintenanceStartTest, ReadsTheMainProgramsSettingsFile)
{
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

    ScriptedDialogs dialogs;
    QTemporaryDir empty;
    EXPECT_FALSE(MaintenanceStart::ConnectMain(empty.filePath(QStringLiteral("Veldan.fdc"))));
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral("Bağlantı Ayarları Dosyası Bulunamadı\nProgram Sonlandırılacak.")});
}

class TFrmSqlToolsMainTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        ASSERT_TRUE(folder_.isValid());
        form_ = std::make_unique<TFrmSqlToolsMain>(folder_.filePath(QStringLiteral("otomatik")));
        form_->setFolderOpener([this](const QString &folder) {
            opened_ << folder;
            return true;
        });
        form_->FormShow();
    }

    QString path(const QString &name) const { return folder_.filePath(name); }

    QTemporaryDir folder_;
    std::unique_ptr<TFrmSqlToolsMain> form_;
    QStringList opened_;
};

TEST_F(TFrmSqlToolsMainTest, ShowsTheDatabasesParticulars)
{
    EXPECT_EQ(form_->LblVeriTabani->text(), databaseName());
    EXPECT_EQ(form_->LblVersiyon->text(), DatabaseVersion(QSqlDatabase::database()));
    EXPECT_FALSE(form_->LblVersiyon->text().contains(QLatin1Char(',')));
    EXPECT_TRUE(form_->LblBoyut->text().endsWith(QStringLiteral("MB")));
}

TEST_F(TFrmSqlToolsMainTest, BackupAsksWhileOthersWorkAndWritesThePair)
{
    QSqlDatabase other = openConnection(QStringLiteral("ikinci"));
    const QString backups = path(QStringLiteral("yedekler"));
    QTest::keyClicks(form_->EDYedekFile, backups);

    ScriptedDialogs dialogs;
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
    EXPECT_EQ(opened_, QStringList{backups});
    other.close();
}

TEST_F(TFrmSqlToolsMainTest, RestoreNeedsBothFilesBeforeItAsks)
{
    const BackupPair pair = WriteBackupPair(QSqlDatabase::database(), path(QStringLiteral("y")));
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
    QSqlQuery(QSqlDatabase::database()).exec(QStringLiteral("DROP ROLE IF EXISTS tormel_ekran"));
    QSqlQuery(QSqlDatabase::database()).exec(QStringLiteral("CREATE ROLE tormel_ekran LOGIN NOCREATEDB"));
    const struct
    {
        const char *user;
        QString message;
        const char *status;
    } cases[] = {
        {"   ", QStringLiteral("Kullanıcı adını giriniz"), ""},
        {"tormel_olmayan",
         QStringLiteral("Bağlantı sağlanmadan geri yükleme işlemi gerçekleştirlemez."), "Başarısiz"},
        {"tormel_ekran",
         QStringLiteral("\"tormel_ekran\" Veri Tabanına Bağlanan Kullanıcının Yetkisi Bu işlem İçin "
                        "Yeterli Değil"),
         "Başarılı"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.user);
        form_->EDKullanici->clear();
        form_->LblDurum->clear();
        QTest::keyClicks(form_->EDKullanici, QString::fromUtf8(c.user));
        QTest::keyClicks(form_->EDSifre, QStringLiteral("yanlis"));
        ScriptedDialogs dialogs;
        form_->AcMasterDbConnExecute();
        EXPECT_EQ(dialogs.texts(), QStringList{c.message});
        EXPECT_EQ(form_->LblDurum->text(), QString::fromUtf8(c.status));
        EXPECT_EQ(form_->RestoreSteps->currentIndex(), 0);
    }
    EXPECT_EQ(form_->EDSifre->echoMode(), QLineEdit::Password);
    EXPECT_EQ(form_->EDSifre->maxLength(), 50);

    form_->EDKullanici->clear();
    QTest::keyClicks(form_->EDKullanici, cluster().user);
    ScriptedDialogs dialogs;
    form_->AcMasterDbConnExecute();
    EXPECT_TRUE(dialogs.texts().isEmpty());
    EXPECT_EQ(form_->RestoreSteps->currentIndex(), 1);
    QSqlQuery(QSqlDatabase::database()).exec(QStringLiteral("DROP ROLE tormel_ekran"));
}

TEST_F(TFrmSqlToolsMainTest, RestoreAndShrinkReportSuccess)
{
    QSqlQuery(QSqlDatabase::database()).exec(QStringLiteral("CREATE TABLE TORMEL_EKRAN (N int)"));
    const BackupPair pair = WriteBackupPair(QSqlDatabase::database(), path(QStringLiteral("y")));
    sql(QStringLiteral("INSERT INTO TORMEL_EKRAN SELECT g FROM generate_series(1, 1000) g"));
    QTest::keyClicks(form_->EDKullanici, cluster().user);
    QTest::keyClicks(form_->EDGeriYukle, pair.logFile);

    ScriptedDialogs dialogs;
    dialogs.answer(mrYes);
    form_->AcYedekYukleExecute();
    EXPECT_EQ(dialogs.texts().last(),
              QStringLiteral("Yedekten Geri Yükleme İşlemi Başarıyla Tamamlandı"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM TORMEL_EKRAN")).toInt(), 0);

    form_->AcVeriTabaniBakimExecute();
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Veri Tabanı Bakım İşlemi Başarıyla Tamamlandı"));
}

} // namespace
