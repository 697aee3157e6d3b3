/*
 * Checks how an electricity purchase's cover works out its fees, funds, VAT and accrual, stores
 * them and shows them. The fixture writes the file's rows with SQL, a test adds industry rows,
 * flags or further consumption, and opening a CoverSheet then computes and stores the figures. The
 * results are read back from the sheet, from the database and, in the later tests, from the fund
 * page, the cover screen and the report data sets. Rows that a figure depends on are written
 * before Open(), because the checks read what that call left behind.
 */
#include "AmountEdit.h"
#include "BandedGrid.h"
#include "CoverSheetFixture.h"
#include "ElectricityFundsPage.h"
#include "DmDosya.h"
#include "DmDosyaElektrik.h"
#include "HakedisKapak.h"
#include "MemTable.h"
#include "RaporHazirlaContext.h"
#include "ReportCall.h"
#include "ReportDataSets.h"
#include "ReportRules.h"
#include "Session.h"
#include "ScriptedDialogs.h"
#include "TFrmHakedisKapak.h"

#include <QLabel>
#include <QScopeGuard>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The cover file turned into an electricity purchase: the service item gives
// E = 100,000.00; a supply item E1 (medium voltage, double-term, unit price
// 1.5) of the residential fund 4 uses 1,000 kWh in December 2021 with 100
// kWh inductive and a price difference of 100.00. The December 2021 tariff
// of its subscriber group is 250 (fee) and 300 (reactive) kuruş a kWh: a fee
// of 2,500.00 and reactive energy of 300.00. Fund 2 stands at 1 % from
// 2021-12-01.
class CoverElectricityTest : public CoverSheetTest
{
protected:
    // The base fixture runs first because file, payment and work, used in the statements below,
    // come from it.
    void SetUp() override
    {
        CoverSheetTest::SetUp();
        sql(QStringLiteral("UPDATE DOSYA SET TEMIN_TURU = 2, ELEKTRIKALIM = 1, ELK_FON_DAHIL = 0, "
                           "BTVHESAPLANSIN = 1, IHALE_ILAN_TARIHI = '2021-10-01' "
                           "WHERE DOSYA_ID = :f"),
            {{QStringLiteral(":f"), file}});
        // The start date is set before consume() runs, since that helper takes the consumption
        // month from the payment's BAS_TARIHI.
        startOn(payment, QStringLiteral("2021-12-01"));
        // As the quantity screens leave it: nothing before this payment.
        row(payment, work, QStringLiteral("ONCEKI_MIKTAR = 0, MIKTAR = 100"));
        supply = item(QStringLiteral("E1"), 25,
                      QStringLiteral("BIRIM_FIYATI, KDV, SEBEKE_TURU, TARIFE_TURU"),
                      QStringLiteral("1.5, 20, 1, 0"));
        // MD12 and MR12 hold the December prices, the month of the payment's start. An existing
        // row for group 5 and 2021 is updated rather than doubled.
        sql(QStringLiteral("INSERT INTO ELK_TARIFELERI (ELK_ABONE_GRUP_ID, YIL, MD12, MR12) "
                           "VALUES (5, 2021, 250, 300) ON CONFLICT (ELK_ABONE_GRUP_ID, YIL) DO "
                           "UPDATE SET MD12 = 250, MR12 = 300"));
        // Clearing the month first leaves the row inserted next as the one rate dated in December
        // 2021, whatever the table held before.
        sql(QStringLiteral("DELETE FROM ELK_FON_ORANLARI WHERE TARIH >= '2021-12-01' AND "
                           "TARIH < '2022-01-01'"));
        sql(QStringLiteral("INSERT INTO ELK_FON_ORANLARI (FON_ID, TARIH, ORAN) VALUES "
                           "(2, '2021-12-01', 1.0)"));
        // 1,000 kWh at 250 kuruş make the fee of 2,500.00, and 100 kWh at 300 kuruş the reactive
        // 300.00. The base of the 5 % BTV is 1,000 × 1.5 + 100 = 1,600.00, which gives 80.00.
        consume(payment, supply, 4, QStringLiteral("1000"), QStringLiteral("100"),
                QStringLiteral("100"));
    }

    void startOn(int hakedis, const QString &day) const
    {
        // The end follows the start by 30 days, so 2021-12-01 runs to 2021-12-31. Consumption rows
        // already stored keep their own DONEM; moving the payment does not move them.
        sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET BAS_TARIHI = CAST(:d AS timestamp), "
                           "BIT_TARIHI = CAST(:d AS timestamp) + interval '30 days' "
                           "WHERE HAKEDIS_ID = :h"),
            {{QStringLiteral(":d"), day}, {QStringLiteral(":h"), hakedis}});
    }

    void consume(int hakedis, int itemId, int fund, const QString &kwh, const QString &inductive,
                 const QString &priceDifference) const
    {
        // The three figures are spliced into the statement as text, so they must be plain SQL
        // numbers with a point; the ids are bound. DONEM is the first day of the payment's start
        // month, read at the moment of the insert.
        sql(QStringLiteral("INSERT INTO PUANTAJ_21 (HAKEDIS_ID, DOSYA_POZ_ID, ELK_FON_ID, "
                           "SIRA_NO, DONEM, AYLIK_TUKETIM, ENDUKTIF, FFTUTAR) VALUES (:h, :p, "
                           ":fon, 1, (SELECT date_trunc('month', BAS_TARIHI) FROM DOSYA_HAKEDIS "
                           "WHERE HAKEDIS_ID = :h), %1, %2, %3)")
                .arg(kwh, inductive, priceDifference),
            {{QStringLiteral(":h"), hakedis},
             {QStringLiteral(":p"), itemId},
             {QStringLiteral(":fon"), fund}});
    }

    // The industry rows as the price-difference screens leave them.
    void industryRow(int hakedis, const QString &worksDone, const QString &industry) const
    {
        // With FIYAT_FARKI_VAR on, the cover uses the stored industry rows; without price
        // difference it rebuilds them, as IndustryRowsAreRebuiltWithoutPriceDifference checks. The
        // flag must therefore be set before the cover opens for the row inserted here to count.
        sql(QStringLiteral("UPDATE DOSYA SET FIYAT_FARKI_VAR = 1 WHERE DOSYA_ID = :f"),
            {{QStringLiteral(":f"), file}});
        sql(QStringLiteral("INSERT INTO ELEKTRIK_SANAYI (DOSYA_ID, HAKEDIS_ID, DOSYA_POZ_ID, "
                           "HAKEDIS_TUTARI, SANAYI_GENEL_TOPLAM, HAKEDIS_FF, SANAYI_HAKEDIS_FF) "
                           "VALUES (:f, :h, :p, %1, %2, 0, 0)")
                .arg(worksDone, industry),
            {{QStringLiteral(":f"), file},
             {QStringLiteral(":h"), hakedis},
             {QStringLiteral(":p"), supply}});
    }

    void fundsIncluded() const
    {
        // Call it before the cover opens: the fee and the four fund amounts then come out as 0.00
        // and just the reactive energy is billed.
        sql(QStringLiteral("UPDATE DOSYA SET ELK_FON_DAHIL = 1 WHERE DOSYA_ID = :f"),
            {{QStringLiteral(":f"), file}});
    }

    static QString stored(int hakedis)
    {
        // Order of the fields: TRT share, energy fund, 5 % BTV, 1 % BTV, reactive energy, total.
        // The total also contains the distribution fees, kept in a table of their own, and a user
        // line if there is one: 1,200 + 1,000 + 80 + 0 + 300 + 2,500 = 5,080.00. concat_ws leaves
        // out a NULL, so an unset column would shorten the string and fail a comparison.
        return scalar(QStringLiteral("SELECT concat_ws('|', TRT_PAYI::numeric(18,2), "
                                     "ENERJI_FONU::numeric(18,2), BTV_5::numeric(18,2), "
                                     "BTV_1::numeric(18,2), REAKTIF_BEDELI::numeric(18,2), "
                                     "TOPLAM::numeric(18,2)) FROM HAKEDIS_ELK_ARKA_KAPAK "
                                     "WHERE HAKEDIS_ID = :h"),
                      {{QStringLiteral(":h"), hakedis}})
            .toString();
    }

    static QStringList fees(int hakedis)
    {
        // One text for each fee row, in the order of ID, so a comparison also fixes the number of
        // rows.
        return rowsOf(
            QStringLiteral("SELECT DAGITIM_BEDELI::numeric(18,2)::text FROM "
                           "HAKEDIS_ELK_DAGITIM_BEDELI WHERE HAKEDIS_ID = :h ORDER BY ID"),
            {{QStringLiteral(":h"), hakedis}});
    }

    CoverContext electricity(int hakedis) const
    {
        // Keeps the context in step with TEMIN_TURU = 2 and ELEKTRIKALIM = 1, which SetUp wrote to
        // the DOSYA row.
        CoverContext c = context(hakedis);
        c.teminTuru = 2;
        c.elektrikAlim = true;
        return c;
    }

    // The fund table's lines as "code|name|text|this|previous|cumulative".
    static QStringList table(const CoverElectricity &funds)
    {
        QStringList lines;
        for (const FundRow &r : funds.FillFundTable())
            lines << QStringList{r.siraKod,
                                 r.tanim,
                                 r.aciklama,
                                 r.buHakTutari.toString(2),
                                 r.onHakKumulatif.toString(2),
                                 r.buHakKumulatif.toString(2)}
                         .join(QLatin1Char('|'));
        return lines;
    }

    // DOSYA_POZ_ID of the item E1; 0 until SetUp has created it.
    int supply = 0;
};

// The main worked example. With E = 100,000.00 and F = 5,080.00 the VAT is 21,016.00 and the
// accrual 126,096.00; these figures are then looked for in the deduction formulas, the stored back
// cover and the sheet's getters, together with the caption letters.
TEST_F(CoverElectricityTest, WorkedPaymentBillsEveryFundAndEntersLineF)
{
    // Works done 100,000 and industry 40,000: the TRT share is charged on the 60,000 between them.
    industryRow(payment, QStringLiteral("100000"), QStringLiteral("40000"));
    // Formulas name the fees F, the VAT G and the accrual H.
    sql(QStringLiteral("UPDATE KESINTI_LISTESI SET FORMUL = CASE SIRA_NO WHEN 4 THEN 'F' "
                       "WHEN 5 THEN 'G' ELSE 'H' END WHERE SIRA_NO IN (4, 5, 7)"));
    CoverSheet cover(electricity(payment));
    cover.Open();
    EXPECT_EQ(line(cover, 4).tutar.toString(2), QStringLiteral("5080.00"));
    EXPECT_EQ(line(cover, 5).tutar.toString(2), QStringLiteral("21016.00"));
    EXPECT_EQ(line(cover, 7).tutar.toString(2), QStringLiteral("126096.00"));
    EXPECT_EQ(fees(payment), QStringList{QStringLiteral("2500.00")});
    // TRT (100,000 − 40,000) × 2 % and energy fund 100,000 × 1 %;
    // BTV (1,000 × 1.5 + 100) × 5 %.
    EXPECT_EQ(stored(payment), QStringLiteral("1200.00|1000.00|80.00|0.00|300.00|5080.00"));
    EXPECT_EQ(cover.record().dagitimBedeli.toString(2), QStringLiteral("5080.00"));
    // VAT (5,080 + 100,000) × 20 %; the accrual adds all three.
    EXPECT_EQ(cover.kdvTutar().toString(2), QStringLiteral("21016.00"));
    EXPECT_EQ(cover.genelToplam().toString(2), QStringLiteral("126096.00"));
    // The fee occupies F in this layout, which puts the VAT at G, the accrual at H and the
    // deductions at I.
    EXPECT_EQ(cover.vatCaption(), QStringLiteral("G) KDV Oranı"));
    EXPECT_EQ(cover.feeCaption(), QStringLiteral("F) Dağıtım Bedeli ve Fonlar"));
    EXPECT_EQ(cover.accrualCaption(), QStringLiteral("H) Tahakkuk Tutarı"));
    EXPECT_EQ(cover.netCaption(), QStringLiteral("Yükleniciye Ödenecek Tutar (H-I)"));
    EXPECT_EQ(cover.deductionsCaption(), QStringLiteral("I) Kesintiler ve Mahsuplar Toplamı :"));
    // The fee must be the first back cover line; joining caption, field and value checks the three
    // at once.
    const BackCoverLine fee = cover.backCoverLines().front();
    EXPECT_EQ(fee.caption + QLatin1Char('|') + fee.field + QLatin1Char('|') + fee.value.toString(2),
              QStringLiteral("F) Dağıtım Bedeli ve Fonlar|DAGITIM_BEDELI|5080.00"));
    // Stamp duty 0.948 % of E + F: 996.1584.
    EXPECT_EQ(line(cover, 2).tutar.toString(2), QStringLiteral("996.16"));
    // The line's text must name the widened base, E+F, and not E alone.
    EXPECT_TRUE(line(cover, 2).aciklama.contains(QStringLiteral("( (E+F)")));
}

// Runs the cover without the user: ShowHakedisKapak(true) computes it and CloseHakedisKapak() ends
// it. The payment must then hold its net amount, VAT, deductions and E, in that order, along with
// the fund figures, and no dialog may have appeared on the way.
TEST_F(CoverElectricityTest, SilentCoverStoresThePaymentWithTheFunds)
{
    industryRow(payment, QStringLiteral("100000"), QStringLiteral("40000"));
    ScriptedDialogs dialogs;
    reopen();
    ShowHakedisKapak(true);
    ASSERT_NE(HakedisKapak(), nullptr);
    CloseHakedisKapak();
    EXPECT_TRUE(dialogs.texts().isEmpty());
    // Deductions: income tax 5,000.00, stamp duty 996.16 and nine tenths of
    // the VAT, 18,914.40; paid 126,096.00 − 24,910.56.
    EXPECT_EQ(amounts(payment), QStringLiteral("101185.44|21016.00|24910.56|100000.00"));
    EXPECT_EQ(stored(payment), QStringLiteral("1200.00|1000.00|80.00|0.00|300.00|5080.00"));
}

// Zero cases of the first two stored fields. From 2022 both are gone. Without an industry row the
// TRT share is zero but the energy fund is still 100,000 × 1 % = 1,000.00. In November 2016,
// before the rates of fund 2 begin, the energy fund is zero while the TRT share stays at 1,200.00.
TEST_F(CoverElectricityTest, TrtShareAndEnergyFundFallToZero)
{
    // A TRT rate of 5 % from 2022 changes nothing: the share is gone then.
    const int rate = scalar(QStringLiteral("INSERT INTO ELK_FON_ORANLARI (FON_ID, TARIH, ORAN) "
                                           "VALUES (1, '2022-01-01 01:00', 5) RETURNING ID"))
                         .toInt();
    struct Case
    {
        const char *what;
        const char *start;
        bool industry;
        const char *expected;
    };
    const Case cases[] = {
        {"from 2022 whatever the rates", "2022-01-01", true, "0.00|0.00"},
        {"without industry rows", "2021-12-01", false, "0.00|1000.00"},
        {"before any rate of fund 2", "2016-11-01", true, "1200.00|0.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts without industry rows, so the row of the case before it cannot count.
        // The flag is set here as well as in industryRow(), since the case without rows skips that
        // helper and would otherwise have its rows rebuilt from the consumption.
        sql(QStringLiteral("DELETE FROM ELEKTRIK_SANAYI"));
        sql(QStringLiteral("UPDATE DOSYA SET FIYAT_FARKI_VAR = 1 WHERE DOSYA_ID = :f"),
            {{QStringLiteral(":f"), file}});
        startOn(payment, QLatin1String(c.start));
        if (c.industry)
            industryRow(payment, QStringLiteral("100000"), QStringLiteral("40000"));
        CoverSheet cover(electricity(payment));
        cover.Open();
        EXPECT_EQ(stored(payment).section(QLatin1Char('|'), 0, 1), QLatin1String(c.expected));
    }
    // A failed EXPECT does not leave the test, so this line is still reached after one and takes
    // out exactly the row inserted above, by its returned ID.
    sql(QStringLiteral("DELETE FROM ELK_FON_ORANLARI WHERE ID = :id"),
        {{QStringLiteral(":id"), rate}});
}

// With the funds inside the unit price, F holds nothing but the 300.00 of reactive energy: the VAT
// is 20,060.00 and the accrual 100,000 + 300 + 20,060 = 120,360.00.
TEST_F(CoverElectricityTest, FundsIncludedBillOnlyTheReactiveEnergy)
{
    industryRow(payment, QStringLiteral("100000"), QStringLiteral("40000"));
    fundsIncluded();
    CoverSheet cover(electricity(payment));
    cover.Open();
    // A fee row is still written, with 0.00, rather than left out.
    EXPECT_EQ(fees(payment), QStringList{QStringLiteral("0.00")});
    EXPECT_EQ(stored(payment), QStringLiteral("0.00|0.00|0.00|0.00|300.00|300.00"));
    EXPECT_EQ(cover.record().dagitimBedeli.toString(2), QStringLiteral("300.00"));
    // VAT (100,000 + 300) × 20 %.
    EXPECT_EQ(cover.kdvTutar().toString(2), QStringLiteral("20060.00"));
    EXPECT_EQ(cover.genelToplam().toString(2), QStringLiteral("120360.00"));
    // The caption follows what F now consists of, and the deductions take the letter H, one
    // earlier than in the layout with billed funds.
    EXPECT_EQ(cover.feeCaption(), QStringLiteral("F) Reaktif Enerji Bedeli"));
    EXPECT_EQ(cover.deductionsCaption(), QStringLiteral("H) Kesintiler ve Mahsuplar Toplamı :"));
    // The table keeps its seven lines and the rate texts although the fee and fund amounts are
    // zero.
    EXPECT_EQ(table(*cover.electricity()),
              (QStringList{
                  QStringLiteral("A.1|E1-E1|(Dağıtım Bedeli)|0.00|0.00|0.00"),
                  QStringLiteral("B.|TRT Payı|(TRT Payı Tutarı x %2)|0.00|0.00|0.00"),
                  QStringLiteral("C.|Enerji Fonu|(Hakediş Tutarı x %1)|0.00|0.00|0.00"),
                  QStringLiteral("D.|Belediye Tüketim Vergisi (BTV)||0.00|0.00|0.00"),
                  QStringLiteral("|01.  %5 BTV||0.00|0.00|0.00"),
                  QStringLiteral("|02.  %1 BTV||0.00|0.00|0.00"),
                  QStringLiteral("E.|Reaktif Enerji Bedeli||300.00|0.00|300.00"),
              }));
}

TEST_F(CoverElectricityTest, FundTableCarriesTheEarlierPaymentsAndTheFlags)
{
    industryRow(payment, QStringLiteral("100000"), QStringLiteral("40000"));
    CoverSheet first(electricity(payment));
    // Opening the first sheet stores its figures, which the second payment's table later shows in
    // the previous column.
    first.Open();
    // The next payment, in January 2022 when the TRT share and the energy
    // fund are gone, with half the consumption and its BTV switched off.
    const int second = addPayment(QStringLiteral("02"), QStringLiteral("2022-01-01"),
                                  QStringLiteral("2022-01-31"));
    sql(QStringLiteral("INSERT INTO ELK_TARIFELERI (ELK_ABONE_GRUP_ID, YIL, MD1) VALUES "
                       "(5, 2022, 250) ON CONFLICT (ELK_ABONE_GRUP_ID, YIL) DO UPDATE SET "
                       "MD1 = 250"));
    consume(second, supply, 4, QStringLiteral("500"), QStringLiteral("0"), QStringLiteral("0"));
    row(second, work, QStringLiteral("TOPLAM_MIKTAR = 150, ONCEKI_MIKTAR = 100, MIKTAR = 50"));
    // Switched off after the first cover was opened, so the 80.00 of BTV stored for that payment
    // stays in the previous and cumulative columns.
    sql(QStringLiteral("UPDATE DOSYA SET BTVHESAPLANSIN = 0 WHERE DOSYA_ID = :f"),
        {{QStringLiteral(":f"), file}});
    CoverSheet cover(electricity(second));
    cover.Open();
    const Decimal e = cover.record().buHakedisTutari;
    EXPECT_EQ(e.toString(2), QStringLiteral("50000.00"));
    // The lines react differently to a share that is gone: the TRT line loses its text, the energy
    // fund shows %0. The BTV amounts stand on the two lines below D while D itself stays at 0.00.
    EXPECT_EQ(table(*cover.electricity()),
              (QStringList{
                  QStringLiteral("A.1|E1-E1|(Dağıtım Bedeli)|1250.00|2500.00|3750.00"),
                  QStringLiteral("B.|TRT Payı||0.00|1200.00|1200.00"),
                  QStringLiteral("C.|Enerji Fonu|(Hakediş Tutarı x %0)|0.00|1000.00|1000.00"),
                  QStringLiteral("D.|Belediye Tüketim Vergisi (BTV)||0.00|0.00|0.00"),
                  QStringLiteral("|01.  %5 BTV||0.00|80.00|80.00"),
                  QStringLiteral("|02.  %1 BTV||0.00|0.00|0.00"),
                  QStringLiteral("E.|Reaktif Enerji Bedeli||0.00|300.00|300.00"),
              }));
}

// Takes the one line a user may add to the fund table through its life: offered, validated, saved,
// counted in F, closed to a second one, and cleared again.
TEST_F(CoverElectricityTest, UserLineIsStoredAsTypedAndCountsInTheTotal)
{
    industryRow(payment, QStringLiteral("100000"), QStringLiteral("40000"));
    CoverSheet cover(electricity(payment));
    cover.Open();
    CoverElectricity &funds = *cover.electricity();
    std::vector<FundRow> rows = funds.FillFundTable();
    ASSERT_TRUE(FundUserLine::canAdd(rows));
    const FundRow fresh = FundUserLine::newRow(rows);
    // The program's lines end with E., so the new line gets the next code.
    EXPECT_EQ(fresh.siraKod, QStringLiteral("F."));
    EXPECT_TRUE(fresh.manuel);
    // A name of blanks is refused and so is an amount of zero; an empty string as the result means
    // the line may be saved.
    EXPECT_EQ(FundUserLine::postError(QStringLiteral("  "), Decimal(5)),
              QStringLiteral("Tannım girilmeden kayıt yapılamaz !"));
    EXPECT_EQ(FundUserLine::postError(QStringLiteral("O'Neil"), Decimal()),
              QStringLiteral("Bu Hakediş Tutarı girilmeden kayıt yapılamaz !"));
    EXPECT_EQ(FundUserLine::postError(QStringLiteral("O'Neil"), Decimal(5)), QString());

    // SaveUserLine() writes the line, and RefreshElectricity() then brings the new total into the
    // sheet's record, so the two calls belong together: 5,080.00 + 150.25 = 5,230.25.
    funds.SaveUserLine(QStringLiteral("O'Neil"), *Decimal::parse(u"150.25"),
                       cover.record().buHakedisTutari);
    cover.RefreshElectricity();
    // The apostrophe in the name must arrive in the column unchanged.
    EXPECT_EQ(scalar(QStringLiteral("SELECT KULLANICITANIM || '|' || KULLANICIDEGER::numeric(18,2) "
                                    "FROM HAKEDIS_ELK_ARKA_KAPAK WHERE HAKEDIS_ID = :h"),
                     {{QStringLiteral(":h"), payment}})
                  .toString(),
              QStringLiteral("O'Neil|150.25"));
    EXPECT_EQ(cover.record().dagitimBedeli.toString(2), QStringLiteral("5230.25"));
    // The vector still holds the lines from before the save, so it is fetched again.
    rows = funds.FillFundTable();
    EXPECT_EQ(table(funds).back(), QStringLiteral("F.|O'Neil||150.25|0.00|150.25"));
    EXPECT_FALSE(FundUserLine::canAdd(rows));
    // On the user's line the amount of this payment can be edited but not the cumulative one; on
    // the program's first line the name is closed too.
    EXPECT_TRUE(FundUserLine::editable(rows.back(), FundUserLine::Column::BuHakTutari, false));
    EXPECT_FALSE(FundUserLine::editable(rows.back(), FundUserLine::Column::BuHakKumulatif, false));
    EXPECT_FALSE(FundUserLine::editable(rows.front(), FundUserLine::Column::Tanim, false));

    EXPECT_EQ(FundUserLine::deleteError(rows.front()),
              QStringLiteral("Program tarafından oluşturulan satırlar silinemez !\rYalnıca "
                             "kullanıcı tarafından açılan satırı silebilirsiniz !"));
    EXPECT_EQ(FundUserLine::deleteError(rows.back()), QString());
    funds.ClearUserLine(cover.record().buHakedisTutari);
    cover.RefreshElectricity();
    EXPECT_EQ(stored(payment), QStringLiteral("1200.00|1000.00|80.00|0.00|300.00|5080.00"));
    EXPECT_TRUE(FundUserLine::canAdd(funds.FillFundTable()));
}

// A locked payment must show what was stored while it was open: the fee stays 2,500.00 and the VAT
// 21,016.00 although consumption has been added since.
TEST_F(CoverElectricityTest, LockedPaymentKeepsItsStoredFigures)
{
    industryRow(payment, QStringLiteral("100000"), QStringLiteral("40000"));
    // A temporary sheet without the lock computes and stores the figures first, so that the locked
    // sheet below has something to read.
    CoverSheet(electricity(payment)).Open();
    consume(payment, supply, 4, QStringLiteral("1000"), QStringLiteral("0"), QStringLiteral("0"));
    CoverContext locked = electricity(payment);
    locked.locked = true;
    CoverSheet cover(locked);
    cover.Open();
    EXPECT_EQ(stored(payment), QStringLiteral("1200.00|1000.00|80.00|0.00|300.00|5080.00"));
    EXPECT_EQ(fees(payment), QStringList{QStringLiteral("2500.00")});
    EXPECT_EQ(cover.kdvTutar().toString(2), QStringLiteral("21016.00"));
    // Saving a user line on a locked sheet throws rather than being silently ignored.
    EXPECT_THROW(cover.electricity()->SaveUserLine(QStringLiteral("Ek"), Decimal(5),
                                                   cover.record().buHakedisTutari),
                 AppError);
}

// Price difference is not switched on here, so the cover makes the ELEKTRIK_SANAYI rows itself
// from the consumption. E1 gives 400 × 1.5 = 600.00 and E2 gives 300 × 2.5 = 750.00, and both
// industry rows carry the common total of 1,350.00.
TEST_F(CoverElectricityTest, IndustryRowsAreRebuiltWithoutPriceDifference)
{
    // Industry (fund 6) 400 kWh of E1 and 300 kWh of a second item at 2.5,
    // commerce (fund 5) 200 kWh of E1.
    const int second = item(QStringLiteral("E2"), 25,
                            QStringLiteral("BIRIM_FIYATI, KDV, SEBEKE_TURU, TARIFE_TURU"),
                            QStringLiteral("2.5, 20, 1, 0"));
    // Removes SetUp's consumption, so the three rows below are the whole of it.
    sql(QStringLiteral("DELETE FROM PUANTAJ_21"));
    consume(payment, supply, 6, QStringLiteral("400"), QStringLiteral("0"), QStringLiteral("0"));
    consume(payment, second, 6, QStringLiteral("300"), QStringLiteral("0"), QStringLiteral("0"));
    consume(payment, supply, 5, QStringLiteral("200"), QStringLiteral("0"), QStringLiteral("0"));
    sql(QStringLiteral("INSERT INTO ELEKTRIK_SANAYI (DOSYA_ID, HAKEDIS_ID, TUTAR) VALUES "
                       "(:f, :h, 999)"),
        {{QStringLiteral(":f"), file}, {QStringLiteral(":h"), payment}});
    CoverSheet cover(electricity(payment));
    cover.Open();
    // The commerce row has no industry total: concat_ws drops the NULL, so its text has six fields
    // where the industry rows have seven.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT concat_ws('|', p.KODU, s.TOPLAM_MIKTAR, s.TUTAR, "
                                    "s.SANAYI_GENEL_TOPLAM, s.HAKEDIS_FF, s.SANAYI_HAKEDIS_FF, "
                                    "s.HAKEDIS_TUTARI) FROM ELEKTRIK_SANAYI s JOIN DOSYA_POZ p "
                                    "ON p.DOSYA_POZ_ID = s.DOSYA_POZ_ID WHERE s.HAKEDIS_ID = :h "
                                    "ORDER BY s.ID"),
                     {{QStringLiteral(":h"), payment}}),
              (QStringList{QStringLiteral("E1|400.00|600.00|1350.00|0.00|0.00|100000.00"),
                           QStringLiteral("E2|300.00|750.00|1350.00|0.00|0.00|100000.00"),
                           QStringLiteral("E1|200.00|300.00|0.00|0.00|100000.00")}));
    // TRT from the first row: (100,000 − 1,350) × 2 %.
    EXPECT_EQ(stored(payment).section(QLatin1Char('|'), 0, 0), QStringLiteral("1973.00"));
}

// Types into a cell of the page's grid as a user does: the editor opens,
// takes the keys and Enter commits it.
template <typename Editor>
void typeInto(ElectricityFundsPage &page, int row, const char *column, const QString &text)
{
    // The editor opened on the cell is looked up as a child of the viewport, so Editor must be the
    // type the column uses: QLineEdit for the name and AmountEdit for the amount in the tests
    // below.
    QTableView *view = page.grElk->view();
    const QModelIndex cell =
        view->model()->index(row, page.mDagitimBedeliveFonlar->columnIndex(QLatin1String(column)));
    view->setCurrentIndex(cell);
    view->edit(cell);
    Editor *editor = view->viewport()->findChild<Editor *>();
    // A failure here leaves just this helper; the calling test goes on with its next line.
    ASSERT_NE(editor, nullptr) << column;
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the delegate commits through a queued call
}

// Plays the user line through the keyboard: Insert adds it, Return on the row posts it, Delete
// removes it. The page has to keep the table, the footer, the database and the cover's record in
// step.
TEST_F(CoverElectricityTest, PageTakesOneUserLineAsTypedAndDeletesOnlyIt)
{
    industryRow(payment, QStringLiteral("100000"), QStringLiteral("40000"));
    ScriptedDialogs dialogs;
    CoverSheet cover(electricity(payment));
    cover.Open();
    ElectricityFundsPage page(cover);
    page.resize(900, 300);
    page.show();
    QTableView *view = page.grElk->view();
    FundTable &table = *page.mDagitimBedeliveFonlar;
    ASSERT_EQ(table.rowCount(), 7);
    const int amount = table.columnIndex(QStringLiteral("BU_HAK_TUTARI"));
    EXPECT_EQ(page.grElk->footerText(amount), QStringLiteral("5.080,00"));
    EXPECT_EQ(table.headerData(amount, Qt::Horizontal).toString(),
              QStringLiteral("Bu Hakediş Tutarı"));
    // Program lines take no typing.
    EXPECT_FALSE(table.flags(table.index(0, amount)) & Qt::ItemIsEditable);

    QTest::keyClick(view, Qt::Key_Insert);
    ASSERT_EQ(table.rowCount(), 8);
    EXPECT_EQ(table.value(7, QStringLiteral("SIRA_KOD")).toString(), QStringLiteral("F."));
    // An empty name, then no amount, are refused.
    QTest::keyClick(view, Qt::Key_Return);
    // The Return on the still empty row has been refused for the name. With the name typed, the
    // next Return fails on the missing amount, which gives the two messages in this order.
    typeInto<QLineEdit>(page, 7, "TANIM", QStringLiteral("O'Neil"));
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(dialogs.texts(),
              (QStringList{QStringLiteral("Tannım girilmeden kayıt yapılamaz !"),
                           QStringLiteral("Bu Hakediş Tutarı girilmeden kayıt yapılamaz !")}));
    typeInto<AmountEdit>(page, 7, "BU_HAK_TUTARI", QStringLiteral("150,25"));
    QTest::keyClick(view, Qt::Key_Return);
    // Still two messages: the third Return has posted the row without a complaint.
    EXPECT_EQ(dialogs.texts().size(), 2);
    // The last field, the total, has grown by 150.25; the fund fields before it are unchanged.
    EXPECT_EQ(stored(payment), QStringLiteral("1200.00|1000.00|80.00|0.00|300.00|5230.25"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT KULLANICITANIM FROM HAKEDIS_ELK_ARKA_KAPAK "
                                    "WHERE HAKEDIS_ID = :h"),
                     {{QStringLiteral(":h"), payment}})
                  .toString(),
              QStringLiteral("O'Neil"));
    EXPECT_EQ(cover.record().dagitimBedeli.toString(2), QStringLiteral("5230.25"));
    EXPECT_EQ(page.grElk->footerText(amount), QStringLiteral("5.230,25"));
    EXPECT_EQ(view->currentIndex().row(), 7);
    // A second user line is refused without a word.
    QTest::keyClick(view, Qt::Key_Insert);
    EXPECT_EQ(table.rowCount(), 8);

    view->setCurrentIndex(view->model()->index(0, amount));
    QTest::keyClick(view, Qt::Key_Delete);
    EXPECT_EQ(dialogs.texts().last(),
              QStringLiteral("Program tarafından oluşturulan satırlar silinemez !\rYalnıca "
                             "kullanıcı tarafından açılan satırı silebilirsiniz !"));
    view->setCurrentIndex(view->model()->index(7, amount));
    // The answer is queued before the key press, because the question is asked while the key is
    // being handled.
    dialogs.answer(mrYes);
    QTest::keyClick(view, Qt::Key_Delete);
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Satırı silmek istediğinize emin misiniz ?"));
    EXPECT_EQ(table.rowCount(), 7);
    EXPECT_EQ(stored(payment), QStringLiteral("1200.00|1000.00|80.00|0.00|300.00|5080.00"));
}

// On a locked payment Insert leaves the seven lines as they are and shows no message. The sheet
// opened first without the lock stores the figures that the locked one then displays.
TEST_F(CoverElectricityTest, PageOfALockedPaymentTakesNoUserLine)
{
    ScriptedDialogs dialogs;
    CoverSheet(electricity(payment)).Open();
    CoverContext locked = electricity(payment);
    locked.locked = true;
    CoverSheet cover(locked);
    cover.Open();
    ElectricityFundsPage page(cover);
    page.show();
    QTest::keyClick(page.grElk->view(), Qt::Key_Insert);
    EXPECT_EQ(page.mDagitimBedeliveFonlar->rowCount(), 7);
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

// Checks that the screen has a fifth page for the funds and that a line posted there reaches the
// amount fields of the back cover without reopening anything.
TEST_F(CoverElectricityTest, CoverScreenShowsTheFundPageAndItsUserLineReachesLinesFAndH)
{
    industryRow(payment, QStringLiteral("100000"), QStringLiteral("40000"));
    ScriptedDialogs dialogs;
    auto cover = std::make_unique<CoverSheet>(electricity(payment));
    cover->Open();
    // The form takes the sheet over, so cover is empty from here on and the values are read
    // through the form's widgets.
    TFrmHakedisKapak form(std::move(cover));
    form.show();
    const auto shown = [&form](const char *name) {
        return form.findChild<AmountEdit *>(QLatin1String(name))->text();
    };
    // A hidden label carrying the same caption does not satisfy the check, because visibility
    // relative to the form is asked for as well.
    const auto labelled = [&form](const QString &caption) {
        for (const QLabel *label : form.findChildren<QLabel *>())
            if (label->text() == caption && label->isVisibleTo(&form))
                return true;
        return false;
    };
    ASSERT_EQ(form.PC->count(), 5);
    EXPECT_EQ(form.PC->tabText(4), QStringLiteral("Dağıtım Bedeli ve Fonlar"));
    EXPECT_EQ(form.PC->currentWidget(), form.TSSayfa4);
    EXPECT_EQ(shown("edDagitimBedeli"), QStringLiteral("5.080,00"));
    EXPECT_EQ(shown("edGenelToplam"), QStringLiteral("126.096,00"));
    for (const QString &caption :
         {QStringLiteral("F) Dağıtım Bedeli ve Fonlar"), QStringLiteral("H) Tahakkuk Tutarı"),
          QStringLiteral("I) Kesintiler ve Mahsuplar Toplamı :"),
          QStringLiteral("Yükleniciye Ödenecek Tutar (H-I)")})
        EXPECT_TRUE(labelled(caption)) << caption.toStdString();

    // "İleri" reaches the fund page, which takes the focus on its first line.
    form.AcIleri->trigger();
    EXPECT_EQ(form.PC->currentWidget(), form.TSSayfa5);
    EXPECT_EQ(form.LblCapt->text(), QStringLiteral("Dağıtım Bedeli ve Fonlar"));
    EXPECT_FALSE(form.AcIleri->isEnabled());
    QTableView *view = form.TSSayfa5->grElk->view();
    EXPECT_EQ(view->currentIndex().row(), 0);

    // Insert puts the new line behind the seven program lines, which gives it the index 7.
    QTest::keyClick(view, Qt::Key_Insert);
    typeInto<QLineEdit>(*form.TSSayfa5, 7, "TANIM", QStringLiteral("Sayac Okuma"));
    typeInto<AmountEdit>(*form.TSSayfa5, 7, "BU_HAK_TUTARI", QStringLiteral("150,25"));
    QTest::keyClick(view, Qt::Key_Return);
    // F 5,230.25; VAT 20 % of 105,230.25 = 21,046.05; H 126,276.30.
    EXPECT_EQ(shown("edDagitimBedeli"), QStringLiteral("5.230,25"));
    EXPECT_EQ(shown("edKDVTutar"), QStringLiteral("21.046,05"));
    EXPECT_EQ(shown("edGenelToplam"), QStringLiteral("126.276,30"));
}

// Replaces the report engine by a callback that fills the report slots, notes what stands in them
// and clears them. With the funds in the price, slots 97 and 98 must hold the two HesapYok
// queries.
TEST_F(CoverElectricityTest, PrintWithTheFundsInThePriceReadsTheUntaxedBtvQueries)
{
    industryRow(payment, QStringLiteral("100000"), QStringLiteral("40000"));
    sql(QStringLiteral("UPDATE DOSYA SET ELK_FON_DAHIL = 1 WHERE DOSYA_ID = :f"),
        {{QStringLiteral(":f"), file}});
    gElkFonDahil = true;
    // Both the flag and the engine are global. The guard resets them however the test ends, also
    // because the engine's callback refers to local variables of this test.
    const auto restore = qScopeGuard([] {
        gElkFonDahil = false;
        SetReportEngine({});
    });
    ScriptedDialogs dialogs;
    auto cover = std::make_unique<CoverSheet>(electricity(payment));
    cover->Open();
    TFrmHakedisKapak form(std::move(cover));
    DmDosyaElektrik *e = dm->Elektrik;
    QList<QObject *> taxSlots;
    bool electricityJob = false;
    QStringList funds;
    SetReportEngine({[&](const QString &formKey, bool printAll) {
                         ReportSlotInputs inputs;
                         inputs.dataModule = dm;
                         inputs.ilgiliForm = formKey;
                         FillReportDataSets(inputs);
                         // The slots have to be read between filling them and the
                         // ClearReportDataSets() below.
                         taxSlots = {ReportDataSet(97), ReportDataSet(98)};
                         if (auto *table = qobject_cast<MemTable *>(ReportDataSet(99)))
                             for (int r = 0; r < table->rowCount(); ++r)
                                 funds << table->value(r, QStringLiteral("SIRA_KOD")).toString();
                         ClearReportDataSets();
                         electricityJob = BuildReportQuery(ReadReportContext(formKey, printAll))
                                              .variables.value(QStringLiteral("R_ElektrikIsi"))
                                              .toBool();
                     },
                     [] { return false; }});
    form.AcYazdir->trigger();
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(QLatin1Char('\n')).toStdString();
    // The lists hold pointers, so this compares which query objects stood in the slots, not their
    // rows.
    EXPECT_EQ(taxSlots, (QList<QObject *>{e->qBTVFFHesapYok, e->qBTVFFToplamHesapYok}));
    EXPECT_TRUE(electricityJob);
    // value(0) gives an empty string for an empty list, so a missing fund table fails the
    // comparison instead of reading past the end.
    EXPECT_EQ(funds.value(0), QStringLiteral("A.1"));
    // The queries have their own names again after the print.
    EXPECT_EQ(e->qBTVFF->objectName(), QStringLiteral("qBTVFF"));
    EXPECT_EQ(e->qBTVFFToplamHesapYok->objectName(), QStringLiteral("qBTVFFToplamHesapYok"));
}

} // namespace
