/*
 * Drives the import screen as a user would: opens an archive, marks rows, starts the import, then
 * compares the messages shown and the rows in the database. The fixture exports two files of unit
 * 1 before each test and leaves them in place, so an import there meets its own originals.
 * ScriptedDialogs supplies answers and records texts, and ModalDriver acts inside windows that
 * block the caller; both must be prepared before the action that needs them is triggered. The last
 * test walks the whole way from the file list through export and import.
 */
#include "ArchiveExport.h"
#include "FileListFixture.h"
#include "FileListHooks.h"
#include "FrmUyari.h"
#include "MemTable.h"
#include "ModalDriver.h"
#include "Permissions.h"
#include "ScriptedDialogs.h"
#include "SqlDataSet.h"
#include "TFrmDosyaGonder.h"
#include "TFrmDosyaListesi.h"
#include "TFrmDosyaYedeklemeTransfer.h"
#include "TFrmDosyaYukle.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

const QString kRefusedAll =
    QStringLiteral("Seçili dosyalarda yetkiniz olmadığı için yedekler açılamamıştır.\rAçılamayan "
                   "dosya listesini görmek ister misiniz?");

// An archive of two files of unit 1: the first carries a right of user 5,
// the second belongs to nobody here.
class ArchiveImportScreen : public FileListFixture
{
protected:
    void SetUp() override
    {
        // The base class comes first, since the login, the two files and the rights row below need
        // its database.
        FileListFixture::SetUp();
        LogInAs(1, 1);
        // The line break in the name matters: the list test expects it shown as a blank.
        const int first = AddFile(1, QStringLiteral("2024/1"), QStringLiteral("Okul\ntemizliği"));
        const int second = AddFile(1, QStringLiteral("2024/2"), QStringLiteral("Park bakımı"));
        sql(QStringLiteral("INSERT INTO DOSYA_YETKI (USER_ID, DOSYA_ID, AKTIF) VALUES (5, :f, 1)"),
            {{QStringLiteral(":f"), first}});
        archive = dir.filePath(QStringLiteral("yedek.iydk"));
        // The originals stay in the database after the export, which is why copies brought into
        // unit 1 end in _KOPYA_1.
        ExportArchive({{first, second},
                       archive,
                       {QStringLiteral("Ocak"), QStringLiteral("Aylık"), QStringLiteral("2026.06")},
                       {}});
    }
    // Some tests log in as another user; putting the login back keeps the next test from
    // inheriting it.
    void TearDown() override { LogInAs(1, 1); }

    static int Files() { return scalar(QStringLiteral("SELECT count(*) FROM DOSYA")).toInt(); }

    QTemporaryDir dir;
    QString archive;
};

TEST_F(ArchiveImportScreen, OpensTheArchiveAndListsItsFiles)
{
    ScriptedDialogs dialogs;
    TFrmDosyaYukle form;
    EXPECT_FALSE(form.acIleri->isEnabled());
    // The answer is queued before the action runs, because the file dialog is asked for inside
    // trigger().
    dialogs.answerFile(archive);
    form.acDosyaSec->trigger();
    EXPECT_EQ(dialogs.fileChoices().first().title, QStringLiteral("Yüklenecek Dosyayı Seçiniz"));
    EXPECT_EQ(dialogs.fileChoices().first().filter,
              QStringLiteral("Veldan Yedek Dosyaları (*.iydk)"));
    EXPECT_TRUE(form.acIleri->isEnabled());
    EXPECT_EQ(form.EDDosyaAdi->text(), QStringLiteral("Ocak"));
    EXPECT_EQ(form.EDAciklama->text(), QStringLiteral("Aylık"));
    ASSERT_EQ(form.MDosya->rowCount(), 2);
    EXPECT_EQ(form.MDosya->item(0, 2)->text(), QStringLiteral("Okul temizliği"));
    EXPECT_EQ(form.MDosya->item(0, 3)->text(), QStringLiteral("4D İşçi ve Hizmet Alım"));

    // Emptying the box forgets the archive.
    QTest::keyClick(form.EDDosya, Qt::Key_Delete);
    EXPECT_TRUE(form.EDDosyaAdi->text().isEmpty());
    EXPECT_FALSE(form.acIleri->isEnabled());
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_F(ArchiveImportScreen, AStandardUserGetsOnlyTheFilesHeMayTakeAndTheRestListed)
{
    const int user = AddUser(QStringLiteral("ayse"), 3, 2);
    // Permission 2 is granted, so a refusal below comes from the rights on the file and not from
    // the check that stops openArchive in the next test.
    sql(QStringLiteral("UPDATE ZUSERYETKI SET YETKILI = 1 WHERE USERID = :u AND YETKIID = 2"),
        {{QStringLiteral(":u"), user}});
    LogInAs(user, 3, 2);
    ScriptedDialogs dialogs;
    TFrmDosyaYukle form;
    form.openArchive(archive);
    // Row 1 is 2024/2, for which the archive carries no right. With it as the one marked row,
    // nothing is left to import and the message for a full refusal is due.
    form.toggleRow(1);
    const int before = Files();
    // Files with a higher id than this were made by the import, so the copies can be told from the
    // originals later.
    const int highest = scalar(QStringLiteral("SELECT max(DOSYA_ID) FROM DOSYA")).toInt();
    dialogs.answer(mrYes);
    QString listed;
    ModalDriver driver;
    // The warning window blocks inside the start action, so its step is registered beforehand. The
    // step copies the row into a string and closes the window; the checks follow once trigger()
    // has returned.
    driver.then(QStringLiteral("frmUyari"), [&](QWidget &window) {
        auto &warnings = static_cast<TfrmUyari &>(window);
        listed = warnings.mUyari->value(0, QStringLiteral("DOSYA_NO")).toString() +
                 QLatin1Char('|') +
                 warnings.mUyari->value(0, QStringLiteral("ISIN_ADI")).toString();
        warnings.reject();
    });
    form.acBaslat->trigger();
    EXPECT_TRUE(driver.done());
    EXPECT_THAT(dialogs.texts(), ElementsAre(kRefusedAll));
    EXPECT_EQ(listed, QStringLiteral("2024/2|Park bakımı"));
    EXPECT_EQ(Files(), before);

    // An administrator takes every file.
    LogInAs(1, 1);
    // The same form is used on after the change of login, so the rights must be judged when the
    // import starts and not when the archive was opened. One click marks every row and turns the
    // caption into its opposite.
    form.BtnTumunuIsaretle->click();
    EXPECT_EQ(form.BtnTumunuIsaretle->text(), QStringLiteral("Tümünü İptal Et"));
    form.acBaslat->trigger();
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Yükleme İşlemi Başarıyla Tamamlandı..."));
    EXPECT_TRUE(form.imported());
    EXPECT_THAT(rowsOf(QStringLiteral("SELECT DOSYA_NO FROM DOSYA WHERE DOSYA_ID > :f ORDER BY 1"),
                       {{QStringLiteral(":f"), highest}}),
                testing::IsSupersetOf(
                    {QStringLiteral("2024/1_KOPYA_1"), QStringLiteral("2024/2_KOPYA_1")}));
}

TEST_F(ArchiveImportScreen, WithoutTheNewFilePermissionNothingIsRead)
{
    const int user = AddUser(QStringLiteral("mehmet"), 3, 1);
    // This permission is the one openArchive asks for: without it the screen shows the refusal and
    // leaves list, name and next step untouched.
    sql(QStringLiteral("UPDATE ZUSERYETKI SET YETKILI = 0 WHERE USERID = :u AND YETKIID = 2"),
        {{QStringLiteral(":u"), user}});
    LogInAs(user, 3, 1);
    ScriptedDialogs dialogs;
    TFrmDosyaYukle form;
    form.openArchive(archive);
    EXPECT_THAT(dialogs.texts(), ElementsAre(PermissionDeniedText()));
    EXPECT_EQ(form.MDosya->rowCount(), 0);
    EXPECT_TRUE(form.EDDosyaAdi->text().isEmpty());
    EXPECT_FALSE(form.acIleri->isEnabled());
}

// From the file manager: "Dosya Yedekleme ve Transfer", export, import; the
// list then stands on the copy.
TEST_F(ArchiveImportScreen, TheRoadFromTheFileManagerThroughExportAndImport)
{
    // These hooks connect the file list to the archive screens and outlive the objects of this
    // test, so they are emptied again at its end.
    SetArchiveScreenOpeners({ShowDosyaGonder, ShowDosyaYukle, ShowDosyaYedeklemeTransfer});
    SetArchiveImportFactory(DockedDosyaYukle);
    ScriptedDialogs dialogs;
    TFrmDosyaListesi list(1);
    list.OpenData();
    ASSERT_EQ(list.QDosya->recordCount(), 2);
    ASSERT_TRUE(list.AcDosyaYedek->isEnabled());
    ASSERT_TRUE(list.AcDosyaAl->isEnabled());
    QTemporaryDir out;
    ModalDriver driver;
    // The steps run while the chooser blocks the trigger() below. A failed ASSERT in here leaves
    // just this lambda, and the checks after it still run.
    driver.then(QStringLiteral("FrmDosyaYedeklemeTransfer"), [&](QWidget &window) {
        auto &chooser = static_cast<TFrmDosyaYedeklemeTransfer &>(window);
        chooser.BtnDosyaYedekle->click();
        auto *send = static_cast<TFrmDosyaGonder *>(chooser.docked());
        ASSERT_NE(send, nullptr);
        send->toggleAll();
        send->EDKlasor->setText(out.path());
        send->EDDosyaAdi->setText(QStringLiteral("Yedek"));
        send->acBaslat->trigger();
        // Page 0 is the chooser's own page; being back on it shows that the docked screen gave way
        // once the export was through.
        EXPECT_EQ(chooser.Pages->currentIndex(), 0);

        chooser.BtnDosyaYukle->click();
        auto *load = static_cast<TFrmDosyaYukle *>(chooser.docked());
        ASSERT_NE(load, nullptr);
        // The export adds a time stamp to the name, so the archive is found by its extension in a
        // folder that holds nothing else.
        load->openArchive(
            out.filePath(QDir(out.path()).entryList({QStringLiteral("*.iydk")}).value(0)));
        // One row is marked, so the list grows from two files to three.
        load->toggleRow(0);
        load->acBaslat->trigger();
        EXPECT_EQ(chooser.Pages->currentIndex(), 0);
        chooser.acClose->trigger();
    });
    list.AcDosyaYedek->trigger();
    EXPECT_TRUE(driver.done());
    EXPECT_EQ(list.QDosya->recordCount(), 3);
    // The list was reloaded and stands on its last row, the copy, not on the row it was opened on.
    EXPECT_EQ(list.QDosya->currentRow(), list.QDosya->recordCount() - 1);
    EXPECT_EQ(list.QDosya->value(QStringLiteral("DOSYA_NO")).toString(),
              QStringLiteral("2024/1_KOPYA_1"));
    SetArchiveImportFactory({});
    SetArchiveScreenOpeners({});
}

} // namespace
