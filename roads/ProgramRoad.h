#pragma once

#include "DatabaseTest.h"
#include "FrmMain.h"
#include "ModalDriver.h"
#include "PasswordHash.h"
#include "ProgramMain.h"
#include "ScriptedDialogs.h"
#include "Session.h"
#include "SettingsFileWriter.h"

#include <QAction>
#include <QLineEdit>
#include <QTemporaryDir>

#include <memory>

// The whole program on the suite's database: the start-up with its settings
// file, the login dialog of a clerk, and the main window's actions.
class ProgramRoad : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        sql(QStringLiteral("DELETE FROM DOSYA"));
        // The suite's database lives across its tests: the clerk is made once.
        user = scalar(QStringLiteral("SELECT USER_ID FROM USERS WHERE USER_NAME = 'hakedisci'"))
                   .toInt();
        if (user == 0)
            user = scalar(QStringLiteral(
                              "INSERT INTO USERS (AKTIF, BIRIM_ID, YETKI_TIPI, USER_NAME, "
                              "USER_PASS, AD_SOYAD, "
                              "SAHIBI) VALUES (1, 1, 1, 'hakedisci', :p, 'Hakediş Memuru', 1) "
                              "RETURNING USER_ID"),
                          {{QStringLiteral(":p"), HashPassword(QStringLiteral("gizli"))}})
                       .toInt();
        // The start-up opens the main connection itself, from the settings file.
        QSqlDatabase::database(QSqlDatabase::defaultConnection, false).close();
        DatabaseLocation location;
        location.server = cluster().host;
        location.port = cluster().port;
        location.database = databaseName();
        location.user = cluster().user;
        WriteSettingsFile(dir.filePath(QStringLiteral("Veldan.fdc")), location);
    }

    // Starts the program and logs the clerk in through the login dialog.
    TFrmMain &startProgram()
    {
        driver.then(QStringLiteral("FrmGiris"), [](QWidget &window) {
            auto *name = window.findChild<QLineEdit *>(QStringLiteral("EDUserName"));
            auto *password = window.findChild<QLineEdit *>(QStringLiteral("EDPass"));
            name->clear();
            TypeText(name, QStringLiteral("hakedisci"));
            TypeText(password, QStringLiteral("gizli"));
            password->setFocus();
            QTest::keyClick(password, Qt::Key_Return);
        });
        startup = std::make_unique<ProgramStartup>();
        EXPECT_TRUE(
            startup->run({QStringLiteral("Veldan")}, dir.filePath(QStringLiteral("Veldan"))));
        EXPECT_EQ(gUserID, user);
        return *startup->mainWindow();
    }

    // Opens the file through the file list. The screen the opening leads to
    // (a file without items: its items list; without payments: the payment
    // list) is closed again.
    void openFile(TFrmMain &window, const char *nextScreen)
    {
        driver.then(QStringLiteral("FrmDosyaListesi"), [](QWidget &list) {
            list.findChild<QAction *>(QStringLiteral("AcDosyaAc"))->trigger();
        });
        if (nextScreen)
            driver.then(QLatin1String(nextScreen), [](QWidget &screen) {
                screen.findChild<QAction *>(QStringLiteral("AcKapat"))->trigger();
            });
        trigger(window, "AcDosyaListesi");
        EXPECT_TRUE(driver.done()) << driver.pending().toStdString();
    }

    static void trigger(TFrmMain &window, const char *name)
    {
        QAction *action = window.findChild<QAction *>(QLatin1String(name));
        ASSERT_NE(action, nullptr) << name;
        ASSERT_TRUE(action->isEnabled()) << name;
        action->trigger();
    }

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    ModalDriver driver;
    std::unique_ptr<ProgramStartup> startup;
    int user = 0;
};
