/*
 * Runs the same main window action twice for one user, first without and then with that user's row
 * in ZUSERYETKI, and checks what comes up. The fixture deletes the user's rows and sets the login
 * globals, so both runs differ only in the inserted row. A scripted step waits for the form each
 * time and has to be left over the first time.
 */
#include "DataModuleTest.h"
#include "FrmMain.h"
#include "ModalDriver.h"
#include "Permissions.h"
#include "ProgramMain.h"
#include "ScriptedDialogs.h"
#include "Session.h"
#include "TFrmMesaiTurTanim.h"

#include <QLabel>

namespace {

constexpr int kUser = 901;
constexpr int kAttendanceCodesPermission = 23;

class AttendanceCodesRoad : public DataModuleTest
{
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        sql(QStringLiteral("DELETE FROM ZUSERYETKI WHERE USERID = :u"), {{":u", kUser}});
        gUserID = kUser;
        gYetkiTipi = 3;
        gSahibi = 1;
    }
    void TearDown() override
    {
        // The globals outlive the test, so they go back to 0 here.
        gYetkiTipi = 0;
        gSahibi = 0;
        gUserID = 0;
    }
};

TEST_F(AttendanceCodesRoad, TheMainWindowOpensTheListOnlyWithItsPermission)
{
    TFrmMain main;
    RegisterAttendanceCodeOpeners(main);
    {
        ScriptedDialogs dialogs;
        ModalDriver driver;
        driver.then(QStringLiteral("FrmMesaiTurTanim"), [](QWidget &window) { window.close(); });
        main.actions().execute(QStringLiteral("AcMesaiTurTanim"));
        EXPECT_EQ(dialogs.texts(), QStringList{PermissionDeniedText()});
        // The step is still waiting, so the form did not come up. The block's end drops this
        // driver and dialog log before the second run.
        EXPECT_FALSE(driver.done());
        EXPECT_TRUE(FrmMesaiTurTanim.isNull());
    }
    sql(QStringLiteral("INSERT INTO ZUSERYETKI (USERID, YETKIID, YETKILI) VALUES (:u, :y, 1)"),
        {{":u", kUser}, {":y", kAttendanceCodesPermission}});
    ScriptedDialogs dialogs;
    ModalDriver driver;
    driver.then(QStringLiteral("FrmMesaiTurTanim"), [](QWidget &window) {
        auto &list = static_cast<TFrmMesaiTurTanim &>(window);
        EXPECT_TRUE(list.isEditable());
        EXPECT_EQ(list.LblKayit->text(), QStringLiteral("42 Kayıt"));
        list.acClose->trigger();
    });
    main.actions().execute(QStringLiteral("AcMesaiTurTanim"));
    EXPECT_TRUE(driver.done());
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'|').toStdString();
    EXPECT_TRUE(FrmMesaiTurTanim.isNull());
}

} // namespace
