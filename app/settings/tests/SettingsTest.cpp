/*
 * Tests the settings dialog against a database: each test that edits sets controls on a
 * TFrmAyarlar, triggers acKaydet without running the dialog modally, and then checks the stored
 * rows or opens a second form to see what it loads. The fixture supplies a built-in account and a
 * user id, plus helpers that read raw rows. Several tests close the first form in an inner block,
 * so that what follows depends on storage and not on its controls.
 */
#include "AmountEdit.h"
#include "DataModuleTest.h"
#include "DbHelpers.h"
#include "ModalDriver.h"
#include "ProgramSettings.h"
#include "ScriptedDialogs.h"
#include "Session.h"
#include "SessionSettings.h"
#include "SettingsStore.h"
#include "TFrmAyarlar.h"
#include "WholeNumberEdit.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

// SetUp() fixes the two globals the dialog depends on: gSahibi 0 makes the tab bar visible, and
// gUserID 7 is the user whose look is read and written.
class ProgramSettingsScreen : public DataModuleTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        gSahibi = 0;
        gUserID = 7;
    }

    // The column name is joined into the text because SQL cannot bind identifiers, while the key
    // is bound. If a key has several rows, the one with the lowest DEGID counts.
    static QVariant Setting(const QString &key, const QString &column)
    {
        return scalar(
            QStringLiteral("SELECT ") + column +
                QStringLiteral(" FROM ZVARGENEL WHERE DEGADI = :k ORDER BY DEGID LIMIT 1"),
            {{QStringLiteral(":k"), key}});
    }
    // Joins a row into one string so that a single comparison covers both rates and the
    // description. A null ORAN2 becomes an empty middle part, as in "20||a) ...", which marks a
    // rate without a denominator.
    static QString Deduction(int line)
    {
        return scalar(QStringLiteral("SELECT ORAN1::text || '|' || coalesce(ORAN2::text, '') || "
                                     "'|' || ACIKLAMA FROM KESINTI_LISTESI WHERE SIRA_NO = :n"),
                      {{QStringLiteral(":n"), line}})
            .toString();
    }
    // Stands in for keyboard entry: it sets the text and then the parsed value, so the edit
    // reports a change without focus or key events.
    static void Type(AmountEdit *edit, const QString &text)
    {
        edit->setText(text);
        edit->setValue(ParseTypedAmount(text));
    }
};

TEST_F(ProgramSettingsScreen, IdleMinutesAreStoredAsSecondsAndShownBack)
{
    {
        TFrmAyarlar form(gUserID);
        EXPECT_FALSE(form.acKaydet->isEnabled());
        Type(form.edKapanmaSuresi, QStringLiteral("1,5"));
        EXPECT_TRUE(form.acKaydet->isEnabled());
        form.acKaydet->trigger();
    }
    EXPECT_EQ(ReadSettingInt(QStringLiteral("APPTERMINATEWAITTIME"), ScopeGlobal, 0, 0), 90);
    TFrmAyarlar again(gUserID);
    // 90 seconds divided by 60 gives 1.5 minutes; a conversion in whole minutes would lose the
    // half.
    EXPECT_EQ(again.edKapanmaSuresi->value()->toString(), QStringLiteral("1.5"));
}

TEST_F(ProgramSettingsScreen, EachSettingTakesTheNumbersOfItsKind)
{
    ScriptedDialogs dialogs;
    {
        TFrmAyarlar form(gUserID);
        // Half-day hours hold decimals.
        form.EDYARIM_MESAI->setFocus();
        form.EDYARIM_MESAI->selectAll();
        TypeText(form.EDYARIM_MESAI, QStringLiteral("4,5"));
        QTest::keyClick(form.EDYARIM_MESAI, Qt::Key_Return);
        // The daily maximum is whole hours: 11,5 is refused, not read as 115.
        form.EDAZAMI_MESAI->setFocus();
        form.EDAZAMI_MESAI->selectAll();
        TypeText(form.EDAZAMI_MESAI, QStringLiteral("11,5"));
        QTest::keyClick(form.EDAZAMI_MESAI, Qt::Key_Return);
        EXPECT_EQ(dialogs.texts(),
                  QStringList{QStringLiteral("\"Günlük Azami Mesai Saati\" İçin Girilen 11,5 Kabul "
                                             "Edilmez: 0 ile 9999 Arasında Bir Tam Sayı Giriniz..!")});
        // Selecting everything lets the new digits replace whatever the refused entry left in the
        // edit.
        form.EDAZAMI_MESAI->selectAll();
        TypeText(form.EDAZAMI_MESAI, QStringLiteral("11"));
        QTest::keyClick(form.EDAZAMI_MESAI, Qt::Key_Return);
        EXPECT_EQ(form.EDAZAMI_MESAI->number(), 11);
        form.acKaydet->trigger();
    }
    // The two settings are kept in different columns: the half day as a decimal in VALDOUBLE3, the
    // daily maximum as an integer in VALINT2.
    EXPECT_EQ(Setting(QStringLiteral("YARIM_MESAI"), QStringLiteral("VALDOUBLE3")).toDouble(), 4.5);
    EXPECT_EQ(Setting(QStringLiteral("AZAMI_MESAI"), QStringLiteral("VALINT2")).toInt(), 11);
    LoadGeneralSettings();
    EXPECT_EQ(gYarimMesai.toString(), QStringLiteral("4.5"));
    TFrmAyarlar again(gUserID);
    EXPECT_EQ(again.EDYARIM_MESAI->text(), QStringLiteral("4,5"));
}

TEST_F(ProgramSettingsScreen, AnEarlierWholeHalfDayIsStillRead)
{
    // Removing the row first makes sure the integer written next is the one value there is to
    // read.
    sql(QStringLiteral("DELETE FROM ZVARGENEL WHERE DEGADI = 'YARIM_MESAI'"));
    WriteSettingInt(QStringLiteral("YARIM_MESAI"), 4, ScopeGlobal, 0, 0);
    EXPECT_EQ(ReadGeneralSettings().yarimMesai.toString(), QStringLiteral("4"));
}

TEST_F(ProgramSettingsScreen, ContractorProfitAloneEnablesSaveAndIsStored)
{
    TFrmAyarlar form(gUserID);
    form.cbYukleniciKari->setChecked(true);
    EXPECT_TRUE(form.acKaydet->isEnabled());
    // The check box is on the deduction page but reports to group 1, the general group; group 2,
    // the look, must stay unflagged.
    EXPECT_TRUE(form.changed(1));
    EXPECT_FALSE(form.changed(2));
    form.acKaydet->trigger();
    EXPECT_TRUE(ReadSettingBool(QStringLiteral("YUKLENICIKARIEKLE"), false, ScopeGlobal, 0, 0));
}

TEST_F(ProgramSettingsScreen, ThemeChangeKeepsTheStoredMenuStyle)
{
    WriteSettingInt(QStringLiteral("APPSKININDEX"), 3, ScopeUser, gUserID, 0);
    WriteSettingInt(QStringLiteral("APPMENUSTYLE"), 1, ScopeUser, gUserID, 0);
    TFrmAyarlar form(gUserID);
    EXPECT_TRUE(form.rbRibbonMenu->isChecked());
    // Row 5 is skin 6. The look is saved as a whole, so the menu style is written again too and
    // survives only if fill() checked the right button.
    form.cbThemes->setCurrentIndex(5);
    form.acKaydet->trigger();
    EXPECT_EQ(ReadSettingInt(QStringLiteral("APPSKININDEX"), ScopeUser, gUserID, 0), 6);
    EXPECT_EQ(ReadSettingInt(QStringLiteral("APPMENUSTYLE"), ScopeUser, gUserID, 0), 1);
}

TEST_F(ProgramSettingsScreen, BothMealAndTransportByDaysWorkedStoreTheOneDayRuleOff)
{
    TFrmAyarlar form(gUserID);
    form.rgPuantajHesapYontemi->setCurrentIndex(form.rgPuantajHesapYontemi->findData(1));
    // The one-day answer is set to Evet while its box is enabled, and is still Evet when the box
    // is hidden below. The dialog hands it over unchanged, so the test shows that saving turns it
    // off.
    form.rgYemekYolKesinti->setCurrentIndex(form.rgYemekYolKesinti->findData(1));
    EXPECT_TRUE(form.gbYemekYolKesintiSecim->isEnabled());
    form.cbYolKesinti->setCurrentIndex(form.cbYolKesinti->findData(1));
    form.cbYemekKesinti->setCurrentIndex(form.cbYemekKesinti->findData(1));
    EXPECT_TRUE(form.gbYemekYolKesintiSecim->isHidden());
    form.acKaydet->trigger();
    // The default passed here is true, so the check passes only if false was really stored.
    EXPECT_FALSE(
        ReadSettingBool(QStringLiteral("PUANTAJYEMEKYOLKESINTIYONTEMI"), true, ScopeGlobal, 0, 0));
    EXPECT_EQ(ReadSettingInt(QStringLiteral("PUANTAJHESAPYONTEMI"), ScopeGlobal, 0, 0), 1);
}

TEST_F(ProgramSettingsScreen, DeductionRatesStoreTheirValuesAndTheShownText)
{
    TFrmAyarlar form(gUserID);
    Type(form.ED_GKVergi, QStringLiteral("20"));
    Type(form.ED_DVergi, QStringLiteral("0,948"));
    Type(form.ED_KdvVergi1, QStringLiteral("7"));
    Type(form.ED_KdvVergi2, QStringLiteral("10"));
    form.acKaydet->trigger();
    EXPECT_EQ(Deduction(1), QStringLiteral("20||a) Gelir / Kurumlar Vergisi (E x %20)  "));
    EXPECT_EQ(Deduction(2), QStringLiteral("0.948||b) Damga Vergisi (E x %0,948)  "));
    EXPECT_EQ(Deduction(3), QStringLiteral("7|10|c) KDV Tevkifatı (F x 7/10)  "));
}

TEST_F(ProgramSettingsScreen, AFailingWriteChangesNoKey)
{
    // Without parameters the text goes to the server unprepared, as DDL must.
    ExecSql(QStringLiteral("CREATE FUNCTION fail_kesinti() RETURNS trigger LANGUAGE plpgsql AS "
                           "$$BEGIN RAISE EXCEPTION 'kesinti yazılamadı'; END$$"));
    ExecSql(QStringLiteral("CREATE TRIGGER fail_kesinti BEFORE INSERT OR UPDATE ON "
                           "KESINTI_LISTESI FOR EACH ROW EXECUTE FUNCTION fail_kesinti()"));
    ScriptedDialogs dialogs;
    {
        TFrmAyarlar form(gUserID);
        // Editing a decimal count flags the general group, which carries the deduction rates
        // along, so the save reaches the table whose trigger raises the error.
        form.seOnBasDec->setNumber(3);
        form.edKurumAdi->setText(QStringLiteral("ANKARA"));
        // setText() does not send textEdited, so the signal is sent by hand to flag the
        // institution group.
        emit form.edKurumAdi->textEdited(form.edKurumAdi->text());
        form.acKaydet->trigger();
    }
    // The trigger is dropped before the checks because a failing ASSERT leaves the test at once
    // and would skip this step.
    ExecSql(QStringLiteral("DROP TRIGGER fail_kesinti ON KESINTI_LISTESI"));
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_THAT(dialogs.texts().first().toStdString(),
                testing::StartsWith("Kayıt Sırasında Hata Oluştu..!\nHata Mesajı: "));
    EXPECT_NE(ReadSettingInt(QStringLiteral("DECIMALONBAS"), ScopeGlobal, 0, 0), 3);
    EXPECT_TRUE(ReadSettingStr(QStringLiteral("LKURUM"), QString(), ScopeGlobal, 0, 0).isEmpty());
}

TEST_F(ProgramSettingsScreen, ProgramWideAidsAreWrittenToTheRowOfNoFile)
{
    {
        TFrmAyarlar form(gUserID);
        form.aidBoxes.value(QStringLiteral("S_FLG_YEMEK"))->setChecked(true);
        form.aidBoxes.value(QStringLiteral("S_FLG_IKRAMIYE"))->setChecked(true);
        form.acKaydet->trigger();
    }
    // The program-wide aids live in the row with DOSYA_ID 0. The third aid was never checked and
    // must be stored as 0.
    EXPECT_EQ(scalar(QStringLiteral("SELECT S_FLG_YEMEK || '/' || S_FLG_IKRAMIYE || '/' || "
                                    "S_FLG_COCUK FROM SOSYAL_YARDIMLAR WHERE DOSYA_ID = 0"))
                  .toString(),
              QStringLiteral("1/1/0"));
    TFrmAyarlar again(gUserID);
    EXPECT_TRUE(again.aidBoxes.value(QStringLiteral("S_FLG_YEMEK"))->isChecked());
}

TEST_F(ProgramSettingsScreen, AStandardUserSeesNoTabs)
{
    gSahibi = 3;
    TFrmAyarlar form(gUserID);
    // The form is never shown, so isVisible() would be false for either account; isVisibleTo()
    // tells whether the bar would appear once the form is shown.
    EXPECT_FALSE(form.PageAyarlar->tabBar()->isVisibleTo(&form));
    gSahibi = 0;
    TFrmAyarlar owner(gUserID);
    EXPECT_TRUE(owner.PageAyarlar->tabBar()->isVisibleTo(&owner));
}

} // namespace
