/*
 * Drives the InputDlg prompt through its real widgets while the call to InputDlg is still blocked
 * in the open dialog. The driver is built first, with a callback that types, presses and notes
 * what the widgets show. The expectations are checked after InputDlg has returned.
 */
#include "InputDlgDriver.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gmock/gmock.h>

namespace {

// The value starts as "eski" and is replaced by "gizli", whose five letters must show as five
// asterisks while the value handed back stays readable.
TEST(TInputDlgTest, OkCopiesTheEntryAndMasksItWithThePasswordCharacter)
{
    QString value = QStringLiteral("eski");
    QString caption, prompt, shown;
    InputDlgDriver driver([&](TInputDlg &dlg) {
        caption = dlg.windowTitle();
        prompt = dlg.Prompt->text();
        dlg.Edit->clear();
        QTest::keyClicks(dlg.Edit, QStringLiteral("gizli"));
        shown = dlg.Edit->displayText();
        dlg.BtnOK->click();
    });
    EXPECT_TRUE(InputDlg(QStringLiteral("Başlık"), QStringLiteral("Parola :"), value, true,
                         QLatin1Char('*')));
    EXPECT_TRUE(driver.opened());
    EXPECT_EQ(value, QStringLiteral("gizli"));
    EXPECT_EQ(caption, QStringLiteral("Başlık"));
    EXPECT_EQ(prompt, QStringLiteral("Parola :"));
    EXPECT_EQ(shown, QStringLiteral("*****"));
}

TEST(TInputDlgTest, WithoutEmptyEntriesOkWaitsForTextAndCancelKeepsTheValue)
{
    QString value = QStringLiteral("ilk");
    // Each flag starts as the opposite of what is expected, so a callback that never ran cannot
    // pass.
    bool enabledWithValue = false, enabledWhenEmpty = true, enabledAfterTyping = false;
    QString shown;
    InputDlgDriver driver([&](TInputDlg &dlg) {
        enabledWithValue = dlg.BtnOK->isEnabled();
        shown = dlg.Edit->displayText();
        dlg.Edit->clear();
        enabledWhenEmpty = dlg.BtnOK->isEnabled();
        QTest::keyClicks(dlg.Edit, QStringLiteral("x"));
        enabledAfterTyping = dlg.BtnOK->isEnabled();
        // Escape goes to the dialog itself, and the typed "x" must not reach value.
        QTest::keyClick(&dlg, Qt::Key_Escape);
    });
    EXPECT_FALSE(InputDlg(QStringLiteral("Başlık"), QStringLiteral("Ad :"), value, false));
    EXPECT_TRUE(driver.opened());
    EXPECT_EQ(shown, QStringLiteral("ilk"));
    EXPECT_TRUE(enabledWithValue);
    EXPECT_FALSE(enabledWhenEmpty);
    EXPECT_TRUE(enabledAfterTyping);
    EXPECT_EQ(value, QStringLiteral("ilk"));
}

} // namespace
