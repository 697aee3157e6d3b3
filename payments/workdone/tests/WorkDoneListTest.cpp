/*
 * Runs the works-done list against a real database: the tests insert items and quantity rows, open
 * the list and compare its rows, labels, warnings and stored amounts. Most open it silently, which
 * computes everything without a modal loop, and then close it, because closing is what writes the
 * payment row. The interactive way needs a ModalDriver step queued beforehand. Payment, file and
 * item helpers come from the fixture, and changes to the file or the payment's lock are followed
 * by reopen() before the list is opened.
 */
#include "WorkDoneList.h"
#include "QuantityFixture.h"
#include "ReportCall.h"
#include "ScriptedDialogs.h"
#include "SqlDataSet.h"
#include "TFrmYapilanIslerListesi.h"

#include "MainWindowGlobals.h"

#include "ModalDriver.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QTableView>
#include <QToolButton>

namespace {

// The unit-price service file of the payment tests, contract amount
// 1,000,000, with one payment active.
class WorkDoneList : public QuantityFixture
{
protected:
    // A priced item with its quantity row in the payment.
    int pricedRow(const QString &code, const QString &price, const QString &toplam,
                  const QString &onceki = QStringLiteral("0"))
    {
        // The contract quantity is 100 for every priced item; tests vary only the price and the
        // quantities done.
        const int id =
            item(code, 11, QStringLiteral("BIRIM_FIYATI, MIKTAR"), price + QStringLiteral(", 100"));
        // %1 is used twice, so the period quantity is the database's own difference of the two
        // values: 10 and 4 store 6.
        return row(payment, id,
                   QStringLiteral("TOPLAM_MIKTAR = %1, ONCEKI_MIKTAR = %2, MIKTAR = %1 - %2")
                       .arg(toplam, onceki));
    }

    QString storedAmount() const
    {
        // The cast to two decimals as text makes the comparison exact, so an amount of 1 reads
        // "1.00".
        return scalar(QStringLiteral("SELECT HAKEDIS_TUTARI::numeric(18,2)::text FROM "
                                     "DOSYA_HAKEDIS WHERE HAKEDIS_ID = :h"),
                      {{QStringLiteral(":h"), payment}})
            .toString();
    }

    // The list opened silently, shown and hidden twice, closed.
    QStringList warningsOfTwoShowings()
    {
        // Silent opening does not block, which lets the test show and hide the same form twice.
        // The form pointer is dead after the close call. The returned texts include those of
        // earlier calls in the same test.
        ShowYapilanIslerListesi(true);
        TFrmYapilanIslerListesi *form = YapilanIslerListesi();
        form->show();
        form->hide();
        form->show();
        form->hide();
        CloseYapilanIslerListesi();
        return dialogs.texts();
    }

    // Records the message texts instead of waiting for a user. It is a fixture member, so each
    // test starts with an empty record.
    ScriptedDialogs dialogs;
};

// Each row stands for one way of valuing an item, and the expected strings trace it from quantity
// to amount and realisation percentage.
TEST_F(WorkDoneList, UnitPriceRowsValueDurationsByMinutesAndDeductionsAsAmounts)
{
    // Minute-rate hire: 2.30 means 2 hours 30 minutes. At 60 an hour that is 150 minutes at 1, so
    // 150 to date, 75 before for 1.15, and 75 now. The percentage still uses the written figure:
    // 2.30 of 10 is 23.
    const int hire =
        item(QStringLiteral("A13"), 13, QStringLiteral("RESMITATILCALISMA, BIRIM_FIYATI, MIKTAR"),
             QStringLiteral("1, 60, 10"));
    row(payment, hire, QStringLiteral("TOPLAM_MIKTAR = 2.30, ONCEKI_MIKTAR = 1.15, MIKTAR = 1.15"));
    const int vehicle = item(QStringLiteral("B20"), 22, QStringLiteral("BIRIM_FIYATI, MIKTAR"),
                             QStringLiteral("100, 0"));
    // The deduction sub-item carries amounts instead of quantities and comes out negative: 12.345
    // becomes -12.35, the earlier 10 becomes -10, and the total to date is their sum, -22.35.
    const int deduction = subItem(vehicle, QStringLiteral("B20/1"), 22);
    row(payment, vehicle, QStringLiteral("TOPLAM_MIKTAR = 3, ONCEKI_MIKTAR = 1"));
    row(payment, deduction, QStringLiteral("TUTAR = 12.345, ONCEKI_TUTAR = 10"));
    // The group row has no price of its own and shows blanks apart from a total of 0; its sub-item
    // carries the value, 10 at 5 being 50, and 10 of 40 being 25 %.
    const int group =
        item(QStringLiteral("C19"), 21, QStringLiteral("BIRIM_FIYATI"), QStringLiteral("0"));
    const int sub = subItem(group, QStringLiteral("C19.1"), 21,
                            QStringLiteral("BIRIM_FIYATI, MIKTAR"), QStringLiteral("5, 40"));
    row(payment, group, QStringLiteral("TOPLAM_MIKTAR = 0"));
    row(payment, sub, QStringLiteral("TOPLAM_MIKTAR = 10, ONCEKI_MIKTAR = 0"));
    // This item gets no quantity row in the payment and is not among the expected rows.
    item(QStringLiteral("D01"), 19, QStringLiteral("MIKTAR"), QStringLiteral("3"));
    row(payment, staff, QStringLiteral("TOPLAM_MIKTAR = 3"));

    EXPECT_EQ(
        rowsOf(QStringLiteral("SELECT KODU, BIRIM, SOZLESME_MIKTARI, TOPLAM_TUTAR, ONCEKI_TUTAR, "
                              "TUTAR, GERCEKLESME_ORANI FROM SP_YAPILAN_ISLER(:h, 2, 2, 2, 2) "
                              "WHERE PUANTAJ_CETVEL_ID <> 1"),
               {{QStringLiteral(":h"), payment}}),
        QStringList(
            {QStringLiteral("A13|Adet|10|150|75|75|23"), QStringLiteral("B20|Adet|0|300|100|200|0"),
             QStringLiteral("B20/1|Adet|0|-22.35|-10|-12.35|0"), QStringLiteral("C19|-|-|0|-|-|-"),
             QStringLiteral("C19.1|Adet|40|50|0|50|25")}));
}

TEST_F(WorkDoneList, OverrunWarnsOncePerOpening)
{
    // 1000 times 1150 is 1,150,000 against a contract of 1,000,000: 15 % over, within the 20 %
    // limit. One text for two showings proves the once-per-opening rule.
    pricedRow(QStringLiteral("K1"), QStringLiteral("1000"), QStringLiteral("1150"));
    EXPECT_EQ(warningsOfTwoShowings(), QStringList{QStringLiteral("Sözleşme Bedelini Aştınız..!")});

    sql(QStringLiteral("UPDATE HAKEDIS_METRAJ SET TOPLAM_MIKTAR = 1250 WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), payment}});
    // Now 25 % over. The record still holds the first opening's text, hence last() here and a
    // total of 2 below.
    EXPECT_EQ(warningsOfTwoShowings().last(),
              QStringLiteral("Sözleşme Bedelini %20 den Fazla Aştınız..!"));
    EXPECT_EQ(dialogs.texts().size(), 2);

    // Silent opening shows nothing.
    ShowYapilanIslerListesi(true);
    // The figures are there without the form being shown; only the message is held back.
    EXPECT_EQ(YapilanIslerListesi()->remaining().oran, Decimal(-25));
    CloseYapilanIslerListesi();
    EXPECT_EQ(dialogs.texts().size(), 2);
}

// A lump-sum item is valued by its share of the contract, not by price and quantity.
TEST_F(WorkDoneList, LumpSumValuesByShareAndWarnsPastTenPercent)
{
    sql(QStringLiteral("UPDATE DOSYA SET SOZLESME_TIPI = 1 WHERE DOSYA_ID = :f"),
        {{QStringLiteral(":f"), file}});
    reopen();
    const int share =
        item(QStringLiteral("G1"), 11, QStringLiteral("PURSANTAJ"), QStringLiteral("100"));
    // With a share of 100 % of 1,000,000, 111 % done is 1,110,000 and 100 % before is 1,000,000,
    // which leaves 110,000 for this payment. The total is 11 % over, just past the lump-sum limit
    // of 10 %.
    row(payment, share, QStringLiteral("TOPLAM_YUZDE = 111, ONCEKI_YUZDE = 100, YUZDE = 11"));
    EXPECT_EQ(
        rowsOf(QStringLiteral("SELECT TOPLAM_TUTAR::text, ONCEKI_TUTAR::text, TUTAR::text, "
                              "DPSIRA_NO, HAKEDIS_MIKTARI FROM SP_YAPILAN_ISLER(:h, 2, 2, 2, 2)"),
               {{QStringLiteral(":h"), payment}}),
        QStringList{QStringLiteral("1110000.00|1000000.00|110000.00|0|-")});
    EXPECT_EQ(warningsOfTwoShowings(),
              QStringList{QStringLiteral("Sözleşme Bedelini %10 dan Fazla Aştınız..!")});
}

TEST_F(WorkDoneList, IncreaseLabelAndMinuteRateNoteShowOnTheScreen)
{
    // Two increases, so that the label depends on their sum of 100,000 and not on one row.
    sql(QStringLiteral("INSERT INTO DOSYA_SOZLESME_ARTIS (DOSYA_ID, EK_SOZLESME_BEDELI) VALUES "
                       "(:f, 60000), (:f, 40000)"),
        {{QStringLiteral(":f"), file}});
    // 1000 times 1039.85 is 1,039,850. The hire below adds 150 minutes at 1, bringing the total to
    // exactly 1,040,000, which is 40,000 over and leaves 60,000 of the increases.
    pricedRow(QStringLiteral("K1"), QStringLiteral("1000"), QStringLiteral("1039.85"));
    const int hire =
        item(QStringLiteral("A13"), 13, QStringLiteral("RESMITATILCALISMA, BIRIM_FIYATI"),
             QStringLiteral("1, 60"));
    row(payment, hire, QStringLiteral("TOPLAM_MIKTAR = 2.30"));

    ShowYapilanIslerListesi(true);
    TFrmYapilanIslerListesi *form = YapilanIslerListesi();
    EXPECT_EQ(form->toplam(), Decimal(1040000));
    EXPECT_EQ(form->LblKalanEk->text(),
              QStringLiteral("Kalan Ek Sözleşme Tutarı : 60.000,00 TL(% 60,00 )"));
    EXPECT_EQ(form->LblKalan->text(), QStringLiteral("Kalan Sözleşme Tutarı : 0,00 TL(% 0,00 )"));
    EXPECT_EQ(form->LblDakikaNot->text(),
              QStringLiteral("Saatlik araç kiralama hesabında (Birim Fiyat/60) yapılarak dakika "
                             "ücreti bulunur ve dakika hesabı bu tutardan yapılır."));
    EXPECT_TRUE(gReportValues.LeftValues.value(QStringLiteral("P13DkHesabi")).toBool());
    form->AcGerceklesme->setChecked(true);
    // The increases absorb the overrun, so the remaining share is 0 and the realisation is 100
    // less 0.
    EXPECT_EQ(form->LblGerceklesme->text(), QStringLiteral("100,00"));
    EXPECT_FALSE(form->grYapilanIsler->isColumnHidden(
        form->QYapilanIsler->fieldIndex(QStringLiteral("GERCEKLESME_ORANI"))));

    // Without the report module a print says so.
    form->AcYazdir->trigger();
    // The exact one-element list also shows that the silent opening raised no other message.
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral("Rapor modülü bu kurulumda bulunmadığından yazdırma "
                                         "yapılamıyor..!")});
    QStringList printed;
    // The engine stands in for the report module and records the form key; " all" would appear
    // only for a bulk print.
    SetReportEngine({[&](const QString &formKey, bool printAll) {
                         printed << formKey + (printAll ? QStringLiteral(" all") : QString());
                     },
                     {}});
    form->AcYazdir->trigger();
    // Removed again before the test ends, because the lambda refers to the local list printed.
    SetReportEngine({});
    EXPECT_EQ(printed, QStringList{QStringLiteral("FrmYapilanIslerListesi")});
    const QVariantMap &values = gReportValues.LeftValues;
    EXPECT_EQ(values.value(QStringLiteral("YI_KalanSozlesmeBedeliEk")).toString(),
              form->LblKalanEk->text());
    EXPECT_EQ(values.value(QStringLiteral("YI_KalanSozlesmeBedeli")).toString(),
              form->LblKalan->text());
    // Nothing was done in earlier payments, so the period amount equals the total to date.
    EXPECT_EQ(values.value(QStringLiteral("Rap_BuHakToplam")).value<Decimal>(), Decimal(1040000));
    // The hire item with minute rates is one of the overtime list's rows.
    EXPECT_EQ(form->QYapilanIslerMesai->recordCount(), 1);
    CloseYapilanIslerListesi();
}

TEST_F(WorkDoneList, ClosingStoresThePeriodAmountUnlessLockedOrArchived)
{
    // Row amounts are rounded before they are summed: K1 gives 123.45 and 49.38, K2 gives 0.375 as
    // 0.38 and 0.125 as 0.13. The sums are 123.83 and 49.51, their difference 74.32.
    pricedRow(QStringLiteral("K1"), QStringLiteral("12.345"), QStringLiteral("10"),
              QStringLiteral("4"));
    pricedRow(QStringLiteral("K2"), QStringLiteral("0.125"), QStringLiteral("3"),
              QStringLiteral("1"));
    // Σ cumulative 123.45 + 0.38, Σ earlier 49.38 + 0.13.
    ModalDriver driver;
    // Queued before the list opens, since the interactive call returns only when the window is
    // closed.
    driver.then(QStringLiteral("FrmYapilanIslerListesi"), [](QWidget &window) {
        static_cast<TFrmYapilanIslerListesi &>(window).AcKapat->trigger();
    });
    ShowYapilanIslerListesi(false);
    EXPECT_TRUE(driver.done());
    EXPECT_EQ(storedAmount(), QStringLiteral("74.32"));
    // No item here is a sub-item, so the main items' amount equals the period amount.
    EXPECT_EQ(scalar(QStringLiteral("SELECT BU_HAK_ORAN_EKSIK FROM DOSYA_HAKEDIS WHERE "
                                    "HAKEDIS_ID = :h"),
                     {{QStringLiteral(":h"), payment}})
                  .toDouble(),
              74.32);

    // The quick button to the price difference closes the list the same way.
    sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET HAKEDIS_TUTARI = 1"));
    // Starts from another number, so the 50 found afterwards must come from the click.
    gHizliButonNo = 10;
    driver.then(QStringLiteral("FrmYapilanIslerListesi"), [](QWidget &window) {
        static_cast<TFrmYapilanIslerListesi &>(window).BtnDegisken->click();
    });
    ShowYapilanIslerListesi(false);
    EXPECT_TRUE(driver.done());
    EXPECT_EQ(gHizliButonNo, 50);
    EXPECT_EQ(storedAmount(), QStringLiteral("74.32"));

    // The amount is set to 1 before each closing, so 74.32 afterwards proves a new write and 1.00
    // proves that none took place.
    sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET HAKEDIS_TUTARI = 1"));
    ShowYapilanIslerListesi(true);
    CloseYapilanIslerListesi();
    EXPECT_EQ(storedAmount(), QStringLiteral("74.32"));

    sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET HAKEDIS_TUTARI = 1, KILITLI = 1"));
    reopen();
    ShowYapilanIslerListesi(true);
    CloseYapilanIslerListesi();
    EXPECT_EQ(storedAmount(), QStringLiteral("1.00"));

    // Unlocked before the file is archived, so that archiving alone has to stop the write.
    sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET KILITLI = 0"));
    sql(QStringLiteral("UPDATE DOSYA SET ARSIV = 1"));
    reopen();
    ShowYapilanIslerListesi(true);
    CloseYapilanIslerListesi();
    EXPECT_EQ(storedAmount(), QStringLiteral("1.00"));

    sql(QStringLiteral("UPDATE DOSYA SET ARSIV = 0"));
    // An empty list is still stored, as 0; the payment does not keep its former amount.
    sql(QStringLiteral("DELETE FROM HAKEDIS_METRAJ"));
    reopen();
    ShowYapilanIslerListesi(true);
    CloseYapilanIslerListesi();
    EXPECT_EQ(storedAmount(), QStringLiteral("0.00"));
}

// The closing green book computes without the list's screen what the closed
// screen stores: unit prices, durations, a sub-item, a deduction sub-item, a
// lump-sum file and an empty list.
TEST_F(WorkDoneList, RecomputeWithoutTheScreenStoresWhatTheClosedScreenStores)
{
    const auto storedPair = [this] {
        // Both columns in one string, so a single comparison covers the period amount and the main
        // items' amount.
        return scalar(QStringLiteral("SELECT HAKEDIS_TUTARI::numeric(18,2)::text || '|' || "
                                     "BU_HAK_ORAN_EKSIK::numeric(18,2)::text FROM DOSYA_HAKEDIS "
                                     "WHERE HAKEDIS_ID = :h"),
                      {{QStringLiteral(":h"), payment}})
            .toString();
    };
    // Runs the screen and the recompute on the same data and returns both results. The columns go
    // back to -1 in between; without that the recompute could do nothing and still match what the
    // screen left behind.
    const auto both = [&] {
        sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET HAKEDIS_TUTARI = -1, BU_HAK_ORAN_EKSIK = -1"));
        reopen();
        ShowYapilanIslerListesi(true);
        CloseYapilanIslerListesi();
        const QString screen = storedPair();
        sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET HAKEDIS_TUTARI = -1, BU_HAK_ORAN_EKSIK = -1"));
        RecomputeWorkDone(payment, {2, 2, 2, 2}, true);
        // Guards the comparison itself: if neither way wrote, two untouched pairs would be equal.
        EXPECT_NE(screen, QStringLiteral("-1.00|-1.00"));
        return std::make_pair(screen, storedPair());
    };
    auto result = both(); // empty list
    EXPECT_EQ(result.second, result.first);

    // The rows from here on pile up, so each later both() covers all the earlier kinds as well.
    pricedRow(QStringLiteral("K1"), QStringLiteral("12.345"), QStringLiteral("10"),
              QStringLiteral("4"));
    pricedRow(QStringLiteral("K2"), QStringLiteral("0.125"), QStringLiteral("3"),
              QStringLiteral("1"));
    // 90.5 divided by 60 has no finite decimal form, so the two ways agree only if they round the
    // minute rate alike. 18.10 is 1090 minutes, 10.50 is 650.
    const int hire =
        item(QStringLiteral("P13-1"), 13, QStringLiteral("RESMITATILCALISMA, BIRIM_FIYATI"),
             QStringLiteral("1, 90.5"));
    row(payment, hire, QStringLiteral("TOPLAM_MIKTAR = 18.10, ONCEKI_MIKTAR = 10.50"));
    const int labour = item(QStringLiteral("P1-A"), 1, QStringLiteral("BIRIM_FIYATI, MIKTAR"),
                            QStringLiteral("10, 5"));
    // The sub-item counts in the period amount but not in the main items' amount, which makes the
    // two columns differ. 3.5 at 2.333 is 8.1655, so rounding matters too.
    const int overtime = subItem(labour, QStringLiteral("P1-A/2"), 1,
                                 QStringLiteral("BIRIM_FIYATI"), QStringLiteral("2.333"));
    row(payment, labour, QStringLiteral("TOPLAM_MIKTAR = 5, ONCEKI_MIKTAR = 2"));
    row(payment, overtime, QStringLiteral("TOPLAM_MIKTAR = 3.5, ONCEKI_MIKTAR = 1"));
    const int fuel =
        item(QStringLiteral("A-1"), 22, QStringLiteral("BIRIM_FIYATI"), QStringLiteral("1"));
    // A deduction given as amounts with three decimals; its parent has no quantity row of its own.
    const int fuelCut = subItem(fuel, QStringLiteral("A-1/1"), 22);
    row(payment, fuelCut, QStringLiteral("TUTAR = 15.555, ONCEKI_TUTAR = 4.444"));
    result = both();
    EXPECT_EQ(result.second, result.first);

    // The same rows are valued again as a lump-sum contract, now by the shares of 40 % to date and
    // 15 % before.
    sql(QStringLiteral("UPDATE DOSYA SET SOZLESME_TIPI = 1"));
    sql(QStringLiteral("UPDATE DOSYA_POZ SET PURSANTAJ = 12.5"));
    sql(QStringLiteral("UPDATE HAKEDIS_METRAJ SET TOPLAM_YUZDE = 40, ONCEKI_YUZDE = 15"));
    gSozlesmeTipi = 1;
    result = both();
    EXPECT_EQ(result.second, result.first);
    // The contract type is a global that outlives the test, so it is put back to unit price. The
    // checks above are EXPECT, not ASSERT, so a mismatch still reaches this line.
    gSozlesmeTipi = 2;
}

TEST_F(WorkDoneList, SubItemFilterKeepsGroupRowsAndTotalsStayWhole)
{
    const int labour = item(QStringLiteral("P1-A"), 1, QStringLiteral("BIRIM_FIYATI, MIKTAR"),
                            QStringLiteral("10, 5"));
    const int overtime = subItem(labour, QStringLiteral("P1-A/2"), 1,
                                 QStringLiteral("BIRIM_FIYATI"), QStringLiteral("2"));
    row(payment, labour, QStringLiteral("TOPLAM_MIKTAR = 5"));
    row(payment, overtime, QStringLiteral("TOPLAM_MIKTAR = 3"));
    ShowYapilanIslerListesi(true);
    TFrmYapilanIslerListesi *form = YapilanIslerListesi();
    EXPECT_TRUE(form->cbAnaPoz->isVisibleTo(form));
    EXPECT_FALSE(form->cbTumKalemler->isVisibleTo(form));
    // The sub-item is hidden until cbAnaPoz is checked, yet the total already includes it: 5 at 10
    // plus 3 at 2 is 56.
    EXPECT_EQ(form->QYapilanIsler->recordCount(), 1);
    EXPECT_EQ(form->toplam(), Decimal(56));
    form->cbAnaPoz->setChecked(true);
    EXPECT_EQ(form->QYapilanIsler->recordCount(), 2);
    CloseYapilanIslerListesi();
}

TEST_F(WorkDoneList, GoodsPrintSumsTheSparePartsOfEachVehicle)
{
    // TEMIN_TURU 2 makes it a goods file, which offers cbTumKalemler in place of cbAnaPoz.
    sql(QStringLiteral("UPDATE DOSYA SET TEMIN_TURU = 2 WHERE DOSYA_ID = :f"),
        {{QStringLiteral(":f"), file}});
    reopen();
    const int vehicle = scalar(QStringLiteral("INSERT INTO ARAC_HAVUZU (PLAKA, MARKA, MODEL) "
                                              "VALUES ('06 AB 123', 'Ford', 'Transit') "
                                              "RETURNING ID"))
                            .toInt();
    const int filter =
        item(QStringLiteral("M1"), 25, QStringLiteral("BIRIM_FIYATI"), QStringLiteral("10.005"));
    // The part fitted twice to the vehicle, on two rows of the sheet (a row
    // holds one quantity per vehicle).
    for (const int quantity : {1, 2}) {
        const int sheetRow =
            scalar(QStringLiteral("INSERT INTO PUANTAJ_23 (HAKEDIS_ID, DOSYA_POZ_ID) "
                                  "VALUES (:h, :p) RETURNING ID"),
                   {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), filter}})
                .toInt();
        sql(QStringLiteral("INSERT INTO PUANTAJ_23_ARAC (PUANTAJ_ID, ARAC_ID, PLAKA, MIKTAR) "
                           "VALUES (:r, :v, '06 AB 123', :m)"),
            {{QStringLiteral(":r"), sheetRow},
             {QStringLiteral(":v"), vehicle},
             {QStringLiteral(":m"), quantity}});
    }

    pricedRow(QStringLiteral("K1"), QStringLiteral("3"), QStringLiteral("2"));
    // A row with nothing done, there to be hidden by the filter.
    pricedRow(QStringLiteral("K2"), QStringLiteral("3"), QStringLiteral("0"));

    ShowYapilanIslerListesi(true);
    TFrmYapilanIslerListesi *form = YapilanIslerListesi();
    EXPECT_FALSE(form->cbAnaPoz->isVisibleTo(form));
    EXPECT_TRUE(form->cbTumKalemler->isVisibleTo(form));
    EXPECT_EQ(form->QYapilanIsler->recordCount(), 2);
    // Unlike the sub-item filter, this one also reaches QYapilanIsler1: both lists drop to the
    // single row of K1.
    form->cbTumKalemler->setChecked(false);
    EXPECT_EQ(form->QYapilanIsler->recordCount(), 1);
    EXPECT_EQ(form->QYapilanIsler1->recordCount(), 1);
    // The vehicle lists are prepared as part of printing, so they are read only after this call.
    form->AcYazdirExecute();
    ASSERT_EQ(form->QAracOzet->recordCount(), 1);
    EXPECT_EQ(form->QAracOzet->asString(QStringLiteral("MARKA")), QStringLiteral("Ford"));
    // Each receipt is rounded before the sum: 10.01 + 20.01.
    EXPECT_EQ(form->QAracOzet->asDecimal(QStringLiteral("TUTAR")), *Decimal::parse(u"30.02"));
    // The materials list keeps one row for each sheet entry, where the summary folds both into one
    // row for the vehicle.
    EXPECT_EQ(form->QAracMalzeme->recordCount(), 2);
    CloseYapilanIslerListesi();
}

} // namespace
