/*
 * Drives the contract file window through its widgets and compares the outcome with the database,
 * the session globals and the message boxes. Tests that need a modal window queue a step on a
 * ModalDriver and then call OpenContractFile; the step works the window while that call runs, so
 * it and the dialog answers must be queued first. ScriptedDialogs hands out the queued answers in
 * order and keeps the texts shown, which the tests compare as a whole list. The remaining tests
 * build the form directly and never show it.
 */
#include "AmountEdit.h"
#include "DateEdit.h"
#include "TFrmDosyaKaydi.h"
#include "RecordTestSupport.h"

#include "DataModuleTest.h"
#include "DmDosya.h"
#include "ContractFileLookups.h"
#include "DbHelpers.h"
#include "FileOptions.h"
#include "ModalDriver.h"
#include "ScriptedDialogs.h"
#include "Session.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Sends key events instead of calling setText, so the editor's own handling of typed input runs.
// Clearing first makes the text replace a preset value.
void typeInto(QWidget &window, const char *name, const QString &text)
{
    auto *edit = child<QLineEdit>(window, name);
    edit->setFocus();
    edit->clear();
    QTest::keyClicks(edit, text);
}

// Page 0 and 1 filled as a user would for a new service file.
void FillNewFile(QWidget &window, const QString &number)
{
    typeInto(window, "EDDOSYA_NO", number);
    QTest::keyClicks(child<QPlainTextEdit>(window, "EDISIN_ADI"), QStringLiteral("Temizlik Hizmeti"));
    // Dates and the price typed as a user types them.
    typeInto(window, "edIhaleIlanTar", QStringLiteral("01.11.2023"));
    // The price, handover date and unit below belong to page 1. A widget on a hidden page cannot
    // take the keyboard focus, so the window has to move on before they are typed into.
    click(window, "Acileri");
    // Typed without dots while the notice date above has them, so both ways of entering a date are
    // run.
    typeInto(window, "EDIHALE_TARIHI", QStringLiteral("01122023"));
    child<DateEdit>(window, "EDSOZLESME_TARIHI")->setDate(QDate(2024, 1, 10));
    typeInto(window, "EDSOZLESME_BEDELI", QStringLiteral("1.000.000,00"));
    child<DateEdit>(window, "EDTESLIM_TARIHI")->setDate(QDate(2024, 1, 15));
    child<QComboBox>(window, "EDSURE_BIRIMI")->setCurrentText(QStringLiteral("Ay"));
    // The length goes in last, when start and unit already stand, so the end date can be worked
    // out from them.
    typeInto(window, "EDISIN_SURESI", QStringLiteral("2"));
    child<QRadioButton>(window, "rgTopluSozlesmeVar_HAYIR")->setChecked(true);
}

} // namespace

// Each test begins with no contract file, user 1, unit 1 and no file open or archived. The globals
// outlive a test, so a changed user or an archive flag would otherwise reach the next one.
class ContractFileForm : public DataModuleTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        sql(QStringLiteral("DELETE FROM DOSYA"));
        gUserID = 1;
        gBirimID = 1;
        gDosyaID = 0;
        gHakedisID = 0;
        gArsivde = false;
    }
};

// Saves a new file through the window, then opens it by its id and checks that a refused change
// followed by a cancel leaves the row as it was.
TEST_F(ContractFileForm, ANewFileIsSavedBecomesActiveAndReopensForEditing)
{
    {
        // This inner scope ends the first dialog script and driver before the second pair is made,
        // so the two recordings stay apart.
        ScriptedDialogs dialogs;
        ModalDriver driver;
        driver.then(QStringLiteral("FrmDosyaKaydi"), [](QWidget &window) {
            EXPECT_TRUE(child<QRadioButton>(window, "EDFIYAT_FARKI_VAR")->isChecked());
            EXPECT_FALSE(child<QWidget>(window, "gbElektrik")->isVisible());
            FillNewFile(window, QStringLiteral("2024/7"));
            // Neither date was typed. The start follows the handover date, 15.01.2024, and two
            // months from there end the day before 15.03.2024, on 14.03.2024.
            EXPECT_EQ(child<DateEdit>(window, "EDISE_BASLAMA_TARIHI")->date(), QDate(2024, 1, 15));
            EXPECT_EQ(child<DateEdit>(window, "EDIS_BITIS_TARIHI")->date(), QDate(2024, 3, 14));
            click(window, "AcKaydet");
        });
        OpenContractFile(0, true, 0);
        EXPECT_TRUE(driver.done()) << driver.pending().toStdString();
        EXPECT_THAT(dialogs.texts(), IsEmpty());
    }
    const int id = scalar(QStringLiteral("SELECT DOSYA_ID FROM DOSYA WHERE DOSYA_NO = '2024/7'")).toInt();
    ASSERT_GT(id, 0);
    // The save itself makes the new file the active one; nothing here opens it separately.
    EXPECT_EQ(gDosyaID, id);
    EXPECT_EQ(gDosyaNo, QStringLiteral("2024/7"));

    ScriptedDialogs dialogs;
    // Two No answers, used in the order the questions come: first to deleting the calculated price
    // differences, then to saving on the way out.
    dialogs.answer(mrNo).answer(mrNo);
    ModalDriver driver;
    driver.then(QStringLiteral("FrmDosyaKaydi"), [](QWidget &window) {
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Dosya Düzelt"));
        EXPECT_EQ(child<QLineEdit>(window, "EDDOSYA_NO")->text(), QStringLiteral("2024/7"));
        // Unit-price format with grouping and " TL"; the decimals follow the settings.
        const QString price = child<QLineEdit>(window, "EDSOZLESME_BEDELI")->text();
        EXPECT_TRUE(price.startsWith(QStringLiteral("1.000.000")) && price.endsWith(QStringLiteral(" TL")))
            << price.toStdString();
        // The kind can no longer be switched once the file exists.
        EXPECT_FALSE(child<QPushButton>(window, "BtnMalAlimi")->isEnabled());
        auto *pc = child<QStackedWidget>(window, "PC");
        pc->setCurrentIndex(2);
        click(window, "EDFIYAT_FARKI_VAR_HAYIR");
        // The No to the question puts the choice back, so Yes is checked again although the other
        // button was clicked.
        EXPECT_TRUE(child<QRadioButton>(window, "EDFIYAT_FARKI_VAR")->isChecked());
        // The form still counts as changed after the choice was put back, which is why leaving it
        // asks the second question.
        click(window, "AcVazgec");
    });
    OpenContractFile(id, true, 0);
    EXPECT_TRUE(driver.done());
    EXPECT_THAT(dialogs.texts(),
                ElementsAre(QStringLiteral("Hesaplanmış Olan Fiyat Farkı Tutarları Silinecek Devam "
                                           "Etmek İstiyor musunuz?"),
                            QStringLiteral("Yaptığınız değişiklikler henüz kayıt edilmemiştir.\nKayıt "
                                           "Edilsin Mi ?")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT FIYAT_FARKI_VAR FROM DOSYA")).toInt(), 1);
}

TEST_F(ContractFileForm, ATakenNumberShowsPageZeroAndAnEmptyFieldItsPage)
{
    // This row occupies the number that the window then tries to use again.
    ContractFileValues existing = NewContractFileDefaults();
    existing.dosyaNo = QStringLiteral("ESKI");
    existing.isinAdi = QStringLiteral("x");
    existing.sozlesmeTarihi = QDate(2024, 1, 1);
    SaveContractFile(existing, {});

    ScriptedDialogs dialogs;
    ModalDriver driver;
    driver.then(QStringLiteral("FrmDosyaKaydi"), [](QWidget &window) {
        auto *pc = child<QStackedWidget>(window, "PC");
        FillNewFile(window, QStringLiteral("ESKI"));
        // Two mistakes are now present, a taken number and an empty price. The empty field is
        // reported first, and the number only once the price is filled in.
        child<AmountEdit>(window, "EDSOZLESME_BEDELI")->setValue(std::nullopt);
        click(window, "AcKaydet");
        EXPECT_EQ(pc->currentIndex(), 1);
        typeInto(window, "EDSOZLESME_BEDELI", QStringLiteral("500"));
        // Moves away from both pages in question, so landing on page 0 can only come from the
        // refused save.
        pc->setCurrentIndex(4);
        click(window, "AcKaydet");
        EXPECT_EQ(pc->currentIndex(), 0);
        EXPECT_TRUE(window.isVisible());
        // The refused saves left the entries unsaved, so closing asks about them and takes the
        // third answer, No.
        window.close();
    });
    // Still in time although written after the step, because the step does not run until the call
    // below.
    dialogs.answer(mrOk).answer(mrOk).answer(mrNo);
    OpenContractFile(0, true, 0);
    EXPECT_TRUE(driver.done());
    EXPECT_THAT(dialogs.texts(),
                ElementsAre(QStringLiteral("Sözleşme Bedelini Girmelisiniz..!"),
                            QStringLiteral("Aynı Dosya Nolu Kayıt Mevcuttur! Lütfen Yeni Bir Dosya "
                                           "Numarası Giriniz."),
                            QStringLiteral("Yaptığınız değişiklikler henüz kayıt edilmemiştir.\n"
                                           "Kayıt Edilsin Mi ?")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM DOSYA")).toInt(), 1);
}

TEST_F(ContractFileForm, AnArchivedFileOpensWithTheMessageAndNoSave)
{
    ContractFileValues v = NewContractFileDefaults();
    v.dosyaNo = QStringLiteral("ARS");
    v.isinAdi = QStringLiteral("x");
    v.sozlesmeTarihi = QDate(2024, 1, 1);
    const int id = SaveContractFile(v, {});
    sql(QStringLiteral("UPDATE DOSYA SET ARSIV = 1"));
    // OpenDosya carries the row's archive flag into gArsivde, which SetUp had cleared. The
    // assertion stops the test here if the file does not count as archived.
    dm->OpenDosya(id);
    ASSERT_TRUE(gArsivde);

    ScriptedDialogs dialogs;
    ModalDriver driver;
    driver.then(QStringLiteral("FrmDosyaKaydi"), [](QWidget &window) {
        EXPECT_FALSE(child<QPushButton>(window, "AcKaydet")->isEnabled());
        window.close();
    });
    OpenContractFile(id, true, 0);
    EXPECT_TRUE(driver.done());
    EXPECT_THAT(dialogs.texts(),
                ElementsAre(QStringLiteral("Dosyanız Arşivde..! Değişiklik yapmak istiyorsanız "
                                           "arşivden almanız gerekmektedir.")));
}

// The form is never shown, so isVisible would be false for every widget in it. The checks use
// isHidden, which tells whether a widget was itself hidden.
TEST_F(ContractFileForm, OptionsFollowTheKindTheContractTypeAndTheNoticeDate)
{
    ScriptedDialogs dialogs;
    TFrmDosyaKaydi form(0);
    EXPECT_TRUE(child<QRadioButton>(form, "EDFAZLA_MESAI_VAR")->isChecked());
    // Entry 1 of the contract type turns the overtime answer to No and locks it.
    child<QComboBox>(form, "EDSOZLESME_TIPI")->setCurrentIndex(1);
    EXPECT_TRUE(child<QRadioButton>(form, "EDFAZLA_MESAI_VAR_HAYIR")->isChecked());
    EXPECT_FALSE(child<QWidget>(form, "EDFAZLA_MESAI_VAR")->isEnabled());

    // The answer buttons share a parent that is hidden and shown as one, so the test looks at the
    // parent.
    EXPECT_TRUE(child<QWidget>(form, "EDAVANS_VAR")->parentWidget()->isHidden());
    click(form, "BtnMalAlimi");
    EXPECT_TRUE(child<QWidget>(form, "EDTESLIM_TARIHI")->isHidden());
    EXPECT_FALSE(child<QWidget>(form, "gbElektrik")->isHidden());
    EXPECT_FALSE(child<QWidget>(form, "EDAVANS_VAR")->parentWidget()->isHidden());
    EXPECT_TRUE(child<QWidget>(form, "EDFIYAT_FARKI_MADDE")->isHidden());
    EXPECT_FALSE(child<QWidget>(form, "EDFIYAT_FARKI_ENDEKS")->isEnabled());
    // The index list stays locked for goods until this entry is picked.
    child<QComboBox>(form, "EDFIYAT_FARKI_MAL")->setCurrentIndex(3);
    EXPECT_TRUE(child<QWidget>(form, "EDFIYAT_FARKI_ENDEKS")->isEnabled());
    EXPECT_EQ(child<QComboBox>(form, "EDFIYAT_FARKI_ENDEKS")->itemText(0), QStringLiteral("Yİ-ÜFE Genel"));

    auto *notice = child<DateEdit>(form, "edIhaleIlanTar");
    // The limit lies between these two days: 27.03.2022 still has the old layout, 28.03.2022 the
    // new one. From then on the B3 editor opens and the material share on the B2 label is numbered
    // b3 instead of b2, so label number and widget name no longer match.
    notice->setDate(QDate(2022, 3, 27));
    EXPECT_FALSE(child<QLineEdit>(form, "EDFIYAT_FARKI_B3")->isEnabled());
    EXPECT_EQ(child<QLabel>(form, "lblEDFIYAT_FARKI_B2")->text(),
              QStringLiteral("b2 : Malzeme ve Diğer Hizmetlerin Ağırlık Oranı"));
    notice->setDate(QDate(2022, 3, 28));
    EXPECT_TRUE(child<QLineEdit>(form, "EDFIYAT_FARKI_B3")->isEnabled());
    EXPECT_EQ(child<QLabel>(form, "lblEDFIYAT_FARKI_B2")->text(),
              QStringLiteral("b3 : Malzeme ve Diğer Hizmetlerin Ağırlık Oranı"));
}

TEST_F(ContractFileForm, ECommunicationsAndWithholdingSetTheRateQuestions)
{
    ScriptedDialogs dialogs;
    TFrmDosyaKaydi form(0);
    // Checking this answer forces rgCokluKDV on and locks its group. It comes first so that the
    // next click has something to undo.
    click(form, "rgCokluTevkifat");
    EXPECT_TRUE(child<QRadioButton>(form, "rgCokluKDV")->isChecked());
    EXPECT_FALSE(child<QRadioButton>(form, "rgCokluKDV")->parentWidget()->isEnabled());
    EXPECT_FALSE(child<QRadioButton>(form, "rgOIVBirimFiyataDahil")->parentWidget()->isEnabled());

    click(form, "rgElektronikHaberlesme");
    // Compares the data stored with the entry, not its position in the list.
    EXPECT_EQ(child<QComboBox>(form, "RdMadde5")->currentData().toInt(), 2);
    EXPECT_TRUE(child<QRadioButton>(form, "rgCokluKDV_HAYIR")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(form, "rgCokluTevkifat_HAYIR")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(form, "rgOIVBirimFiyataDahil")->parentWidget()->isEnabled());
}

TEST_F(ContractFileForm, TheFirmPickerFillsTheContractor)
{
    sql(QStringLiteral("INSERT INTO FIRMA (AD, YETKILI, SIGORTA_SICIL_NO) VALUES "
                       "('Yıldız İnşaat', 'Ayşe Yıldız', '123')"));
    // Static so that the picker below can read it without a capture. It is assigned separately
    // because a static initialiser runs only once, even if the test is repeated in one process.
    static int picked = 0;
    picked = scalar(QStringLiteral("SELECT max(FIRMAID) FROM FIRMA")).toInt();
    SetContractFileFirmPicker([] { return picked; });
    ScriptedDialogs dialogs;
    TFrmDosyaKaydi form(0);
    form.findChild<QAction *>(QStringLiteral("lcYukleniciPick"))->trigger();
    // The picker is set for the whole process, so it is taken out before the checks and cannot
    // reach another test.
    SetContractFileFirmPicker(nullptr);
    EXPECT_EQ(child<QLineEdit>(form, "lcYuklenici")->text(), QStringLiteral("Yıldız İnşaat"));
    form.PC->setCurrentIndex(8);
    form.PCChange();
    EXPECT_EQ(child<QLabel>(form, "lblYuklenici")->text(), QStringLiteral("Yıldız İnşaat"));
}

TEST_F(ContractFileForm, AnUntouchedFileClosesWithoutAQuestion)
{
    ContractFileValues v = NewContractFileDefaults();
    v.dosyaNo = QStringLiteral("SAKIN");
    v.isinAdi = QStringLiteral("x");
    v.sozlesmeTarihi = QDate(2024, 1, 1);
    // Clicking this answer changes other answers as well, so a file that has it is the case where
    // merely loading could pass for an edit.
    v.elektronikHaberlesme = true;
    const int id = SaveContractFile(v, {});
    ScriptedDialogs dialogs;
    ModalDriver driver;
    driver.then(QStringLiteral("FrmDosyaKaydi"), [](QWidget &window) { click(window, "AcVazgec"); });
    OpenContractFile(id, true, 0);
    EXPECT_TRUE(driver.done());
    EXPECT_THAT(dialogs.texts(), IsEmpty());
}

// Two users create files at the same time: each one's monthly fee rows wait
// under their own user, so one's save takes only its rows and the other's
// cancel drops only its own.
TEST_F(ContractFileForm, PendingMonthlyFeesBelongToTheUserCreatingTheFile)
{
    QList<int> openedFor;
    // Takes the place of the fee window: it notes the file id it was given and inserts one row
    // under it. It refers to a local list, so it must be removed before the test ends.
    SetDonemselYemekYolOpener([&openedFor](int dosyaId, int, int, int yardimTip, const QDate &,
                                           const QDate &, const Decimal &) {
        openedFor << dosyaId;
        ExecSql(QStringLiteral("INSERT INTO DONEMSEL_YEMEK_YOL (DOSYA_ID, YARDIM_TIP, YIL) "
                               "VALUES (:id, :tip, 2024)"),
                {{QStringLiteral(":id"), dosyaId}, {QStringLiteral(":tip"), yardimTip}});
    });
    // The new file has no id yet when the button is pressed, so the opener receives the
    // PendingFileId of the current user.
    const auto enterMealFees = [](QWidget &window, const QString &number) {
        FillNewFile(window, number);
        child<QCheckBox>(window, "cbYemek")->setChecked(true);
        typeInto(window, "edYemGun", QStringLiteral("22"));
        child<QPushButton>(window, "btnYemek")->click();
    };
    // Hides the helper of the same name that returns rows as strings; this one returns a count.
    const auto rowsOf = [](int dosyaId) {
        return scalar(
                   QStringLiteral("SELECT count(*) FROM DONEMSEL_YEMEK_YOL WHERE DOSYA_ID = :id"),
                   {{QStringLiteral(":id"), dosyaId}})
            .toInt();
    };
    int saved = 0;
    ScriptedDialogs dialogs;
    dialogs.answer(mrNo);
    ModalDriver driver;
    // User 8 enters fees; while his form is open, user 7 creates and saves
    // a file of her own; then user 8 gives up.
    driver.then(QStringLiteral("FrmDosyaKaydi"), [&](QWidget &window) {
        enterMealFees(window, QStringLiteral("2024/8"));
        gUserID = 7;
        // Opens a second window from inside the first one's step; the driver serves it with the
        // step queued next.
        OpenContractFile(0, true, 0);
        saved =
            scalar(QStringLiteral("SELECT DOSYA_ID FROM DOSYA WHERE DOSYA_NO = '2024/7'")).toInt();
        EXPECT_EQ(rowsOf(saved), 1);
        EXPECT_EQ(rowsOf(PendingFileId(8)), 1);
        // Back to user 8 before cancelling, so the cancel drops the rows waiting under his id.
        gUserID = 8;
        click(window, "AcVazgec");
    });
    driver.then(QStringLiteral("FrmDosyaKaydi"), [&](QWidget &window) {
        enterMealFees(window, QStringLiteral("2024/7"));
        click(window, "AcKaydet");
    });
    gUserID = 8;
    OpenContractFile(0, true, 0);
    SetDonemselYemekYolOpener({});
    EXPECT_TRUE(driver.done()) << driver.pending().toStdString();
    ASSERT_GT(saved, 0);
    // The outer form asked first, then the nested one. The extra parentheses keep the comma inside
    // the braces from splitting the macro's arguments.
    EXPECT_EQ(openedFor, (QList<int>{PendingFileId(8), PendingFileId(7)}));
    EXPECT_EQ(rowsOf(PendingFileId(8)), 0);
    EXPECT_EQ(rowsOf(saved), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM DOSYA")).toInt(), 1);
}

// The button beside the profit rate runs the helper's calculation, which
// reads the typed contract price and puts its rate into the record saved.
TEST_F(ContractFileForm, TheProfitCalculationFillsTheRateTheRecordSaves)
{
    static Decimal price;
    // The calculator takes no arguments and reaches the open window through OpenContractFileForm,
    // reading the price and setting the rate there.
    SetContractProfitCalculator([] {
        price = OpenContractFileForm()->contractPrice();
        OpenContractFileForm()->setProfitRate(Decimal(5));
    });
    ScriptedDialogs dialogs;
    ModalDriver driver;
    driver.then(QStringLiteral("FrmDosyaKaydi"), [](QWidget &window) {
        FillNewFile(window, QStringLiteral("2024/9"));
        click(window, "btnYukleniciKariHesapla");
        click(window, "AcKaydet");
    });
    OpenContractFile(0, true, 0);
    SetContractProfitCalculator(nullptr);
    EXPECT_TRUE(driver.done()) << driver.pending().toStdString();
    EXPECT_THAT(dialogs.texts(), IsEmpty());
    // The typed 1.000.000,00 arrives as the plain number 1000000.
    EXPECT_EQ(price, Decimal(1000000));
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT YUKLENICI_KAR_ORANI FROM DOSYA WHERE DOSYA_NO = "
                                    "'2024/9'")),
              QStringList{QStringLiteral("5")});
    // With the window closed there is no current form any more, so the accessor returns null.
    EXPECT_EQ(OpenContractFileForm(), nullptr);
}
