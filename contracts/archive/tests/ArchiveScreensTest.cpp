/*
 * Drives the archive export form and its chooser through their widgets, against a database seeded
 * for each test. The fixture inserts two files, keeps their generated ids in a row list and
 * switches the global user; each test then builds a form from that list. Messages are read back
 * from a scripted dialog recorder, which the export tests create ahead of the form. The results
 * checked are widget state, recorded texts, the archive on disk and the log table.
 */
#include "DataModuleTest.h"
#include "ScriptedDialogs.h"
#include "Session.h"
#include "TFrmDosyaGonder.h"
#include "TFrmDosyaYedeklemeTransfer.h"
#include "ZipReader.h"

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
using testing::StartsWith;

// Two files of unit 1: the standard user 5 has a right on the first only.
class ArchiveScreens : public DataModuleTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        sql(QStringLiteral("DELETE FROM DOSYA"));
        sql(QStringLiteral("DELETE FROM LOGTAKIP"));
        // RETURNING hands back the generated key, so each row carries the id the database really
        // uses. The line break inside the work name is there for the display check in the first
        // test.
        for (const char *number : {"2024/1", "2024/2"})
            rows << FileListRow{
                scalar(QStringLiteral("INSERT INTO DOSYA (USER_ID, BIRIM_ID, DOSYA_NO, ISIN_ADI, "
                                      "TEMIN_TURU, SOZLESME_TIPI) VALUES (1, 1, :n, 'Temizlik\nHizmeti', "
                                      "1, 2) RETURNING DOSYA_ID"),
                       {{QStringLiteral(":n"), QString::fromLatin1(number)}})
                    .toInt(),
                QString::fromLatin1(number), QStringLiteral("Temizlik\nHizmeti"), 1, 2};
        // Has to follow the loop, because it needs the id stored in rows[0], the file numbered
        // 2024/1.
        sql(QStringLiteral("INSERT INTO DOSYA_YETKI (USER_ID, DOSYA_ID, AKTIF) VALUES (5, :f, 1)"),
            {{QStringLiteral(":f"), rows[0].dosyaId}});
        gUserID = 5;
        gYetkiTipi = 3;
    }
    void TearDown() override
    {
        // These globals outlive the fixture, so user 5 would otherwise carry over into tests that
        // run later in the same process.
        gUserID = 1;
        gYetkiTipi = 1;
    }
    static bool Marked(const TFrmDosyaGonder &form, int row)
    {
        // A cell with no stored check state yields 0 here, which equals Qt::Unchecked, so it
        // counts as not marked. The row must exist, since item() returns null outside the model.
        return form.MDosya->item(row, 0)->data(Qt::CheckStateRole).toInt() == Qt::Checked;
    }

    QList<FileListRow> rows;
};

TEST_F(ArchiveScreens, MarksOnlyFilesTheUserMayEnterAndWritesTheArchive)
{
    ScriptedDialogs dialogs;
    TFrmDosyaGonder form(rows);
    EXPECT_EQ(form.MDosya->item(0, 2)->text(), QStringLiteral("Temizlik Hizmeti"));
    EXPECT_EQ(form.MDosya->item(0, 3)->text(), QStringLiteral("Hizmet"));
    form.BtnTumunuIsaretle->click();
    EXPECT_TRUE(Marked(form, 0));
    EXPECT_FALSE(Marked(form, 1));
    EXPECT_EQ(form.BtnTumunuIsaretle->text(), QStringLiteral("Tümünü İptal Et"));
    EXPECT_TRUE(dialogs.texts().isEmpty());

    // No folder has been entered yet, so this run must end with the folder message alone.
    form.acBaslat->trigger();
    EXPECT_THAT(dialogs.texts(),
                ElementsAre(QStringLiteral("Gönderilecek Dosyaların Kaydedileceği Klasörü Seçiniz.!")));

    QTemporaryDir dir;
    form.EDKlasor->setText(dir.path());
    form.EDDosyaAdi->setText(QStringLiteral("Ocak Yedeği"));
    form.acBaslat->trigger();
    const QStringList made = QDir(dir.path()).entryList({QStringLiteral("*.iydk")});
    // An assertion that stops the test, because first() below is invalid on an empty list.
    ASSERT_EQ(made.size(), 1);
    EXPECT_THAT(made.first().toStdString(), StartsWith("Ocak Yedeği_"));
    // The recorder still holds the folder message from the first attempt, hence last().
    EXPECT_EQ(dialogs.texts().last(),
              QStringLiteral("Dosya Gönderme İşlemi Tamamlandı.\nOluşturulan Dosya : ") +
                  dir.path() + QLatin1Char('/') + made.first());
    ZipReader zip;
    ASSERT_TRUE(zip.open(dir.filePath(made.first())));
    EXPECT_TRUE(zip.contains(QStringLiteral("DosyaInfo.ini")));
    // SetUp emptied the table, so the count covers both attempts: one row in total.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM LOGTAKIP")).toInt(), 1);
}

TEST_F(ArchiveScreens, NothingMarkedSendsTheUserBackToTheList)
{
    ScriptedDialogs dialogs;
    TFrmDosyaGonder form(rows);
    QTemporaryDir dir;
    form.EDKlasor->setText(dir.path());
    form.EDDosyaAdi->setText(QStringLiteral("x"));
    // Starting from page 1 makes the return to page 0 visible.
    form.Pages->setCurrentIndex(1);
    form.acBaslat->trigger();
    EXPECT_EQ(form.Pages->currentIndex(), 0);
    EXPECT_THAT(dialogs.texts(),
                ElementsAre(QStringLiteral("İşaretli Dosya Yok.\rDosya Gönderilme İşlemin "
                                           "Başlatılabilmesi İçin Dosya İşaretlemelisiniz."),
                            QStringLiteral("Gönderilecek Dosya Yok veya Dosyaların "
                                           "Oluşturulması Sırasında Hata Oluştu.")));
}

TEST_F(ArchiveScreens, TheChooserDocksTheExportAndShowsItsChoicesAgainWhenItCloses)
{
    TFrmDosyaYedeklemeTransfer chooser(rows);
    EXPECT_FALSE(chooser.BtnDosyaYukle->isEnabled());
    chooser.BtnDosyaYedekle->click();
    ASSERT_NE(chooser.docked(), nullptr);
    EXPECT_EQ(chooser.Pages->currentWidget(), chooser.docked());
    // Rejecting the docked form must bring back page 0 and clear docked() at once, as no event
    // loop runs before the checks.
    chooser.docked()->reject();
    EXPECT_EQ(chooser.Pages->currentIndex(), 0);
    EXPECT_EQ(chooser.docked(), nullptr);
}

} // namespace
