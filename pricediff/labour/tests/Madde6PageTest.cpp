#include "Madde6Page.h"
#include "Madde6Fixture.h"
#include "Madde6MonthlyStaffPages.h"
#include "MemTable.h"
#include "ModalDriver.h"
#include "QuantityFixture.h"
#include "ScriptedDialogs.h"
#include "Session.h"
#include "TFrmFiyatFarkiHizmet.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>

namespace {

// The monthly item has no coefficient, meal or transport, so each worker's
// difference is the rise of the minimum wage: 26000 - 20000 = 6000.00, and
// two workers give 12000.00.
class Madde6PageTest : public Madde6Fixture
{
protected:
    void SetUp() override
    {
        Madde6Fixture::SetUp();
        monthly = labourItem(QStringLiteral("P01"), QStringLiteral("Temizlik Personeli"),
                             QStringLiteral("Ay"));
        row(payment, monthly, QStringLiteral("MIKTAR = 2"));
        reopen();
    }

    Madde6Page *silent(ServiceVariant variant = ServiceVariant::V3)
    {
        if (variant == ServiceVariant::V2)
            ShowFiyatFarkiHizmet_2(1);
        else
            ShowFiyatFarkiHizmet_3(1);
        TFrmFiyatFarkiHizmet *form = FiyatFarkiHizmetScreen(variant);
        return form ? form->findChild<Madde6Page *>() : nullptr;
    }

    // The monthly item's row in the page's list, -1 when it is not listed.
    int listRow(const Madde6Page &page) const
    {
        for (int row = 0; row < page.QDosyaPoz->rowCount(); ++row)
            if (page.QDosyaPoz->value(row, QStringLiteral("DOSYA_POZ_ID")).toInt() == monthly)
                return row;
        return -1;
    }

    QString rateRow(const QString &columns) const
    {
        return rowsOf(
                   QStringLiteral("SELECT %1 FROM POZ_GUNCEL_ISVEREN_ORANI WHERE HAKEDIS_ID = :h "
                                  "AND DOSYA_POZ_ID = :p")
                       .arg(columns),
                   {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), monthly}})
            .value(0);
    }

    // The base rate, base amount, current rate and current amount of the
    // shown staff page's line, as the page shows them.
    static QString line(const Madde6Page &page, const QString &caption)
    {
        const QAbstractItemModel *model =
            page.tsAylik->pcAylik->currentWidget()->findChild<QTableView *>()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, 0).data().toString() != caption)
                continue;
            QStringList cells;
            for (int column = 1; column < model->columnCount(); ++column)
                cells << model->index(row, column).data().toString();
            return cells.join(QLatin1Char('|'));
        }
        return QStringLiteral("no line ") + caption;
    }

    ScriptedDialogs dialogs;
    int monthly = 0;
};

TEST_F(Madde6PageTest, TheMonthlyItemsDifferenceIsShownStoredAndSummed)
{
    for (ServiceVariant variant : {ServiceVariant::V2, ServiceVariant::V3}) {
        sql(QStringLiteral(
                "UPDATE POZ_GUNCEL_ISVEREN_ORANI SET TOPLAMFF = NULL WHERE HAKEDIS_ID = :h"),
            {{QStringLiteral(":h"), payment}});
        Madde6Page *page = silent(variant);
        ASSERT_NE(page, nullptr);
        const int row = listRow(*page);
        ASSERT_GE(row, 0);
        EXPECT_EQ(page->QDosyaPoz->value(row, QStringLiteral("BIRIMTIP")).toInt(), 1);
        page->grdDosyaPoz->selectRow(row);
        EXPECT_EQ(page->lblFF->text(), QStringLiteral("12.000,00 TL"));
        EXPECT_EQ(page->lblToplamFFAciklama->text(), QStringLiteral("Toplam Fiyat Farkı = A - B"));
        EXPECT_TRUE(page->btnSGK->isEnabled());
        EXPECT_TRUE(page->btnElleMiktarGirisi->isEnabled());
        EXPECT_EQ(page->btnSGK->text(), QStringLiteral("SGK Prim Oranı Değişikliği"));
        EXPECT_EQ(page->btnElleMiktarGirisi->text(), QStringLiteral("Elle Miktar Girişi"));
        EXPECT_EQ(FiyatFarkiHizmetScreen(variant)->totals().f2, Decimal(12000));
        // A recompute of the screen keeps the focused item.
        FiyatFarkiHizmetScreen(variant)->FiyatFarkiHesapla();
        EXPECT_EQ(page->grdDosyaPoz->currentIndex().row(), row);
        EXPECT_EQ(page->lblFF->text(), QStringLiteral("12.000,00 TL"));
        CloseFiyatFarkiHizmetScreens();
        EXPECT_EQ(rateRow(QStringLiteral("TOPLAMFF::numeric(18,2)::text")),
                  QStringLiteral("12000.00"));
    }
}

// A locked payment computes and shows, but neither the rate procedure nor
// the pass writes into it.
TEST_F(Madde6PageTest, ALockedPaymentKeepsItsStoredRow)
{
    ShowFiyatFarkiHizmet_3(1);
    CloseFiyatFarkiHizmetScreens();
    sql(QStringLiteral("UPDATE POZ_GUNCEL_ISVEREN_ORANI SET TOPLAMFF = 5, T_KISA_VADELI_S_PRIM = 9 "
                       "WHERE HAKEDIS_ID = :h AND DOSYA_POZ_ID = :p"),
        {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), monthly}});
    sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET KILITLI = 1 WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), payment}});
    reopen();
    Madde6Page *page = silent();
    ASSERT_NE(page, nullptr);
    const int row = listRow(*page);
    ASSERT_GE(row, 0);
    page->grdDosyaPoz->selectRow(row);
    // The kept short-term rate of 9 % costs 1800.00 a worker at the tender:
    // (6000 - 1800) x 2.
    EXPECT_EQ(page->QDosyaFFMadde6Poz->rowCount(), 1);
    EXPECT_EQ(page->lblFF->text(), QStringLiteral("8.400,00 TL"));
    CloseFiyatFarkiHizmetScreens();
    EXPECT_EQ(rateRow(QStringLiteral("TOPLAMFF::numeric(18,2)::text, T_KISA_VADELI_S_PRIM")),
              QStringLiteral("5.00|9"));
}

// A monthly item whose quantity row is gone has no result: its difference
// reads 0, and 0 replaces what an earlier pass stored, so F2 holds no
// workers that are no longer paid.
TEST_F(Madde6PageTest, AMonthlyItemWithoutAQuantityRowStoresNothingToPay)
{
    for (ServiceVariant variant : {ServiceVariant::V2, ServiceVariant::V3}) {
        sql(QStringLiteral("DELETE FROM HAKEDIS_METRAJ WHERE HAKEDIS_ID = :h AND DOSYA_POZ_ID = :p"),
            {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), monthly}});
        sql(QStringLiteral("UPDATE POZ_GUNCEL_ISVEREN_ORANI SET TOPLAMFF = 12000, "
                           "TOPLAM_EMEKLI_KESINTI = 300 WHERE HAKEDIS_ID = :h AND DOSYA_POZ_ID = :p"),
            {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), monthly}});
        Madde6Page *page = silent(variant);
        ASSERT_NE(page, nullptr);
        page->grdDosyaPoz->selectRow(listRow(*page));
        EXPECT_EQ(page->QDosyaFFMadde6Poz->rowCount(), 0);
        EXPECT_EQ(page->lblFF->text(), QStringLiteral("0,00 TL"));
        EXPECT_EQ(FiyatFarkiHizmetScreen(variant)->totals().f2, Decimal(0));
        EXPECT_EQ(FiyatFarkiHizmetScreen(variant)->totals().fe, Decimal(0));
        CloseFiyatFarkiHizmetScreens();
        EXPECT_EQ(rateRow(QStringLiteral("TOPLAMFF::numeric(18,2)::text, "
                                         "TOPLAM_EMEKLI_KESINTI::numeric(18,2)::text")),
                  QStringLiteral("0.00|0.00"));
    }
}

// A tender-date rate of 0 is the item's rate: variant 2 keeps it, and the
// later variants' opening fills empty tender rates only before the rate
// procedure sets every rate again. Short-term insurance costs 2 % from
// 2025 and nothing at the 2024 tender, so a worker's difference is
// 26000 + 520 - 20000 = 6520.00, 13040.00 for two.
TEST_F(Madde6PageTest, ATenderRateOfNothingIsKept)
{
    sql(QStringLiteral(
        "INSERT INTO BORDRO_SG_PRIM_ORANLARI (SGKSTATUSU, TUR, ISCI, ISVEREN, TARIH, "
        "TARIH_BASLANGIC, TARIH_BITIS) VALUES (0, 2, 0, 2, '2025-01-01', '2025-01-01', "
        "'2025-12-31')"));
    for (ServiceVariant variant : {ServiceVariant::V2, ServiceVariant::V3}) {
        sql(QStringLiteral("UPDATE POZ_GUNCEL_ISVEREN_ORANI SET T_KISA_VADELI_S_PRIM = 0, "
                           "G_KISA_VADELI_S_PRIM = 2 WHERE HAKEDIS_ID = :h AND DOSYA_POZ_ID = :p"),
            {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), monthly}});
        Madde6Page *page = silent(variant);
        ASSERT_NE(page, nullptr);
        page->grdDosyaPoz->selectRow(listRow(*page));
        EXPECT_EQ(page->lblFF->text(), QStringLiteral("13.040,00 TL"));
        CloseFiyatFarkiHizmetScreens();
        EXPECT_EQ(rateRow(QStringLiteral("TOPLAMFF::numeric(18,2)::text, "
                                         "coalesce(T_KISA_VADELI_S_PRIM, 0), G_KISA_VADELI_S_PRIM")),
                  QStringLiteral("13040.00|0|2"));
    }
}

// With a 10 % share the item earns 22000.00 at the tender and 28600.00 at
// the payment (no rate, meal or transport), 6600.00 more for each of its two
// workers.
TEST_F(Madde6PageTest, TheItemsStaffKindChoosesItsMonthlyPageAndItsLines)
{
    pensionerRateInForce();
    sql(QStringLiteral("UPDATE DOSYA_POZ SET ASGARI_UCRET_F_ORAN = 10 WHERE DOSYA_POZ_ID = :p"),
        {{QStringLiteral(":p"), monthly}});
    struct Case
    {
        int staffKind;
        int page; // the page shown afterwards
        const char *caption;
        const char *cells;
    };
    const Case cases[] = {
        {0, 0, "b- Asgari Ücretin % Fazlası\t", "10,00|22.000,00|10,00|28.600,00"},
        {0, 0, "l- Toplam Brüt Maliyet", "|22.000,00||28.600,00"},
        {1, 1, "g- %2 Prime Esas Toplam Kazanç", "|20.000,00||26.000,00"},
        {1, 1, "h- %22,5 Prime Esas Toplam Kazanç", "|2.000,00||2.600,00"},
        {1, 1, "m- Toplam Brüt Maliyet", "|22.000,00||28.600,00"},
        {2, 2, "h- SGK İşveren Payı Matrahı ", "|22.000,00||28.600,00"},
        {2, 2, "j- Toplam Brüt Maliyet", "|22.000,00||28.600,00"},
        // A kind without a page leaves the page shown, with no lines.
        {5, 2, "j- Toplam Brüt Maliyet", "|||"},
    };
    for (const Case &c : cases) {
        sql(QStringLiteral("UPDATE DOSYA_POZ SET PERSONELTIP = :t WHERE DOSYA_POZ_ID = :p"),
            {{QStringLiteral(":t"), c.staffKind}, {QStringLiteral(":p"), monthly}});
        Madde6Page *page = silent();
        ASSERT_NE(page, nullptr);
        const QString caption = QString::fromUtf8(c.caption);
        EXPECT_EQ(page->tsAylik->pcAylik->currentIndex(), c.page) << c.staffKind;
        EXPECT_EQ(line(*page, caption), QString::fromUtf8(c.cells))
            << c.staffKind << " " << c.caption;
        const MemTable &result = *page->tsAylik->mAylikSonuc;
        const int total = result.rowCount() - 1;
        EXPECT_EQ(result.value(total, QStringLiteral("TANIM")).toString(),
                  QStringLiteral("Toplam Fiyat Farkı"));
        EXPECT_EQ(result.value(total, QStringLiteral("SATIR1")).toString(),
                  QStringLiteral("13.200,00 TL"));
        EXPECT_TRUE(page->grdMadde6Poz->isColumnHidden(2)) << "one result row";
    }
    EXPECT_EQ(MonthlyLinesFor(0).size(), 13);
    EXPECT_EQ(MonthlyLinesFor(1).size(), 15);
    EXPECT_EQ(MonthlyLinesFor(2).size(), 11);
}

// A holiday item's second row prices the day by the 28 days of February:
// 6000 / 30 = 200.00 beside 6000 / 28 = 214.29, with no deduction days.
TEST_F(Madde6PageTest, AHolidayItemsSecondRowStandsBesideTheFirst)
{
    sql(QStringLiteral("UPDATE DOSYA_POZ SET PUANTAJ_CETVEL_ID = 19 WHERE DOSYA_POZ_ID = :p"),
        {{QStringLiteral(":p"), monthly}});
    sql(QStringLiteral("UPDATE HAKEDIS_METRAJ SET FFKESINTI_GUN = 2, FFKESINTI_GUN_FLG = 1 "
                       "WHERE HAKEDIS_ID = :h AND DOSYA_POZ_ID = :p"),
        {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), monthly}});
    Madde6Page *page = silent();
    ASSERT_NE(page, nullptr);
    page->grdDosyaPoz->selectRow(listRow(*page));
    const MemTable &result = *page->tsAylik->mAylikSonuc;
    QStringList shown;
    for (int row = 0; row < result.rowCount(); ++row)
        shown << QStringList{result.value(row, QStringLiteral("TANIM")).toString(),
                             result.value(row, QStringLiteral("SATIR1")).toString(),
                             result.value(row, QStringLiteral("SATIR2")).toString()}
                     .join(QLatin1Char('|'));
    EXPECT_FALSE(page->grdMadde6Poz->isColumnHidden(2));
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Açıklama|Asgari Ücret Farkı|Asgari Ücret Farkı"),
                                  QStringLiteral("Birim Fiyat Farkı|6.000,00 TL|6.000,00 TL"),
                                  QStringLiteral("Personel Sayısı|2,00|2,00"),
                                  QStringLiteral("A - Fiyat Farkı|12.000,00 TL|12.000,00 TL"),
                                  QStringLiteral("Günlük Fiyat Farkı|200,00 TL|214,29 TL"),
                                  QStringLiteral("Kesinti Gün Sayısı|2,00|0,00"),
                                  QStringLiteral("B - Kesinti Tutarı|400,00 TL|0,00 TL"),
                                  QStringLiteral("D - Dönemsel Yemek ve Yol Farkı|0,00 TL|0,00 TL"),
                                  QStringLiteral("Toplam Fiyat Farkı|11.600,00 TL|12.000,00 TL")}));
    EXPECT_EQ(page->lblFF->text(), QStringLiteral("11.600,00 TL"));
}

// Work started in April 2024 with daily fees of 120 (meal) and 40
// (transport); February 2025 pays 150 and 50. The timesheet has 40 meal and
// 40 transport days: D = 30 x 40 + 10 x 40 = 1600.00, listed by the later
// variants only.
TEST_F(Madde6PageTest, ThePeriodicMealAndTransportDifferenceIsListedAndAdded)
{
    sql(QStringLiteral("UPDATE DOSYA_POZ SET YEMBEDEL = 100, YEMEK_GUN_SAYISI = 22 "
                       "WHERE DOSYA_POZ_ID = :p"),
        {{QStringLiteral(":p"), monthly}});
    sql(QStringLiteral(
            "INSERT INTO DONEMSEL_YEMEK_YOL (DOSYA_ID, EKRAN_TIP, YARDIM_TIP, YIL, M2, M4) "
            "VALUES (:f, 1, 1, 2024, NULL, 120), (:f, 1, 1, 2025, 150, NULL), "
            "(:f, 1, 2, 2024, NULL, 40), (:f, 1, 2, 2025, 50, NULL)"),
        {{QStringLiteral(":f"), file}});
    sql(QStringLiteral("INSERT INTO PUANTAJ_1 (HAKEDIS_ID, DOSYA_POZ_ID, YEMEK, YOL) VALUES "
                       "(:h, :p, 22, 20), (:h, :p, 18, 20)"),
        {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), monthly}});
    for (ServiceVariant variant : {ServiceVariant::V3, ServiceVariant::V2}) {
        Madde6Page *page = silent(variant);
        ASSERT_NE(page, nullptr);
        page->grdDosyaPoz->selectRow(listRow(*page));
        const Madde6MonthlyStaffPages &pages = *page->tsAylik;
        const MemTable &result = *pages.mAylikSonuc;
        EXPECT_EQ(result.value(result.rowCount() - 2, QStringLiteral("SATIR1")).toString(),
                  QStringLiteral("1.600,00 TL"));
        const bool listed = variant == ServiceVariant::V3;
        EXPECT_EQ(pages.grpDonemselFF->isVisibleTo(page), listed);
        EXPECT_EQ(page->lblToplamFFAciklama->text(),
                  listed ? QStringLiteral("Toplam Fiyat Farkı = A - B + D")
                         : QStringLiteral("Toplam Fiyat Farkı = A - B"));
        if (listed) {
            EXPECT_EQ((QStringList{pages.lblYemekFF->text(), pages.lblYemekMiktar->text(),
                                   pages.lblYemekTutar->text(), pages.lblYolFF->text(),
                                   pages.lblYolMiktar->text(), pages.lblYolTutar->text(),
                                   pages.lblDonemselYemekYYolFFTutar->text()}),
                      (QStringList{QStringLiteral("30,00 TL"), QStringLiteral("40,00"),
                                   QStringLiteral("1.200,00 TL"), QStringLiteral("10,00 TL"),
                                   QStringLiteral("40,00"), QStringLiteral("400,00 TL"),
                                   QStringLiteral("1.600,00 TL")}));
        }
        CloseFiyatFarkiHizmetScreens();
    }
}

// Without January 2025's minimum wage the workers' difference is -20000.00
// each: the shown screen notices the missing index once, however many items
// are passed; a difference of 0 (no workers) needs no notice.
TEST_F(Madde6PageTest, AMissingMinimumWageIsNoticedOnceWhenItMatters)
{
    sql(QStringLiteral("DELETE FROM FIYAT_FARKI_ENDEKS WHERE ENDEKS_ID = 4 AND YIL = 2025"));
    const QString notice =
        QStringLiteral("Eksik Endeks Mevcuttur..!\nFiyat Farkı Verileri->Fiyat Farkı Endeksleri İle "
                   "Açılan Ekranda \"Endeks Düzenle\" İle Eksik Endeksleri Giriniz..");
    for (const char *workers : {"0", "2"}) {
        sql(QStringLiteral("UPDATE HAKEDIS_METRAJ SET MIKTAR = %1 WHERE HAKEDIS_ID = :h AND "
                           "DOSYA_POZ_ID = :p")
                .arg(QLatin1String(workers)),
            {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), monthly}});
        ModalDriver driver;
        driver.then(QStringLiteral("FrmFiyatFarkiHizmet_2"), [](QWidget &window) {
            window.findChild<QPushButton *>(QStringLiteral("btnHesapla"))->click();
            window.findChild<QToolButton *>(QStringLiteral("BtnKapat"))->click();
        });
        sql(QStringLiteral(
                "UPDATE POZ_GUNCEL_ISVEREN_ORANI SET TOPLAMFF = 99 WHERE HAKEDIS_ID = :h"),
            {{QStringLiteral(":h"), payment}});
        ShowFiyatFarkiHizmet_2(0);
        EXPECT_TRUE(driver.done());
        // No workers give no total, which is stored as 0.
        EXPECT_EQ(rateRow(QStringLiteral("TOPLAMFF::numeric(18,2)::text")),
                  QString::fromLatin1(workers[0] == '0' ? "0.00" : "-40000.00"));
    }
    EXPECT_EQ(dialogs.texts(), QStringList{notice});
}

// Method 2 lists each item's difference on the formula line, the file's
// staff item without a quantity row with 0; "Hesapla" computes every item
// again, stores it and sums the screen.
TEST_F(Madde6PageTest, MethodTwosFormulaLineAndHesapla)
{
    const int second = item(QStringLiteral("P02"), 1,
                            QStringLiteral("PERSONELTIP, ASGARI_UCRET_F_ORAN, YEMBEDEL, "
                                           "YEMEK_GUN_SAYISI, YOLBEDEL, YOL_GUN_SAYISI"),
                            QStringLiteral("0, 0, 0, 0, 0, 0"));
    sql(QStringLiteral("UPDATE DOSYA_POZ SET BIRIM = 'Ay' WHERE DOSYA_POZ_ID = :p"),
        {{QStringLiteral(":p"), second}});
    const int quantity = row(payment, second, QStringLiteral("MIKTAR = 1"));
    Madde6Page *page = silent(ServiceVariant::V2);
    ASSERT_NE(page, nullptr);
    TFrmFiyatFarkiHizmet &form = *FiyatFarkiHizmetScreen(ServiceVariant::V2);
    EXPECT_EQ(form.LblMadde6->text(), QStringLiteral("F   = 12.000,00 TL+6.000,00 TL+0,00 TL"));
    EXPECT_EQ(form.LBF1->text(), QStringLiteral("18.000,00 TL"));

    sql(QStringLiteral("UPDATE HAKEDIS_METRAJ SET MIKTAR = 3 WHERE METRAJ_ID = :m"),
        {{QStringLiteral(":m"), quantity}});
    page->btnHesapla->click();
    EXPECT_EQ(form.LblMadde6->text(), QStringLiteral("F   = 12.000,00 TL+18.000,00 TL+0,00 TL"));
    EXPECT_EQ(form.totals().f2, Decimal(30000));
    EXPECT_EQ(page->QDosyaPoz->value(1, QStringLiteral("TOPLAMFF")).value<Decimal>(),
              Decimal(18000));
    // A scroll sums the screen again and keeps the line.
    page->grdDosyaPoz->selectRow(1);
    page->grdDosyaPoz->selectRow(0);
    EXPECT_EQ(form.LblMadde6->text(), QStringLiteral("F   = 12.000,00 TL+18.000,00 TL+0,00 TL"));
    EXPECT_EQ(form.LBF1->text(), QStringLiteral("30.000,00 TL"));
}

} // namespace
