/*
 * Drives the contract items list through its real form: adding, editing, copying, deleting,
 * printing, manual entry, docking and the warning on close. A test first stores a file with items
 * and opens it as the active file, then builds the list, which shows that file's rows. Message
 * texts are collected by ScriptedDialogs; windows that open modally are worked by steps queued in
 * a ModalDriver, so the steps must be queued before the action that opens the window. Item form
 * openers, the wizard dock, the report engine and the archive flag outlive a test, so the test
 * that sets one clears it again.
 */
#include "TFrmDosyaSozlesmePozlari.h"
#include "ItemTestSupport.h"
#include "TestKindForm.h"

#include "ContractFileWizardDock.h"
#include "FrmMesaj.h"
#include "ItemFormOpeners.h"
#include "ItemGridDelegate.h"
#include "ModalDriver.h"
#include "ReportCall.h"
#include "ScriptedDialogs.h"
#include "SettingsStore.h"
#include "TFrmDosyaPozKaydi.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Holds the ids of the last unitPriceFile and the message recorder, so a test can check both what
// the user was told and what the tables kept.
class ItemListScreen : public ItemTest
{
protected:
    // The base set-up runs first because the setting is written into the store it prepares. Value
    // 1 arms the warning about an unmatched total; one test switches that warning off, and writing
    // 1 before each test keeps that from reaching the next.
    void SetUp() override
    {
        ItemTest::SetUp();
        WriteSettingInt(QStringLiteral("SOZLESMEKALEMUYARI"), 1, ScopeFile, 0, 0);
    }

    // A unit-price file whose items total 210.00 when each grid is rounded
    // on its own (210.01 rounded at once): A1 above, its overtime row and B1
    // below, A1's missing-day row hidden.
    int unitPriceFile(const QString &bedel)
    {
        // The counter is static, so each call in a run gets a fresh file number: B-1, then B-2 and
        // so on.
        static int files = 0;
        const int file = newFile(QStringLiteral("B-%1").arg(++files), QStringLiteral("SOZLESME_BEDELI"), bedel);
        // The prices are picked for their rounding. Above, 200.0049 gives 200.00; below, 10.0024 +
        // 0.0025 = 10.0049 gives 10.00, together 210.00. Summed before rounding, the three make
        // 210.0098, which would show as 210.01.
        a1 = newItem(file, QStringLiteral("A1"), 1, QStringLiteral("BIRIM, MIKTAR, BIRIM_FIYATI"),
                     QStringLiteral("'Ay', 1, 200.0049"));
        // Its price of 50 makes a mistake visible: were this row counted, the upper footer would
        // read 250,00 instead of 200,00.
        missingDay = newItem(file, QStringLiteral("A1/1"), 1,
                             QStringLiteral("POZ_ID, SIRA_NO, BIRIM, MIKTAR, BIRIM_FIYATI"),
                             QStringLiteral("%1, 11, 'Gün', 1, 50").arg(a1));
        // A sub-item through POZ_ID, yet it belongs to the lower grid and its 10.0024 counts in
        // that footer, unlike the missing-day row.
        overtime = newItem(file, QStringLiteral("A1/2"), 1,
                           QStringLiteral("POZ_ID, SIRA_NO, COPYMESAI, BIRIM, MIKTAR, BIRIM_FIYATI"),
                           QStringLiteral("%1, 9, 10000, 'Saat', 1, 10.0024").arg(a1));
        b1 = newItem(file, QStringLiteral("B1"), 11, QStringLiteral("MIKTAR, BIRIM_FIYATI"),
                     QStringLiteral("1, 0.0025"));
        openFile(file);
        // Matches the four decimals of the prices above, on which the rounding example depends.
        gDosyaDecimalBirimFiyat = 4;
        return file;
    }

    // "&Ekle" through the kind dialog into the test kind form (registered
    // for kind 18), which stores the item under the number with a quantity.
    static void addThroughTestKind(TFrmDosyaSozlesmePozlari &list, const QString &kodu, int miktar)
    {
        // Without an opener the list refuses kind 18 by name, so it is registered for this one add
        // and cleared again below.
        SetItemFormOpener(18, [](bool addMode) { ShowTestKind(addMode); });
        ModalDriver driver;
        // First step: pick the kind by its stored id, not by its position in the combo box, and
        // confirm. That leads to the opener registered above.
        driver.then(QStringLiteral("FrmDosyaPozKaydi"), [](QWidget &window) {
            auto &kinds = static_cast<TFrmDosyaPozKaydi &>(window);
            kinds.EDPUANTAJ_CETVEL_ID->setCurrentIndex(kinds.EDPUANTAJ_CETVEL_ID->findData(18));
            kinds.AcPozOlustur->trigger();
        });
        // Second step, in the item form. The captures are by value, so the step owns its number
        // and quantity. The fields are set on the dataset directly, the change flag is raised by
        // hand to stand for typing, and saving ends the form.
        driver.then(QStringLiteral("ifrmDosyaPozKaydi"), [kodu, miktar](QWidget &window) {
            auto &item = static_cast<TestKindForm &>(window);
            EXPECT_FALSE(item.EDKayitEkle->isChecked());
            item.EDKodu->setText(kodu);
            item.qDosyaPoz->setValue(QStringLiteral("KODU"), kodu);
            item.qDosyaPoz->setValue(QStringLiteral("TANIMI"), QStringLiteral("Malzeme"));
            item.qDosyaPoz->setValue(QStringLiteral("MIKTAR"), miktar);
            item.EDTutar->setValue(Decimal(1));
            gKalemFormu.degisti = true;
            item.AcKaydetExecute();
        });
        // Both steps run inside this call, while the modal windows are open. When it returns the
        // item is stored, and a step still pending means that a window never appeared.
        list.AcYeniExecute();
        SetItemFormOpener(18, {});
        EXPECT_TRUE(driver.done()) << driver.pending().toStdString();
    }

    // Records the messages shown during a test and hands out answers queued with answer(). An
    // answer must be queued before the action that asks.
    ScriptedDialogs dialogs;
    int a1 = 0, missingDay = 0, overtime = 0, b1 = 0;
};

// Follows one file through both views of the list. With sub-items hidden there is 1 row above and
// 2 below. Ticking cbAnaPoz brings the missing-day row in above, but leaves the count at 1 and
// marks the row passive. The contract amount equals the total of 210.00, so closing says nothing.
TEST_F(ItemListScreen, TheGridsSplitLabourFromTheRestAndTheFootersCountMainAndGeneratedRows)
{
    unitPriceFile(QStringLiteral("210"));
    TFrmDosyaSozlesmePozlari form(1);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Sözleşme Kalemleri ve Birim Fiyatlar"));
    EXPECT_EQ(form.qDosyaPozUst->recordCount(), 1) << "the missing-day row is hidden";
    EXPECT_EQ(form.qDosyaPozAlt->recordCount(), 2);
    EXPECT_EQ(form.LblFooterUst->text(), QStringLiteral("1 Kalem    200,00 TL"));
    EXPECT_EQ(form.LblFooterAlt->text(), QStringLiteral("2 Kalem    10,00 TL"));
    EXPECT_EQ(form.edToplam->text(), QStringLiteral("210,00 TL"));
    EXPECT_EQ(gKalemlerToplami, Decimal(210));

    form.cbAnaPoz->setChecked(true);
    EXPECT_EQ(form.qDosyaPozUst->recordCount(), 2);
    EXPECT_EQ(form.footerUst().count, 1) << "the missing-day row shows but does not count";
    EXPECT_TRUE(form.DelegateUst->isPassiveRow(1));
    EXPECT_FALSE(form.DelegateUst->isPassiveRow(0));
    EXPECT_FALSE(form.DelegateAlt->isPassiveRow(0)) << "a kind-1 sub-item below stays active";
    form.AcKapat->trigger();
    EXPECT_THAT(dialogs.texts(), IsEmpty());
}

// The file is archived in the table and opened again, and the global flag is set as well, before
// the form is built. No grid has been entered, so both refusals come without a current item, and
// adding and deleting each have their own text.
TEST_F(ItemListScreen, AnArchivedFileRefusesAddAndDelete)
{
    const int file = unitPriceFile(QStringLiteral("210"));
    sql(QStringLiteral("UPDATE DOSYA SET ARSIV = 1 WHERE DOSYA_ID = :f"), {{QStringLiteral(":f"), file}});
    openFile(file);
    gArsivde = true;
    TFrmDosyaSozlesmePozlari form(1);
    form.AcYeniExecute();
    form.AcSilExecute();
    EXPECT_THAT(dialogs.texts(),
                ElementsAre(QStringLiteral("Dosyanız Arşivde..! Değişiklik yapmak istiyorsanız arşivden almanız "
                                           "gerekmektedir."),
                            QStringLiteral("Dosyanız Arşivde..! Pozu silmek istiyorsanız dosyanızı arşivden "
                                           "almanız gerekmektedir.")));
    // The flag is global; left set, it would make the next tests' files look archived.
    gArsivde = false;
}

// The overtime row A1/2 is maintained through its main item A1, so each of the three actions
// answers with its own message, in the order called. The edit message names both the row and A1.
// The four stored rows are A1, A1/1, A1/2 and B1, so the count shows that nothing was copied or
// deleted.
TEST_F(ItemListScreen, AGeneratedSubItemIsNeitherEditedCopiedNorDeleted)
{
    const int file = unitPriceFile(QStringLiteral("210"));
    TFrmDosyaSozlesmePozlari form(1);
    // The actions work on the current row of the grid last entered. No grid gets the focus here,
    // so the lower one is chosen by hand before its dataset is moved to the row.
    form.gKalemGridSecimi = 2;
    form.qDosyaPozAlt->locate(QStringLiteral("KODU"), QStringLiteral("A1/2"));
    form.AcDuzeltExecute();
    form.AcPozCopyExecute();
    form.AcSilExecute();
    EXPECT_THAT(dialogs.texts(),
                ElementsAre(QStringLiteral("\"A1/2 Kalem A1/2\" Kalemi: \r\"A1 Kalem A1\" Kalemi için;\rHesaplanan "
                                           "Fazla Mesai/Çalışma Miktarının Aktarılacağı Kalemdir.\rBu Kalem için "
                                           "Düzenleme İşlemini İlgili Kalemin \"Fazla Mesai/Çalışma Kalem Tanımı\" "
                                           "Penceresinden Yapınız."),
                            QStringLiteral("Fazla Mesai Kalemidir. Tek Başına Kopyalanamaz..!"),
                            QStringLiteral("Fazla Mesai/Yemek,Yol Kalemidir Silinemez.")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM DOSYA_POZ WHERE DOSYA_ID = :f"), {{QStringLiteral(":f"), file}})
                  .toInt(),
              4);
}

// Checks both ways to a kind's form: editing B1, which is kind 11, and adding kind 3 through the
// kind dialog. Neither kind has an opener registered, so each message must carry the kind's own
// caption.
TEST_F(ItemListScreen, AKindWithoutItsFormIsRefusedByName)
{
    unitPriceFile(QStringLiteral("210"));
    TFrmDosyaSozlesmePozlari form(1);
    form.gKalemGridSecimi = 2;
    form.qDosyaPozAlt->locate(QStringLiteral("KODU"), QStringLiteral("B1"));
    form.AcDuzeltExecute();
    EXPECT_THAT(dialogs.texts(), ElementsAre(QStringLiteral("\"P11-Diğer Mal Alımları\" kalem tanım formu "
                                                            "programın bu sürümünde bulunmamaktadır.")));

    // A second recorder takes over from the fixture's, so the message of the add is checked apart
    // from that of the edit.
    ScriptedDialogs later;
    ModalDriver driver;
    driver.then(QStringLiteral("FrmDosyaPozKaydi"), [](QWidget &window) {
        auto &kinds = static_cast<TFrmDosyaPozKaydi &>(window);
        kinds.EDPUANTAJ_CETVEL_ID->setCurrentIndex(kinds.EDPUANTAJ_CETVEL_ID->findData(3));
        // Asks to go on adding after this item. The driver has a step for one kind dialog, so the
        // refusal has to end the loop rather than open the dialog again.
        kinds.EDKayitEkle->setChecked(true);
        kinds.AcPozOlustur->trigger();
    });
    form.AcYeniExecute();
    EXPECT_TRUE(driver.done());
    EXPECT_THAT(later.texts(), ElementsAre(QStringLiteral("\"P03-Araç Kiralama - Günlük Saat - Km\" kalem tanım "
                                                          "formu programın bu sürümünde bulunmamaktadır.")))
        << "nothing typed: the add loop ends";
}

// Kind 18 is not a labour item and must turn up in the lower grid without the test reading the
// list again. The quantity 4 was entered once, yet it is also found in ORJ_MIKTAR. The
// supplementary case in the docking test is the counterpart, where that column stays 0.
TEST_F(ItemListScreen, AddingThroughTheKindDialogStoresTheItemInItsGrid)
{
    const int file = unitPriceFile(QStringLiteral("210"));
    TFrmDosyaSozlesmePozlari form(1);
    addThroughTestKind(form, QStringLiteral("C1"), 4);
    EXPECT_THAT(dialogs.texts(), IsEmpty());
    EXPECT_TRUE(form.qDosyaPozAlt->locate(QStringLiteral("KODU"), QStringLiteral("C1")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT ORJ_MIKTAR FROM DOSYA_POZ WHERE DOSYA_ID = :f AND KODU = 'C1'"),
                     {{QStringLiteral(":f"), file}})
                  .toInt(),
              4)
        << "with the list open the original quantity follows";
}

// The contract says 210.01 and the items make 210.00, so closing warns. Three lists follow one
// another: the first warns and is told not to show the message again, the second closes silently,
// and the third deletes B1 and warns once more.
TEST_F(ItemListScreen, AnUnmatchedTotalWarnsOnCloseUntilSwitchedOffAndADeleteArmsItAgain)
{
    unitPriceFile(QStringLiteral("210.01"));
    {
        ModalDriver driver;
        driver.then(QStringLiteral("frmMesaj"), [](QWidget &window) {
            auto &box = static_cast<TfrmMesaj &>(window);
            box.cbGosterme->setChecked(true);
            box.acTamam->trigger();
        });
        TFrmDosyaSozlesmePozlari form(1);
        form.AcKapat->trigger();
        EXPECT_TRUE(driver.done());
    }
    {
        // The driver of the first block is gone and no step is queued, so this close has to pass
        // without the warning window.
        TFrmDosyaSozlesmePozlari form(1);
        form.AcKapat->trigger();
    }
    // Queued ahead of the delete, but meant for the window that the close brings. The delete
    // confirmation does not come here; it is answered through the recorder.
    ModalDriver driver;
    driver.then(QStringLiteral("frmMesaj"), [](QWidget &window) {
        static_cast<TfrmMesaj &>(window).acTamam->trigger();
    });
    TFrmDosyaSozlesmePozlari form(1);
    // B1 is worth 0.0025, so without it the lower grid still rounds to 10.00 and the total stays
    // 210.00. The warning thus returns because of the delete itself, not because the difference
    // changed.
    form.gKalemGridSecimi = 2;
    form.qDosyaPozAlt->locate(QStringLiteral("KODU"), QStringLiteral("B1"));
    dialogs.answer(mrYes);
    form.AcSilExecute();
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM DOSYA_POZ WHERE DOSYA_POZ_ID = :p"),
                     {{QStringLiteral(":p"), b1}})
                  .toInt(),
              0);
    form.AcKapat->trigger();
    EXPECT_TRUE(driver.done());
    EXPECT_THAT(dialogs.texts(),
                ElementsAre(QStringLiteral("Seçili Kalem Bilgisi Silinecek.\nBu silme işlemi geri alınamaz, "
                                           "ONAYLIYOR MUSUNUZ ?")));
}

// In a file with SOZLESME_TIPI 1 the percentages are compared with 100 instead of the amounts with
// the contract. Here 60 + 30 = 90. The text arrives as a plain message, not in the window that
// offers to switch the warning off.
TEST_F(ItemListScreen, ALumpSumFileNotAt100PercentWarnsOnClose)
{
    const int file = newFile(QStringLiteral("G-1"));
    sql(QStringLiteral("UPDATE DOSYA SET SOZLESME_TIPI = 1 WHERE DOSYA_ID = :f"), {{QStringLiteral(":f"), file}});
    newItem(file, QStringLiteral("P1"), 11, QStringLiteral("PURSANTAJ"), QStringLiteral("60"));
    newItem(file, QStringLiteral("P2"), 11, QStringLiteral("PURSANTAJ"), QStringLiteral("30"));
    openFile(file);
    TFrmDosyaSozlesmePozlari form(1);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Sözleşme Kalemleri ve Pursantajlar"));
    form.AcKapat->trigger();
    EXPECT_THAT(dialogs.texts(), ElementsAre(QStringLiteral("Toplam Pursantaj 100 Değildir!!!")));
}

// Typing 50 into M1 gives 50 % of 1000 = 500, and over its quantity of 4 a price of 125. M2 stands
// in the upper grid to show that switching manual entry on does not open every quantity cell.
TEST_F(ItemListScreen, AManuallyTypedPercentagePricesTheItemAndIsStored)
{
    const int file = newFile(QStringLiteral("M-1"));
    sql(QStringLiteral("UPDATE DOSYA SET SOZLESME_TIPI = 1, SOZLESME_BEDELI = 1000 WHERE DOSYA_ID = :f"),
        {{QStringLiteral(":f"), file}});
    const int item = newItem(file, QStringLiteral("M1"), 11, QStringLiteral("MIKTAR, PURSANTAJ"), QStringLiteral("4, 100"));
    newItem(file, QStringLiteral("M2"), 1, QStringLiteral("BIRIM, MIKTAR"), QStringLiteral("'Ay', 2"));
    openFile(file);
    gDosyaDecimalBirimFiyat = 4;
    TFrmDosyaSozlesmePozlari form(1);
    auto *model = form.GridAlt->model();
    // The field index of the dataset serves as the column of the grid's model, so the cells are
    // found by field name and not by a fixed position.
    const int pursantaj = form.qDosyaPozAlt->fieldIndex(QStringLiteral("PURSANTAJ"));
    const int miktar = form.qDosyaPozUst->fieldIndex(QStringLiteral("MIKTAR"));
    EXPECT_FALSE(form.DelegateAlt->isEditable(model->index(0, pursantaj))) << "manual entry is off";
    form.AcElleGiris->trigger();
    EXPECT_TRUE(form.DelegateAlt->isEditable(model->index(0, pursantaj)));
    EXPECT_FALSE(form.DelegateUst->isEditable(form.GridUst->model()->index(0, miktar)))
        << "a kind-1 quantity is its form's";
    // Typing into a cell needs the keyboard focus, so the window has to be shown and active first.
    // If it does not become active the test stops here, as the checks below would mean nothing.
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    TypeIntoCell(form.GridAlt, model->index(0, pursantaj), QStringLiteral("50,0"));
    // Lets events still queued by the edit run before the stored row is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT PURSANTAJ, BIRIM_FIYATI FROM DOSYA_POZ WHERE DOSYA_POZ_ID = :p"),
                     {{QStringLiteral(":p"), item}}),
              QStringList({QStringLiteral("50|125")}));
    EXPECT_EQ(form.footerAlt().percentage, Decimal(50));
    // The action toggles, so this second trigger ends manual entry. Leaving through reject()
    // instead of AcKapat gives the same check on close: the percentages now make 50, not 100.
    form.AcElleGiris->trigger();
    form.reject();
    EXPECT_THAT(dialogs.texts(), ElementsAre(QStringLiteral("Toplam Pursantaj 100 Değildir!!!")));
}

// Covers who owns the list in two modes. A docked list frees itself on closing, while the list of
// mode 2 belongs to its caller, who deletes it.
TEST_F(ItemListScreen, TheWizardDocksTheListAndSupplementaryItemsComeFromMode2)
{
    const int file = unitPriceFile(QStringLiteral("210"));
    QWidget *docked = nullptr;
    SetOngoingWorkWizardDock({[&docked](QWidget *form) { docked = form; }, [] {}, [](const QString &, bool) {}});
    TFrmDosyaSozlesmePozlari *inWizard = ShowDosyaSozlesmePozlari(false, 0);
    ASSERT_NE(inWizard, nullptr);
    EXPECT_EQ(docked, inWizard);
    EXPECT_FALSE(inWizard->PnlCapt->isVisible()) << "the wizard shows its own heading";
    EXPECT_FALSE(inWizard->isModal());
    SetOngoingWorkWizardDock({});
    inWizard->AcKapat->trigger();
    // No event loop runs in the test, so the deferred delete of the closed list is carried out
    // here. Without it the list would still exist at the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(OpenDosyaSozlesmePozlari(), nullptr) << "a closed docked list is freed";

    TFrmDosyaSozlesmePozlari *supplementary = ShowDosyaSozlesmePozlari(true, 2);
    ASSERT_NE(supplementary, nullptr);
    EXPECT_TRUE(gKalemFormu.ekSozlesmeKalemi);
    addThroughTestKind(*supplementary, QStringLiteral("EK1"), 2);
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT EK_POZ, ORJ_MIKTAR FROM DOSYA_POZ WHERE DOSYA_ID = :f AND KODU = 'EK1'"),
                     {{QStringLiteral(":f"), file}}),
              QStringList({QStringLiteral("1|0")}))
        << "a supplementary item starts without an original quantity";
    // The supplementary flag is global and lasts as long as this list does. Deleting the list must
    // clear it, or items added later would be taken for supplementary ones.
    delete supplementary;
    EXPECT_FALSE(gKalemFormu.ekSozlesmeKalemi);
}

// The engine is replaced by a recorder that writes the form name and the print-all flag, so the
// expected entry ends in 0. The action must be enabled again once the call is back.
TEST_F(ItemListScreen, PrintGoesToTheReportLayerUnderTheFormsName)
{
    unitPriceFile(QStringLiteral("210"));
    QStringList calls;
    SetReportEngine({[&calls](const QString &form, bool printAll) {
                         calls.append(form + QLatin1Char('/') + QString::number(printAll ? 1 : 0));
                     },
                     [] { return false; }});
    TFrmDosyaSozlesmePozlari form(1);
    form.AcYazdir->trigger();
    // The recorder refers to the local list of calls, so it must not stay registered after the
    // test.
    SetReportEngine({});
    EXPECT_THAT(calls, ElementsAre(QStringLiteral("FrmDosyaSozlesmePozlari/0")));
    EXPECT_TRUE(form.AcYazdir->isEnabled());
}

} // namespace
