/*
 * Opens the machine list in two ways: directly from the main window, and from the analysis screen,
 * which takes a machine from it. RegisterMachineOpeners must come first, as it connects the main
 * window's actions to these screens. The second visit queues analysis, list and analysis in that
 * order, so its last step sees what the choice left on the screen.
 */
#include "DataModuleTest.h"
#include "FrmMain.h"
#include "MachineAnalysis.h"
#include "MachineChoice.h"
#include "ModalDriver.h"
#include "ProgramMain.h"
#include "ScriptedDialogs.h"
#include "SqlDataSet.h"
#include "TfrmAmortisman.h"
#include "TfrmMakineAnalizi.h"

#include <QAction>
#include <QLineEdit>

namespace {

class MachinesRoad : public DataModuleTest
{
};

TEST_F(MachinesRoad, TheMainWindowOpensTheListAndTheAnalysisWhichPicksFromTheList)
{
    TFrmMain main;
    RegisterMachineOpeners(main);
    ScriptedDialogs dialogs;
    {
        // The block ends this driver before the second is made, so each visit has a queue of its
        // own.
        ModalDriver driver;
        driver.then(QStringLiteral("frmAmortisman"), [](QWidget &window) {
            auto &list = static_cast<TfrmAmortisman &>(window);
            // Opened directly, the list offers no choosing; the visit from the analysis below
            // expects acSec to be shown.
            EXPECT_FALSE(list.acSec->isVisible());
            EXPECT_EQ(list.QAmortisman->recordCount(), 23);
            list.acClose->trigger();
        });
        main.actions().execute(QStringLiteral("acAmortisman"));
        EXPECT_TRUE(driver.done()) << driver.pending().toStdString();
    }
    ModalDriver driver;
    driver
        .then(QStringLiteral("frmMakineAnalizi"),
              [](QWidget &window) { static_cast<TfrmMakineAnalizi &>(window).acTanim->trigger(); })
        .then(QStringLiteral("frmAmortisman"),
              [](QWidget &window) {
                  auto &list = static_cast<TfrmAmortisman &>(window);
                  ASSERT_TRUE(list.acSec->isVisible());
                  // Makes the wanted machine the current row before acSec takes the choice.
                  ASSERT_TRUE(list.QAmortisman->locate(QStringLiteral("MAKINEADI"),
                                                       QStringLiteral("Jeneratör")));
                  list.acSec->trigger();
              })
        .then(QStringLiteral("frmMakineAnalizi"), [](QWidget &window) {
            auto &screen = static_cast<TfrmMakineAnalizi &>(window);
            EXPECT_EQ(screen.edTanim->text(), QStringLiteral("Jeneratör"));
            EXPECT_EQ(screen.analysis->machine().tSaatN1, 16000);
            screen.acClose->trigger();
        });
    main.actions().execute(QStringLiteral("acMakineAnalizi"));
    EXPECT_TRUE(driver.done()) << driver.pending().toStdString();
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'|').toStdString();
}

} // namespace
