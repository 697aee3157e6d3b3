/*
 * Plays two labour items through the main window's contract items action: a new one made by
 * choosing a kind and filling its form, and an hourly one changed in its own form. Each test
 * stores and opens a file, registers the openers for the list and the item form, and queues the
 * dialog steps before triggering the action. The dialogs nest: a list step that triggers an action
 * goes on only after the form behind it has closed. The form openers and gYetkiTipi live outside
 * the tests, so each test puts them back at its end.
 */
#include "LabourTestSupport.h"
#include "TFrmDosyaPozKaydiP01.h"
#include "TfrmDosyaPozKaydiP02.h"

#include "FrmMain.h"
#include "ItemFormOpeners.h"
#include "ModalDriver.h"
#include "ScriptedDialogs.h"
#include "TFrmDosyaPozKaydi.h"
#include "TFrmDosyaSozlesmePozlari.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QStackedWidget>
#include <gmock/gmock.h>

namespace {

using ::testing::IsEmpty;

using LabourRoad = LabourTest;

// The road of a new labour item: the logged-in administrator opens the file,
// "Sözleşme Kalemleri", "&Ekle", picks P01, fills the pages and saves.
TEST_F(LabourRoad, ANewLabourItemReachesTheUpperGridWithItsMissingDayRowBehindTheFilter)
{
    gYetkiTipi = 1;
    const int file = labourFile(QStringLiteral("Y-2024"), 2, QStringLiteral("360000"));
    openFile(file);
    // Binds kind 1 to the P01 form; the step for the kinds dialog below picks the same value 1.
    SetItemFormOpener(1, [](bool addMode) { ShowDosyaPozKaydiP01(addMode, false, false); });
    TFrmMain main;
    // The main window hands its arguments over as a variant list, unpacked here to a bool and an
    // int. An argument that is absent reads as false or 0, because value() then gives an invalid
    // QVariant.
    main.setOpener(QStringLiteral("ShowDosyaSozlesmePozlari"), [](const QVariantList &arguments) {
        ShowDosyaSozlesmePozlari(arguments.value(0).toBool(), arguments.value(1).toInt());
        return QVariant();
    });
    main.setFileActionsEnabled({true, true, true});
    main.show();

    ScriptedDialogs dialogs;
    ModalDriver driver;
    driver.then(QStringLiteral("FrmDosyaSozlesmePozlari"), [](QWidget &window) {
        auto &list = static_cast<TFrmDosyaSozlesmePozlari &>(window);
        list.AcYeni->trigger();
        // AcYeni has returned, so the kinds dialog and the item form are done and the saved item
        // can be checked. Its total is 1 x 12 x 30000 = 360000, equal to the contract amount given
        // to labourFile.
        EXPECT_EQ(list.qDosyaPozUst->recordCount(), 1);
        EXPECT_EQ(list.qDosyaPozUst->asString(QStringLiteral("KODU")), QStringLiteral("P1"));
        EXPECT_EQ(list.edToplam->text(), QStringLiteral("360.000,00 TL"));
        list.cbAnaPoz->setChecked(true);
        EXPECT_EQ(list.qDosyaPozUst->recordCount(), 4) << "its missing-day, -meal and -transport rows show";
        list.AcKapat->trigger();
    });
    driver.then(QStringLiteral("FrmDosyaPozKaydi"), [](QWidget &window) {
        auto &kinds = static_cast<TFrmDosyaPozKaydi &>(window);
        // Found by its data value and not by position, so the order of the entries in the box does
        // not matter.
        kinds.EDPUANTAJ_CETVEL_ID->setCurrentIndex(kinds.EDPUANTAJ_CETVEL_ID->findData(1));
        kinds.AcPozOlustur->trigger();
    });
    driver.then(QStringLiteral("FrmDosyaPozKaydiP01"), [](QWidget &window) {
        auto &item = static_cast<TFrmDosyaPozKaydiP01 &>(window);
        typeInto(item.EDKodu, QStringLiteral("P1"));
        typeInto(item.EDTanimi, QStringLiteral("Temizlik Personeli"));
        typeInto(item.EDISCISAY, QStringLiteral("1"));
        typeInto(item.EDISCISURE, QStringLiteral("12"));
        typeInto(item.EDBIRIM_FIYATI, QStringLiteral("30000"));
        item.AcIleri->trigger();
        item.AcIleri->trigger();
        // This field is typed after two moves forward, and the item is saved from the page reached
        // there.
        typeInto(item.EDASGARI_UCRET_F_ORAN, QStringLiteral("10"));
        item.AcKaydet->trigger();
    });
    QAction *action = main.findChild<QAction *>(QStringLiteral("AcH_DosyaSozlesmePozlari"));
    ASSERT_NE(action, nullptr);
    // A disabled QAction ignores trigger(), and then none of the queued steps would run.
    ASSERT_TRUE(action->isEnabled());
    action->trigger();
    EXPECT_TRUE(driver.done()) << driver.pending().toStdString();
    EXPECT_THAT(dialogs.texts(), IsEmpty());
    SetItemFormOpener(1, {});
    gYetkiTipi = 0;
}

// No new item is of kind 2: a file's hourly item is changed from the list's
// "&Düzelt", which opens its own form on it.
TEST_F(LabourRoad, AnHourlyLabourItemIsEditedFromTheListInItsOwnForm)
{
    gYetkiTipi = 1;
    // The contract amount is the items' total after the edit: the list closes
    // without its warning.
    const int file = labourFile(QStringLiteral("S-2024"), 2, QStringLiteral("20000"));
    // The two strings pair columns with values by position. The quantity of 160 at 120 makes
    // 19200; the edit to 125 makes 160 x 125 = 20000, the contract amount above.
    const int item = newItem(file, QStringLiteral("P2"), 2,
                             QStringLiteral("BIRIM, ISCISAY, ISCISURE, MIKTAR, BIRIM_FIYATI, BASLANGIC_TARIH, "
                                            "BITIS_TARIH, YARIM_GUN"),
                             QStringLiteral("'Saat', 1, 160, 160, 120, '2024-01-01', '2024-12-31', 1"));
    openFile(file);
    SetItemFormOpener(2, [](bool addMode) { ShowDosyaPozKaydiP02(addMode, false, false); });
    TFrmMain main;
    main.setOpener(QStringLiteral("ShowDosyaSozlesmePozlari"), [](const QVariantList &arguments) {
        ShowDosyaSozlesmePozlari(arguments.value(0).toBool(), arguments.value(1).toInt());
        return QVariant();
    });
    main.setFileActionsEnabled({true, true, true});
    main.show();

    ScriptedDialogs dialogs;
    ModalDriver driver;
    driver.then(QStringLiteral("FrmDosyaSozlesmePozlari"), [](QWidget &window) {
        auto &list = static_cast<TFrmDosyaSozlesmePozlari &>(window);
        list.AcDuzelt->trigger();
        list.AcKapat->trigger();
    });
    // The window is awaited under a name with a capital F, although its class is spelt with a
    // small one.
    driver.then(QStringLiteral("FrmDosyaPozKaydiP02"), [](QWidget &window) {
        auto &form = static_cast<TfrmDosyaPozKaydiP02 &>(window);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Düzelt"));
        EXPECT_EQ(form.EDKodu->text(), QStringLiteral("P2"));
        typeInto(form.EDBIRIM_FIYATI, QStringLiteral("125"));
        form.AcKaydet->trigger();
        // A refused save would leave it open: the road ends here then.
        if (form.isVisible()) {
            ADD_FAILURE() << "the form stayed open";
            form.reject();
        }
    });
    main.findChild<QAction *>(QStringLiteral("AcH_DosyaSozlesmePozlari"))->trigger();
    EXPECT_TRUE(driver.done()) << driver.pending().toStdString();
    EXPECT_THAT(dialogs.texts(), IsEmpty());
    // Reads the price from the table by the id that newItem returned, so the check does not rest
    // on what the form or the list shows.
    EXPECT_EQ(scalar(QStringLiteral("SELECT BIRIM_FIYATI FROM DOSYA_POZ WHERE DOSYA_POZ_ID = :p"),
                     {{QStringLiteral(":p"), item}})
                  .toInt(),
              125);
    SetItemFormOpener(2, {});
    gYetkiTipi = 0;
}

} // namespace
