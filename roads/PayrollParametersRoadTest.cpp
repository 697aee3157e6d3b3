/*
 * Opens the payroll parameters viewer through the main window's action and checks its title,
 * chosen year and premium rows. The opener must be registered and the viewer's step queued before
 * the action is executed; the step itself closes the viewer.
 */
#include "DataModuleTest.h"
#include "FrmMain.h"
#include "MemTable.h"
#include "ModalDriver.h"
#include "ProgramMain.h"
#include "ScriptedDialogs.h"
#include "Session.h"
#include "TfrmBordroHesapBilgileri.h"

#include <QAction>
#include <QComboBox>
#include <QDate>

namespace {

class PayrollParametersRoad : public DataModuleTest
{
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        gUserID = 1;
        gYetkiTipi = 1;
    }
    // The global outlives the fixture, so it is set back for the tests that follow.
    void TearDown() override { gYetkiTipi = 0; }
};

TEST_F(PayrollParametersRoad, TheMainWindowOpensTheViewerOnThisYearAndKapatClosesIt)
{
    TFrmMain main;
    RegisterPayrollParameterOpeners(main);
    ScriptedDialogs dialogs;
    ModalDriver driver;
    driver.then(QStringLiteral("frmBordroHesapBilgileri"), [](QWidget &window) {
        auto &viewer = static_cast<TfrmBordroHesapBilgileri &>(window);
        EXPECT_EQ(viewer.windowTitle(),
                  QStringLiteral("Bordro Hesabında Kullanılacak Tutarlar ve Oranlar"));
        // The expected year is read from the clock, so the test does not age.
        EXPECT_EQ(viewer.cbYil->currentText(), QString::number(QDate::currentDate().year()));
        EXPECT_GT(viewer.mdPrimOranlari->rowCount(), 0);
        viewer.acClose->trigger();
    });
    main.actions().execute(QStringLiteral("AcBordroHesapBilgileri"));
    EXPECT_TRUE(driver.done()) << driver.pending().toStdString();
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'|').toStdString();
}

} // namespace
