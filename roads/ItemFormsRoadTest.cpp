/*
 * Adds contract items of three kinds through their forms and checks what reaches the items list,
 * the timesheets and the payment's green book. The fixture inserts one file with a contract amount
 * of 20,000. Each test queues the dialogs of its item, then opens the file, which brings up the
 * items list where the item is added. Two of the tests go on to a first payment, whose green book
 * opens the item's timesheet and takes over its total. Dialogs open inside one another, so a step
 * often finishes only after later steps have run.
 */
#include "BandedGrid.h"
#include "ProgramRoad.h"
#include "SettingsStore.h"
#include "SqlDataSet.h"
#include "TFrmDosyaPozKaydi.h"
#include "TFrmDosyaPozKaydiP03.h"
#include "TfrmDosyaPozKaydiP01_1.h"
#include "UntimedLabourItem.h"
#include "TFrmDosyaSozlesmePozlari.h"
#include "TFrmHakedisKaydi.h"
#include "TFrmYesilDefter.h"
#include "TfrmPuantajCetveliP03.h"
#include "TfrmPuantajCetveliP12.h"
#include "RentalItemForms.h"

#include "AmountEdit.h"
#include "DateEdit.h"
#include "GridTyping.h"

#include <QCheckBox>
#include <QComboBox>
#include <QStackedWidget>
#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;

// Replaces the whole text and ends with Return, which makes a line edit finish its editing without
// leaving the field.
void typeInto(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    TypeText(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

// Selects by visible text and then emits activated itself, because Qt does not emit it when the
// index is set from code.
void choose(QComboBox *box, const QString &text)
{
    const int index = box->findText(text);
    box->setCurrentIndex(index);
    emit box->activated(index);
}

// A service file of 20,000 TL paying overtime at 50 % on working days,
// without items or payments.
class ItemFormsRoad : public ProgramRoad
{
protected:
    // The base fixture comes first, since the insert needs its user and its database. The rate of
    // 50 written here is what turns a price of 20 into 30 for overtime: 20 x 1.5.
    void SetUp() override
    {
        ProgramRoad::SetUp();
        WriteSettingInt(QStringLiteral("NORMAL_FAZLA_MESAI"), 50, ScopeGlobal, 0, 0);
        file = scalar(QStringLiteral("INSERT INTO DOSYA (USER_ID, BIRIM_ID, DOSYA_NO, ISIN_ADI, TEMIN_TURU, "
                                     "SOZLESME_TIPI, IHALE_TARIHI, ISE_BASLAMA_TARIHI, IS_BITIS_TARIHI, ARSIV, "
                                     "FAZLA_MESAI_VAR, SOZLESME_BEDELI) VALUES (:u, 1, '2024/11', 'Araç Kiralama', "
                                     "3, 2, '2024-02-01', '2024-03-04', '2024-12-31', 0, 1, 20000) RETURNING DOSYA_ID"),
                      {{QStringLiteral(":u"), user}})
                   .toInt();
    }
    void TearDown() override
    {
        // The rate is a global setting, so it is put back to 0 while the base fixture is still up.
        WriteSettingInt(QStringLiteral("NORMAL_FAZLA_MESAI"), 0, ScopeGlobal, 0, 0);
        ProgramRoad::TearDown();
    }

    // The item's quantity in the payment, as text. The query does not ask for a payment, which is
    // enough here because a test makes only one for the file.
    QString quantity(const QString &number)
    {
        return scalar(QStringLiteral("SELECT m.MIKTAR FROM HAKEDIS_METRAJ m JOIN DOSYA_POZ p ON "
                                     "p.DOSYA_POZ_ID = m.DOSYA_POZ_ID WHERE p.DOSYA_ID = :f AND p.KODU = :k"),
                      {{QStringLiteral(":f"), file}, {QStringLiteral(":k"), number}})
            .toString();
    }

    // Opens the file from the file list; its empty items list comes up and
    // plays the step.
    void openFileOnItems(TFrmMain &window, ModalDriver::Step step)
    {
        // first() puts a step ahead of those already queued, so the two are given in reverse: the
        // file list is played first, then the items list, then the item dialogs queued earlier.
        driver.first(QStringLiteral("FrmDosyaSozlesmePozlari"), std::move(step));
        driver.first(QStringLiteral("FrmDosyaListesi"), [](QWidget &list) {
            list.findChild<QAction *>(QStringLiteral("AcDosyaAc"))->trigger();
        });
        trigger(window, "AcDosyaListesi");
    }

    // "&Ekle" on the items list with the kind picked in the kind dialog.
    void addItemOfKind(int kind)
    {
        // Has to be queued before the step of the item form, because creating the item in this
        // dialog is what opens that form.
        driver.then(QStringLiteral("FrmDosyaPozKaydi"), [kind](QWidget &window) {
            auto &kinds = static_cast<TFrmDosyaPozKaydi &>(window);
            kinds.EDPUANTAJ_CETVEL_ID->setCurrentIndex(kinds.EDPUANTAJ_CETVEL_ID->findData(kind));
            kinds.AcPozOlustur->trigger();
        });
    }

    int file = 0;
};

// The kind dialog's kind 19 opens the labour item without timesheet, whose
// item joins the list's upper grid with its workers as quantity.
TEST_F(ItemFormsRoad, TheKindDialogOpensTheLabourItemWithoutTimesheet)
{
    TFrmMain &window = startProgram();
    int shownInList = 0;
    addItemOfKind(kUntimedLabourKind);
    driver.then(QStringLiteral("frmDosyaPozKaydiP01_1"), [](QWidget &window) {
        auto &form = static_cast<TfrmDosyaPozKaydiP01_1 &>(window);
        typeInto(form.EDKodu, QStringLiteral("G1"));
        typeInto(form.EDTanimi, QStringLiteral("Güvenlik Görevlisi"));
        typeInto(form.EDISCISAY, QStringLiteral("4"));
        form.AcKaydet->trigger();
    });
    openFileOnItems(window, [&shownInList](QWidget &window) {
        auto &list = static_cast<TFrmDosyaSozlesmePozlari &>(window);
        // Returns after the kind dialog and the item form have closed, so the count on the next
        // line already includes the new item.
        list.AcYeni->trigger();
        shownInList = list.qDosyaPozUst->recordCount();
        // The file's amount is not reached by a labour item paid only its
        // price difference: the list says so on closing.
        ModalDriver notice;
        // This box gets a driver of its own, so the check right after the close proves that it
        // came from closing the list and not from another moment of the test.
        notice.then(QStringLiteral("frmMesaj"), [](QWidget &box) { box.close(); });
        list.AcKapat->trigger();
        EXPECT_TRUE(notice.done());
    });
    EXPECT_TRUE(driver.done()) << driver.pending().toStdString();
    EXPECT_EQ(shownInList, 1);
    // The 4 workers typed into the form come back as MIKTAR, and the kind as 19.
    EXPECT_THAT(rowsOf(QStringLiteral("SELECT KODU, PUANTAJ_CETVEL_ID, BIRIM, MIKTAR FROM DOSYA_POZ WHERE DOSYA_ID = :f"),
                       {{QStringLiteral(":f"), file}}),
                ElementsAre(QStringLiteral("G1|19|Ay|4")));
}

// The clerk opens the new file, whose items list comes up empty, adds a P03
// item with a maximum of 100 and overtime, makes the first payment and, in
// its green book, types a vehicle of 130 into the item's timesheet: 130
// reaches the item and the 30 above the maximum its "/2".
TEST_F(ItemFormsRoad, AVehicleAboveTheMaximumCarriesItsExcessToTheOvertimeSubItem)
{
    TFrmMain &window = startProgram();
    addItemOfKind(3);
    driver.then(QStringLiteral("FrmDosyaPozKaydiP03"), [](QWidget &window) {
        auto &form = static_cast<TFrmDosyaPozKaydiP03 &>(window);
        typeInto(form.EDKodu, QStringLiteral("A1"));
        typeInto(form.EDTanimi, QStringLiteral("Kamyonet"));
        typeInto(form.EDBIRIMI, QStringLiteral("Km"));
        // 1 vehicle x 10 months x 100 km gives the 1000 expected in MIKTAR below. At a price of 20
        // this is the file's 20,000, so closing the list needs no step for a notice as in the
        // labour test.
        typeInto(form.EDARACSAYISI, QStringLiteral("1"));
        typeInto(form.EDSURE, QStringLiteral("10"));
        choose(form.lcbP3Birim, QStringLiteral("Ay"));
        typeInto(form.EDKM, QStringLiteral("100"));
        typeInto(form.EDBIRIM_FIYATI, QStringLiteral("20"));
        form.AcIleri->trigger();
        form.AcIleri->trigger();
        // Makes sure that two moves forward have reached the overtime page before its fields are
        // used.
        ASSERT_EQ(form.PCPozKaydi->currentWidget(), form.PFazlaMesai);
        // click() is used because it emits clicked as a user's click does; setting the state from
        // code would not.
        form.cbFazlaMesaiVar->click();
        typeInto(form.edAzamiMiktar, QStringLiteral("100"));
        form.AcKaydet->trigger();
    });
    openFileOnItems(window, [](QWidget &window) {
        auto &list = static_cast<TFrmDosyaSozlesmePozlari &>(window);
        list.AcYeni->trigger();
        list.AcKapat->trigger();
    });
    // The payment below needs the saved item, so the test stops here if a dialog was left
    // unplayed.
    ASSERT_TRUE(driver.done()) << driver.pending().toStdString();
    ASSERT_EQ(gDosyaID, file);
    // One item typed gives two rows: A1 and its sub-item A1/2, which has POZ_ID set and carries
    // the overtime price, 20 + 50 % = 30. The CASE leaves the quantities of a sub-item out, and
    // the empty value reads "-".
    EXPECT_THAT(rowsOf(QStringLiteral("SELECT KODU, FAZLA_MESAI_VAR, BIRIM_FIYATI, CASE WHEN POZ_ID IS NULL THEN "
                                      "MIKTAR || '/' || ASGARI_MIKTAR END FROM DOSYA_POZ WHERE DOSYA_ID = :f "
                                      "ORDER BY KODU"),
                       {{QStringLiteral(":f"), file}}),
                ElementsAre(QStringLiteral("A1|1|20|1000/100"), QStringLiteral("A1/2|0|30|-")));

    driver.then(QStringLiteral("FrmHakedisKaydi"), [](QWidget &record) {
        auto &form = static_cast<TFrmHakedisKaydi &>(record);
        // Only this date is set; the period stays as the record offers it.
        form.EDDUZENLEME_TARIHI->setDate(QDate(2024, 4, 2));
        form.AcKaydet->trigger();
    });
    driver.then(QStringLiteral("FrmYesilDefter"), [](QWidget &book) {
        auto &form = static_cast<TFrmYesilDefter &>(book);
        form.Timer1Timer();
        ASSERT_TRUE(form.QHakedisMetraj->locate(QStringLiteral("KODU"), QStringLiteral("A1")));
        // The timesheet opens and closes inside this call, played by the step queued after this
        // one. The green book is closed once the sheet's total has been carried over.
        form.AcPuantaj->trigger();
        form.AcKapat->trigger();
    });
    driver.then(QStringLiteral("FrmPuantajCetveliP03"), [](QWidget &window) {
        auto &sheet = static_cast<TfrmPuantajCetveliP03 &>(window);
        sheet.AcEkle->trigger();
        // The vehicle's 130 is split over two cells, 100 and 30, so neither is above the maximum
        // of 100 by itself. Only the row's sum is, by 30.
        TypeIntoCell(sheet.grid->view(), 0, sheet.QPuantaj->fieldIndex(QStringLiteral("G_1")), QStringLiteral("100"));
        TypeIntoCell(sheet.grid->view(), 0, sheet.QPuantaj->fieldIndex(QStringLiteral("G_2")), QStringLiteral("30"));
        sheet.AcKapat->trigger();
    });
    trigger(window, "AcH_HakedisListesi");
    EXPECT_TRUE(driver.done()) << driver.pending().toStdString();
    // Looks for this one message among the shown texts, so other dialogs on the way do not fail
    // the test.
    EXPECT_TRUE(dialogs.texts().contains(QStringLiteral("Puantaj Cetveli -> Yeşil Deftere Başarıyla Aktarıldı.")))
        << dialogs.texts().join(u'|').toStdString();
    // The item keeps the full 130 and is not cut at the maximum; the excess of 130 - 100 = 30 is
    // entered under the sub-item as well.
    EXPECT_EQ(quantity(QStringLiteral("A1")), QStringLiteral("130"));
    EXPECT_EQ(quantity(QStringLiteral("A1/2")), QStringLiteral("30"));
}

// The clerk adds a P12 item hired by the day, makes the first payment and,
// in its green book, opens the item's timesheet: a new vehicle row starts
// served on every day of the period, and the days reach the item.
TEST_F(ItemFormsRoad, ADailyVehicleSheetOpensFromTheGreenBookAndCarriesItsDays)
{
    TFrmMain &window = startProgram();
    addItemOfKind(12);
    driver.then(QStringLiteral("FrmDosyaPozKaydiP12"), [](QWidget &window) {
        auto &form = static_cast<TFrmDosyaPozKaydiP12 &>(window);
        typeInto(form.EDKodu, QStringLiteral("V1"));
        typeInto(form.EDTanimi, QStringLiteral("Kiralık Kamyonet"));
        choose(form.lcbPuantajBirim, QStringLiteral("Gün"));
        typeInto(form.EDMIKTAR, QStringLiteral("20")); // the file's 20,000 TL
        typeInto(form.EDBIRIM_FIYATI, QStringLiteral("1000"));
        form.AcIleri->trigger(); // the holiday page holds "Kaydet"
        form.AcKaydet->trigger();
        // A save that goes through may already have closed the form. If it is still open it is
        // closed here, because a modal form left open would hold up the test; a missing item is
        // then reported by the query below together with the dialog texts.
        if (form.isVisible())
            form.close();
    });
    openFileOnItems(window, [](QWidget &window) {
        auto &list = static_cast<TFrmDosyaSozlesmePozlari &>(window);
        list.AcYeni->trigger();
        list.AcKapat->trigger();
    });
    ASSERT_TRUE(driver.done()) << driver.pending().toStdString();
    // POZ_ID IS NULL keeps sub-items out, so exactly the one typed item is expected.
    ASSERT_EQ(rowsOf(QStringLiteral("SELECT KODU, BIRIM, PUANTAJ_CETVEL_ID FROM DOSYA_POZ WHERE "
                                    "DOSYA_ID = :f AND POZ_ID IS NULL"),
                     {{QStringLiteral(":f"), file}}),
              QStringList{QStringLiteral("V1|Gün|12")})
        << dialogs.texts().join(u'|').toStdString();

    driver.then(QStringLiteral("FrmHakedisKaydi"), [](QWidget &record) {
        auto &form = static_cast<TFrmHakedisKaydi &>(record);
        form.EDDUZENLEME_TARIHI->setDate(QDate(2024, 4, 2));
        form.AcKaydet->trigger();
    });
    driver.then(QStringLiteral("FrmYesilDefter"), [](QWidget &book) {
        auto &form = static_cast<TFrmYesilDefter &>(book);
        form.Timer1Timer();
        ASSERT_TRUE(form.QHakedisMetraj->locate(QStringLiteral("KODU"), QStringLiteral("V1")));
        form.AcPuantaj->trigger();
        form.AcKapat->trigger();
    });
    int periodDays = 0;
    driver.then(QStringLiteral("FrmPuantajCetveliP12"), [&periodDays](QWidget &window) {
        auto &sheet = static_cast<TfrmPuantajCetveliP12 &>(window);
        // The state holds the distance from the first to the last day, so one is added to count
        // both ends. A period from 4 to 31 March, for example, has a distance of 27 and 28 days.
        periodDays = sheet.state.PuantajSonGunFarki + 1;
        sheet.AcEkle->trigger();
        // Only the plate is typed. The day cells are left as the new row brought them, so the
        // total checked below comes from its starting values.
        TypeIntoCell(sheet.grid->view(), 0, sheet.QPuantaj->fieldIndex(QStringLiteral("PLAKA")),
                     QStringLiteral("06 KMN 12"));
        sheet.AcKapat->trigger();
    });
    trigger(window, "AcH_HakedisListesi");
    EXPECT_TRUE(driver.done()) << driver.pending().toStdString();
    EXPECT_TRUE(dialogs.texts().contains(QStringLiteral("Puantaj Cetveli -> Yeşil Deftere Başarıyla Aktarıldı.")))
        << dialogs.texts().join(u'|').toStdString();
    // Guards the comparisons that follow: a 0 would mean that the sheet's step did not run or that
    // the period was empty.
    ASSERT_GT(periodDays, 0);
    // The row's total has to equal the days of the period, and the last check asks for the same
    // number in the green book, so the value is followed from the sheet to the payment.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT PLAKA, BIRIM, TOPLAM FROM PUANTAJ_12")),
              QStringList{QStringLiteral("06 KMN 12|Gün|%1").arg(periodDays)});
    EXPECT_EQ(quantity(QStringLiteral("V1")), QString::number(periodDays));
}

} // namespace
