/*
 * Runs the hourly labour form as a user would and checks both what its widgets show and what
 * reaches the database. A test builds a file and, where needed, a stored item with plain SQL,
 * opens the file, prepares the form, types or clicks, saves, and then reads the rows back. The
 * order matters: payments and locks are inserted before the file is opened, because opening picks
 * the active payment. Message boxes are answered and recorded by scripted dialogs, so a test can
 * also prove that nothing was said.
 */
#include "LabourTestSupport.h"
#include "TfrmDosyaPozKaydiP02.h"

#include "AmountEdit.h"
#include "DateEdit.h"
#include "DmDosyaServices.h"
#include "MealTransportBlock.h"
#include "ScriptedDialogs.h"
#include "Session.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QToolButton>
#include <gmock/gmock.h>

// Texts shown as text when a check fails.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Adds to the overtime fixture a stored kind-2 item, ways to act on the form's widgets, and a
// reader for the sub-items a save leaves behind. Amounts are compared as the database prints them,
// so rounding on the way to storage is tested too.
class HourlyLabourForm : public OvertimeLabourTest
{
protected:
    void TearDown() override
    {
        // The page test turns these globals on for some cases. Left set, they would give a Madde 6
        // page to later tests that expect the form to end at the overtime page.
        gFiyatFarkiVar = false;
        gFFMadde = 0;
        OvertimeLabourTest::TearDown();
    }

    // A stored monthly item of kind 2, with its "/2" when asked for.
    static int monthlyItem(int file, bool withOvertime)
    {
        // The figures agree with each other: 1 worker × 3 months = quantity 3, and February to
        // April 2024 is 29 + 31 + 30 = 90 days. The net wage and daily rate are left out, so a
        // test that finds them filled knows the form computed them.
        const int item = newItem(file, QStringLiteral("A"), 2,
                                 QStringLiteral("BIRIM, ISCISAY, ISCISURE, MIKTAR, BIRIM_FIYATI, BASLANGIC_TARIH, "
                                                "BITIS_TARIH, TAM_MESAI, YEMBEDEL, YEMEK_GUN_SAYISI, YOLBEDEL, "
                                                "YOL_GUN_SAYISI, FAZLA_MESAI_VAR"),
                                 QStringLiteral("'Ay', 1, 3, 3, 30000, '2024-02-01', '2024-04-30', 8, 150, 22, 80, "
                                                "22, %1")
                                     .arg(withOvertime ? 1 : 0));
        // The stored price is 150 on purpose of contrast: at a factor of 1.5 the item's 30000
        // would give 1.5 × 30000 / 225 = 200, so a sub-item that was priced again would show up as
        // a changed row.
        if (withOvertime)
            newItem(file, QStringLiteral("A/2"), 2, QStringLiteral("POZ_ID, SIRA_NO, BIRIM, BIRIM_FIYATI, MIKTAR"),
                    QStringLiteral("%1, 9, 'Saat', 150, 20").arg(item));
        return item;
    }

    static std::unique_ptr<TfrmDosyaPozKaydiP02> prepared(bool addMode, int item = 0)
    {
        // An existing item is edited from the items list, so the list has to stand on it before
        // the form is prepared. A new item needs no such position.
        if (!addMode)
            listOpenOn(item);
        return preparedForm<TfrmDosyaPozKaydiP02>(addMode, item);
    }

    static void chooseUnit(TfrmDosyaPozKaydiP02 &form, const QString &unit)
    {
        // An unknown unit gives index -1, which clears the selection instead of failing here; the
        // checks that follow in the test would then fail.
        const int index = form.lcbPuantajBirim->findText(unit);
        form.lcbPuantajBirim->setCurrentIndex(index);
        // Qt sends activated() only for a choice made by the user, not for setCurrentIndex(), so
        // it is sent by hand. Without it, a form that listens for the user's choice would not
        // react to the new unit.
        emit form.lcbPuantajBirim->activated(index);
    }

    // Aims 8 pixels from the left edge, at mid-height, where a check box has its indicator. A
    // click in the centre of a wide box can fall beside the caption and toggle nothing.
    static void click(QWidget *box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2)); }

    static void clear(QLineEdit *edit)
    {
        // Return finishes the edit after the text is deleted, so that the emptied value is handed
        // on as it would be for a user leaving the field.
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    // The sub-items the form writes: missing days and the two overtimes, the
    // overtimes without a sub-item type.
    static QStringList subItems(int item)
    {
        // The missing-day price is the item's daily rate.
        return rowsOf(QStringLiteral("SELECT s.KODU, s.TANIMI, s.SIRA_NO, s.BIRIM, CASE s.SIRA_NO WHEN 11 THEN "
                                     "(s.BIRIM_FIYATI = round(p.GUNLUKUCRET::numeric, 4))::text ELSE s.BIRIM_FIYATI::text "
                                     "END, s.MIKTAR, s.ALT_KALEM_TIP FROM DOSYA_POZ s JOIN DOSYA_POZ p ON "
                                     "p.DOSYA_POZ_ID = s.POZ_ID WHERE s.POZ_ID = :p AND s.SIRA_NO IN (9, 10, 11) "
                                     "ORDER BY s.KODU"),
                      {{QStringLiteral(":p"), item}});
    }

    // Records the messages of the whole test. Where one case or step has to be checked alone, the
    // test declares a local recorder, which starts with no texts.
    ScriptedDialogs dialogs;
};

// Follows one item from an empty form to its stored rows, then edits it again. The checks between
// the steps matter as much as the final rows: each typed value changes the dates, duration or
// quantity that the next step builds on.
TEST_F(HourlyLabourForm, AMonthlyItemIsTypedPageByPageAndStoredWithItsOvertimeSubItems)
{
    const int file = overtimeFile(QStringLiteral("H-1"));
    open(file);
    auto form = prepared(true);
    EXPECT_EQ(form->LblCapt->text(), QStringLiteral("P02 - Genel Personel - Saatlik Çalışma"));
    EXPECT_EQ(form->LblTatilBaslik->text(),
              QStringLiteral("Hangi Tatil Türü veya Türlerinde\nÇalışılması Durumunda Fazla Mesai Verilecek?"));
    EXPECT_TRUE(form->qDosyaPoz->value(QStringLiteral("BIRIM")).isNull());
    EXPECT_FALSE(form->AcIleri->isEnabled()) << "no unit yet";
    // The file works from 2024-01-15 to 2024-12-31: whole months, Saturdays half days.
    EXPECT_EQ(form->DbBasTarih->date(), QDate(2024, 1, 1));
    // Both end days count: 1 January to 31 December of the leap year 2024 is 366 days, although
    // the file itself starts on the 15th.
    EXPECT_EQ(form->DbBitTarih->date(), QDate(2024, 12, 31));
    EXPECT_EQ(form->dbtxtsure->text(), QStringLiteral("366 Gün"));
    EXPECT_TRUE(form->CBYarimGun->isChecked());
    EXPECT_EQ(form->EDTAM_MESAI->text(), QStringLiteral("8"));
    EXPECT_EQ(form->gbYemekYol->EDYEMBEDEL->text(), QStringLiteral("150,00"));
    chooseUnit(*form, QStringLiteral("Ay"));
    EXPECT_TRUE(form->AcIleri->isEnabled());
    EXPECT_TRUE(form->gbSure->isVisible());
    typeInto(form->EDKodu, QStringLiteral("A"));
    typeInto(form->EDTanimi, QStringLiteral("Temizlik"));
    typeInto(form->EDISCISAY, QStringLiteral("2"));
    // A monthly item starts on the first of a month, so 15 February becomes 1 February, and 366 -
    // 31 = 335 days remain up to the file's end.
    typeInto(form->DbBasTarih, QStringLiteral("15.02.2024"));
    EXPECT_EQ(form->dbtxtsure->text(), QStringLiteral("335 Gün")) << "February to the file's December";
    // The duration now sets the end date: three months from 1 February end on 30 April, 90 days
    // counted inclusively, and the quantity is 2 workers × 3 months = 6.
    typeInto(form->EDISCISURE, QStringLiteral("3"));
    EXPECT_EQ(form->DbBitTarih->date(), QDate(2024, 4, 30));
    EXPECT_EQ(form->dbtxtsure->text(), QStringLiteral("90 Gün"));
    EXPECT_EQ(form->EDMIKTAR->text(), QStringLiteral("6"));
    typeInto(form->EDBIRIM_FIYATI, QStringLiteral("22500"));

    form->AcIleri->trigger();
    EXPECT_EQ(form->PCPozKaydi->currentIndex(), 1);
    form->AcIleri->trigger();
    EXPECT_EQ(form->PCPozKaydi->currentIndex(), 2);
    EXPECT_EQ(form->LblAylikCalisma->text(),
              QStringLiteral("Birim Fiyatlar Aylık 225 Çalışma Saati Üzerinden Hesaplanmıştır."));
    click(form->overtime(HourlyOvertime::Normal).box);
    click(form->overtime(HourlyOvertime::Holiday).box);
    EXPECT_EQ(form->overtime(HourlyOvertime::Normal).price->text(), QStringLiteral("150,00 TL")) << "1,5 × 22500 / 225";
    EXPECT_EQ(form->overtime(HourlyOvertime::Holiday).price->text(), QStringLiteral("150,00 TL")) << "(100 + 50) % of 100";
    // Only the working-day hours are typed. The holiday sub-item keeps the quantity 1 it was given
    // when ticked, which is what the stored "/3" row shows below.
    typeInto(form->overtime(HourlyOvertime::Normal).quantity, QStringLiteral("20"));
    EXPECT_FALSE(form->AcIleri->isEnabled()) << "no Madde 6 page in this file";
    EXPECT_TRUE(form->BtnKaydet->isVisible());
    form->AcKaydet->trigger();
    EXPECT_THAT(dialogs.texts(), IsEmpty());
    EXPECT_EQ(form->result(), int(QDialog::Accepted));

    const int item = itemId(file, QStringLiteral("A"));
    const SqlParams id{{QStringLiteral(":p"), item}};
    // Lets the database redo the sums, so the test need not know the deduction amounts. The net
    // wage is the unit price less day count × deduction for meal and transport; the daily rate
    // spreads three months of it over the 90 days, without the worker count. The last column
    // proves that something was really deducted.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT BIRIM, ISCISAY, ISCISURE, MIKTAR, to_char(BASLANGIC_TARIH, 'YYYY-MM-DD'), "
                                    "to_char(BITIS_TARIH, 'YYYY-MM-DD'), ISIN_SURESI, YARIM_GUN, PUANTAJ_CETVEL_ID, "
                                    "NETMAAS = round((BIRIM_FIYATI - YEMEK_GUN_SAYISI * YEMEK_KESINTI_TUTARI - "
                                    "YOL_GUN_SAYISI * YOL_KESINTI_TUTARI)::numeric, 4), "
                                    "GUNLUKUCRET = round((NETMAAS * 3 / 90)::numeric, 2), "
                                    "NETMAAS < 22500 FROM DOSYA_POZ WHERE DOSYA_POZ_ID = :p"),
                     id),
              QStringList({QStringLiteral("Ay|2|3|6|2024-02-01|2024-04-30|90 Gün|1|2|true|true|true")}));
    // The "/1" row is stored although the test ticked no box for it; the other two come from the
    // boxes ticked on the overtime page.
    EXPECT_THAT(subItems(item),
                ElementsAre(QStringLiteral("A/1|Temizlik (Eksik Gün Bedeli)|11|Gün|true|-|1"),
                            QStringLiteral("A/2|Temizlik (Fazla Mesai)|9|Saat|150|20|-"),
                            QStringLiteral("A/3|Temizlik (Tatil Fazla Mesai)|10|Saat|150|1|-")));

    // Edited, the stored sub-items keep their price when the unit price changes.
    auto edit = prepared(false, item);
    EXPECT_TRUE(edit->overtime(HourlyOvertime::Normal).box->isChecked());
    EXPECT_EQ(edit->overtime(HourlyOvertime::Normal).quantity->text(), QStringLiteral("20"));
    // Priced afresh, 30000 would give 1.5 × 30000 / 225 = 200. The box was already ticked when the
    // item was loaded, so 150 has to stay, on screen and after the save.
    typeInto(edit->EDBIRIM_FIYATI, QStringLiteral("30000"));
    EXPECT_EQ(edit->overtime(HourlyOvertime::Normal).price->text(), QStringLiteral("150,00 TL"));
    edit->AcKaydet->trigger();
    EXPECT_EQ(edit->result(), int(QDialog::Accepted));
    EXPECT_THAT(dialogs.texts(), IsEmpty());
    EXPECT_EQ(subItems(item).mid(1), QStringList({QStringLiteral("A/2|Temizlik (Fazla Mesai)|9|Saat|150|20|-"),
                                                   QStringLiteral("A/3|Temizlik (Tatil Fazla Mesai)|10|Saat|150|1|-")}));
}

// "İleri" follows the holiday option, the file's overtime and the Madde 6
// page; Kaydet shows where it stops.
TEST_F(HourlyLabourForm, ThePagesFollowTheHolidayOptionTheOvertimeAndTheMadde6Page)
{
    struct Case
    {
        const char *name;
        bool resmiTatil, fazlaMesai, madde6;
        QList<int> pages; // page 0, then each page "İleri" reaches
        QList<int> back;  // the pages "Geri" goes through from the last
    };
    int number = 0;
    // Page 1 asks about holidays, page 2 about overtime, page 3 is Madde 6. A public-holiday item
    // skips page 1 in both directions: with overtime it goes from 0 to 2 and back to 0, and with
    // Madde 6 alone from 0 to 3.
    for (const Case &c : {Case{"public holiday, overtime", true, true, false, {0, 2}, {0}},
                          Case{"public holiday, Madde 6 only", true, false, true, {0, 3}, {0}},
                          Case{"public holiday, neither", true, false, false, {0}, {}},
                          Case{"any other item", false, true, true, {0, 1, 2, 3}, {2, 1, 0}}}) {
        SCOPED_TRACE(c.name);
        open(overtimeFile(QStringLiteral("F-%1").arg(++number), c.fazlaMesai));
        gFiyatFarkiVar = c.madde6;
        gFFMadde = c.madde6 ? 2 : 0;
        auto form = prepared(true);
        // A unit has to be chosen first: without one "İleri" stays disabled, and the loop below
        // would stop on page 0 in every case.
        chooseUnit(*form, QStringLiteral("Gün"));
        if (c.resmiTatil)
            click(form->CbResmiTatil);
        QList<int> pages = {form->PCPozKaydi->currentIndex()};
        // The disabled action is what ends the walk, so this also checks that "İleri" switches
        // itself off on the last page of each case.
        while (form->AcIleri->isEnabled()) {
            form->AcIleri->trigger();
            pages.append(form->PCPozKaydi->currentIndex());
        }
        EXPECT_EQ(pages, c.pages);
        EXPECT_TRUE(form->BtnKaydet->isVisible());
        QList<int> back;
        while (form->PCPozKaydi->currentIndex() > 0) {
            form->AcGeri->trigger();
            back.append(form->PCPozKaydi->currentIndex());
        }
        EXPECT_EQ(back, c.back);
    }
}

// Covers the three things that stop an overtime box: a percentage missing from the settings, which
// refuses the tick itself, and an empty price or quantity, which are refused at the save.
TEST_F(HourlyLabourForm, AnOvertimeBoxNeedsItsSettingItsPriceAndItsHours)
{
    const int file = overtimeFile(QStringLiteral("W-1"));
    // With 0 as the second argument the working-day percentage is unset, while the holiday one
    // still gives a price: 800 a day over 8 hours is 100, and 150 % of that is 150.
    open(file, 0);
    auto form = prepared(true);
    chooseUnit(*form, QStringLiteral("Gün"));
    typeInto(form->EDKodu, QStringLiteral("A"));
    typeInto(form->EDTanimi, QStringLiteral("Temizlik"));
    typeInto(form->EDISCISAY, QStringLiteral("1"));
    typeInto(form->EDISCISURE, QStringLiteral("10"));
    typeInto(form->EDBIRIM_FIYATI, QStringLiteral("800"));
    form->PCPozKaydi->setCurrentIndex(2);
    click(form->overtime(HourlyOvertime::Normal).box);
    EXPECT_THAT(dialogs.texts(),
                ElementsAre(QStringLiteral("Ayarlar -> Proje Ayarları bölümünden \" Çalışma Günü Fazla Mesai Ücreti "
                                           "(%) \" bölümünü doldurunuz..! ")));
    EXPECT_FALSE(form->overtime(HourlyOvertime::Normal).box->isChecked());

    const auto &holiday = form->overtime(HourlyOvertime::Holiday);
    click(holiday.box);
    EXPECT_EQ(holiday.price->text(), QStringLiteral("150,00 TL")) << "(100 + 50) % of 800 / 8";
    // Each message is paired with the input that cures it, in the order the save checks them: the
    // price first, then the hours.
    const QList<std::pair<QString, std::function<void()>>> steps = {
        {QStringLiteral("Bu Kalem İçin Fazla Mesai/Tatil Günü Kalemi Birim Fiyatını Giriniz!"),
         [&] { typeInto(holiday.price, QStringLiteral("75")); }},
        {QStringLiteral("Bu Kalem İçin Fazla Mesai/Tatil Günü Kalemi Miktarını Giriniz!"),
         [&] { typeInto(holiday.quantity, QStringLiteral("12")); }},
    };
    // Both fields are emptied before the first save, so the first round shows that a single
    // message appears at a time and that the price comes first.
    clear(holiday.price);
    clear(holiday.quantity);
    for (const auto &[message, remedy] : steps) {
        SCOPED_TRACE(message.toStdString());
        ScriptedDialogs local;
        // Going back to page 0 before each save proves that the failed check itself brings the
        // user to the overtime page.
        form->PCPozKaydi->setCurrentIndex(0);
        form->AcKaydetExecute();
        EXPECT_THAT(local.texts(), ElementsAre(message));
        EXPECT_EQ(form->PCPozKaydi->currentIndex(), 2);
        remedy();
    }
    form->AcKaydetExecute();
    EXPECT_EQ(form->result(), int(QDialog::Accepted));
    // The typed 75 replaces the computed 150. No "/1" row is expected here, for an item counted in
    // days, unlike the monthly items.
    EXPECT_THAT(subItems(itemId(file, QStringLiteral("A"))),
                ElementsAre(QStringLiteral("A/3|Temizlik (Tatil Fazla Mesai)|10|Saat|75|12|-")));
}

// An unticked box takes its sub-item away: with the user's consent when the
// active payment has quantities, never while a locked payment holds some.
TEST_F(HourlyLabourForm, AnUntickedOvertimeGoesAsTheQuantitiesAllow)
{
    struct Case
    {
        const char *name;
        bool quantities;
        bool locked;
        int answer;
        QStringList texts;
        bool kept;
    };
    const QString question = QStringLiteral("İlişkili Kayıtlar Bulunmaktadır.\rİşleme Devam Edilirse Yeşil Defterdeki "
                                            "Fazla Mesai Kalemleri Silinecektir. Devam edilsin mi?");
    int number = 0;
    // The question depends on quantities in the active payment, the refusal on quantities in a
    // locked one. The last case has both, so the user agrees first and is then refused.
    for (const Case &c : {Case{"refused", true, false, mrNo, {question}, true},
                          Case{"agreed", true, false, mrYes, {question}, false},
                          Case{"no quantities", false, false, mrYes, {}, false},
                          Case{"locked", true, true, mrYes, {question, LockedQuantityRefusalText()}, true}}) {
        SCOPED_TRACE(c.name);
        const int file = overtimeFile(QStringLiteral("D-%1").arg(++number));
        const int earlier = newPayment(file, QStringLiteral("2024-01-15"));
        const int active = newPayment(file, QStringLiteral("2024-02-15"));
        const int item = monthlyItem(file, true);
        const int sub = itemId(file, QStringLiteral("A/2"));
        // A locked case puts this quantity in the earlier payment and a second one in the active
        // payment below; the other cases with quantities use the active payment alone.
        if (c.quantities)
            sql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, MIKTAR, TOPLAM_MIKTAR) "
                               "VALUES (:h, :s, 2, 2)"),
                {{QStringLiteral(":h"), c.locked ? earlier : active}, {QStringLiteral(":s"), sub}});
        if (c.locked)
            sql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, MIKTAR) VALUES (:h, :s, 1)"),
                {{QStringLiteral(":h"), active}, {QStringLiteral(":s"), sub}});
        // The earlier payment is locked in every case, so what differs is whether it holds
        // quantities, not whether a locked payment exists.
        sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET KILITLI = 1 WHERE HAKEDIS_ID = :h"),
            {{QStringLiteral(":h"), earlier}});
        open(file);
        ASSERT_EQ(gHakedisID, active);
        ScriptedDialogs local;
        local.answer(c.answer);
        auto form = prepared(false, item);
        form->PCPozKaydi->setCurrentIndex(2);
        // The stored item has its overtime on, so this click unticks the box; the sub-item is
        // dealt with at the save.
        click(form->overtime(HourlyOvertime::Normal).box);
        form->AcKaydetExecute();
        EXPECT_EQ(form->result(), int(QDialog::Accepted));
        EXPECT_EQ(local.texts(), c.texts);
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM DOSYA_POZ WHERE DOSYA_POZ_ID = :s"),
                         {{QStringLiteral(":s"), sub}})
                      .toInt(),
                  c.kept ? 1 : 0);
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) > 0 FROM HAKEDIS_METRAJ WHERE DOSYA_POZ_ID = :s"),
                         {{QStringLiteral(":s"), sub}})
                      .toBool(),
                  c.kept && c.quantities);
        // A user's refusal keeps the sub-item and its quantities, yet the item's overtime flag
        // still goes to 0. Only the locked case leaves the flag at 1.
        EXPECT_EQ(scalar(QStringLiteral("SELECT FAZLA_MESAI_VAR FROM DOSYA_POZ WHERE DOSYA_POZ_ID = :p"),
                         {{QStringLiteral(":p"), item}})
                      .toInt(),
                  c.locked ? 1 : 0);
    }
}

TEST_F(HourlyLabourForm, AZeroDeductionClearsTheMealAndAClickedUnitReachesTheActivePaymentsTimesheet)
{
    const int file = overtimeFile(QStringLiteral("T-1"));
    const int earlier = newPayment(file, QStringLiteral("2024-01-15"));
    const int active = newPayment(file, QStringLiteral("2024-02-15"));
    const int item = monthlyItem(file, false);
    // Both payments start with "Ay", so a change that reached the earlier timesheet as well would
    // show in the joined result.
    for (int payment : {earlier, active})
        sql(QStringLiteral("INSERT INTO PUANTAJ_2 (HAKEDIS_ID, DOSYA_POZ_ID, BIRIM) VALUES (:h, :i, 'Ay')"),
            {{QStringLiteral(":h"), payment}, {QStringLiteral(":i"), item}});
    open(file);
    ASSERT_EQ(gHakedisID, active);
    const SqlParams id{{QStringLiteral(":i"), item}};
    const QString stored = QStringLiteral("SELECT BIRIM, YEMEK_GUN_SAYISI, YEMBEDEL, YOL_GUN_SAYISI, YOLBEDEL "
                                          "FROM DOSYA_POZ WHERE DOSYA_POZ_ID = :i");
    const QString timesheets = QStringLiteral("SELECT string_agg(BIRIM, ',' ORDER BY HAKEDIS_ID) FROM PUANTAJ_2 "
                                              "WHERE DOSYA_POZ_ID = :i");

    auto form = prepared(false, item);
    EXPECT_TRUE(form->gbYemekYol->isVisible());
    // A zero meal deduction is stored with the meal's day count and daily amount at 0 too, while
    // transport keeps its 22 days and 80.
    typeInto(form->gbYemekYol->EDYEMEK_KESINTI_TUTARI, QStringLiteral("0"));
    form->AcKaydetExecute();
    EXPECT_EQ(form->result(), int(QDialog::Accepted));
    EXPECT_EQ(rowsOf(stored, id), QStringList({QStringLiteral("Ay|0|0|22|80")}));

    // Only a click, no key: the unit still reaches the active payment.
    gKalemFormu.degisti = false;
    auto edit = prepared(false, item);
    // The real mouse click is needed: chooseUnit() changes the index without a mouse event, and
    // the change flag was just reset. The popup the click opens is closed again before the unit is
    // set.
    click(edit->lcbPuantajBirim);
    edit->lcbPuantajBirim->hidePopup();
    chooseUnit(*edit, QStringLiteral("Gün"));
    EXPECT_FALSE(edit->gbYemekYol->isVisible());
    edit->AcKaydetExecute();
    EXPECT_EQ(edit->result(), int(QDialog::Accepted));
    EXPECT_THAT(dialogs.texts(), IsEmpty());
    EXPECT_EQ(scalar(timesheets, id).toString(), QStringLiteral("Ay,Gün"));
    // The allowance block is hidden for a daily item, but hiding it does not clear the stored
    // transport figures.
    EXPECT_EQ(rowsOf(stored, id), QStringList({QStringLiteral("Gün|0|0|22|80")}));
}

// The re-save opens the item as the list does; its overtime, which the
// settings no longer price, stays as stored and nothing is said.
TEST_F(HourlyLabourForm, TheContractFilesSilentResaveStoresTheItemsFiguresWithoutAWord)
{
    const int file = overtimeFile(QStringLiteral("V-1"));
    const int item = monthlyItem(file, true);
    open(file, 0);
    // The re-save takes its item from this global, not from an argument; it is reset afterwards so
    // that no later test finds an item waiting.
    gKaydedilecekPozID = item;
    ResaveLabourItemP02();
    gKaydedilecekPozID = 0;
    EXPECT_THAT(dialogs.texts(), IsEmpty());
    // The item was inserted without a net wage or daily rate, so these figures can only come from
    // the re-save.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT NETMAAS > 0, GUNLUKUCRET = round((NETMAAS * 3 / 90)::numeric, 2), "
                                    "FAZLA_MESAI_VAR FROM DOSYA_POZ WHERE DOSYA_POZ_ID = :p"),
                     {{QStringLiteral(":p"), item}}),
              QStringList({QStringLiteral("true|true|1")}));
    // The re-save adds the "/1" row. The "/2" row keeps its price, its hours and even its old
    // description, where a sub-item written by the form would read "(Fazla Mesai)".
    EXPECT_THAT(subItems(item), ElementsAre(QStringLiteral("A/1|Kalem A (Eksik Gün Bedeli)|11|Gün|true|-|1"),
                                            QStringLiteral("A/2|Kalem A/2|9|Saat|150|20|-")));
}

} // namespace
