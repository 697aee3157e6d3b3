/*
 * Runs the holiday generation, the list and the record dialog against a test database. Each test
 * starts from the same two days of 2022, one from the program and one from a user, so the expected
 * counts follow from the calendar. The windows are modal and block their caller, so the steps and
 * the answers to questions are queued before a window opens. The results are then read back from
 * the table with SQL and compared with the collected messages.
 */
#include "DateEdit.h"
#include "DataModuleTest.h"
#include "DmDosya.h"
#include "HolidayCalendar.h"
#include "ModalDriver.h"
#include "ScriptedDialogs.h"
#include "SqlDataSet.h"
#include "TFrmResmiTatil.h"
#include "TFrmResmiTatilKaydi.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <gmock/gmock.h>

namespace {

using HolidayCalendar::RefreshMode;
using testing::ElementsAre;

// Fixture with the five kinds and two days, plus helpers to read the table and to drive the list.
class Holidays : public DataModuleTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // Rows already in the tables would change the counts and the year that comes next, so both
        // tables are emptied before the known rows go in.
        sql(QStringLiteral("DELETE FROM TATIL_GUN"));
        sql(QStringLiteral("DELETE FROM TATIL_TIP"));
        // Ids 1 and 2 are the kinds the generated Saturdays and Sundays are expected to carry;
        // both seeded days use 3.
        sql(QStringLiteral("INSERT INTO TATIL_TIP (TIP_ID, TATIL_TIPI) VALUES (1, 'Cumartesi'), "
                           "(2, 'Pazar'), (3, 'Resmi Tatil'), (4, 'Dini Bayram'), "
                           "(5, 'Dini Bayram Arifesi')"));
        // The scripts' holiday of 2022 and a day a user added on a Saturday.
        sql(QStringLiteral("INSERT INTO TATIL_GUN (KAYIT_TUR, TATIL_TIP_ID, YIL, TARIH, ACIKLAMA, "
                           "SAHIBI) VALUES (0, 3, 2022, '2022-01-01', 'Yılbaşı', 0), "
                           "(2, 3, 2022, '2022-01-08', 'Kurum Tatili', NULL)"));
    }

    // Gives each row of a day as KAYIT_TUR/TATIL_TIP_ID/ACIKLAMA, such as 2/3/Kurum Tatili. The
    // cast to date ignores a time part in TARIH, and the order by ID makes the list comparable
    // when a day has several rows.
    static QStringList Rows(const QString &date)
    {
        QStringList rows;
        QSqlQuery q = sql(QStringLiteral("SELECT KAYIT_TUR, TATIL_TIP_ID, ACIKLAMA FROM TATIL_GUN "
                                         "WHERE TARIH::date = CAST(:d AS date) ORDER BY ID"),
                          {{QStringLiteral(":d"), date}});
        while (q.next())
            rows.append(
                QStringLiteral("%1/%2/%3")
                    .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString()));
        return rows;
    }
    // The condition goes into the statement as written, so TRUE counts the whole table.
    static int Count(const QString &condition)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM TATIL_GUN WHERE ") + condition).toInt();
    }

    // Opens the list and runs the step on it, then closes it.
    static void OnList(ModalDriver &driver, std::function<void(TFrmResmiTatil &)> step)
    {
        // Registered before ShowResmiTatil, which does not return until the list is closed. The
        // close after the step is what ends that call; without it the test would hang.
        driver.first(QStringLiteral("FrmResmiTatil"), [step](QWidget &window) {
            step(static_cast<TFrmResmiTatil &>(window));
            window.close();
        });
        ShowResmiTatil();
        // Fails the test when a queued window did not open, since its step and the expectations
        // inside would otherwise be skipped unnoticed.
        EXPECT_TRUE(driver.done()) << "never opened: " << driver.pending().toStdString();
    }

};

TEST_F(Holidays, RefreshKeepsAUserSaturdayAndResetGeneratesItAgain)
{
    HolidayCalendar::GenerateYear(2022, RefreshMode::Refresh);
    // 2022 has 53 Saturdays and 52 Sundays; 1 and 8 January are Saturdays with their own rows.
    EXPECT_EQ(Count(QStringLiteral("YIL = 2022 AND KAYIT_TUR = 1")), 51 + 52);
    // The single element also proves that no Saturday row was generated beside the user's day.
    EXPECT_THAT(Rows(QStringLiteral("2022-01-08")),
                ElementsAre(QStringLiteral("2/3/Kurum Tatili")));
    EXPECT_THAT(Rows(QStringLiteral("2022-01-01")), ElementsAre(QStringLiteral("0/3/Yılbaşı")));
    EXPECT_THAT(Rows(QStringLiteral("2022-01-09")), ElementsAre(QStringLiteral("1/2/Pazar")));
    EXPECT_THAT(Rows(QStringLiteral("2022-12-31")), ElementsAre(QStringLiteral("1/1/Cumartesi")));

    // The user's day on 8 January goes and its Saturday is generated, while the program's row on 1
    // January stays. One of the 53 Saturdays is therefore still taken, which leaves 52.
    HolidayCalendar::GenerateYear(2022, RefreshMode::Reset);
    EXPECT_THAT(Rows(QStringLiteral("2022-01-08")), ElementsAre(QStringLiteral("1/1/Cumartesi")));
    EXPECT_THAT(Rows(QStringLiteral("2022-01-01")), ElementsAre(QStringLiteral("0/3/Yılbaşı")));
    EXPECT_EQ(Count(QStringLiteral("YIL = 2022 AND KAYIT_TUR = 1")), 52 + 52);
}

TEST_F(Holidays, RefreshFromTheMenuAsksTheModeAndReportsIt)
{
    ScriptedDialogs dialogs;
    // The first answer agrees to the refresh; the second, No, chooses to keep the days users
    // added.
    dialogs.answer(mrYes).answer(mrNo);
    ModalDriver driver;
    OnList(driver, [](TFrmResmiTatil &list) {
        EXPECT_EQ(list.CBYillar->currentData().toInt(), 2022);
        list.acYenile->trigger();
        // Checked while the list is open, to see that it was reloaded: the two seeded days plus
        // 103 generated ones, 105 in all.
        EXPECT_EQ(list.QTatilGun->recordCount(), 2 + 51 + 52);
    });
    EXPECT_THAT(Rows(QStringLiteral("2022-01-08")),
                ElementsAre(QStringLiteral("2/3/Kurum Tatili")));
    // Each message is recorded as title, bar and text, in the order shown. The last one must match
    // the chosen mode.
    EXPECT_THAT(
        dialogs.messages(),
        ElementsAre(
            QStringLiteral("Tatil Günlerini Yenile|\"2022\" Yılı Tatil Günleri Yenilenecek. "
                           "Devam Etmek İstiyor Musunuz ?\rDevam Etmek İstiyor Musunuz ?"),
            QStringLiteral("Tatil Günleri Yenileme Şekli|\"2022\" Yılına Sonradan Eklenen "
                           "Tatil Günlerinin;\rSilinmesini İstiyorsanız (Evet)\r"
                           "Silinmesini İstemiyorsanız (Hayır)\rYenileme İşlemin İptali "
                           "için (İptal) Seçiniz."),
            QStringLiteral("Bilgi..!|\"2022\" Yılı Tatil Günleri Sonradan Eklenen Kayıtlara "
                           "Dokunulmadan Başarıyla Yenilenmiştir.")));
}

TEST_F(Holidays, CancellingTheModeChangesNothing)
{
    ScriptedDialogs dialogs;
    // The cancellation comes at the second question, after the first was accepted.
    dialogs.answer(mrYes).answer(mrCancel);
    ModalDriver driver;
    OnList(driver, [](TFrmResmiTatil &list) { list.acYenile->trigger(); });
    // Just the two seeded days are left, so no weekend day was generated.
    EXPECT_EQ(Count(QStringLiteral("TRUE")), 2);
    EXPECT_EQ(dialogs.texts().last(),
              QStringLiteral("\"2022\" Yılı Tatil Günleri Yenileme İşlemi İptal Edilmiştir."));
}

TEST_F(Holidays, ANewYearFollowsTheLatestAndIsShown)
{
    ScriptedDialogs dialogs;
    dialogs.answer(mrYes);
    ModalDriver driver;
    OnList(driver, [](TFrmResmiTatil &list) {
        list.acYeniYil->trigger();
        EXPECT_EQ(list.CBYillar->currentData().toInt(), 2023);
        // 2023 begins and ends on a Sunday, so it has 53 Sundays and 52 Saturdays. No seeded day
        // falls in it, and the 2022 rows are filtered out, which gives 105.
        EXPECT_EQ(list.QTatilGun->recordCount(), 52 + 53);
    });
    EXPECT_THAT(
        dialogs.messages(),
        ElementsAre(QStringLiteral("Yeni Yil Oluştur|\"2023\" Yılı Tatil Günleri "
                                   "Oluşturuluyor. Devam Etmek İstiyor Musunuz ?"),
                    QStringLiteral("Bilgi..!|Yeni Yil Oluşturma İşlemi Başarıyla Oluşturuldu.")));
}

TEST_F(Holidays, ProgramRowsAreNeitherEditedNorDeleted)
{
    ScriptedDialogs dialogs;
    // One answer is enough: the two refused attempts show a message without asking, so this Yes
    // goes to the deletion of the user's day.
    dialogs.answer(mrYes);
    ModalDriver driver;
    OnList(driver, [](TFrmResmiTatil &list) {
        // The actions work on the data set's current row, so the test moves there first.
        list.QTatilGun->locate(QStringLiteral("ACIKLAMA"), QStringLiteral("Yılbaşı"));
        list.acDuzelt->trigger();
        list.acSil->trigger();
        list.QTatilGun->locate(QStringLiteral("ACIKLAMA"), QStringLiteral("Kurum Tatili"));
        list.acSil->trigger();
    });
    const QString original = QStringLiteral("Hata..!|Bu kalem programın orjinal verisi olarak "
                                            "tanımlanmıştır.Değişiklik ve silme işlemi "
                                            "yapamazsınız.");
    EXPECT_THAT(dialogs.messages(),
                ElementsAre(original, original,
                            QStringLiteral("Kayıt Silme İşlemi|Seçili Tatil Gün Bilgisi "
                                           "Silinecek.\nBu silme işlemi geri alınamaz, ONAYLIYOR "
                                           "MUSUNUZ ?")));
    EXPECT_THAT(Rows(QStringLiteral("2022-01-08")), testing::IsEmpty());
    // The row left over is the program's own holiday.
    EXPECT_EQ(Count(QStringLiteral("TRUE")), 1);
}

TEST_F(Holidays, TheRecordDialogChecksKindAndDateThenSavesAUserDay)
{
    ScriptedDialogs dialogs;
    ModalDriver driver;
    // Queued before the list opens, because the record dialog appears while the list's own step is
    // still running.
    driver.then(QStringLiteral("FrmResmiTatilKaydi"), [](QWidget &window) {
        auto &dlg = static_cast<TFrmResmiTatilKaydi &>(window);
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Ekle"));
        EXPECT_TRUE(dlg.CHYeniKayit->isChecked());
        // Saves three times: without a kind, with a kind but no date, and complete. The first two
        // must each give one warning and leave the dialog open.
        dlg.acKaydet->trigger();
        dlg.CBTatilTuru->setCurrentIndex(dlg.CBTatilTuru->findText(QStringLiteral("Resmi Tatil")));
        dlg.acKaydet->trigger();
        // Typed as digits without separators; the query below expects it as 23 April 2022.
        TypeText(dlg.EDTarih, QStringLiteral("23042022"));
        TypeText(dlg.EDAciklama, QStringLiteral("Ulusal Egemenlik ve Çocuk Bayramı"));
        // Left checked, the box would make a successful save start another record instead of
        // closing the dialog.
        dlg.CHYeniKayit->setChecked(false);
        dlg.acKaydet->trigger();
    });
    OnList(driver, [](TFrmResmiTatil &list) { list.acYeni->trigger(); });
    EXPECT_THAT(dialogs.texts(), ElementsAre(QStringLiteral("Tatil Türünü Seçmelisiniz."),
                                             QStringLiteral("Tarihi Girmelisiniz.")));
    QSqlQuery q = sql(QStringLiteral("SELECT KAYIT_TUR, TATIL_TIP_ID, YIL, ACIKLAMA, SAHIBI FROM "
                                     "TATIL_GUN WHERE TARIH = '2022-04-23'"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 2);
    EXPECT_EQ(q.value(1).toInt(), 3);
    // The dialog has no input for the year, so this value shows that it was taken from the date.
    EXPECT_EQ(q.value(2).toInt(), 2022);
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("Ulusal Egemenlik ve Çocuk Bayramı"));
    // A null SAHIBI keeps the day editable, in contrast to the 0 of program rows.
    EXPECT_TRUE(q.value(4).isNull());
}

} // namespace
