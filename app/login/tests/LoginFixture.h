#pragma once

#include "DataModuleTest.h"
#include "DmDosya.h"
#include "MainWindowGlobals.h"
#include "ModalDriver.h"
#include "PasswordHash.h"
#include "ScriptedDialogs.h"
#include "Session.h"
#include "SettingsStore.h"
#include "TFrmGiris.h"
#include "UserLogin.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// A database with the main data module, users made with hashed passwords
// and the login dialog played by name and key clicks.
class LoginFixture : public DataModuleTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        sql(QStringLiteral("DELETE FROM ZUSERYETKI WHERE USERID <> 1"));
        sql(QStringLiteral("DELETE FROM USERS WHERE USER_ID <> 1"));
        sql(QStringLiteral("DELETE FROM ZVARGENEL"));
        gJevLdap = TJevLdap();
        sleeps.clear();
        LoginAttempts().clear();
        LoginAttempts().setSleeper([](std::chrono::milliseconds delay) { sleeps << delay; });
        gLoginForUserChange = false;
        gUserID = 0;
        gUserName.clear();
        gYetkiTipi = 0;
    }

    // A user of the list (SAHIBI 1) with the grants of his type; a null
    // password leaves the account without a hash.
    static int AddUser(const QString &name, const QString &password, int type = 3, int unit = 1,
                       int active = 1)
    {
        const int id = scalar(QStringLiteral("INSERT INTO USERS (AKTIF, BIRIM_ID, YETKI_TIPI, "
                                             "USER_NAME, USER_PASS, AD_SOYAD, SAHIBI) VALUES "
                                             "(:a, :b, :t, :n, :p, :n || ' Adı', 1) "
                                             "RETURNING USER_ID"),
                              {{QStringLiteral(":a"), active},
                               {QStringLiteral(":b"), unit > 0 ? QVariant(unit) : QVariant()},
                               {QStringLiteral(":t"), type},
                               {QStringLiteral(":n"), name},
                               {QStringLiteral(":p"),
                                password.isNull() ? QVariant() : HashPassword(password)}})
                           .toInt();
        sql(QStringLiteral("INSERT INTO ZUSERYETKI (USERID, YETKIID, YETKILI) SELECT :u, "
                           "YETKI_ID, CASE WHEN :t < 3 THEN DEFAULTVALUEBY ELSE DEFAULTVALUEST END "
                           "FROM ZYETKI"),
            {{QStringLiteral(":u"), id}, {QStringLiteral(":t"), type}});
        return id;
    }

    struct LoginRun
    {
        bool loggedIn = false;
        QStringList messages;
        QString offeredName; // what the user-name box held when it opened
        bool focusOnPassword = false;
    };

    // Shows the login; types each name and password in turn (a null name
    // keeps the offered one) and presses Enter in the password box; cancels
    // when the dialog is still open after the last attempt.
    static LoginRun Login(const QList<QPair<QString, QString>> &attempts)
    {
        ScriptedDialogs dialogs;
        LoginRun run;
        ModalDriver driver;
        driver.then(QStringLiteral("FrmGiris"), [&](QWidget &window) {
            auto *name = window.findChild<QLineEdit *>(QStringLiteral("EDUserName"));
            auto *pass = window.findChild<QLineEdit *>(QStringLiteral("EDPass"));
            run.offeredName = name->text();
            run.focusOnPassword = window.focusWidget() == pass;
            for (const auto &[user, password] : attempts) {
                if (!user.isNull()) {
                    name->clear();
                    TypeText(name, user);
                }
                pass->clear();
                TypeText(pass, password);
                pass->setFocus();
                QTest::keyClick(pass, Qt::Key_Return);
                if (!window.isVisible())
                    return;
            }
            QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("BtnVazgec")),
                              Qt::LeftButton);
        });
        run.loggedIn = ShowLogin();
        EXPECT_TRUE(driver.done()) << "the login dialog never opened";
        run.messages = dialogs.texts();
        return run;
    }
    static LoginRun Login(const QString &name, const QString &password)
    {
        return Login({{name, password}});
    }

    // What the login throttle waited, in order.
    static inline QList<std::chrono::milliseconds> sleeps;
};

inline const QString kWrongCredentials =
    QStringLiteral("Kullanıcı Adı veya Şifre Hatalı. Lütfen Bilgilerinizi Kontrol Ediniz.");
