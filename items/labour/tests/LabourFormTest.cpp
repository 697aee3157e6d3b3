/*
 * Drives the labour item form and checks both what it shows and what it writes to the database. A
 * test typically creates a file with labourFile, makes it current with openFile, builds a form
 * through prepared, types into its editors, calls AcKaydetExecute and reads DOSYA_POZ back in SQL.
 * Message boxes are collected by ScriptedDialogs, so an empty list of texts means that nothing was
 * asked or reported. Globals such as gKalemFormu, gHakedisID and gKaydedilecekPozID take part as
 * well, so openFile has to come before the form is prepared.
 */
#include "TFrmDosyaPozKaydiP01.h"
#include "LabourTestSupport.h"

#include "DbHelpers.h"
#include "DmDosyaServices.h"
#include "ModalDriver.h"
#include "ScriptedDialogs.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include "DateEdit.h"
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>
#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Picks a unit as a user would. setCurrentIndex changes the selection but does not emit activated,
// which Qt reserves for user choices, so the signal is emitted by hand to reach the handlers
// connected to it. The text must be an existing entry, because findText returns -1 otherwise and
// that clears the selection.
void chooseUnit(TFrmDosyaPozKaydiP01 &form, const QString &unit)
{
    const int index = form.lcbPuantajBirim->findText(unit);
    form.lcbPuantajBirim->setCurrentIndex(index);
    emit form.lcbPuantajBirim->activated(index);
}

class LabourForm : public LabourTest
{
protected:
    // A new item keeps the default item id of 0; an edit passes addMode false together with the
    // DOSYA_POZ_ID of the stored row.
    static std::unique_ptr<TFrmDosyaPozKaydiP01> prepared(bool addMode, int item = 0)
    {
        return preparedForm<TFrmDosyaPozKaydiP01>(addMode, item);
    }

    // Types what a unit-price item needs to pass the save checks. The unit is left out because a
    // new item already starts with "Ay". Two workers for 12 periods give the MIKTAR of 24 that is
    // read back after the save.
    static void fill(TFrmDosyaPozKaydiP01 &form, const QString &number)
    {
        typeInto(form.EDKodu, number);
        typeInto(form.EDTanimi, QStringLiteral("Temizlik"));
        typeInto(form.EDISCISAY, QStringLiteral("2"));
        typeInto(form.EDISCISURE, QStringLiteral("12"));
        typeInto(form.EDBIRIM_FIYATI, QStringLiteral("30000"));
    }

    // Sub-items are rows of the same table whose POZ_ID points at their parent. Sorting by KODU
    // gives the ordered comparisons a fixed sequence.
    static QStringList subItems(int item)
    {
        return rowsOf(QStringLiteral("SELECT KODU FROM DOSYA_POZ WHERE POZ_ID = :p ORDER BY KODU"),
                      {{QStringLiteral(":p"), item}});
    }

    // Lives as long as the test, so its texts add up over several saves. A test that needs the
    // messages of a single save puts a local ScriptedDialogs in a narrower scope.
    ScriptedDialogs dialogs;
};

TEST_F(LabourForm, ANewServiceItemIsStoredMonthlyWithItsSubItemsAndTheFixedDayMethod)
{
    const int file = labourFile(QStringLiteral("N-1"));
    openFile(file);
    auto form = prepared(true);
    EXPECT_EQ(form->LblCapt->text(), QStringLiteral("P01-Genel Personel - Günlük Çalışma"));
    EXPECT_EQ(form->lcbPuantajBirim->currentText(), QStringLiteral("Ay"));
    EXPECT_EQ(form->cbIsSozlTipi->currentData().toInt(), 1);
    // isVisible is true in Qt just when the parents are shown too, so these checks depend on the
    // prepared form being on screen.
    EXPECT_TRUE(form->gbIsSozlTipi->isVisible());
    EXPECT_FALSE(form->DbBasTarih->isVisible()) << "a service contract hides the months";
    EXPECT_EQ(form->EDYEMBEDEL->text(), QStringLiteral("150,00"));
    EXPECT_EQ(form->qDosyaPoz->asDate(QStringLiteral("BASLANGIC_TARIH")), QDate(2024, 1, 10));
    fill(*form, QStringLiteral("P1"));
    // The default for this column is already 1. Setting it to 0 just before the save proves that
    // the 1 read back below was written by the save and was not simply left over.
    form->qDosyaPoz->setValue(QStringLiteral("GUNLUK_UCRET_KESINTI_YONTEMI"), 0);
    form->AcKaydetExecute();
    EXPECT_THAT(dialogs.texts(), IsEmpty());
    EXPECT_EQ(form->result(), int(QDialog::Accepted));

    const int item = itemId(file, QStringLiteral("P1"));
    // The amounts and day counts come from the file's defaults, since fill types none of them.
    // MIKTAR is 2 workers times 12, which is 24.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT BIRIM, IS_SOZLESMESI_TIPI, YEMBEDEL, YEMEK_GUN_SAYISI, YOLBEDEL, "
                                    "MIKTAR, GUNLUK_UCRET_KESINTI_YONTEMI, PUANTAJ_CETVEL_ID, "
                                    "to_char(BASLANGIC_TARIH, 'YYYY-MM-DD') FROM DOSYA_POZ WHERE DOSYA_POZ_ID = :p"),
                     {{QStringLiteral(":p"), item}}),
              QStringList({QStringLiteral("Ay|1|150|22|80|24|1|1|2024-01-10")}));
    EXPECT_THAT(subItems(item), ElementsAre(QStringLiteral("P1/1"), QStringLiteral("P1/4"), QStringLiteral("P1/5")));
    // The sub-item's description is built from the parent's own text, "Temizlik", plus a suffix
    // that names the kind of row.
    EXPECT_EQ(scalar(QStringLiteral("SELECT TANIMI FROM DOSYA_POZ WHERE KODU = 'P1/1' AND POZ_ID = :p"),
                     {{QStringLiteral(":p"), item}})
                  .toString(),
              QStringLiteral("Temizlik (Eksik Gün Bedeli)"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM DOSYA_POZ_TATIL_SEC WHERE DOSYA_POZ_ID = :p"),
                     {{QStringLiteral(":p"), item}})
                  .toInt(),
              2)
        << "the labour form keeps holiday kinds 1 and 2";

    // Switched to 'Gün' it loses its missing-day, -meal and -transport rows.
    listOpenOn(item);
    auto edit = prepared(false, item);
    chooseUnit(*edit, QStringLiteral("Gün"));
    edit->AcKaydetExecute();
    EXPECT_THAT(subItems(item), IsEmpty());
    EXPECT_THAT(dialogs.texts(), IsEmpty());
}

TEST_F(LabourForm, TheHourlyUnitClearsMealTransportAndWagesAndLeadsToMadde6)
{
    openFile(labourFile(QStringLiteral("S-1")));
    auto form = prepared(true);
    typeInto(form->EDISCISURE, QStringLiteral("1"));
    typeInto(form->EDBIRIM_FIYATI, QStringLiteral("30000"));
    // Makes sure a wage has been worked out before the unit changes, so the nulls found afterwards
    // show that it was cleared and not that it was never filled.
    EXPECT_FALSE(form->qDosyaPoz->value(QStringLiteral("NETMAAS")).isNull());
    chooseUnit(*form, QStringLiteral("Saat"));
    for (const char *field : {"YEMBEDEL", "YEMEK_GUN_SAYISI", "YOLBEDEL", "YOL_GUN_SAYISI", "NETMAAS", "GUNLUKUCRET"})
        EXPECT_TRUE(form->qDosyaPoz->value(QLatin1String(field)).isNull()) << field;
    EXPECT_TRUE(form->AcIleri->isEnabled());
    // Page 4 follows page 0 directly here, because an hourly item skips the holiday page 2. Going
    // back has to skip it as well and land on 0.
    form->AcIleri->trigger();
    EXPECT_EQ(form->PCPozKaydi->currentIndex(), 4);
    EXPECT_TRUE(form->BtnKaydet->isVisible());
    form->AcGeri->trigger();
    EXPECT_EQ(form->PCPozKaydi->currentIndex(), 0);

    // Employment type "Tutar" hides the Madde 6 fields: nowhere to go.
    form->cbIsSozlTipi->setCurrentIndex(1);
    // Emitted by hand for the same reason as in chooseUnit.
    emit form->cbIsSozlTipi->activated(1);
    EXPECT_FALSE(form->AcIleri->isEnabled());
    // The handler is called directly because triggering a disabled QAction does nothing. This
    // shows that the handler itself also stays on page 0 and does not rely on the button being
    // off.
    form->AcIleriExecute();
    EXPECT_EQ(form->PCPozKaydi->currentIndex(), 0);
}

TEST_F(LabourForm, AnEndMonthAfterTheWorkEndGoesBack)
{
    openFile(labourFile(QStringLiteral("B-1")));
    auto form = prepared(true);
    // 31.03.2025 lies after the end of the work, so one message appears and the record holds
    // 31.12.2024 again. The record is checked, not the editor's text, because the record is what
    // gets saved.
    typeInto(form->DbBitTarih, QStringLiteral("31.03.2025"));
    EXPECT_THAT(dialogs.texts(), ElementsAre(QStringLiteral("Bitiş Tarihi, İşin Bitim Tarihinden Büyük Olamaz!")));
    EXPECT_EQ(form->qDosyaPoz->asDate(QStringLiteral("BITIS_TARIH")), QDate(2024, 12, 31));
}

// Each step pairs the message expected next with the entry that satisfies it, so the order of the
// list is the order of the checks. Changing the order in the form means changing the list as well.
TEST_F(LabourForm, TheChecksRunInOrderOnTheFirstPage)
{
    const int file = labourFile(QStringLiteral("C-1"));
    sql(QStringLiteral("UPDATE DOSYA SET COKLUKDV = 1 WHERE DOSYA_ID = :f"), {{QStringLiteral(":f"), file}});
    // Supplies the existing code that the first remedy types again, which the duplicate check
    // reports at the end of the list.
    newItem(file, QStringLiteral("C1"), 1);
    openFile(file);
    auto form = prepared(true);
    // A new item starts with a unit, so the unit has to be emptied for its check to fail. The same
    // is done for KDV.
    form->qDosyaPoz->setValue(QStringLiteral("BIRIM"), QVariant());
    form->qDosyaPoz->setValue(QStringLiteral("KDV"), QVariant());
    const QList<std::pair<QString, std::function<void()>>> steps = {
        {QStringLiteral("Kalem Noyu Giriniz!"), [&] { typeInto(form->EDKodu, QStringLiteral("C1")); }},
        {QStringLiteral("Kalem Tanımı Giriniz!"), [&] { typeInto(form->EDTanimi, QStringLiteral("Bakım")); }},
        {QStringLiteral("Kalem Birimini Giriniz!"), [&] { chooseUnit(*form, QStringLiteral("Ay")); }},
        {QStringLiteral("Kalem İşçi Sayısını Giriniz!"), [&] { typeInto(form->EDISCISAY, QStringLiteral("1")); }},
        {QStringLiteral("Kalem Süresini Giriniz!"), [&] { typeInto(form->EDISCISURE, QStringLiteral("12")); }},
        {QStringLiteral("Kalem Birim Fiyatını Giriniz!"), [&] { typeInto(form->EDBIRIM_FIYATI, QStringLiteral("100")); }},
        {QStringLiteral("KDV Oranını Giriniz!"), [&] { typeInto(form->EDKDV, QStringLiteral("20")); }},
        {QStringLiteral("Aynı Kalem Kodlu Kayıt Mevcuttur! Lütfen Yeni Bir Kalem Kodu Giriniz."),
         [&] { typeInto(form->EDKodu, QStringLiteral("C2")); }},
    };
    for (const auto &[message, remedy] : steps) {
        SCOPED_TRACE(message.toStdString());
        // A fresh collector for each pass. Finding exactly one text shows that the save stops at
        // the first failing check and does not report several together.
        ScriptedDialogs local;
        // Leaves the first page on purpose, so that index 0 after the failed save proves the form
        // went back to the page with the missing entry.
        form->PCPozKaydi->setCurrentIndex(2);
        form->AcKaydetExecute();
        EXPECT_THAT(local.texts(), ElementsAre(message));
        EXPECT_EQ(form->PCPozKaydi->currentIndex(), 0);
        remedy();
    }
    form->AcKaydetExecute();
    EXPECT_EQ(form->result(), int(QDialog::Accepted));
}

TEST_F(LabourForm, ALumpSumItemMayNotTakeTheFileAbove100Percent)
{
    openFile(labourFile(QStringLiteral("L-1"), 1, QStringLiteral("120000")));
    // Stands for the share already taken by the file's other items. With 95 taken, 10 more makes
    // 105 and is refused, while 5 makes exactly 100 and is accepted, so the limit itself is
    // allowed.
    gKalemFormu.digerKalemlerPursantaj = Decimal(95);
    auto form = prepared(true);
    EXPECT_FALSE(form->gbBirimFiyat->isVisible());
    typeInto(form->EDKodu, QStringLiteral("L1"));
    typeInto(form->EDTanimi, QStringLiteral("Bakım"));
    typeInto(form->EDISCISAY, QStringLiteral("1"));
    typeInto(form->EDISCISURE, QStringLiteral("12"));
    typeInto(form->EDPURSANTAJ, QStringLiteral("10"));
    form->AcKaydetExecute();
    EXPECT_THAT(dialogs.texts(), ElementsAre(QStringLiteral("Toplam Pursantaj %100 ün üzerinde olamaz")));
    EXPECT_EQ(form->focusWidget(), form->EDPURSANTAJ);
    typeInto(form->EDPURSANTAJ, QStringLiteral("5"));
    form->AcKaydetExecute();
    EXPECT_EQ(form->result(), int(QDialog::Accepted));
}

TEST_F(LabourForm, EditedMinimumWageRatesAreOfferedForThePriceDifference)
{
    const int file = labourFile(QStringLiteral("R-1"));
    const int locked = newPayment(file, QStringLiteral("2024-01-15"));
    const int active = newPayment(file, QStringLiteral("2024-02-15"));
    sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET KILITLI = 1 WHERE HAKEDIS_ID = :h"), {{QStringLiteral(":h"), locked}});
    const int item = newItem(file, QStringLiteral("R1"), 1,
                             QStringLiteral("BIRIM, ISCISAY, ISCISURE, BIRIM_FIYATI, ASGARI_UCRET_F_ORAN"),
                             QStringLiteral("'Ay', 1, 12, 30000, 10"));
    const int sub = newItem(file, QStringLiteral("R1/2"), 1, QStringLiteral("POZ_ID, SIRA_NO, ALT_KALEM_TIP, ASGARI_UCRET_F_ORAN"),
                            QStringLiteral("%1, 9, 2, 10").arg(item));
    openFile(file);
    // The rate query below binds this id as the active payment, so the test stops here if openFile
    // settled on another one.
    ASSERT_EQ(gHakedisID, active);
    // Comparing the ids in SQL turns them into true or false, so the expected rows do not depend
    // on generated numbers. The first flag marks the item as against its sub-item, the second the
    // active payment as against the locked one.
    const QString rates = QStringLiteral("SELECT DOSYA_POZ_ID = :p, HAKEDIS_ID = :a, T_ASGARI_UCRET_F_ORAN, "
                                         "G_ASGARI_UCRET_F_ORAN FROM POZ_GUNCEL_ISVEREN_ORANI WHERE DOSYA_POZ_ID IN "
                                         "(:p, :s) ORDER BY DOSYA_POZ_ID, HAKEDIS_ID");
    const QVariantMap ids = {{QStringLiteral(":p"), item}, {QStringLiteral(":s"), sub}, {QStringLiteral(":a"), active}};
    // Saves the item once with a new rate and returns the messages of that save. The same answer
    // is queued twice so that a second question would be answered too; the callers then check that
    // just one was asked.
    const auto edit = [&](const QString &rate, int answer) {
        ScriptedDialogs local;
        local.answer(answer).answer(answer);
        // The flag is global, so it is reset to keep one edit from influencing the next.
        gKalemFormu.degisti = false;
        auto form = prepared(false, item);
        typeInto(form->EDASGARI_UCRET_F_ORAN, rate);
        form->AcKaydetExecute();
        EXPECT_EQ(form->result(), int(QDialog::Accepted));
        return local.texts();
    };

    EXPECT_EQ(edit(QStringLiteral("15"), mrYes).size(), 1);
    EXPECT_EQ(rowsOf(rates, ids), QStringList({QStringLiteral("true|false|10|10"), QStringLiteral("true|true|15|15"),
                                               QStringLiteral("false|false|10|10"), QStringLiteral("false|true|15|15")}))
        << "every unlocked payment, the item and its sub-items";

    // Makes the two stored rates differ, 15 and 20. Typing 20 then disagrees with the first one
    // alone, so the question names %15 and the answer yes brings it to 20.
    sql(QStringLiteral("UPDATE POZ_GUNCEL_ISVEREN_ORANI SET G_ASGARI_UCRET_F_ORAN = 20 WHERE HAKEDIS_ID = :a"),
        {{QStringLiteral(":a"), active}});
    const QStringList asked = edit(QStringLiteral("20"), mrYes);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked.first().startsWith(QStringLiteral("Fiyat Farkı\"ndaki Kayıtlı Temel Asgari Ücret Oranı %15 dir.")));
    EXPECT_EQ(rowsOf(rates, ids), QStringList({QStringLiteral("true|false|10|10"), QStringLiteral("true|true|20|20"),
                                               QStringLiteral("false|false|10|10"), QStringLiteral("false|true|20|20")}))
        << "the active payment only";

    EXPECT_EQ(edit(QStringLiteral("25"), mrNo).size(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ASGARI_UCRET_F_ORAN FROM DOSYA_POZ WHERE DOSYA_POZ_ID = :p"),
                     {{QStringLiteral(":p"), item}})
                  .toInt(),
              25)
        << "a refused update still saves the item";
    // Index 1 is the item's row in the active payment, which keeps 20 after the refusal although
    // the item itself now holds 25.
    EXPECT_EQ(rowsOf(rates, ids).at(1), QStringLiteral("true|true|20|20"));
}

// Fee rows can be entered before the item has an id, so they carry PendingItemId of the user in
// the meantime. Saving replaces it with the real id, and cancelling deletes the rows.
TEST_F(LabourForm, FeeRowsOfTheNewItemAreLinkedOnSaveAndDroppedOnCancel)
{
    const int file = labourFile(QStringLiteral("Y-1"));
    openFile(file);
    const QString pending =
        QStringLiteral("INSERT INTO DONEMSEL_YEMEK_YOL (DOSYA_ID, EKRAN_TIP, YARDIM_TIP, YIL, "
                       "DOSYA_POZ_ID) VALUES (:f, 3, 1, 2024, :p)");
    const QVariantMap ownRow{{QStringLiteral(":f"), file},
                             {QStringLiteral(":p"), PendingItemId(gUserID)}};
    sql(pending, ownRow);
    auto form = prepared(true);
    fill(*form, QStringLiteral("Y1"));
    form->AcKaydetExecute();
    const int item = itemId(file, QStringLiteral("Y1"));
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT DOSYA_POZ_ID FROM DONEMSEL_YEMEK_YOL WHERE DOSYA_ID = :f"),
                     {{QStringLiteral(":f"), file}}),
              QStringList({QString::number(item)}));

    // The row from the first half now belongs to Y1, so this insert adds a second, pending one.
    // The count below filters on the pending id and leaves the linked row out.
    sql(pending, ownRow);
    auto cancelled = prepared(true);
    cancelled->AcVazgecExecute();
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM DONEMSEL_YEMEK_YOL WHERE DOSYA_ID = :f "
                                    "AND DOSYA_POZ_ID = :p"),
                     ownRow)
                  .toInt(),
              0);
}

TEST_F(LabourForm, TheContractFilesSilentResaveAppliesTheFileDefaultsWithoutAWord)
{
    const int file = labourFile(QStringLiteral("V-1"));
    // Meal amount, meal days and method all differ from the file's defaults, so 100, 20 and 0
    // turning into 150, 22 and 1 shows that the resave applied them.
    const int item = newItem(file, QStringLiteral("V1"), 1,
                             QStringLiteral("BIRIM, ISCISAY, ISCISURE, BIRIM_FIYATI, YEMBEDEL, YEMEK_GUN_SAYISI, "
                                            "GUNLUK_UCRET_KESINTI_YONTEMI"),
                             QStringLiteral("'Ay', 1, 12, 30000, 100, 20, 0"));
    openFile(file);
    // ResaveLabourItemP01 takes no argument and finds its item through this global, which is set
    // back to 0 afterwards so that no later code sees it.
    gKaydedilecekPozID = item;
    ResaveLabourItemP01();
    gKaydedilecekPozID = 0;
    EXPECT_THAT(dialogs.texts(), IsEmpty());
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT YEMBEDEL, YEMEK_GUN_SAYISI, GUNLUK_UCRET_KESINTI_YONTEMI FROM DOSYA_POZ "
                                    "WHERE DOSYA_POZ_ID = :p"),
                     {{QStringLiteral(":p"), item}}),
              QStringList({QStringLiteral("150|22|1")}));
    // The item was inserted straight into the table without sub-items, so these three rows come
    // from the resave.
    EXPECT_THAT(subItems(item), ElementsAre(QStringLiteral("V1/1"), QStringLiteral("V1/4"), QStringLiteral("V1/5")));
}

} // namespace

namespace {

// "Formül Hesapla" runs the helper's profit calculation, whose rate lands in
// the item record the form saves.
TEST_F(LabourForm, FormulHesaplaPutsTheHelpersProfitRateIntoTheItem)
{
    openFile(labourFile(QStringLiteral("K-1")));
    SetLabourProfitCalculator([] { SetLabourItemProfitRate(*Decimal::parse(u"12.5")); });
    auto form = prepared(true);
    ASSERT_TRUE(form->AcFormulHesapla->isEnabled());
    // SetLabourItemProfitRate is given no form, so this confirms that the open item form is the
    // one under test before the calculation runs.
    EXPECT_EQ(OpenLabourItemForm(), form.get());
    fill(*form, QStringLiteral("K1"));
    form->AcFormulHesapla->trigger();
    // The calculator is a global hook and would otherwise stay in place for the tests that follow.
    SetLabourProfitCalculator(nullptr);
    EXPECT_EQ(form->EDYUKLENICI_KAR_ORANI->value(), Decimal::parse(u"12.5"));
    form->AcKaydetExecute();
    EXPECT_THAT(dialogs.texts(), IsEmpty());
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT YUKLENICI_KAR_ORANI FROM DOSYA_POZ WHERE KODU = 'K1'")),
              QStringList{QStringLiteral("12.5")});
}

} // namespace
