/*
 * Drives the item pool screens from the main window: it opens the list, adds a row through the
 * record form and reads that row back from the table. The steps are queued on the ModalDriver
 * before the action runs, because the action returns only when its windows are closed. The two
 * list steps share footerBefore, so they must stay in this order around the record step.
 */
#include "DataModuleTest.h"
#include "FrmMain.h"
#include "ModalDriver.h"
#include "ProgramMain.h"
#include "ScriptedDialogs.h"
#include "Session.h"
#include "SqlDataSet.h"
#include "TFrmPozKaydi.h"
#include "TFrmPozTanim.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

class ItemPoolRoad : public DataModuleTest
{
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        gUserID = 1;
        gYetkiTipi = 1;
    }
    void TearDown() override { gYetkiTipi = 0; }

    // Replaces the field's text as a user would: select the old text, type over it, then Tab out,
    // since a QLineEdit reports its editing as finished when the focus leaves.
    static void type(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        TypeText(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
    }
};

// "Mal/Hizmet Kalemleri Havuzu" → "&Yeni" → " Kalem Tanımı" → "Kaydet": the
// new goods row is stored and listed.
TEST_F(ItemPoolRoad, TheMainWindowAddsAPoolRowThroughTheRecord)
{
    TFrmMain main;
    RegisterItemPoolOpeners(main);
    ScriptedDialogs dialogs;
    ModalDriver driver;
    QString footerBefore;
    driver.then(QStringLiteral("FrmPozTanim"), [&footerBefore](QWidget &window) {
        auto &list = static_cast<TFrmPozTanim &>(window);
        EXPECT_TRUE(list.PNMalzeme->isVisible());
        footerBefore = list.LblKayit->text();
        list.AcYeni->trigger();
    });
    driver.then(QStringLiteral("FrmPozKaydi"), [](QWidget &window) {
        auto &record = static_cast<TFrmPozKaydi &>(window);
        type(record.EDKodu, QStringLiteral("YOL-1"));
        type(record.EDTanimi, QStringLiteral("Yol Çizgi Boyası"));
        type(record.EDBirim, QStringLiteral("Kg"));
        // Unticked before the save; the step queued next expects the list, not a further record.
        record.EDKayitEkle->setChecked(false);
        record.AcKaydet->trigger();
    });
    driver.then(QStringLiteral("FrmPozTanim"), [&footerBefore](QWidget &window) {
        auto &list = static_cast<TFrmPozTanim &>(window);
        EXPECT_NE(list.LblKayit->text(), footerBefore);
        EXPECT_EQ(list.QPoz->asString(QStringLiteral("KODU")), QStringLiteral("YOL-1"));
        list.AcKapat->trigger();
    });
    main.actions().execute(QStringLiteral("AcPozTanimlari"));
    EXPECT_TRUE(driver.done());
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'|').toStdString();
    // The columns are joined with bars in SELECT order. TANIMI and BIRIM were typed above; 2, 11,
    // 20 and -1 are filled in by the program.
    EXPECT_EQ(rowsOf(QStringLiteral(
                  "SELECT TEMIN_TURU, PUANTAJ_CETVEL_ID, TANIMI, BIRIM, KDV_ORANI, ENDEKS_ID "
                  "FROM POZ WHERE KODU = 'YOL-1'")),
              QStringList{QStringLiteral("2|11|Yol Çizgi Boyası|Kg|20|-1")});
}

} // namespace
