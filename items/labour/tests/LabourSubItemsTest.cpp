/*
 * Drives the labour item form as a user would and checks its extra-work options (types 2, 3, 6, 7,
 * 8 and 9) and the holiday choice. Two tests call the calculation functions directly; the others
 * create a file in the database, open it, prepare a form, save with AcKaydetExecute and check the
 * messages, the form or the stored rows. The overtime settings are globals that open() sets after
 * opening the file, so a form is prepared after that call, and the base fixture's TearDown clears
 * them.
 */
#include "LabourSubItems.h"
#include "LabourTestSupport.h"
#include "TFrmDosyaPozKaydiP01.h"

#include "AmountEdit.h"
#include "DateEdit.h"
#include "DmDosyaServices.h"
#include "MemTable.h"
#include "ScriptedDialogs.h"
#include "Session.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <gmock/gmock.h>

// Texts shown as text when a check fails.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Expected prices below hold for the settings of OvertimeLabourTest::open(): surcharges of 50, 100
// and 25 % and 225 monthly hours. Changing them there changes the figures here.
class LabourSubItems : public OvertimeLabourTest
{
protected:
    // Ticks or unticks an option on its page, as the user does.
    static void click(TFrmDosyaPozKaydiP01 &form, int tip)
    {
        // The option's page has to be current first, since widgets on the other pages are hidden.
        form.PCPozKaydi->setCurrentIndex(SubItemOptionOf(tip).page);
        QCheckBox *box = form.optionBoxes.at(tip);
        // Qt toggles a check box where its indicator and text are, not across its whole width, so
        // the click goes 8 pixels from the left edge at half height.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    }

    // Finds an option's own field by object name: ISCISURE with type 6 gives EDISCISURE_6.
    // findChild returns null when no AmountEdit has that name, so the names passed have to match
    // the form's.
    static AmountEdit *field(TFrmDosyaPozKaydiP01 &form, const QString &name, int tip)
    {
        return form.findChild<AmountEdit *>(QStringLiteral("ED%1_%2").arg(name).arg(tip));
    }

    // The sub-items the options keep.
    static QStringList subItems(int item)
    {
        // Filtered by ALT_KALEM_TIP because an item can have other rows under the same POZ_ID, and
        // the tests compare the complete list.
        return rowsOf(QStringLiteral("SELECT KODU FROM DOSYA_POZ WHERE POZ_ID = :p AND ALT_KALEM_TIP IN "
                                     "(2, 3, 6, 7, 8, 9) ORDER BY KODU"),
                      {{QStringLiteral(":p"), item}});
    }

    // Later figures build on these values: 22500 / 225 hours is 100 an hour, and 2 workers on 37
    // residual days make a quantity of 74.
    static void fill(TFrmDosyaPozKaydiP01 &form, const QString &number)
    {
        typeInto(form.EDKodu, number);
        typeInto(form.EDTanimi, QStringLiteral("Temizlik"));
        typeInto(form.EDISCISAY, QStringLiteral("2"));
        typeInto(form.EDISCISURE, QStringLiteral("8"));
        typeInto(form.EDBIRIM_FIYATI, QStringLiteral("22500"));
    }

    // The texts add up during a test, so a later check sees the earlier messages as well.
    ScriptedDialogs dialogs;
};

// Checks the hourly price without a form. The hours divide the price and the surcharge comes on
// top: 22500 / 200 = 112.50, and 25 % more is 140.625, expected as 140.63.
TEST_F(LabourSubItems, HourlyPricesRoundEachPartToTheUnitPriceDecimals)
{
    // One set of inputs with its price; an empty expected text stands for a null price.
    struct Case
    {
        int tip;
        const char *birim;
        int price;
        // Type 9 is priced from this wage, not from price: 27000 / 225 = 120.
        int netMaas;
        int aylik;
        int haftalik;
        const char *expected;
    };
    // In order: the normal overtime, holiday and longer-work surcharges in percent, then the
    // monthly hours. Type 2 thus gives 22500 / 225 = 100, plus 50 % = 150.
    const OvertimeSettings settings{50, 100, 25, 225};
    // The daily row has weekly hours only: 1000 / 40 = 25, plus 25 % = 31.25. The last row is
    // monthly without monthly hours, so there is nothing to divide by and no price.
    for (const Case &c : {Case{2, "Ay", 22500, 0, 0, 0, "150"},
                          Case{3, "Ay", 22500, 0, 200, 40, "140.63"},
                          Case{3, "Gün", 1000, 0, 0, 40, "31.25"},
                          Case{9, "Ay", 0, 27000, 0, 0, "120"},
                          Case{3, "Ay", 22500, 0, 0, 40, ""}}) {
        const QVariant price =
            HourlyUnitPrice(c.tip, {QString::fromUtf8(c.birim), Decimal(c.price), Decimal(c.netMaas),
                                    Decimal(c.aylik), Decimal(c.haftalik), 2},
                            settings);
        // A null price becomes empty text here, so it cannot pass for a price of 0.
        EXPECT_EQ(price.isNull() ? QString() : Decimal::fromVariant(price)->toString(), QLatin1String(c.expected))
            << c.tip << ' ' << c.birim;
    }
    // A zero setting brings the warning of the option that uses it: the first value for type 2,
    // the second for type 9. Type 3 has its 25 % and gets an empty text.
    EXPECT_TRUE(HourlyOptionWarning(2, {0, 100, 25, 225}).contains(QStringLiteral("Çalışma Günü Fazla Mesai")));
    EXPECT_TRUE(HourlyOptionWarning(9, {50, 0, 25, 225}).contains(QStringLiteral("Tatil Günü Fazla Mesai")));
    EXPECT_TRUE(HourlyOptionWarning(3, settings).isEmpty());
}

TEST_F(LabourSubItems, ResidualDayPeriodsCoverThePartialFirstAndLastMonths)
{
    // Fills a new table from the dates and flattens each row to text: period number, start..end,
    // days, meal days, transport days. The 20 is the transport days.
    const auto periods = [](const QDate &start, const QDate &end, const QVariant &meal) {
        MemTable table(ArtikGunColumns());
        FillDefaultArtikGun(table, start, end, meal, 20);
        QStringList rows;
        for (int row = 0; row < table.rowCount(); ++row)
            rows << QStringLiteral("%1 %2..%3 %4 %5 %6")
                        .arg(table.value(row, QStringLiteral("DONEM")).toInt())
                        .arg(table.value(row, QStringLiteral("BASLANGIC_TARIHI")).toDate().toString(Qt::ISODate),
                             table.value(row, QStringLiteral("BITIS_TARIHI")).toDate().toString(Qt::ISODate))
                        .arg(table.value(row, QStringLiteral("ARTIK_GUN_SURESI")).toInt())
                        .arg(table.value(row, QStringLiteral("YEMEK_GUN")).toInt())
                        .arg(table.value(row, QStringLiteral("YOL_GUN")).toInt());
        return rows;
    };
    // Both ends count: 15 to 31 March is 17 days, 1 to 20 November is 20. The whole months between
    // them make no row.
    EXPECT_THAT(periods({2024, 3, 15}, {2024, 11, 20}, 22),
                ElementsAre(QStringLiteral("1 2024-03-15..2024-03-31 17 22 20"),
                            QStringLiteral("2 2024-11-01..2024-11-20 20 22 20")));
    // A start and an end that both fall on the last day of their month leave no period.
    EXPECT_THAT(periods({2024, 3, 31}, {2024, 11, 30}, 22), IsEmpty());
    // Without meal days the period's own 17 days stand in for them. The end on 30 November
    // completes its month, so there is no second row.
    EXPECT_THAT(periods({2024, 3, 15}, {2024, 11, 30}, QVariant()),
                ElementsAre(QStringLiteral("1 2024-03-15..2024-03-31 17 17 20")));

    // 7 days in March and 5 in April make 12, both ends included. An end before the start counts
    // as 0, not as a negative number.
    EXPECT_EQ(ArtikGunSuresi({2024, 3, 25}, {2024, 4, 5}), 12) << "a period may cross months";
    EXPECT_EQ(ArtikGunSuresi({2024, 4, 5}, {2024, 3, 25}), 0);
    MemTable table(ArtikGunColumns());
    // The table takes two periods at most: the third call returns false and leaves the row count
    // alone.
    EXPECT_TRUE(AppendArtikGun(table));
    EXPECT_TRUE(AppendArtikGun(table));
    EXPECT_FALSE(AppendArtikGun(table));
    EXPECT_EQ(table.rowCount(), 2);
}

// With the setting at 0, ticking the option shows the warning and the box ends up unticked. The
// item can still be saved, without the sub-item.
TEST_F(LabourSubItems, OvertimeWithoutItsSettingWarnsAndMakesNoSubItem)
{
    const int file = overtimeFile(QStringLiteral("O-0"));
    // The 0 replaces the usual 50 % and has to be in place before the box is clicked.
    open(file, 0);
    auto form = preparedForm<TFrmDosyaPozKaydiP01>(true);
    fill(*form, QStringLiteral("A"));
    click(*form, 2);
    EXPECT_THAT(dialogs.texts(),
                ElementsAre(QStringLiteral("Ayarlar -> Proje Ayarları bölümünden \" Çalışma Günü Fazla Mesai Ücreti "
                                           "(%) \" bölümünü doldurunuz..! ")));
    EXPECT_FALSE(form->optionBoxes.at(2)->isChecked());
    form->AcKaydetExecute();
    EXPECT_EQ(form->result(), int(QDialog::Accepted));
    EXPECT_THAT(subItems(itemId(file, QStringLiteral("A"))), IsEmpty());
}

// Takes one item through ticking, saving, reading back and renaming. The steps build on each
// other, so a value changed on the form also changes the rows expected further down.
TEST_F(LabourSubItems, AllSixOptionsBecomeSubItemsThatFollowTheItemsNumber)
{
    const int file = overtimeFile(QStringLiteral("O-1"));
    sql(QStringLiteral("UPDATE DOSYA SET TEMIN_TURU = 2, IS_BITIS_TARIHI = '2024-12-31' WHERE DOSYA_ID = :f"),
        {{QStringLiteral(":f"), file}});
    open(file);
    auto form = preparedForm<TFrmDosyaPozKaydiP01>(true);
    const int ay = form->lcbPuantajBirim->findText(QStringLiteral("Ay"));
    form->lcbPuantajBirim->setCurrentIndex(ay);
    // Qt emits activated for a user's choice but not for setCurrentIndex, so it is emitted by hand
    // to let the form react to the unit.
    emit form->lcbPuantajBirim->activated(ay);
    fill(*form, QStringLiteral("A"));
    // These dates give the residual days: 17 in March and 20 in November, 37 in total.
    typeInto(form->DbBasTarih, QStringLiteral("15.03.2024"));
    typeInto(form->DbBitTarih, QStringLiteral("20.11.2024"));
    for (int tip : {6, 7, 8, 2, 3, 9})
        click(*form, tip);
    // No warning may appear, as open() has given each overtime setting a value above 0.
    EXPECT_THAT(dialogs.texts(), IsEmpty());
    typeInto(field(*form, QStringLiteral("ISCISURE"), 6), QStringLiteral("3"));
    EXPECT_EQ(form->subItems.at(6)->asDecimal(QStringLiteral("MIKTAR")), Decimal(6)) << "2 workers × 3 days";
    EXPECT_EQ(form->lblArtikGunToplam->text(), QStringLiteral("Toplam: 37"));
    EXPECT_EQ(form->subItems.at(2)->asDecimal(QStringLiteral("BIRIM_FIYATI")), Decimal(150));

    // A changed end date recounts its period and the residual-day duration.
    const QModelIndex end = form->mArtikGun->index(1, form->mArtikGun->columnIndex(QStringLiteral("BITIS_TARIHI")));
    ASSERT_TRUE(form->mArtikGun->setData(end, QDate(2024, 11, 10).startOfDay()));
    EXPECT_EQ(form->mArtikGun->value(1, QStringLiteral("ARTIK_GUN_SURESI")).toInt(), 10);
    // The total follows the period: 17 + 10 = 27.
    EXPECT_EQ(form->subItems.at(8)->asDecimal(QStringLiteral("ISCISURE")), Decimal(27));
    // Puts the end date back, since the saved rows below are expected with 20 and 37 days.
    ASSERT_TRUE(form->mArtikGun->setData(end, QDate(2024, 11, 20).startOfDay()));

    // A third period is refused.
    form->btnArtikGunEkle->click();
    EXPECT_THAT(dialogs.texts(), ElementsAre(QStringLiteral("Artık Gün İçin En Fazla İki Dönem Tanımlayabilirsiniz..! ")));
    form->PCPozKaydi->setCurrentIndex(0);
    form->AcKaydetExecute();
    EXPECT_EQ(form->result(), int(QDialog::Accepted));
    // Still the one refusal from above: the save itself must show no message.
    EXPECT_EQ(dialogs.texts().size(), 1);

    const int item = itemId(file, QStringLiteral("A"));
    // Compares the day-based sub-items with their parent. IS NOT DISTINCT FROM counts two nulls as
    // equal, where = would give null. A/6 has 2 × 3 = 6 and A/8 has 2 × 37 = 74; A/7 had no
    // duration typed and stays at 0.
    EXPECT_THAT(
        rowsOf(QStringLiteral("SELECT s.KODU, s.TANIMI, s.ALT_KALEM_TIP, s.SIRA_NO, s.BIRIM, s.YEVMIYE, "
                              "s.ISCISAY, s.ISCISURE, s.MIKTAR, s.MIKTAR = s.ORJ_MIKTAR, "
                              "(s.KDV, s.PERSONELTIP, s.ASGARI_UCRET_F_ORAN, s.IS_SOZLESMESI_TIPI) IS NOT "
                              "DISTINCT FROM (p.KDV, p.PERSONELTIP, p.ASGARI_UCRET_F_ORAN, p.IS_SOZLESMESI_TIPI) "
                              "FROM DOSYA_POZ s JOIN DOSYA_POZ p ON p.DOSYA_POZ_ID = s.POZ_ID "
                              "WHERE s.POZ_ID = :p AND s.ALT_KALEM_TIP IN (6, 7, 8) ORDER BY s.KODU"),
               {{QStringLiteral(":p"), item}}),
        ElementsAre(
            QStringLiteral("A/6|Temizlik (Ulusal Bayram ve Resmi Tatil Günü Çalışması)|6|15|Gün|1|2|3|6|true|true"),
            QStringLiteral("A/7|Temizlik (Hafta Tatili Çalışması)|7|14|Gün|2|2|0|0|true|true"),
            QStringLiteral("A/8|Temizlik (Artık Gün Çalışması)|8|16|Gün|1|2|37|74|true|true")));
    // The test types no net wage and so has no fixed price for type 9; the query works it out from
    // the item's stored NETMAAS and the 225 monthly hours.
    EXPECT_THAT(rowsOf(QStringLiteral("SELECT s.KODU, s.BIRIM, s.MIKTAR, CASE s.ALT_KALEM_TIP WHEN 9 THEN "
                                      "(s.BIRIM_FIYATI = round(round(p.NETMAAS, 2) / 225, 2))::text ELSE "
                                      "s.BIRIM_FIYATI::text END FROM DOSYA_POZ s JOIN DOSYA_POZ p ON "
                                      "p.DOSYA_POZ_ID = s.POZ_ID WHERE s.POZ_ID = :p AND s.ALT_KALEM_TIP IN "
                                      "(2, 3, 9) ORDER BY s.KODU"),
                       {{QStringLiteral(":p"), item}}),
                ElementsAre(QStringLiteral("A/2|Saat|1|150"), QStringLiteral("A/3|Saat|1|140.63"),
                            QStringLiteral("A/9|Saat|1|true")));
    // The hours of longer work are stored on the item, not on A/3. Nobody typed them: the default
    // of 200 monthly hours is what makes A/3 cost 140.63.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT HAFTALIK_CALISMA_SAATI, AYLIK_CALISMA_SAATI FROM DOSYA_POZ "
                                    "WHERE DOSYA_POZ_ID = :p"),
                     {{QStringLiteral(":p"), item}}),
              QStringList({QStringLiteral("40|200")}));
    // The periods are stored under the item's id, not under that of A/8.
    EXPECT_THAT(rowsOf(QStringLiteral("SELECT DONEM, to_char(BASLANGIC_TARIHI, 'MM-DD'), to_char(BITIS_TARIHI, "
                                      "'MM-DD'), ARTIK_GUN_SURESI, YEMEK_GUN FROM DP_ARTIK_GUN "
                                      "WHERE DOSYA_POZ_ID = :p ORDER BY DONEM"),
                       {{QStringLiteral(":p"), item}}),
                ElementsAre(QStringLiteral("1|03-15|03-31|17|22"), QStringLiteral("2|11-01|11-20|20|22")));

    // Renamed, the item takes its sub-items along.
    listOpenOn(item);
    // The second form has to bring back the ticks and both periods from the database before the
    // rename is tried.
    auto edit = preparedForm<TFrmDosyaPozKaydiP01>(false, item);
    EXPECT_TRUE(edit->optionBoxes.at(8)->isChecked());
    EXPECT_EQ(edit->mArtikGun->rowCount(), 2);
    typeInto(edit->EDKodu, QStringLiteral("B"));
    edit->AcKaydetExecute();
    EXPECT_EQ(edit->result(), int(QDialog::Accepted));
    EXPECT_THAT(subItems(item), ElementsAre(QStringLiteral("B/2"), QStringLiteral("B/3"), QStringLiteral("B/6"),
                                            QStringLiteral("B/7"), QStringLiteral("B/8"), QStringLiteral("B/9")));
    // Saving again must neither lose the periods nor add them twice.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM DP_ARTIK_GUN WHERE DOSYA_POZ_ID = :p"),
                     {{QStringLiteral(":p"), item}})
                  .toInt(),
              2);
}

// Longer work needs its weekly hours and, by the item's unit, its monthly
// or its daily hours; only the one the unit uses is shown.
TEST_F(LabourSubItems, TheHoursOfLongerWorkFollowTheUnit)
{
    // shown and hidden are name parts for field(); text is the message expected once the shown
    // field is empty.
    struct Case
    {
        const char *birim;
        const char *shown;
        const char *hidden;
        const char *text;
    };
    int number = 0;
    for (const Case &c : {Case{"Ay", "AYLIK_CALISMA_SAATI", "GUNLUK_CALISMA_SAATI",
                               "Bu Kalem İçin Aylık Çalışma Süresi (Saat) Değerini Giriniz!"},
                          Case{"Gün", "GUNLUK_CALISMA_SAATI", "AYLIK_CALISMA_SAATI",
                               "Bu Kalem İçin Günlük Çalışma Süresi (Saat) Değerini Giriniz!"}}) {
        // A new object in each round, so the message of the first unit does not count for the
        // second.
        ScriptedDialogs local;
        open(overtimeFile(QStringLiteral("O-H%1").arg(++number)));
        auto form = preparedForm<TFrmDosyaPozKaydiP01>(true);
        const int unit = form->lcbPuantajBirim->findText(QString::fromUtf8(c.birim));
        form->lcbPuantajBirim->setCurrentIndex(unit);
        emit form->lcbPuantajBirim->activated(unit);
        fill(*form, QStringLiteral("A"));
        click(*form, 3);
        EXPECT_FALSE(field(*form, QLatin1String(c.hidden), 3)->isVisible()) << c.birim;
        AmountEdit *hours = field(*form, QLatin1String(c.shown), 3);
        EXPECT_FALSE(hours->text().isEmpty()) << c.birim << ": a new row has its default hours";
        hours->setFocus();
        hours->selectAll();
        // Delete empties the selected default, and Return commits the empty field to the form.
        QTest::keyClick(hours, Qt::Key_Delete);
        QTest::keyClick(hours, Qt::Key_Return);
        // Monthly, the price is divided by the monthly hours: none, no price.
        if (QLatin1String(c.birim) == QLatin1String("Ay")) {
            EXPECT_TRUE(form->subItems.at(3)->value(QStringLiteral("BIRIM_FIYATI")).isNull());
            // A price typed by hand leaves the missing hours as the one thing the save complains
            // about.
            typeInto(field(*form, QStringLiteral("BIRIM_FIYATI"), 3), QStringLiteral("140"));
        }
        // The save starts from page 0, so ending on page 3 shows that the save itself turned the
        // page.
        form->PCPozKaydi->setCurrentIndex(0);
        form->AcKaydetExecute();
        EXPECT_THAT(local.texts(), ElementsAre(QString::fromUtf8(c.text))) << c.birim;
        EXPECT_EQ(form->PCPozKaydi->currentIndex(), 3) << c.birim;
    }
}

// The half-day box and the holiday of type 1 exclude each other: ticking the box clears the
// holiday and disables its row, and the save stores both values.
TEST_F(LabourSubItems, AHalfDaySaturdayIsNoHolidayToChoose)
{
    const int file = overtimeFile(QStringLiteral("H-1"));
    open(file);
    auto form = preparedForm<TFrmDosyaPozKaydiP01>(true);
    fill(*form, QStringLiteral("A"));
    form->PCPozKaydi->setCurrentIndex(2);
    QAbstractItemModel *grid = form->GridTatil->model();
    const int secili = form->MPozTatilGunleri->columnIndex(QStringLiteral("SECILI"));
    // The steps below work on row 0, so the test stops here if that row is another holiday.
    ASSERT_EQ(form->MPozTatilGunleri->value(0, QStringLiteral("TATIL_TIP_ID")).toInt(), 1);
    // Ticked first, so that the 0 checked later shows the half-day box cleared it.
    ASSERT_TRUE(grid->setData(grid->index(0, secili), Qt::Checked, Qt::CheckStateRole));
    QTest::mouseClick(form->CBYarimGun, Qt::LeftButton, {}, QPoint(8, form->CBYarimGun->height() / 2));
    EXPECT_EQ(form->MPozTatilGunleri->value(0, QStringLiteral("SECILI")).toInt(), 0);
    EXPECT_FALSE(grid->flags(grid->index(0, secili)).testFlag(Qt::ItemIsEnabled)) << "shown passive";
    // The model itself has to refuse the tick, not just show the row as disabled; row 1 stays
    // usable.
    EXPECT_FALSE(grid->setData(grid->index(0, secili), Qt::Checked, Qt::CheckStateRole));
    EXPECT_TRUE(grid->flags(grid->index(1, secili)).testFlag(Qt::ItemIsEnabled));
    form->AcKaydetExecute();
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT SECILI, YARIM_GUN_SEC FROM DOSYA_POZ_TATIL_SEC WHERE DOSYA_POZ_ID = :p "
                                    "AND TATIL_TIP_ID = 1"),
                     {{QStringLiteral(":p"), itemId(file, QStringLiteral("A"))}}),
              QStringList({QStringLiteral("0|1")}));
}

// An option turned off takes its sub-item away: with the user's consent when
// the active payment has quantities, never when a locked one has.
TEST_F(LabourSubItems, AnOptionTurnedOffDeletesItsSubItemAsTheQuantitiesAllow)
{
    // quantities and locked decide which HAKEDIS_METRAJ rows exist, answer is the reply to the
    // question, and kept tells whether A/7 survives the save.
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
                                            "Hafta Tatili Çalışması Kalemleri Silinecektir. Devam edilsin mi?");
    int number = 0;
    // The locked case answers yes and is still refused, so it expects two messages. Without
    // quantities no question comes and the yes goes unused.
    for (const Case &c : {Case{"refused", true, false, mrNo, {question}, true},
                          Case{"agreed", true, false, mrYes, {question}, false},
                          Case{"no quantities", false, false, mrYes, {}, false},
                          Case{"locked", true, true, mrYes, {question, LockedQuantityRefusalText()}, true}}) {
        const int file = overtimeFile(QStringLiteral("D-%1").arg(++number));
        const int earlier = newPayment(file, QStringLiteral("2024-01-15"));
        const int active = newPayment(file, QStringLiteral("2024-02-15"));
        const int item = newItem(file, QStringLiteral("A"), 1,
                                 QStringLiteral("BIRIM, ISCISAY, ISCISURE, BIRIM_FIYATI, HAFTA_TATILI_CALISMA_VAR"),
                                 QStringLiteral("'Ay', 1, 12, 22500, 1"));
        const int sub = newItem(file, QStringLiteral("A/7"), 1, QStringLiteral("POZ_ID, SIRA_NO, ALT_KALEM_TIP, BIRIM"),
                                QStringLiteral("%1, 14, 7, 'Gün'").arg(item));
        // The quantity of 2 goes to the earlier payment in the locked case, otherwise to the
        // active one.
        if (c.quantities)
            sql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, MIKTAR, TOPLAM_MIKTAR) "
                               "VALUES (:h, :s, 2, 2)"),
                {{QStringLiteral(":h"), c.locked ? earlier : active}, {QStringLiteral(":s"), sub}});
        // The active payment needs a quantity too, as that is what brings the question before the
        // refusal.
        if (c.locked)
            sql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, MIKTAR) VALUES (:h, :s, 1)"),
                {{QStringLiteral(":h"), active}, {QStringLiteral(":s"), sub}});
        // Runs in all four cases, but matters just where the earlier payment holds quantities.
        sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET KILITLI = 1 WHERE HAKEDIS_ID = :h"),
            {{QStringLiteral(":h"), earlier}});
        open(file);
        // The cases rest on the later payment being the active one; otherwise the whole test ends
        // here.
        ASSERT_EQ(gHakedisID, active);
        ScriptedDialogs local;
        local.answer(c.answer);
        listOpenOn(item);
        auto form = preparedForm<TFrmDosyaPozKaydiP01>(false, item);
        // The item was created with HAFTA_TATILI_CALISMA_VAR at 1, so this click turns the option
        // off.
        click(*form, 7);
        form->AcKaydetExecute();
        // The item is saved in each case, even when the sub-item stays.
        EXPECT_EQ(form->result(), int(QDialog::Accepted)) << c.name;
        EXPECT_EQ(local.texts(), c.texts) << c.name;
        EXPECT_EQ(subItems(item), c.kept ? QStringList{QStringLiteral("A/7")} : QStringList{}) << c.name;
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) > 0 FROM HAKEDIS_METRAJ WHERE DOSYA_POZ_ID = :s"),
                         {{QStringLiteral(":s"), sub}})
                      .toBool(),
                  c.kept && c.quantities)
            << c.name;
        // The flag stays 1 only when the lock prevents the deletion. After the user's no, A/7
        // remains although the flag is 0.
        EXPECT_EQ(scalar(QStringLiteral("SELECT HAFTA_TATILI_CALISMA_VAR FROM DOSYA_POZ WHERE DOSYA_POZ_ID = :p"),
                         {{QStringLiteral(":p"), item}})
                      .toInt(),
                  c.locked ? 1 : 0)
            << c.name;
    }
}

} // namespace
