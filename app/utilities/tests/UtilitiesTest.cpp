/*
 * Checks the date calculator, the shortcut screen and the about box, largely by driving the real
 * forms and reading their labels or the files they write. The shortcut tests point HOME and the
 * XDG folders at a temporary directory, so that the launchers can be listed from there. The about
 * box test builds on DataModuleTest because it changes settings through SQL and the settings store
 * before reading them back.
 */
#include "DataModuleTest.h"
#include "DateCalculator.h"
#include "ScriptedDialogs.h"
#include "SettingsStore.h"
#include "ShortcutChoice.h"
#include "Shortcuts.h"
#include "TFrmHakkinda.h"
#include "TFrmProgKisaYol.h"
#include "TFrmTarihHesaplama.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include "DateEdit.h"
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

TEST(DateCalculatorScreen, CountsDaysEitherWayAndClampsNegativeCounts)
{
    TFrmTarihHesaplama form;
    form.EDTarih1->setDate(QDate(2025, 3, 10));
    // The later date stands in the first editor here and in the second one below; 3 and 10 March
    // are 7 days apart either way.
    form.EDTarih2->setDate(QDate(2025, 3, 3));
    EXPECT_EQ(form.LBGunSayisi->text(), QStringLiteral(": 7"));
    form.EDTarih1->setDate(QDate(2025, 3, 3));
    form.EDTarih2->setDate(QDate(2025, 3, 10));
    EXPECT_EQ(form.LBGunSayisi->text(), QStringLiteral(": 7"));

    EXPECT_EQ(form.EDDurum->currentText(), QStringLiteral("Önce"));
    form.EDTarih->setDate(QDate(2025, 3, 3));
    form.EDGunSayisi->setFocus();
    // With the starting "0" selected, the typed text replaces it. Typed after the "0", the minus
    // would be refused by the validator.
    form.EDGunSayisi->selectAll();
    QTest::keyClicks(form.EDGunSayisi, QStringLiteral("-5"));
    // A count of -5 is used as 0, so the result is the entered date itself.
    EXPECT_EQ(form.LBTarih->text(), QStringLiteral(": 03.03.2025"));
    // Stands in for leaving the field, which is when the text is rewritten.
    emit form.EDGunSayisi->editingFinished();
    EXPECT_EQ(form.EDGunSayisi->text(), QStringLiteral("0"));

    // Going back from 3 March, 3 days reach 28 February and 27 more reach 1 February. Going
    // forward, 28 days reach 31 March and 2 more reach 2 April.
    form.EDGunSayisi->setText(QStringLiteral("30"));
    EXPECT_EQ(form.LBTarih->text(), QStringLiteral(": 01.02.2025"));
    form.EDDurum->setCurrentIndex(1);
    EXPECT_EQ(form.LBTarih->text(), QStringLiteral(": 02.04.2025"));
}

TEST(DateCalculator, EmptyDatesGiveNothing)
{
    EXPECT_EQ(DateCalculator::DaysBetween(QDate(), QDate(2025, 1, 1)), 0);
    EXPECT_FALSE(
        DateCalculator::ShiftedDate(QDate(), 3, DateCalculator::Direction::After).isValid());
    EXPECT_EQ(DateCalculator::UsableDayCount(QString()), 0);
    EXPECT_EQ(DateCalculator::UsableDayCount(QStringLiteral("12")), 12);
}

class Shortcuts : public testing::Test
{
protected:
    void SetUp() override
    {
        // Without a temporary directory the setup ends here, before it changes a variable.
        ASSERT_TRUE(home.isValid());
        qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
        qputenv("XDG_DESKTOP_DIR", home.filePath(QStringLiteral("desktop")).toUtf8());
        qputenv("HOME", home.path().toUtf8());
    }
    void TearDown() override
    {
        qunsetenv("XDG_DATA_HOME");
        qunsetenv("XDG_CONFIG_HOME");
        qunsetenv("XDG_DESKTOP_DIR");
        qputenv("HOME", oldHome);
    }

    // Every launcher written under the temporary home, relative to it.
    QStringList Launchers() const
    {
        QStringList found;
        QDirIterator it(home.path(), {QStringLiteral("*.desktop")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            found.append(QDir(home.path()).relativeFilePath(it.next()));
        // Directory iteration promises no order, while ElementsAre compares position by position.
        found.sort();
        return found;
    }

    // Read while the fixture is constructed, which happens before SetUp, so it holds the value
    // from before the change.
    QByteArray oldHome = qgetenv("HOME");
    QTemporaryDir home;
};

TEST_F(Shortcuts, StartMenuAloneWritesOneLauncherAndNothingStartsWithTheSession)
{
    ScriptedDialogs dialogs;
    TFrmProgKisaYol form(QStringLiteral("/opt/tarvelo/Veldan"));
    // The desktop and product group boxes start ticked and have to be cleared to leave the start
    // menu box alone.
    form.EDM->setChecked(false);
    form.EDPA->setChecked(false);
    form.EDB->setChecked(true);
    form.acOlustur->trigger();
    // Launchers searches the whole temporary home, so the single match also shows that no
    // autostart entry was written.
    EXPECT_THAT(Launchers(), ElementsAre(QStringLiteral("data/applications/Veldan.desktop")));
    EXPECT_THAT(dialogs.texts(), ElementsAre(QStringLiteral("Kısayollar Oluşturuldu")));
}

TEST_F(Shortcuts, ProgramGroupsGoToTheApplicationsMenuOnlyStartupToAutostart)
{
    ScriptedDialogs dialogs;
    ShortcutChoice choice;
    choice.desktop = false;
    // The product group box keeps its default of true, so two launchers are expected: one in the
    // group's subfolder and one directly in the menu.
    choice.programs = true;
    CreateChosenShortcuts(choice, QStringLiteral("/opt/tarvelo/Veldan"), QStringLiteral("Tarvelo"));
    EXPECT_THAT(Launchers(), ElementsAre(QStringLiteral("data/applications/Tarvelo/Veldan.desktop"),
                                         QStringLiteral("data/applications/Veldan.desktop")));
    // The reset turns the desktop and group defaults on again, so both are cleared once more. Only
    // the target list is compared from here on; no launcher is created.
    choice = {};
    choice.desktop = false;
    choice.programsProductGroup = false;
    choice.startup = true;
    EXPECT_THAT(ShortcutTargets(choice), ElementsAre(ShortcutTarget{ShortcutStartup, QString()}));
}

class AboutBox : public DataModuleTest
{
};

TEST_F(AboutBox, ShowsVersionsWithTwoDecimalsAndTheSupportDetailsFromTheSettings)
{
    sql(QStringLiteral("DELETE FROM ZVARGENEL WHERE DEGADI IN ('JEVDBVERSION', 'JEVRAPVERSION')"));
    WriteSettingCurr(QStringLiteral("JEVDBVERSION"), *Decimal::parse(QStringLiteral("2026.6")),
                     ScopeGlobal, 0, 0);
    WriteSettingCurr(QStringLiteral("JEVRAPVERSION"), *Decimal::parse(QStringLiteral("3")),
                     ScopeGlobal, 0, 0);
    WriteSettingStr(QStringLiteral("DESTEK_WEB"), QStringLiteral("https://destek.example"),
                    ScopeGlobal, 0, 0);
    // The program version drops its third part and pads the second on the left, "1" to "01". The
    // other two are decimals padded on the right, 2026.6 to "2026.60" and 3 to "3.00".
    const AboutInfo info = ReadAboutInfo(QStringLiteral("2026.1.0"));
    EXPECT_EQ(info.programVersion, QStringLiteral("2026.01"));
    EXPECT_EQ(info.databaseVersion, QStringLiteral("2026.60"));
    EXPECT_EQ(info.reportVersion, QStringLiteral("3.00"));
    EXPECT_THAT(info.databaseServer.toStdString(), testing::HasSubstr("DB :"));

    TFrmHakkinda box(info);
    EXPECT_EQ(box.lblDbVer->text(), QStringLiteral("2026.60"));
    // Asks isHidden because the box is not shown yet, and until then isVisible would be false for
    // the link in either case.
    EXPECT_FALSE(box.LblWeb->isHidden());
    box.show();
    // The box lives on the stack without WA_DeleteOnClose, so it can still be asked for its state
    // after the click closes it.
    QTest::mouseClick(&box, Qt::LeftButton);
    EXPECT_FALSE(box.isVisible());
}

} // namespace
