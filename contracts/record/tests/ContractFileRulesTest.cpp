/*
 * Checks the rules that the contract file form and its plain rule functions apply: delay penalty
 * limits, price-difference indices and coefficients, tax questions, the collective agreement and
 * the wizard around the form. The first two tests change a ContractFileValues in memory and need
 * no database. Most form tests open TFrmDosyaKaydi on a new or stored file, drive its widgets by
 * name and, where a save matters, read the DOSYA row back. ScriptedDialogs collects the messages,
 * so an expected empty list means the form raised none.
 */
#include "AmountEdit.h"
#include "DateEdit.h"
#include "ContractFileWizardDock.h"
#include "RecordTestSupport.h"
#include "DelayPenalty.h"
#include "TFrmDosyaKaydi.h"

#include "DataModuleTest.h"
#include "ScriptedDialogs.h"
#include "Session.h"

#include <QApplication>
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

QStringList itemTexts(QWidget &window, const char *name)
{
    auto *box = child<QComboBox>(window, name);
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

} // namespace

// RecomputeDelayPenalty changes the values in place and hands back a message when a limit is
// broken. The amount is price times percentage over 100, so 0.03 on 1000000 gives 300.
TEST(DelayPenaltyRule, ANewPriceRecomputesTheAmountWithinTheKindsLimits)
{
    struct Case
    {
        // The limits depend on this kind: 3 takes at most 1 percent, 2 takes from 0.01 to 2
        // percent.
        int kind;
        const char *percentage;
        const char *price;
        const char *wantPercentage;
        const char *wantAmount;
        QString message;
    };
    const QString service = QStringLiteral("Sözleşme Bedelinin %1 ini geçemezsiniz !..");
    const QString goods = QStringLiteral("Sözleşme Bedelinin %2 sini geçemezsiniz !..");
    const QString tooSmall =
        QStringLiteral("Gecikme cezası Sözleşme Bedelinin 1/10.000 inden az olamaz !..");
    // Limits are inclusive: 1 passes for kind 3 and 1.0001 does not, and a refusal zeroes
    // percentage and amount together. The lower limit does not hold for kind 3, where 0.0099 still
    // gives 99. The last row shows the rounding to four decimals: 0.123456 becomes 0.1235, but the
    // amount comes from the unrounded rate, 1.23456 to 1.2346, where 0.1235 would have given
    // 1.235.
    const Case cases[] = {
        {3, "0.03", "1000000", "0.03", "300", {}},
        {3, "1", "1234567.89", "1", "12345.6789", {}},
        {3, "1.0001", "1000000", "0", "0", service},
        {2, "2", "1000000", "2", "20000", {}},
        {2, "2.5", "1000000", "0", "0", goods},
        {2, "0.01", "1000000", "0.01", "100", {}},
        {2, "0.0099", "1000000", "0", "0", tooSmall},
        {3, "0.0099", "1000000", "0.0099", "99", {}},
        {3, "0.123456", "1000", "0.1235", "1.2346", {}},
    };
    for (const Case &c : cases) {
        ContractFileValues v;
        v.teminTuru = c.kind;
        v.gecikmeCezasiOrani = dec(c.percentage);
        v.sozlesmeBedeli = dec(c.price);
        const std::optional<QString> message = RecomputeDelayPenalty(v);
        EXPECT_EQ(message.value_or(QString()), c.message) << c.kind << " " << c.percentage;
        EXPECT_EQ(v.gecikmeCezasiOrani, dec(c.wantPercentage)) << c.percentage;
        EXPECT_EQ(v.gecikmeCezasiTutari, dec(c.wantAmount)) << c.percentage;
    }

    // No stored percentage or no price: nothing to recompute, nothing said.
    ContractFileValues none;
    // With a price but no percentage, the amount of 7 must stay and not be replaced by a computed
    // 0.
    none.sozlesmeBedeli = dec("1000");
    none.gecikmeCezasiTutari = dec("7");
    EXPECT_FALSE(RecomputeDelayPenalty(none));
    EXPECT_EQ(none.gecikmeCezasiTutari, dec("7"));
    // The opposite gap. 5 lies above both upper limits, so the limits are not applied either until
    // there is a price.
    none.gecikmeCezasiOrani = dec("5");
    none.sozlesmeBedeli.reset();
    EXPECT_FALSE(RecomputeDelayPenalty(none));
    EXPECT_EQ(none.gecikmeCezasiOrani, dec("5"));
}

// The unit is normalised in place: the two known texts pass through, an unknown one such as Gün
// becomes empty, and an empty unit stays empty.
TEST(DelayPenaltyRule, OnlyPercentOrAmountSurvivesAsTheUnit)
{
    const QString cases[][2] = {{QStringLiteral("%"), QStringLiteral("%")},
                                {QStringLiteral("Tutar"), QStringLiteral("Tutar")},
                                {QString(), QString()},
                                {QStringLiteral("Gün"), QString()}};
    for (const auto &c : cases) {
        ContractFileValues v;
        v.cezaBirimi = c[0];
        NormalisePenaltyUnit(v);
        EXPECT_EQ(v.cezaBirimi, c[1]) << c[0].toStdString();
    }
}

// Gives each form test an empty DOSYA table, known index and fuel rows and a fixed session, and
// removes the wizard callbacks afterwards.
class ContractFileRules : public DataModuleTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // Several checks read DOSYA without a WHERE clause, which is only right while the test's
        // own file is the single row.
        sql(QStringLiteral("DELETE FROM DOSYA"));
        sql(QStringLiteral("DELETE FROM ENDEKS"));
        // Id 5 has the highest ENDEKS_NO, so the list order 28, 19, 24 expected below is that of
        // the ids and differs from the order of the numbers.
        sql(QStringLiteral("INSERT INTO ENDEKS (ENDEKS_ID, ENDEKS_NO, ENDEKS_KODU, ENDEKS, "
                           "ENDEKS_GRUP_ID) VALUES (101, 1, '19', 'Kok ve Rafine Petrol', 2), "
                           "(102, 2, '24', 'Ana Metaller', 2), (5, 3, '28', 'Makine', 2)"));
        // Rows already present are kept, so the insert can run again before each test. SIRA_NO and
        // id order differ: Benzin has id 11 but comes before Fuel Oil with id 5.
        sql(QStringLiteral("INSERT INTO AKARYAKIT_TIPI (AKARYAKIT_ID, SIRA_NO, TANIMI) VALUES "
                           "(1, 1, 'Motorin'), (11, 2, 'Benzin'), (5, 3, 'Fuel Oil'), "
                           "(12, 4, 'LPG'), (2, 5, 'Gazyağı') ON CONFLICT (AKARYAKIT_ID) DO NOTHING"));
        gUserID = 1;
        gBirimID = 1;
        gDosyaID = 0;
        gHakedisID = 0;
        gArsivde = false;
    }
    void TearDown() override
    {
        // The callbacks a test installs can capture its local variables by reference; left in
        // place they would point at dead objects when the next test opens a file.
        SetOngoingWorkWizardDock({});
        DatabaseTest::TearDown();
    }
};

// The notice date decides what YEndeks lists: indices on 27.03.2022, fuel kinds on 28.03.2022. The
// test moves back and forth across that change.
TEST_F(ContractFileRules, TheMethodChoiceAndIndexPickersFollowKindMethodAndNoticeDate)
{
    ScriptedDialogs dialogs;
    TFrmDosyaKaydi form(0);
    form.PC->setCurrentIndex(7);
    form.PCChange();
    // isHidden reads the widget's own state. The form is never shown in this test, so isVisible
    // would be false for every widget and prove nothing.
    EXPECT_FALSE(child<QWidget>(form, "RdMadde5A")->isHidden());
    for (const char *picker : {"YEndeks", "YEndeks2", "YEndeks3", "MEndeks"})
        EXPECT_TRUE(child<QWidget>(form, picker)->isHidden()) << picker;

    pick(form, "RdMadde5A", 2);
    for (const char *picker : {"YEndeks", "YEndeks2", "YEndeks3", "MEndeks"})
        EXPECT_FALSE(child<QWidget>(form, picker)->isHidden()) << picker;

    auto *notice = child<DateEdit>(form, "edIhaleIlanTar");
    notice->setDate(QDate(2022, 3, 27));
    EXPECT_THAT(itemTexts(form, "YEndeks"),
                ElementsAre(QStringLiteral("28 - Makine"), QStringLiteral("19 - Kok ve Rafine Petrol"),
                            QStringLiteral("24 - Ana Metaller")));
    EXPECT_FALSE(child<QWidget>(form, "YEndeks2")->isEnabled());
    EXPECT_TRUE(child<QWidget>(form, "YEndeks3")->isEnabled());
    pick(form, "YEndeks", 101);

    // The entries now come from AKARYAKIT_TIPI in SIRA_NO order with the id in front. Id 2 is in
    // the table but is not offered.
    notice->setDate(QDate(2022, 3, 28));
    EXPECT_THAT(itemTexts(form, "YEndeks"),
                ElementsAre(QStringLiteral("1 - Motorin"), QStringLiteral("11 - Benzin"),
                            QStringLiteral("5 - Fuel Oil"), QStringLiteral("12 - LPG")));
    EXPECT_TRUE(child<QWidget>(form, "YEndeks2")->isEnabled());
    // The stored index is no fuel kind: the picker shows none and keeps it.
    EXPECT_EQ(child<QComboBox>(form, "YEndeks")->currentIndex(), -1);
    // Back before the change, 101 is selected again without a new pick, so the fuel list did not
    // overwrite it.
    notice->setDate(QDate(2022, 3, 1));
    EXPECT_EQ(child<QComboBox>(form, "YEndeks")->currentData().toInt(), 101);
    notice->setDate(QDate(2022, 3, 28));

    // Kind "B": no method, no coefficients, also not the "b2" fuel row.
    child<QComboBox>(form, "RdMadde5")->setCurrentIndex(1);
    EXPECT_TRUE(child<QWidget>(form, "RdMadde5A")->isHidden());
    EXPECT_FALSE(child<QWidget>(form, "EDFIYAT_FARKI_B3")->isEnabled());
    EXPECT_FALSE(child<QWidget>(form, "EDFIYAT_FARKI_A1")->isEnabled());
    EXPECT_FALSE(child<QWidget>(form, "lblKatsayiToplam")->isEnabled());
}

TEST_F(ContractFileRules, CoefficientsAreNonNegativeCommaFractionsWarnedWhenLeftOffOne)
{
    ScriptedDialogs dialogs;
    TFrmDosyaKaydi form(0);
    child<QComboBox>(form, "EDFIYAT_FARKI_MADDE")->setCurrentIndex(0);
    form.PC->setCurrentIndex(7);
    form.PCChange();
    const char *names[] = {"EDFIYAT_FARKI_A1", "EDFIYAT_FARKI_A2", "EDFIYAT_FARKI_B1",
                           "EDFIYAT_FARKI_B3", "EDFIYAT_FARKI_B2", "EDFIYAT_FARKI_C"};
    // Paired with the names by position. 0,25 + 0,25 + 0,2 + 0,1 + 0,1 + 0,1 makes exactly 1.
    const char *weights[] = {"0,25", "0,25", "0,2", "0,1", "0,1", "0,1"};
    // Real key events are used because setText would bypass a validator. The form is not shown and
    // focus does not move, so editingFinished has to be emitted by hand.
    auto enter = [&](const char *name, const char *text) {
        auto *edit = child<QLineEdit>(form, name);
        edit->clear();
        QTest::keyClicks(edit, QString::fromLatin1(text));
        emit edit->editingFinished();
    };
    child<DateEdit>(form, "edIhaleIlanTar")->setDate(QDate(2023, 1, 1));
    for (int i = 0; i < 6; ++i)
        enter(names[i], weights[i]);
    EXPECT_TRUE(child<QLabel>(form, "lblKatsayiUyari")->isHidden());
    EXPECT_EQ(child<QLabel>(form, "lblKatsayiToplam")->text(), QStringLiteral("1"));

    enter("EDFIYAT_FARKI_C", "0,05");
    EXPECT_FALSE(child<QLabel>(form, "lblKatsayiUyari")->isHidden());
    // The keys arrive one by one, so with the minus and the point refused the edit holds 01, and
    // finishing the edit turns that into 1.
    enter("EDFIYAT_FARKI_C", "-0.1");
    // No minus and no point: the weight read is 1.
    EXPECT_EQ(child<QLineEdit>(form, "EDFIYAT_FARKI_C")->text(), QStringLiteral("1"));
}

TEST_F(ContractFileRules, PickedIndicesAreSavedAndShownAgain)
{
    ScriptedDialogs dialogs;
    ContractFileValues v = ValidFile(QStringLiteral("E/1"));
    // Later than 28.03.2022, so YEndeks offers fuel kinds and can take 12, while the other three
    // pickers take ids from ENDEKS.
    v.ihaleIlanTarihi = QDate(2022, 4, 1);
    const int id = SaveContractFile(v, {});
    {
        TFrmDosyaKaydi form(id);
        pick(form, "RdMadde5A", 2);
        pick(form, "YEndeks", 12);
        pick(form, "YEndeks2", 101);
        pick(form, "YEndeks3", 102);
        pick(form, "MEndeks", 5);
        ASSERT_TRUE(form.AcKaydetExecute());
    }
    // concat_ws skips NULL, so a column left unsaved would shorten the text instead of leaving a
    // gap, and the comparison would still fail.
    EXPECT_EQ(scalar(QStringLiteral("SELECT concat_ws(',', MADDE5_123, Y_ENDEKS, Y_ENDEKS2, "
                                    "Y_ENDEKS3, M_ENDEKS) FROM DOSYA"))
                  .toString(),
              QStringLiteral("2,12,101,102,5"));

    TFrmDosyaKaydi again(id);
    EXPECT_EQ(child<QComboBox>(again, "RdMadde5A")->currentData().toInt(), 2);
    EXPECT_EQ(child<QComboBox>(again, "YEndeks")->currentText(), QStringLiteral("12 - LPG"));
    // Id 5 exists in both tables, as Fuel Oil and as Makine; the text shows that MEndeks looks it
    // up in ENDEKS.
    EXPECT_EQ(child<QComboBox>(again, "MEndeks")->currentText(), QStringLiteral("28 - Makine"));
    EXPECT_THAT(dialogs.texts(), IsEmpty());
}

TEST_F(ContractFileRules, LeavingThePriceRecomputesTheStoredDelayPenalty)
{
    ContractFileValues v = ValidFile(QStringLiteral("G/1"));
    const int id = SaveContractFile(v, {});
    sql(QStringLiteral("UPDATE DOSYA SET GECIKME_CEZASI_ORANI = 0.5, GECIKME_CEZASI_TUTARI = 5000, "
                       "CEZA_BIRIMI = '%'"));
    {
        ScriptedDialogs dialogs;
        TFrmDosyaKaydi form(id);
        // 0.5 percent of 2000000 is 10000, which must replace the stored 5000.
        child<AmountEdit>(form, "EDSOZLESME_BEDELI")->setValue(dec("2000000"));
        ASSERT_TRUE(form.AcKaydetExecute());
        EXPECT_THAT(dialogs.texts(), IsEmpty());
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT concat_ws(',', GECIKME_CEZASI_ORANI, "
                                    "GECIKME_CEZASI_TUTARI, CEZA_BIRIMI) FROM DOSYA"))
                  .toString(),
              QStringLiteral("0.5,10000,%"));

    // A percentage above the service limit is dropped with the message, on
    // the contract page.
    sql(QStringLiteral("UPDATE DOSYA SET GECIKME_CEZASI_ORANI = 1.5"));
    ScriptedDialogs dialogs;
    TFrmDosyaKaydi form(id);
    // Start on another page, so that ending on page 1 shows that the refusal moved the form there.
    form.PC->setCurrentIndex(0);
    child<AmountEdit>(form, "EDSOZLESME_BEDELI")->setValue(dec("3000000"));
    // The message is there before the save, so it comes from the price change itself. 1.5 lies
    // above the limit of 1 percent.
    EXPECT_THAT(dialogs.texts(),
                ElementsAre(QStringLiteral("Sözleşme Bedelinin %1 ini geçemezsiniz !..")));
    EXPECT_EQ(form.PC->currentIndex(), 1);
    ASSERT_TRUE(form.AcKaydetExecute());
    EXPECT_EQ(scalar(QStringLiteral("SELECT concat_ws(',', GECIKME_CEZASI_ORANI, "
                                    "GECIKME_CEZASI_TUTARI) FROM DOSYA"))
                  .toString(),
              QStringLiteral("0,0"));
}

TEST_F(ContractFileRules, ContractorDetailsAndTheCommunicationTaxQuestionsShow)
{
    sql(QStringLiteral("INSERT INTO FIRMA (AD, ADRES, YETKILI) VALUES ('Kaya Ltd', 'Ankara', "
                       "'Can Kaya')"));
    ContractFileValues v = ValidFile(QStringLiteral("F/1"));
    v.firmaId = scalar(QStringLiteral("SELECT max(FIRMAID) FROM FIRMA")).toInt();
    v.yukleniciUnvani = QStringLiteral("Kaya Ltd");
    const int id = SaveContractFile(v, {});
    ScriptedDialogs dialogs;
    TFrmDosyaKaydi form(id);
    // The test puts only the firm's id and name on the file, so address and contact have to come
    // from the FIRMA row.
    EXPECT_EQ(child<QLineEdit>(form, "edFirmaAdres")->text(), QStringLiteral("Ankara"));
    EXPECT_EQ(child<QLineEdit>(form, "edFirmaYetkili")->text(), QStringLiteral("Can Kaya"));

    // The "?" beside the ÖİV question explains the answer shown.
    click(form, "rgElektronikHaberlesme");
    click(form, "btnOIVBilgi");
    click(form, "rgOIVBirimFiyataDahil");
    click(form, "btnOIVBilgi");
    EXPECT_THAT(dialogs.texts(),
                ElementsAre(QStringLiteral("Fiyat farkı hesabında ÖİV düşülmez. ÖİV, hakediş arka "
                                           "kapağında hesaplanır."),
                            QStringLiteral("Fiyat farkı, Özel İletişim Vergisi düşüldükten sonra "
                                           "hesaplanır. Hakediş arka kapağında ayrıca ÖİV hesabı "
                                           "yapılmaz; KDV ve damga vergisi matrahlarından "
                                           "hesaplanan ÖİV kesilir.")));

    // A goods file has no e-communications group at all.
    TFrmDosyaKaydi goods(0);
    click(goods, "BtnMalAlimi");
    // The hidden state is read on the parent, because hiding a group does not set it on the
    // buttons inside.
    EXPECT_TRUE(child<QWidget>(goods, "rgElektronikHaberlesme")->parentWidget()->isHidden());
    EXPECT_TRUE(child<QWidget>(goods, "rgOIVBirimFiyataDahil")->parentWidget()->isHidden());
}

TEST_F(ContractFileRules, DockedInTheWizardBackAndSaveGoThroughTheWizard)
{
    QWidget wizardPage;
    QWidget *docked = nullptr;
    int backs = 0;
    QStringList saves;
    // The wizard takes the form over by giving it a new parent. The save callback gets the next
    // page's caption and a flag, which is false here because the file is new.
    SetOngoingWorkWizardDock({[&](QWidget *form) {
                                  docked = form;
                                  form->setParent(&wizardPage);
                              },
                              [&] { ++backs; },
                              [&](const QString &caption, bool existing) {
                                  saves << caption + (existing ? QStringLiteral(" (var)")
                                                               : QStringLiteral(" (yeni)"));
                              }});
    ScriptedDialogs dialogs;
    OpenContractFile(0, false, 0);
    ASSERT_NE(docked, nullptr);
    EXPECT_EQ(docked->parentWidget(), &wizardPage);
    // QPointer becomes null when the form is destroyed, which a raw pointer could not tell.
    QPointer<QWidget> alive(docked);
    ASSERT_TRUE(child<QPushButton>(*docked, "AcGeri")->isEnabled());
    click(*docked, "AcGeri");
    EXPECT_EQ(backs, 1);

    click(*docked, "BtnMalAlimi");
    child<QLineEdit>(*docked, "EDDOSYA_NO")->setText(QStringLiteral("W/1"));
    child<QPlainTextEdit>(*docked, "EDISIN_ADI")->setPlainText(QStringLiteral("Hizmet"));
    child<DateEdit>(*docked, "edIhaleIlanTar")->setDate(QDate(2023, 11, 1));
    child<DateEdit>(*docked, "EDIHALE_TARIHI")->setDate(QDate(2023, 12, 1));
    child<DateEdit>(*docked, "EDSOZLESME_TARIHI")->setDate(QDate(2024, 1, 10));
    child<AmountEdit>(*docked, "EDSOZLESME_BEDELI")->setValue(dec("100"));
    // Start, duration and end agree with the start day counted in: 10 days from 15.01.2024 end on
    // 24.01.2024.
    child<DateEdit>(*docked, "EDISE_BASLAMA_TARIHI")->setDate(QDate(2024, 1, 15));
    child<QLineEdit>(*docked, "EDISIN_SURESI")->setText(QStringLiteral("10"));
    child<QComboBox>(*docked, "EDSURE_BIRIMI")->setCurrentText(QStringLiteral("Gün"));
    child<DateEdit>(*docked, "EDIS_BITIS_TARIHI")->setDate(QDate(2024, 1, 24));
    child<QRadioButton>(*docked, "rgTopluSozlesmeVar_HAYIR")->setChecked(true);
    click(*docked, "AcKaydet");
    EXPECT_THAT(saves, ElementsAre(QStringLiteral("Sözleşme Kalemleri ve Birim Fiyatları (yeni)")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM DOSYA WHERE DOSYA_NO = 'W/1'")).toInt(), 1);
    // A deferred delete waits for an event loop, and the test runs none here, so it is delivered
    // by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
    EXPECT_THAT(dialogs.texts(), IsEmpty());
}

TEST_F(ContractFileRules, ThePriceShowsInTheUnitPriceFormatAndKeepsItsDecimalsUntouched)
{
    ContractFileValues v = ValidFile(QStringLiteral("P/1"));
    v.sozlesmeBedeli = dec("1234567.8765");
    const int id = SaveContractFile(v, {});
    ScriptedDialogs dialogs;
    {
        TFrmDosyaKaydi form(id);
        // The unit-price decimals of a prepared database, and the two more the value holds.
        EXPECT_EQ(child<QLineEdit>(form, "EDSOZLESME_BEDELI")->text(),
                  QStringLiteral("1.234.567,8765 TL"));
        ASSERT_TRUE(form.AcKaydetExecute());
    }
    // Compared inside the database, so the check is on the number and not on how it is formatted.
    EXPECT_TRUE(scalar(QStringLiteral("SELECT SOZLESME_BEDELI = 1234567.8765 FROM DOSYA")).toBool());
    {
        TFrmDosyaKaydi form(id);
        auto *price = child<AmountEdit>(form, "EDSOZLESME_BEDELI");
        form.QDialog::show();
        QApplication::setActiveWindow(&form);
        price->setFocus();
        // The selection makes the keys replace the old text. The save is called with the price
        // still focused, so it must take in the typed text by itself.
        price->selectAll();
        QTest::keyClicks(price, QStringLiteral("1500,25"));
        ASSERT_TRUE(form.AcKaydetExecute());
    }
    EXPECT_TRUE(scalar(QStringLiteral("SELECT SOZLESME_BEDELI = 1500.25 FROM DOSYA")).toBool());
    EXPECT_THAT(dialogs.texts(), IsEmpty());
}

TEST_F(ContractFileRules, TheFirstPageSaysWhenAServiceFileStillNeedsAUnion)
{
    ScriptedDialogs dialogs;
    TFrmDosyaKaydi form(0);
    // isVisible is true only when the parents are shown too, so this test has to show the form.
    form.QDialog::show();
    click(form, "Btn4D");
    auto *hint = child<QLabel>(form, "lblSendikaUyari");
    EXPECT_TRUE(hint->isVisible());
    EXPECT_TRUE(hint->text().contains(QStringLiteral("Toplu İş Sözleşmesi")));
    child<QRadioButton>(form, "rgTopluSozlesmeVar_HAYIR")->setChecked(true);
    EXPECT_FALSE(hint->isVisible());
    child<QRadioButton>(form, "rgTopluSozlesmeVar")->setChecked(true);
    EXPECT_TRUE(hint->isVisible());
    click(form, "BtnMalAlimi");
    EXPECT_FALSE(hint->isVisible());
}

// The agreement question is never answered here; the save must pass without a message and store
// TIS_VAR as 0.
TEST_F(ContractFileRules, AGoodsFileTakesNoCollectiveAgreement)
{
    ScriptedDialogs dialogs;
    TFrmDosyaKaydi form(0);
    click(form, "BtnMalAlimi");
    child<QLineEdit>(form, "EDDOSYA_NO")->setText(QStringLiteral("M/1"));
    child<QPlainTextEdit>(form, "EDISIN_ADI")->setPlainText(QStringLiteral("Yakıt"));
    child<DateEdit>(form, "edIhaleIlanTar")->setDate(QDate(2023, 11, 1));
    child<DateEdit>(form, "EDIHALE_TARIHI")->setDate(QDate(2023, 12, 1));
    child<DateEdit>(form, "EDSOZLESME_TARIHI")->setDate(QDate(2024, 1, 10));
    child<AmountEdit>(form, "EDSOZLESME_BEDELI")->setValue(dec("100"));
    child<DateEdit>(form, "EDISE_BASLAMA_TARIHI")->setDate(QDate(2024, 1, 15));
    child<QLineEdit>(form, "EDISIN_SURESI")->setText(QStringLiteral("10"));
    child<QComboBox>(form, "EDSURE_BIRIMI")->setCurrentText(QStringLiteral("Gün"));
    child<DateEdit>(form, "EDIS_BITIS_TARIHI")->setDate(QDate(2024, 1, 24));
    EXPECT_TRUE(form.AcKaydetExecute());
    EXPECT_THAT(dialogs.texts(), IsEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT TIS_VAR FROM DOSYA")).toInt(), 0);
}

TEST_F(ContractFileRules, EnterMovesToTheNextControl)
{
    ScriptedDialogs dialogs;
    TFrmDosyaKaydi form(0);
    form.QDialog::show();
    QApplication::setActiveWindow(&form);
    auto *number = child<QLineEdit>(form, "EDDOSYA_NO");
    number->setFocus();
    // A plain QDialog would use Return to press its default button; here it must move the focus
    // instead.
    QTest::keyClick(number, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(form, "EDISIN_ADI"));
    form.QDialog::hide();
}

// Type 1, the lump-sum contract, gets the Pursantaj caption and type 2 the one with unit prices.
TEST(WizardItemsPage, CaptionFollowsTheContractType)
{
    EXPECT_EQ(WizardItemsPageCaption(1), QStringLiteral("Sözleşme Kalemleri ve Pursantajları"));
    EXPECT_EQ(WizardItemsPageCaption(2), QStringLiteral("Sözleşme Kalemleri ve Birim Fiyatları"));
}
