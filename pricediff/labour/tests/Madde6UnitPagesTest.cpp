#include "Madde6UnitPages.h"
#include "AmountEdit.h"
#include "DbHelpers.h"
#include "Madde6Fixture.h"
#include "Madde6MonthlyStaffPages.h"
#include "Madde6Page.h"
#include "Madde6PensionerTab.h"
#include "MemTable.h"
#include "ModalDriver.h"
#include "QuantityFixture.h"
#include "ScriptedDialogs.h"
#include "Session.h"
#include "TFrmFiyatFarkiHizmet.h"

#include <QLabel>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

namespace {

// A Madde 6 file tendered in March 2024 and paid for February 2025: the
// minimum wage is 20000.00 at the tender and 26000.00 at the payment. No
// premium rate is in force, the items have no coefficient, and the retired
// staff's deduction rate is 5.5 %. So
//   a day is 20000 / 30 = 666.67 and 26000 / 30 = 866.67, a difference of
//     200.00; with the 50 % week-end surcharge 1000.01 and 1300.01, 300.00;
//   an hour is 20000 / 225 = 88.89 and 26000 / 225 = 115.56, 26.67 plain;
//     with 50 % overtime 133.34 and 173.34, 40.00; with 25 % for longer
//     hours 111.11 and 144.45, 33.34;
//   a surplus day over 2 days costs 1333.34 and 1733.34, 666.67 and 866.67
//     a day, 200.00.
class Madde6UnitPagesTest : public Madde6Fixture
{
protected:
    void SetUp() override
    {
        Madde6Fixture::SetUp();
        sql(QStringLiteral("INSERT INTO BORDRO_SG_PRIM_ORANLARI (SGKSTATUSU, TUR, ISCI, ISVEREN, "
                           "TARIH, TARIH_BASLANGIC, TARIH_BITIS) VALUES (1, 6, 5.5, 0, "
                           "'2025-01-01', '2025-01-01', '2025-12-31')"));

        staff = labourItem(QStringLiteral("P01"), QStringLiteral("Temizlik Personeli"),
                           QStringLiteral("Ay"));
        sql(QStringLiteral(
                "INSERT INTO DP_ARTIK_GUN (DOSYA_POZ_ID, DONEM, ARTIK_GUN_SURESI, YEMEK_GUN, "
                "YOL_GUN) VALUES (:p, 1, 2, 0, 0)"),
            {{QStringLiteral(":p"), staff}});
        weekEnd = labourItem(QStringLiteral("P01/7"),
                             QStringLiteral("Temizlik Personeli (Hafta Tatili Çalışması)"),
                             QStringLiteral("Gün"), staff, 7);
        surplus = labourItem(QStringLiteral("P01/8"),
                             QStringLiteral("Temizlik Personeli (Artık Gün Çalışması)"),
                             QStringLiteral("Gün"), staff, 8);
        overtime =
            labourItem(QStringLiteral("P01/2"), QStringLiteral("Temizlik Personeli (Fazla Mesai)"),
                       QStringLiteral("Saat"), staff, 2);
        longer = labourItem(
            QStringLiteral("P01/3"),
            QStringLiteral(" Temizlik Personeli (Fazla Sürelerle Çalışma - 45 Saate Kadar) "),
            QStringLiteral("Saat"), staff, 3);
        holiday = labourItem(
            QStringLiteral("P01/9"),
            QStringLiteral("Temizlik Personeli (Ulusal Bayram ve Resmi Tatil Çalışması)"),
            QStringLiteral("Saat"), staff, 9);
        sql(QStringLiteral("UPDATE DOSYA_POZ SET SIRA_NO = 17 WHERE DOSYA_POZ_ID = :p"),
            {{QStringLiteral(":p"), holiday}});
        retired = labourItem(QStringLiteral("P02"), QStringLiteral("Emekli Bahçıvan"),
                             QStringLiteral("Gün"), 0, 0, 2);
        const struct
        {
            int item;
            int quantity;
        } quantities[] = {{staff, 2},   {weekEnd, 4},  {surplus, 3}, {overtime, 10},
                          {longer, 10}, {holiday, 10}, {retired, 10}};
        for (const auto &q : quantities)
            row(payment, q.item, QStringLiteral("MIKTAR = %1").arg(q.quantity));
        reopen();
    }

    Madde6Page *silent()
    {
        ShowFiyatFarkiHizmet_3(1);
        form = FiyatFarkiHizmetScreen(ServiceVariant::V3);
        return form ? form->findChild<Madde6Page *>() : nullptr;
    }

    // Focuses the item in the page's list.
    void focus(Madde6Page &page, int itemId) const
    {
        for (int r = 0; r < page.QDosyaPoz->rowCount(); ++r)
            if (page.QDosyaPoz->value(r, QStringLiteral("DOSYA_POZ_ID")).toInt() == itemId) {
                page.grdDosyaPoz->selectRow(r);
                return;
            }
        ADD_FAILURE() << "item " << itemId << " is not listed";
    }

    // The caption and the shown values of each line of a lines table.
    static QStringList shownLines(const MemTable &lines)
    {
        QStringList shown;
        for (int r = 0; r < lines.rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < lines.columnCount(); ++c)
                cells << lines.data(lines.index(r, c)).toString();
            shown << cells.join(QLatin1Char('|'));
        }
        return shown;
    }

    const MemTable &linesOf(const QWidget &holder, const char *name) const
    {
        const auto *table = holder.findChild<MemTable *>(QLatin1String(name));
        EXPECT_NE(table, nullptr) << name;
        static const MemTable none;
        return table ? *table : none;
    }

    QString
    stored(int itemId,
           const QString &columns = QStringLiteral(
               "TOPLAMFF::numeric(18,2)::text, TOPLAM_EMEKLI_KESINTI::numeric(18,2)::text")) const
    {
        return rowsOf(
                   QStringLiteral("SELECT %1 FROM POZ_GUNCEL_ISVEREN_ORANI WHERE HAKEDIS_ID = :h "
                                  "AND DOSYA_POZ_ID = :p")
                       .arg(columns),
                   {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), itemId}})
            .value(0);
    }

    ScriptedDialogs dialogs;
    TFrmFiyatFarkiHizmet *form = nullptr;
    int staff = 0, weekEnd = 0, surplus = 0, overtime = 0, longer = 0, holiday = 0, retired = 0;
};

TEST_F(Madde6UnitPagesTest, EachUnitShowsItsPageAndStoresItsDifference)
{
    Madde6Page *page = silent();
    ASSERT_NE(page, nullptr);
    Madde6UnitPages &units = *page->unitPages;
    const struct
    {
        int *item;
        const char *unitPage;
        const char *ff;
        const char *fe;
    } cases[] = {
        {&weekEnd, "tsGunluk", "1.200,00 TL", "0,00 TL"},   // 300.00 x 4 days
        {&surplus, "tsArtik", "600,00 TL", "0,00 TL"},      // 200.00 x 3 days
        {&overtime, "tsSaatlik", "400,00 TL", "0,00 TL"},   // 40.00 x 10 hours
        {&longer, "tsSaatlik", "333,40 TL", "0,00 TL"},     // 33.34 x 10 hours
        {&holiday, "tsRtSaatlik", "266,70 TL", "0,00 TL"},  // 26.67 x 10 hours
        {&retired, "tsGunluk", "2.000,00 TL", "476,70 TL"}, // 200.00 x 10; 47.67 x 10
    };
    for (const auto &c : cases) {
        focus(*page, *c.item);
        EXPECT_EQ(units.currentWidget()->objectName(), QLatin1String(c.unitPage)) << c.unitPage;
        EXPECT_EQ(page->lblFF->text(), QLatin1String(c.ff)) << c.unitPage;
        EXPECT_EQ(page->lblFE->text(), QString::fromUtf8(c.fe)) << c.unitPage;
    }
    // Every item is stored and summed: 12000.00 for the two monthly workers
    // and the six items above.
    EXPECT_EQ(form->totals().f2.toString(2), QStringLiteral("16800.10"));
    EXPECT_EQ(form->totals().fe.toString(2), QStringLiteral("476.70"));
    EXPECT_TRUE(form->PC->isTabVisible(TabEmekliPrim));
    // The list shows what its items' passes stored when the screen opened.
    for (int r = 0; r < page->QDosyaPoz->rowCount(); ++r) {
        if (page->QDosyaPoz->value(r, QStringLiteral("DOSYA_POZ_ID")).toInt() != retired)
            continue;
        const int column = page->QDosyaPoz->columnIndex(QStringLiteral("TOPLAM_EMEKLI_KESINTI"));
        EXPECT_EQ(page->QDosyaPoz->data(page->QDosyaPoz->index(r, column)).toString(),
                  QStringLiteral("476,70 TL"));
    }
    EXPECT_EQ(stored(weekEnd), QStringLiteral("1200.00|0.00"));
    EXPECT_EQ(stored(longer), QStringLiteral("333.40|0.00"));
    EXPECT_EQ(stored(retired), QStringLiteral("2000.00|476.70"));
    CloseFiyatFarkiHizmetScreens();
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT MADDE8::numeric(18,2)::text, "
                                    "EMEKLI_KESINTI_TUTAR::numeric(18,2)::text, "
                                    "FIYAT_FARKI_TUTARI::numeric(18,2)::text FROM DOSYA_HAKEDIS "
                                    "WHERE HAKEDIS_ID = :h"),
                     {{QStringLiteral(":h"), payment}})
                  .value(0),
              QStringLiteral("16800.10|476.70|16323.40"));
}

// The disabled staff's premium-base lines name the employer's total premium
// rate of the payroll period (the tender date here); without such a rate
// they keep their own captions.
TEST_F(Madde6UnitPagesTest, PremiumBaseLinesNameThePeriodsPremiumRate)
{
    sql(QStringLiteral("UPDATE DOSYA_POZ SET PERSONELTIP = 1 WHERE DOSYA_POZ_ID IN (:p, :s)"),
        {{QStringLiteral(":p"), staff}, {QStringLiteral(":s"), surplus}});
    const auto captions = [](QAbstractItemModel *model) {
        QStringList texts;
        for (int r = 0; r < model->rowCount(); ++r)
            texts << static_cast<MemTable *>(model)->value(r, QStringLiteral("TANIM")).toString();
        return texts.filter(QStringLiteral("Prime Esas Toplam Kazanç"));
    };
    const auto surplusCaptions = [&](Madde6Page &page) {
        focus(page, surplus);
        return captions(page.unitPages->staffPages(LabourPage::SurplusDay)
                            ->currentWidget()
                            ->findChild<MemTable *>());
    };
    Madde6Page *page = silent();
    EXPECT_EQ(captions(page->tsAylik->grAylikEngelli->model()).last(),
              QStringLiteral("h- %22,5 Prime Esas Toplam Kazanç"));
    EXPECT_EQ(surplusCaptions(*page).last(), QStringLiteral("h2- %22,5 Prime Esas Toplam Kazanç"));
    CloseFiyatFarkiHizmetScreens();

    sql(QStringLiteral(
        "INSERT INTO BORDRO_SG_PRIM_ORANLARI (SGKSTATUSU, TUR, ISCI, ISVEREN, TARIH, "
        "TARIH_BASLANGIC, TARIH_BITIS) VALUES (0, 5, 14, 20.5, '2020-01-01', "
        "'2020-01-01', '2099-12-31')"));
    page = silent();
    EXPECT_EQ(captions(page->tsAylik->grAylikEngelli->model()).last(),
              QStringLiteral("h- %20,50 Prime Esas Toplam Kazanç"));
    EXPECT_EQ(surplusCaptions(*page),
              (QStringList{QStringLiteral("h- Prime Esas Toplam Kazanç"),
                           QStringLiteral("h1- %2 Prime Esas Toplam Kazanç"),
                           QStringLiteral("h2- %20,50 Prime Esas Toplam Kazanç")}));
    CloseFiyatFarkiHizmetScreens();
}

// The opening pass computes the items other than the focused one together,
// page by page, and stores what each item's own pass stores: a kind-19
// monthly item its first row (the month's deduction days taken off), not the
// second one priced by the days of the month.
TEST_F(Madde6UnitPagesTest, TheOpeningPassStoresEachPagesItemsTogether)
{
    const int unpriced = labourItem(QStringLiteral("P03"), QStringLiteral("Bahçıvan"),
                                    QStringLiteral("Gün"));
    const int daysOfMonth = labourItem(QStringLiteral("P04"), QStringLiteral("Aşçı"),
                                       QStringLiteral("Ay"));
    sql(QStringLiteral("UPDATE DOSYA_POZ SET PUANTAJ_CETVEL_ID = 19 WHERE DOSYA_POZ_ID = :p"),
        {{QStringLiteral(":p"), daysOfMonth}});
    row(payment, daysOfMonth,
        QStringLiteral("MIKTAR = 1, FFKESINTI_GUN_FLG = 1, FFKESINTI_GUN = 3"));
    reopen();
    sql(QStringLiteral("UPDATE POZ_GUNCEL_ISVEREN_ORANI SET TOPLAMFF = 7, "
                       "TOPLAM_EMEKLI_KESINTI = 7 WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), payment}});
    Madde6Page *page = silent();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->QDosyaPoz->value(page->grdDosyaPoz->currentIndex().row(),
                                     QStringLiteral("DOSYA_POZ_ID"))
                  .toInt(),
              staff);
    const struct
    {
        int item;
        const char *stored;
    } cases[] = {{weekEnd, "1200.00|0.00"},   {overtime, "400.00|0.00"},
                 {longer, "333.40|0.00"},     {holiday, "266.70|0.00"},
                 {retired, "2000.00|476.70"}, {unpriced, "0.00|0.00"},
                 {surplus, "600.00|0.00"},    {daysOfMonth, "5400.00|0.00"}};
    for (const auto &c : cases)
        EXPECT_EQ(stored(c.item), QLatin1String(c.stored)) << c.item;
    EXPECT_EQ(form->totals().f2.toString(2), QStringLiteral("22200.10"));
}

TEST_F(Madde6UnitPagesTest, TheDailyPagesShowTheWeekEndSurchargeAndTheRetiredDeduction)
{
    Madde6Page *page = silent();
    ASSERT_NE(page, nullptr);
    Madde6UnitPages &units = *page->unitPages;
    QTabWidget *daily = units.staffPages(LabourPage::Daily);

    focus(*page, weekEnd);
    EXPECT_EQ(daily->currentWidget()->objectName(), QStringLiteral("tsGunlukNormalEngelli"));
    // No surcharge row is recorded, so the 50 % default is shown in both boxes.
    for (AmountEdit *box : {units.edGunNorFMUcretOran, units.edGunEmeFMUcretOran}) {
        EXPECT_FALSE(box->isHidden() || box->parentWidget()->isHidden())
            << box->objectName().toStdString();
        EXPECT_EQ(box->value(), Decimal(50));
    }
    EXPECT_EQ(
        shownLines(linesOf(units, "mGunlukNormalEngelli")),
        (QStringList{
            QStringLiteral("a- Io & In (İşçilikle ilgili  asgari ücret)||20.000,00||26.000,00"),
            QStringLiteral("b- Asgari Ücretin % Fazlası\t|0,00|20.000,00|0,00|26.000,00"),
            QStringLiteral("c- Günlük Ücret||666,67||866,67"),
            QStringLiteral("c1- Günlük Fazla Mesai Ücreti|50,00|1.000,01|50,00|1.300,01"),
            QStringLiteral("d- Malülük Yaşlılık Ölüm Sig. Primi|0,00|0,00|0,00|0,00"),
            QStringLiteral("e- Genel Sağlık ve Sigorta Primi|0,00|0,00|0,00|0,00"),
            QStringLiteral("f- Kısa Vadeli Sigorta Risk Prim Oranı|0,00|0,00|0,00|0,00"),
            QStringLiteral("g- İşveren İşsizlik Primi|0,00|0,00|0,00|0,00"),
            QStringLiteral("h- Toplam||1.000,01||1.300,01")}));
    EXPECT_EQ(units.findChild<QLabel *>(QStringLiteral("lblGunlukBirimFark"))->text(),
              QStringLiteral("300,00 TL"));
    EXPECT_EQ(units.findChild<QLabel *>(QStringLiteral("lblGunlukMiktar"))->text(),
              QStringLiteral("4"));

    focus(*page, retired);
    EXPECT_EQ(daily->currentWidget()->objectName(), QStringLiteral("tsGunlukEmekli"));
    EXPECT_TRUE(units.edGunNorFMUcretOran->parentWidget()->isHidden());
    EXPECT_TRUE(units.edGunEmeFMUcretOran->parentWidget()->isHidden());
    EXPECT_EQ(
        shownLines(linesOf(units, "mGunlukEmekli")).mid(2),
        (QStringList{QStringLiteral("c- Günlük Ücret||666,67||866,67"),
                     QStringLiteral("d- Sosyal Güvenlik Destek Primi|0,00|0,00|0,00|0,00"),
                     QStringLiteral("e- Kısa Vadeli Sigorta Risk Prim Oranı|0,00|0,00|0,00|0,00"),
                     QStringLiteral("f- Toplam||666,67||866,67")}));
    auto *pensioner = form->findChild<Madde6PensionerTab *>();
    ASSERT_NE(pensioner, nullptr);
    EXPECT_EQ(pensioner->objectName(), QStringLiteral("tsEmekliPrimKesintisi"));
    EXPECT_EQ(pensioner->pcEmekliPrim->currentWidget()->objectName(),
              QStringLiteral("tsEmekliGunluk"));
    EXPECT_EQ(shownLines(linesOf(*pensioner, "mEmekliGunluk")).mid(2),
              (QStringList{QStringLiteral("Günlük Ücret||||866,67"),
                           QStringLiteral("Emekli Prim Kesintisi|||5,50|47,67"),
                           QStringLiteral("Kesintiye Esas Gün Sayısı||||10,00"),
                           QStringLiteral("Toplam Emekli Prim Kesintisi||||476,70")}));
}

// The item's name decides the hourly surcharge and the captions of its
// overtime lines; an official-holiday item has no overtime line at all.
TEST_F(Madde6UnitPagesTest, HourlyOvertimeLinesFollowTheItemsName)
{
    Madde6Page *page = silent();
    ASSERT_NE(page, nullptr);
    Madde6UnitPages &units = *page->unitPages;
    auto *pensioner = form->findChild<Madde6PensionerTab *>();
    ASSERT_NE(pensioner, nullptr);
    const struct
    {
        int *item;
        const char *lines;
        const char *overtimeLine; // nullptr: none
        const char *pensionerLine;
    } cases[] = {
        {&overtime, "mSaatlikNormalEngelli", "d- Saatlik Fazla Mesai Ücreti||133,34||173,34",
         "Saatlik Fazla Mesai Ücreti||||173,34"},
        {&longer, "mSaatlikNormalEngelli",
         "d- Saatlik Fazla Sürelerle Çalışma Ücreti||111,11||144,45",
         "Saatlik Fazla Sürelerle Çalışma Ücreti||||144,45"},
        {&holiday, "mRtSaatlikNormalEngelli", nullptr, nullptr},
    };
    for (const auto &c : cases) {
        focus(*page, *c.item);
        const QStringList lines = shownLines(linesOf(units, c.lines));
        ASSERT_GE(lines.size(), 4) << c.lines;
        EXPECT_EQ(lines[2], QStringLiteral("c- Saatlik Ücret||88,89||115,56"));
        const QStringList pensionerLines = shownLines(
            linesOf(*pensioner, c.item == &holiday ? "mEmekliRtSaatlik" : "mEmekliSaatlik"));
        if (c.overtimeLine) {
            EXPECT_EQ(lines[3], QString::fromUtf8(c.overtimeLine));
            EXPECT_EQ(pensionerLines.value(3), QString::fromUtf8(c.pensionerLine));
        } else {
            EXPECT_EQ(lines[3],
                      QStringLiteral("e- Malülük Yaşlılık Ölüm Sig. Primi|0,00|0,00|0,00|0,00"));
            EXPECT_EQ(pensionerLines.value(3), QStringLiteral("Emekli Prim Kesintisi|||5,50|0,00"));
        }
    }
}

// Variant 2 knows no longer-hours surcharge: every overtime hour is paid
// 50 % more under the design captions, 40.00 x 10 hours.
TEST_F(Madde6UnitPagesTest, VariantTwoPaysEveryOvertimeHourAsNormalOvertime)
{
    ShowFiyatFarkiHizmet_2(1);
    form = FiyatFarkiHizmetScreen(ServiceVariant::V2);
    ASSERT_NE(form, nullptr);
    Madde6Page *page = form->findChild<Madde6Page *>();
    ASSERT_NE(page, nullptr);
    focus(*page, longer);
    EXPECT_EQ(page->lblFF->text(), QStringLiteral("400,00 TL"));
    EXPECT_EQ(shownLines(linesOf(*page->unitPages, "mSaatlikNormalEngelli")).value(3),
              QStringLiteral("d- Saatlik Fazla Mesai Ücreti||133,34||173,34"));
    CloseFiyatFarkiHizmetScreens();
    EXPECT_EQ(stored(longer, QStringLiteral("TOPLAMFF::numeric(18,2)::text")),
              QStringLiteral("400.00"));
}

// A surplus-day item whose parent has no surplus days costs nothing; the
// user learns which item when the page is seen, never in a silent run.
TEST_F(Madde6UnitPagesTest, ASurplusDayItemWithoutSurplusDaysIsZeroAndNamed)
{
    sql(QStringLiteral("DELETE FROM DP_ARTIK_GUN WHERE DOSYA_POZ_ID = :p"),
        {{QStringLiteral(":p"), staff}});
    Madde6Page *page = silent();
    ASSERT_NE(page, nullptr);
    focus(*page, surplus);
    EXPECT_EQ(page->lblFF->text(), QStringLiteral("0,00 TL"));
    EXPECT_EQ(stored(surplus), QStringLiteral("0.00|0.00"));
    EXPECT_TRUE(dialogs.texts().isEmpty());
    form->show();
    const QString notice = QStringLiteral(
        "P01/8 - Temizlik Personeli (Artık Gün Çalışması) Kalemi İçin Ana Kalemde Artık Gün Süresi "
        "Bulunamadı..!\nBu Kalemin Fiyat Farkı 0 Olarak Alınmıştır.");
    EXPECT_EQ(dialogs.texts(), QStringList{notice});
    // Once per item, however often it is passed again.
    focus(*page, weekEnd);
    focus(*page, surplus);
    EXPECT_EQ(dialogs.texts(), QStringList{notice});
    form->hide();
}

// Without a retired deduction the pensioner tab is hidden; a locked payment
// is computed and shown but keeps what it stored.
TEST_F(Madde6UnitPagesTest, NoDeductionHidesThePensionerTabAndALockedPaymentKeepsItsRows)
{
    sql(QStringLiteral(
            "UPDATE HAKEDIS_METRAJ SET EMEKLI_KESINTI_SAYI = 0 WHERE HAKEDIS_ID = :h AND "
            "DOSYA_POZ_ID = :p"),
        {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), retired}});
    ASSERT_NE(silent(), nullptr);
    EXPECT_EQ(form->totals().fe, Decimal());
    EXPECT_FALSE(form->PC->isTabVisible(TabEmekliPrim));
    CloseFiyatFarkiHizmetScreens();

    sql(QStringLiteral(
            "UPDATE POZ_GUNCEL_ISVEREN_ORANI SET TOPLAMFF = 5, TOPLAM_EMEKLI_KESINTI = 7 "
            "WHERE HAKEDIS_ID = :h AND DOSYA_POZ_ID IN (:d, :s)"),
        {{QStringLiteral(":h"), payment},
         {QStringLiteral(":d"), retired},
         {QStringLiteral(":s"), longer}});
    sql(QStringLiteral(
            "UPDATE HAKEDIS_METRAJ SET EMEKLI_KESINTI_SAYI = 3 WHERE HAKEDIS_ID = :h AND "
            "DOSYA_POZ_ID = :p"),
        {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), retired}});
    sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET KILITLI = 1 WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), payment}});
    reopen();
    Madde6Page *page = silent();
    ASSERT_NE(page, nullptr);
    focus(*page, retired);
    // The typed count of 3 wins over the 10 days: 47.67 x 3.
    EXPECT_EQ(page->lblFE->text(), QStringLiteral("143,01 TL"));
    focus(*page, longer);
    EXPECT_EQ(page->lblFF->text(), QStringLiteral("333,40 TL"));
    CloseFiyatFarkiHizmetScreens();
    EXPECT_EQ(stored(retired), QStringLiteral("5.00|7.00"));
    EXPECT_EQ(stored(longer), QStringLiteral("5.00|7.00"));
}

// A file of 2013 paid for February 2014, its minimum wages those of the
// fixture a year earlier: the payment takes the oldest screen's dates, whose
// daily and hourly rules are the version-2 bodies, so the figures are the
// fixture's (no retirement rate yet, so no pensioner deduction). A body
// taken out of the database is named once, and its items keep no result.
TEST_F(Madde6UnitPagesTest, APaymentOf2014RunsTheBodiesThatExistAndNamesAMissingOne)
{
    sql(QStringLiteral("UPDATE FIYAT_FARKI_ENDEKS SET YIL = YIL - 11 WHERE ENDEKS_ID = 4"));
    sql(QStringLiteral("UPDATE DOSYA SET IHALE_TARIHI = '2013-03-15', DUZENLEME_TARIHI = "
                       "'2013-03-01', ISE_BASLAMA_TARIHI = '2013-04-01' WHERE DOSYA_ID = :f"),
        {{QStringLiteral(":f"), file}});
    sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET BAS_TARIHI = '2014-02-01', BIT_TARIHI = "
                       "'2014-02-28', FF_EKRAN_NO = NULL WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), payment}});
    // The retired worker's deduction needs a rate in force in 2014 too; one
    // of 0 leaves only the bodies' amounts.
    sql(QStringLiteral("INSERT INTO BORDRO_SG_PRIM_ORANLARI (SGKSTATUSU, TUR, ISCI, TARIH, "
                       "TARIH_BASLANGIC, TARIH_BITIS) VALUES (1, 6, 0, '2014-01-01', "
                       "'2014-01-01', '2014-12-31')"));
    reopen();
    ASSERT_NE(silent(), nullptr);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT FF_EKRAN_NO FROM DOSYA_HAKEDIS WHERE HAKEDIS_ID = :h"),
                     {{QStringLiteral(":h"), payment}})
                  .toInt(),
              1);
    EXPECT_EQ(stored(weekEnd), QStringLiteral("1200.00|0.00")); // 300.00 x 4 days
    EXPECT_EQ(stored(retired), QStringLiteral("2000.00|0.00")); // 200.00 x 10 days
    EXPECT_EQ(stored(overtime), QStringLiteral("400.00|0.00")); // 40.00 x 10 hours
    EXPECT_EQ(stored(holiday), QStringLiteral("266.70|0.00"));  // 26.67 x 10 hours
    EXPECT_EQ(stored(staff), QStringLiteral("12000.00|0.00"));  // 6000.00 x 2 persons
    CloseFiyatFarkiHizmetScreens();

    // A body renamed away for the test, and back whatever happens.
    struct Renamed
    {
        const char *body;
        explicit Renamed(const char *name) : body(name) { rename(body, "sp_ff_kaldirildi"); }
        ~Renamed() { rename("sp_ff_kaldirildi", body); }
        static void rename(const char *from, const char *to)
        {
            ExecSql(QStringLiteral("ALTER FUNCTION %1(integer, integer) RENAME TO %2")
                        .arg(QLatin1String(from), QLatin1String(to)));
        }
    };
    {
        // The pensioner tab runs its monthly body directly: its lines stay
        // empty, named once.
        const Renamed pensionerBody("sp_fiyat_farki_madde6_aylik_2");
        ASSERT_NE(silent(), nullptr);
        EXPECT_EQ(dialogs.texts(),
                  QStringList{QStringLiteral(
                      "Fiyat farkı hesap yordamı bulunamadı: SP_FIYAT_FARKI_MADDE6_AYLIK_2")});
        EXPECT_EQ(stored(staff), QStringLiteral("12000.00|0.00"));
        CloseFiyatFarkiHizmetScreens();
    }
    const qsizetype seen = dialogs.texts().size();
    const Renamed dailyBody("sp_fiyat_farki_madde6_gunluk_2");
    Madde6Page *page = silent();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(dialogs.texts().mid(seen),
              QStringList{QStringLiteral(
                  "Fiyat farkı hesap yordamı bulunamadı: SP_FIYAT_FARKI_MADDE6_GUNLUK_2")});
    focus(*page, weekEnd);
    EXPECT_EQ(page->lblFF->text(), QString());
    EXPECT_EQ(stored(weekEnd), QStringLiteral("-|-"));
    EXPECT_EQ(stored(retired), QStringLiteral("-|-"));
    EXPECT_EQ(stored(overtime), QStringLiteral("400.00|0.00"));
    // The monthly, surplus-day and hourly items alone make F2: 12000.00 +
    // 600.00 + 400.00 + 333.40 + 266.70.
    EXPECT_EQ(form->totals().f2.toString(2), QStringLiteral("13600.10"));
    EXPECT_EQ(dialogs.texts().size(), seen + 1);
}

// Without the payment month's minimum wage a day costs less than at the
// tender; the shown screen says so once, however many items lack it.
TEST_F(Madde6UnitPagesTest, AMissingMinimumWageOfADailyItemIsNoticedOnceWhenShown)
{
    sql(QStringLiteral("DELETE FROM HAKEDIS_METRAJ WHERE HAKEDIS_ID = :h AND DOSYA_POZ_ID = :p"),
        {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), staff}});
    sql(QStringLiteral("DELETE FROM FIYAT_FARKI_ENDEKS WHERE ENDEKS_ID = 4 AND YIL = 2025"));
    ModalDriver driver;
    driver.then(QStringLiteral("FrmFiyatFarkiHizmet_3"), [this](QWidget &window) {
        Madde6Page *page = window.findChild<Madde6Page *>();
        ASSERT_NE(page, nullptr);
        focus(*page, retired);
        // 0 - 666.67 a day for 10 days.
        EXPECT_EQ(page->lblFF->text(), QStringLiteral("-6.666,70 TL"));
        window.findChild<QToolButton *>(QStringLiteral("BtnKapat"))->click();
    });
    ShowFiyatFarkiHizmet_3(0);
    EXPECT_TRUE(driver.done());
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Eksik Endeks Mevcuttur..!\nFiyat Farkı Verileri->Fiyat Farkı Endeksleri İle "
                   "Açılan Ekranda \"Endeks Düzenle\" İle Eksik Endeksleri Giriniz..")});
}

} // namespace
