/*
 * Tests the update log viewer, the what's-new dialog and the update settings dialog by driving
 * their real widgets against a database and a local HTTPS server. Each group derives from
 * UpdateTest, which clears the log table and the related settings before every test. The small
 * static helpers go straight to the database, so a check sees what was stored and not just what a
 * dialog displays. Where a dialog asks something, a ScriptedDialogs object is created before the
 * action, takes the queued answers and keeps the prompt texts for checking.
 */
#include "UpdateLog.h"
#include "ScriptedDialogs.h"
#include "TFrmPimvarLog.h"
#include "TFrmWebUpAyar.h"
#include "TfrmPimvarCliWhatsNew.h"
#include "UpdateTestFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTextBrowser>
#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

// Lets gmock's container matchers compare part of a QString. The part is decoded as UTF-8 because
// the prompts contain Turkish letters.
MATCHER_P(HasSubstrQ, part, "")
{
    return arg.contains(QString::fromUtf8(part));
}

class UpdateLogViewer : public UpdateTest
{
public:
    static void addRow(const char *time, int type, int result, const char *text)
    {
        AddWebUpLog(QSqlDatabase::database(), type, result,
                    QDateTime::fromString(QString::fromLatin1(time), Qt::ISODate),
                    QString::fromUtf8(text));
    }
    // Lists the stored times oldest first, the reverse of the viewer's order, and cut to the
    // minute.
    static QStringList times()
    {
        return rowsOf(QStringLiteral("SELECT to_char(TARIH, 'YYYY-MM-DD HH24:MI') FROM JEVWUPLOG "
                                     "ORDER BY TARIH"));
    }
};

TEST_F(UpdateLogViewer, UpToDateRunsLeaveNoRowAndTheViewerShowsTheNewestFirstInWords)
{
    // The rows are written out of date order, so neither insertion order nor its reverse would
    // pass for newest first.
    addRow("2027-01-05T10:00:00", 0, 30, "Hata satırı");
    addRow("2027-01-06T09:00:00", 10, 20, "Endeks tamam");
    addRow("2027-01-07T09:00:00", 0, 50, "Yazılımınız Güncel.");
    WriteUpdateLog(0, 40, QStringLiteral("İptal"),
                   QDateTime::fromString(QStringLiteral("2027-01-04T08:00:00"), Qt::ISODate));
    // Four entries were written, but the one with result 50 leaves no row.
    EXPECT_EQ(times().size(), 3);

    TFrmPimvarLog viewer;
    const QAbstractItemModel &model = viewer.QLog();
    ASSERT_EQ(model.rowCount(), 3);
    const auto cell = [&](int row, int column) {
        return model.index(row, column).data().toString();
    };
    // Row 0 is the entry of 6 January: type 10 and result 20 come out as words. Row 1 is 5 January
    // with type 0 and result 30, and row 2 is 4 January with result 40.
    EXPECT_EQ(cell(0, 2), QStringLiteral("Endeks Güncelleme (Kullanıcı)"));
    EXPECT_EQ(cell(0, 3), QStringLiteral("Başarılı"));
    EXPECT_EQ(cell(1, 2), QStringLiteral("Otomatik Yükleme"));
    EXPECT_EQ(cell(1, 3), QStringLiteral("Hata Oluştu"));
    EXPECT_EQ(cell(2, 3), QStringLiteral("Kullanıcı Tarafından İptal Edildi"));
    // Nothing has been selected by the test yet, so the message shown must belong to the newest
    // row. Selecting another row then has to replace it.
    EXPECT_EQ(viewer.memMesaj->toPlainText(), QStringLiteral("Endeks tamam"));
    viewer.grid->selectRow(1);
    EXPECT_EQ(viewer.memMesaj->toPlainText(), QStringLiteral("Hata satırı"));
    EXPECT_TRUE(viewer.grid->isColumnHidden(4));

    ScriptedDialogs dialogs;
    // Answers are used in order: the first delete is refused, the second confirmed.
    dialogs.answer(mrNo).answer(mrYes);
    viewer.acSeciliKaydiSil->trigger();
    EXPECT_EQ(times().size(), 3) << "answered No";
    viewer.acSeciliKaydiSil->trigger();
    // Row 1 was still selected after the refusal, so the entry of 5 January is the one that goes.
    EXPECT_THAT(times(), ElementsAre(QStringLiteral("2027-01-04 08:00"),
                                     QStringLiteral("2027-01-06 09:00")));
    EXPECT_THAT(dialogs.texts(),
                ElementsAre(HasSubstrQ("Seçili Güncelleme Günlüğü Kaydı Silinecek.\nBu Silme "
                                       "İşlemi Geri Alınamaz, ONAYLIYOR MUSUNUZ ?"),
                            HasSubstrQ("Seçili Güncelleme Günlüğü Kaydı Silinecek.")));
}

TEST_F(UpdateLogViewer, OnAnEmptyLogOnlyDeleteAllStillAsks)
{
    TFrmPimvarLog viewer;
    ScriptedDialogs dialogs;
    dialogs.answer(mrYes);
    // With no rows, the first two actions must end without a prompt. The single queued answer is
    // therefore left for the third.
    viewer.acSeciliKaydiSil->trigger();
    viewer.acSonBirAyHaricSil->trigger();
    viewer.acTumunuSil->trigger();
    // This has to be fatal, because first() below must not be called on an empty list.
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts().first().contains(
        QStringLiteral("Tüm Güncelleme Günlüğü Kayıtları Silinecek.\nBu Silme İşlemi Geri "
                       "Alınamaz, ONAYLIYOR MUSUNUZ ?")));
}

TEST_F(UpdateLogViewer, ExceptTheLastMonthCountsCalendarMonths)
{
    const struct
    {
        const char *today;
        // The oldest time that survives: midnight on the same day of the previous month, or on
        // that month's last day if it is shorter. From 31 March this gives 28 February in 2027 and
        // 29 February in the leap year 2028.
        const char *kept;
    } cases[] = {{"2027-03-31", "2027-02-28 00:00"},
                 {"2028-03-31", "2028-02-29 00:00"},
                 {"2027-05-15", "2027-04-15 00:00"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.today);
        // The cases share one test, so rows kept by the previous case must go first.
        sql(QStringLiteral("DELETE FROM JEVWUPLOG"));
        const QDate kept = QDate::fromString(QString::fromLatin1(c.kept).left(10), Qt::ISODate);
        // One row on each side of the limit: for 2027-03-31 they lie at 27 February 23:59, which
        // is deleted, and 28 February 00:00, which is kept. The limit itself thus counts as inside
        // the last month.
        AddWebUpLog(QSqlDatabase::database(), 0, 30, kept.startOfDay().addSecs(-60), {});
        AddWebUpLog(QSqlDatabase::database(), 0, 30, kept.startOfDay(), {});
        DeleteUpdateLogBeforeLastMonth(
            QSqlDatabase::database(), QDate::fromString(QString::fromLatin1(c.today), Qt::ISODate));
        EXPECT_THAT(times(), ElementsAre(QString::fromLatin1(c.kept)));
    }
}

class WhatsNew : public UpdateTest
{
};

TEST_F(WhatsNew, ThePageShowsWithoutScriptsOrRemoteLoadsAndLinksGoToTheSystemBrowser)
{
    // The page holds a script, an image on the test server whose loading would show up in the
    // request count, a web link and a link to a local file.
    server_->put(QStringLiteral("/webup/veldan/whatsnew.htm"),
                 QStringLiteral("<html><body><h1>Yenilikler</h1>"
                                "<script>document.location='https://127.0.0.1/x'</script>"
                                "<img src=\"%1\"><a href=\"https://ornek.gov.tr/duyuru\">Duyuru</a>"
                                "<a href=\"file:///etc/passwd\">yerel</a></body></html>")
                     .arg(server_->url(QStringLiteral("/track.png")).toString())
                     .toUtf8());
    QList<QUrl> opened;
    // Collects the addresses instead of starting a browser. The lambda refers to the local list,
    // so it has to be replaced before this test returns.
    SetWhatsNewLinkOpener([&](const QUrl &url) {
        opened.append(url);
        return true;
    });
    TfrmPimvarCliWhatsNew dialog(
        server_->url(QStringLiteral("/webup/veldan/whatsnew.htm")).toString());
    EXPECT_TRUE(dialog.wb1->toPlainText().contains(QStringLiteral("Yenilikler")));
    EXPECT_EQ(server_->requests(QStringLiteral("/track.png")), 0);
    EXPECT_EQ(server_->requests(QStringLiteral("/x")), 0);

    const QString page = dialog.wb1->toHtml();
    // Emitting the signal stands in for a mouse click. Only the https address may reach the
    // opener; the file link is dropped.
    emit dialog.wb1->anchorClicked(QUrl(QStringLiteral("https://ornek.gov.tr/duyuru")));
    emit dialog.wb1->anchorClicked(QUrl(QStringLiteral("file:///etc/passwd")));
    EXPECT_THAT(opened, ElementsAre(QUrl(QStringLiteral("https://ornek.gov.tr/duyuru"))));
    EXPECT_EQ(dialog.wb1->toHtml(), page) << "the dialog stays on its page";

    dialog.acYuklemedenCik->trigger();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    SetWhatsNewLinkOpener([](const QUrl &) { return false; });
}

TEST_F(WhatsNew, APageThatCannotBeLoadedStillLetsTheUserInstall)
{
    // Nothing was put on the server under this path, so it answers 404 and the dialog shows that
    // status in place of the page.
    TfrmPimvarCliWhatsNew dialog(server_->url(QStringLiteral("/yok.htm")).toString());
    EXPECT_TRUE(dialog.wb1->toPlainText().startsWith(
        QStringLiteral("Değişiklik listesi yüklenemedi: 404")));
    EXPECT_TRUE(dialog.BtnYukle->isDefault());
    dialog.BtnYukle->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

class WebUpSettings : public UpdateTest
{
public:
    static bool flag(const char *key)
    {
        return ReadSettingBool(QString::fromLatin1(key), false, ScopeGlobal, 0, 0);
    }
    static void setFlag(const char *key, bool value)
    {
        WriteSettingBool(QString::fromLatin1(key), value, ScopeGlobal, 0, 0);
    }
    static int source()
    {
        return ReadSettingInt(QStringLiteral("GUNCELLEMEKONTROLTIP"), ScopeGlobal, 0, 0);
    }
    static QString folder()
    {
        return ReadSettingStr(QStringLiteral("GUNCELLEMEKONTROLKLASOR"), QStringLiteral("<none>"),
                              ScopeGlobal, 0, 0);
    }
};

TEST_F(WebUpSettings, WithTheSourceHiddenOkResetsItAndALockedBoxIsNotWritten)
{
    // A folder source is saved, but the setting that makes the source panel visible is not, so OK
    // must put the source back to 0 and empty the folder.
    WriteSettingInt(QStringLiteral("GUNCELLEMEKONTROLTIP"), 1, ScopeGlobal, 0, 0);
    global("GUNCELLEMEKONTROLKLASOR", QStringLiteral("/srv/guncelleme"));
    setFlag("AYARKAPALI_EXEUPG", true);
    setFlag("WEBUPENDEKSAUTOUPD", true);

    TFrmWebUpAyar dialog(QSqlDatabase::database(), SettingsTable);
    // The dialog is never shown, so isVisible() would be false for every child. isHidden() reports
    // what was explicitly hidden.
    EXPECT_TRUE(dialog.pnGuncellemeKontrolTip->isHidden());
    EXPECT_TRUE(dialog.cbBFUpg->isHidden());
    EXPECT_FALSE(dialog.lblAyarKapali_ProgramUpdate->isHidden());
    EXPECT_EQ(dialog.lblAyarKapali_ProgramUpdate->text(),
              QStringLiteral("(Kurum politikaları gereği ayar kapalı)"));
    EXPECT_FALSE(dialog.cbAppAutoUp->isEnabled());
    EXPECT_TRUE(dialog.cbEndeksAutoUp->isChecked());

    // setChecked works on a disabled box too, so the locked box now differs from the stored value
    // and a write would be noticed below.
    dialog.cbAppAutoUp->setChecked(true);
    dialog.cbEndeksAutoUp->setChecked(false);
    dialog.btnTamam->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(source(), 0);
    EXPECT_EQ(folder(), QString());
    EXPECT_FALSE(flag("WEBUPAPPAUTOUPD")) << "locked";
    EXPECT_FALSE(flag("WEBUPENDEKSAUTOUPD"));
}

TEST_F(WebUpSettings, AFolderSourceNeedsItsFolderAndTheSourceLockHoldsBothControls)
{
    setFlag("GUNCELLEMEKONTROLTIPGOSTER", true);
    TFrmWebUpAyar dialog(QSqlDatabase::database(), SettingsTable);
    EXPECT_FALSE(dialog.pnGuncellemeKontrolTip->isHidden());
    EXPECT_FALSE(dialog.edGuncellemeKontolDirectory->isEnabled()) << "web source chosen";
    dialog.rdKlasor->click();
    EXPECT_TRUE(dialog.edGuncellemeKontolDirectory->isEnabled());

    // OK without a folder must give one message, keep the dialog unaccepted and store nothing.
    ScriptedDialogs dialogs;
    dialog.btnTamam->click();
    EXPECT_THAT(dialogs.texts(),
                ElementsAre(HasSubstrQ("Güncellemelerin Kontrol Edileceği Klasörü Giriniz.")));
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(folder(), QStringLiteral("<none>")) << "nothing written";

    dialog.edGuncellemeKontolDirectory->setText(QStringLiteral("/srv/guncelleme"));
    dialog.btnTamam->click();
    EXPECT_EQ(source(), 1);
    EXPECT_EQ(folder(), QStringLiteral("/srv/guncelleme"));

    setFlag("AYARKAPALI_GUNCELLEMEKONTROL", true);
    // A second dialog is built after the lock is set. It still shows the saved folder choice, but
    // the edit that this choice would normally enable stays disabled.
    TFrmWebUpAyar locked(QSqlDatabase::database(), SettingsTable);
    EXPECT_TRUE(locked.rdKlasor->isChecked());
    EXPECT_FALSE(locked.rdGuncellemeKontolTip->isEnabled());
    EXPECT_FALSE(locked.edGuncellemeKontolDirectory->isEnabled());
}

} // namespace
