/*
 * Tests the dialog that edits or adds one official in KURUMPERS and hands name and title back
 * through two globals. Each test scripts the user's actions first and then opens the dialog, which
 * blocks until it is closed. The results are read from the globals, the table and the recorded
 * messages.
 */
#include "TfrmPersonelDetay.h"

#include "DatabaseTest.h"
#include "ModalDriver.h"
#include "RowVersion.h"
#include "ScriptedDialogs.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <gmock/gmock.h>

using ::testing::ElementsAre;

// Starts each test with one stored official and provides the steps that play the dialog's user.
class StaffDetailDialog : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        sql(QStringLiteral("DELETE FROM KURUMPERS"));
        // The doubled quote is SQL escaping; the stored name is Ali O'Kaya, which also tests a
        // name with an apostrophe.
        sql(QStringLiteral("INSERT INTO KURUMPERS (PERSADI, UNVAN) VALUES ('Ali O''Kaya', 'Mühendis')"));
        // A marker different from empty, so that a test can tell a global that was cleared from
        // one that was never touched.
        gPersDetayAdi = QStringLiteral("önceki");
        gPersDetayUnvan = QStringLiteral("önceki");
    }

    // Opens the dialog for the name and lets the step play it.
    static void Run(const QString &name, ModalDriver::Step step)
    {
        ModalDriver driver;
        // The step must be queued before ShowPersonelDetay, which does not return while the dialog
        // is open. done() then proves that the dialog really appeared.
        driver.then(QStringLiteral("frmPersonelDetay"), std::move(step));
        ShowPersonelDetay(name);
        EXPECT_TRUE(driver.done());
    }
    static void Type(QWidget &window, const char *name, const QString &text)
    {
        auto *edit = window.findChild<QLineEdit *>(QLatin1String(name));
        // With everything selected, the insert replaces the old text instead of adding to it.
        edit->selectAll();
        edit->insert(text); // key clicks know no Turkish letters
    }
    static void Ok(QWidget &window)
    {
        QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("acTamam")), Qt::LeftButton);
    }
};

// The lookup ignores case, but the name handed back is the stored spelling, not the one passed in.
TEST_F(StaffDetailDialog, ANameOfAnyCaseEditsTheStoredOfficialAndHandsHimBack)
{
    ScriptedDialogs dialogs;
    Run(QStringLiteral("ali o'kaya"), [](QWidget &window) {
        EXPECT_EQ(window.findChild<QLineEdit *>(QStringLiteral("EDUNVAN"))->text(),
                  QStringLiteral("Mühendis"));
        Type(window, "EDUNVAN", QStringLiteral("Kontrol Mühendisi"));
        Ok(window);
    });
    EXPECT_EQ(gPersDetayAdi, QStringLiteral("Ali O'Kaya"));
    EXPECT_EQ(gPersDetayUnvan, QStringLiteral("Kontrol Mühendisi"));
    // Puts count and title in one value: "1Kontrol Mühendisi" means that the row was updated,
    // where an insert would have left a second official.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) || UNVAN FROM KURUMPERS GROUP BY UNVAN")).toString(),
              QStringLiteral("1Kontrol Mühendisi"));
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

// Another workstation saves the official while the dialog is open: this save
// stores nothing, says why and closes as unanswered.
TEST_F(StaffDetailDialog, AnOfficialAnotherUserSavedMeanwhileIsNotOverwritten)
{
    // The competing change needs a connection of its own to count as another user's.
    const QSqlDatabase other = openConnection(QStringLiteral("ikinci"));
    ScriptedDialogs dialogs;
    Run(QStringLiteral("Ali O'Kaya"), [&other](QWidget &window) {
        QSqlQuery q(other);
        // Runs after the dialog has loaded the official, so the row it is about to save is already
        // out of date. The three titles differ, which shows whose value survived.
        ASSERT_TRUE(q.exec(QStringLiteral("UPDATE KURUMPERS SET UNVAN = 'Şef'")));
        Type(window, "EDUNVAN", QStringLiteral("Tekniker"));
        Ok(window);
    });
    EXPECT_EQ(dialogs.texts(), QStringList{kRowChangedText});
    EXPECT_EQ(scalar(QStringLiteral("SELECT UNVAN FROM KURUMPERS")).toString(),
              QStringLiteral("Şef"));
    EXPECT_TRUE(gPersDetayUnvan.isEmpty());
}

// The dialog opens empty for an unknown name and does not take that name over. Tamam is pressed
// three times: the first stops at the name, the second at the title, the third saves.
TEST_F(StaffDetailDialog, AnUnknownNameStartsANewOfficialAfterTheRequiredFields)
{
    ScriptedDialogs dialogs;
    Run(QStringLiteral("Veli Can"), [](QWidget &window) {
        EXPECT_TRUE(window.findChild<QLineEdit *>(QStringLiteral("EDPERSADI"))->text().isEmpty());
        Ok(window);
        Type(window, "EDPERSADI", QStringLiteral("Veli Can"));
        Ok(window);
        Type(window, "EDUNVAN", QStringLiteral("Tekniker"));
        Ok(window);
    });
    // Both fields were empty at the first press, yet only the name was asked for: the check stops
    // at the first missing field.
    EXPECT_THAT(dialogs.texts(), ElementsAre(QStringLiteral("Ad Soyad Alanını Girmelisiniz..!"),
                                             QStringLiteral("Ünvan Alanını Girmelisiniz..!")));
    // The seeded official plus the new one.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM KURUMPERS")).toInt(), 2);
    EXPECT_EQ(gPersDetayUnvan, QStringLiteral("Tekniker"));
}

TEST_F(StaffDetailDialog, ClosingWithoutTamamReturnsNothing)
{
    Run(QStringLiteral("Ali O'Kaya"), [](QWidget &window) {
        Type(window, "EDUNVAN", QStringLiteral("Başka"));
        window.close();
    });
    // Empty and not "önceki": closing clears the globals, so the caller cannot take an older
    // answer for this one.
    EXPECT_TRUE(gPersDetayAdi.isEmpty());
    EXPECT_TRUE(gPersDetayUnvan.isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT UNVAN FROM KURUMPERS")).toString(), QStringLiteral("Mühendis"));
}

TEST_F(StaffDetailDialog, AnUnreadableOfficialsListShowsTheOpenErrorAndNoDialog)
{
    // DDL cannot be prepared, so it goes to the server as it is.
    auto ddl = [](const char *statement) {
        QSqlQuery query(QSqlDatabase::database());
        ASSERT_TRUE(query.exec(QString::fromLatin1(statement))) << statement;
    };
    // With the table renamed, the dialog's query fails when it is opened.
    ddl("ALTER TABLE KURUMPERS RENAME TO KURUMPERS_GECICI");
    ScriptedDialogs dialogs;
    ModalDriver driver;
    driver.then(QStringLiteral("frmPersonelDetay"), [](QWidget &window) { window.close(); });
    ShowPersonelDetay(QStringLiteral("Ali O'Kaya"));
    // Renamed back before the checks, since a failing ASSERT would leave the test with the table
    // still missing.
    ddl("ALTER TABLE KURUMPERS_GECICI RENAME TO KURUMPERS");
    EXPECT_FALSE(driver.done());
    ASSERT_EQ(dialogs.texts().size(), 1);
    // Only the fixed beginning is compared.
    EXPECT_TRUE(dialogs.texts().front().startsWith(QStringLiteral("Hata:Tablo Açılamadı\rTablo : qPersonel\r")));
    // Here the old value stays: the failed opening ends the call before the globals are cleared.
    EXPECT_EQ(gPersDetayAdi, QStringLiteral("önceki"));
}
