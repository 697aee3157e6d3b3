/*
 * Runs the workplace list and its detail form against the test database, then checks the stored
 * rows and the messages shown. Each test registers its window handlers with the ModalDriver before
 * calling ShowIsyeriBilgileri, because the handlers do the clicking while that call is running.
 * The ScriptedDialogs object must also exist by then, to supply answers and record messages. The
 * expectations are read after the call returns.
 */
#include "DatabaseTest.h"
#include "IsyeriStore.h"
#include "ModalDriver.h"
#include "ScriptedDialogs.h"
#include "SqlDataSet.h"
#include "TfrmIsyeriBilgileri.h"
#include "TfrmIsyeriDetayBiglileri.h"

#include <QAction>
#include <QLineEdit>
#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

class WorkplaceScreens : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // Both tests query ISYERI without a WHERE, so leftover rows would change the value and the
        // count they expect.
        sql(QStringLiteral("DELETE FROM ISYERI"));
    }
};

TEST_F(WorkplaceScreens, AWorkplaceWithoutNameIsRefusedAndThePartsMakeTheNumber)
{
    ScriptedDialogs dialogs;
    ModalDriver driver;
    bool stayedOpen = false;
    QString numberAfterDirectEdit;
    driver.first(QStringLiteral("frmIsyeriBilgileri"), [](QWidget &window) {
        static_cast<TfrmIsyeriBilgileri &>(window).acYeni->trigger();
        window.close();
    });
    driver.then(QStringLiteral("frmIsyeriDetayBiglileri"), [&](QWidget &window) {
        auto &dlg = static_cast<TfrmIsyeriDetayBiglileri &>(window);
        TypeText(dlg.edit(QStringLiteral("ISYERIKODU")), QStringLiteral("01"));
        const QStringList parts = {QStringLiteral("2"),       QStringLiteral("4120"),
                                   QStringLiteral("01"),      QStringLiteral("02"),
                                   QStringLiteral("1234567"), QStringLiteral("006"),
                                   QStringLiteral("01")};
        for (int i = 0; i < parts.size(); ++i) {
            // Three parts are in by now, so the direct edit lands in the middle of the
            // composition; the remaining four must rebuild the whole number with neither elle nor
            // x left in it.
            if (i == 3) {
                dlg.edit(QStringLiteral("ISYERISICILNO"))->setText(QStringLiteral("elle"));
                TypeText(dlg.edit(QStringLiteral("ISYERISICILNO")), QStringLiteral("x"));
            }
            TypeText(dlg.edit(IsyeriSicilNoParts().at(i)), parts[i]);
        }
        numberAfterDirectEdit = dlg.edit(QStringLiteral("ISYERISICILNO"))->text();
        // ISYERIADI is still empty, so this save must be refused with the form left open; the
        // second one, with a name, must go through.
        dlg.acKaydet->trigger();
        stayedOpen = dlg.isVisible();
        TypeText(dlg.edit(QStringLiteral("ISYERIADI")), QStringLiteral("Merkez Şantiye"));
        dlg.acKaydet->trigger();
    });
    ShowIsyeriBilgileri();
    EXPECT_TRUE(driver.done()) << driver.pending().toStdString();
    EXPECT_TRUE(stayedOpen);
    // The seven parts join without separators: 2, 4120, 01, 02, 1234567, 006 and 01 give 21
    // digits, leading zeros kept.
    EXPECT_EQ(numberAfterDirectEdit, QStringLiteral("241200102123456700601"));
    EXPECT_THAT(dialogs.texts(), ElementsAre(kIsyeriEksikBilgi));
    EXPECT_EQ(scalar(QStringLiteral("SELECT ISYERIADI || '|' || ISYERISICILNO FROM ISYERI")).toString(),
              QStringLiteral("Merkez Şantiye|241200102123456700601"));
}

TEST_F(WorkplaceScreens, AnsweringNoToTheDeleteKeepsTheRowWithoutFurtherMessage)
{
    sql(QStringLiteral("INSERT INTO ISYERI (ISYERIKODU, ISYERIADI, ISYERISICILNO) VALUES "
                       "('01', 'Bir', '1')"));
    ScriptedDialogs dialogs;
    dialogs.answer(mrNo);
    ModalDriver driver;
    driver.first(QStringLiteral("frmIsyeriBilgileri"), [](QWidget &window) {
        static_cast<TfrmIsyeriBilgileri &>(window).acSil->trigger();
        window.close();
    });
    ShowIsyeriBilgileri();
    EXPECT_TRUE(driver.done());
    // Exactly one entry shows that declining brings no second message; caption and text are joined
    // by a bar.
    EXPECT_THAT(dialogs.messages(),
                ElementsAre(QStringLiteral("İşyeri Silme|Seçili İş Yeri Silinecektir.\nBu silme "
                                           "işlemi geri alınamaz, ONAYLIYOR MUSUNUZ ?")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM ISYERI")).toInt(), 1);
}

} // namespace
