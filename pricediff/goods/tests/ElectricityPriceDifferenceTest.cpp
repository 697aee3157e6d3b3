/*
 * Checks how electricity, fuel and gas items of a goods payment are priced and what is stored for
 * them. The first two tests run on period lists made in memory. The others create a contract file,
 * prices and timesheet rows through GoodsFixture, compute with a GoodsCase filled by hand, and
 * compare the result or the stored rows read back as one joined string. The electricity price
 * tables have one row per month shared by the tests, so each test that sets such prices keeps to
 * years of its own.
 */
#include "GoodsFixture.h"
#include "GoodsScreen2Computation.h"
#include "ReportCall.h"
#include "ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace {

// Does the same as GoodsFixture::d, which is protected and so out of reach for the plain TEST
// cases here.
Decimal dec(const char *text)
{
    return Decimal::parse(QString::fromLatin1(text)).value();
}

// B 10, A1 100, A2 120 (B1 12), M 50: the ceiling decides what is paid.
TEST(ElectricityCeiling, TheCeilingPriceDecidesThePayableDifference)
{
    struct Case
    {
        // The ceiling and the payable difference expected for it. At a ceiling of 12 both formulas
        // would give 100.00, yet the expected value is 0.00: equality counts as neither over nor
        // under.
        const char *tf, *f1;
    } cases[] = {{"11.5", "75.00"}, // B1 over TF: (11.5 - 10) x 50
                 {"13", "100.00"},  // B1 under TF: 10 x 50 x 0.2
                 {"12", "0.00"},    // B1 at TF
                 {"0", "0.00"}};    // no ceiling: missing, nothing paid
    for (const Case &c : cases) {
        // The values are the month, consumption M, A2, A1, unit price B and the timesheet row id.
        // A single month gives a single period.
        QList<ElectricityPeriod> periods = ElectricityPeriods(
            {{QDate(2031, 3, 1), dec("50"), dec("120"), dec("100"), dec("10"), 0}}, 1, {});
        // The lambda returns the same ceiling for each date, the empty braces mean that no ceiling
        // was typed by hand, and 2 is the number of decimals.
        PriceElectricityPeriods(periods, {[&c](const QDate &) { return dec(c.tf); }, {}}, 2);
        ASSERT_EQ(periods.size(), 1);
        // B1 is 10 x 120 / 100 = 12 whatever the ceiling is.
        EXPECT_EQ(periods[0].ffDahilBirimFiyat, dec("12")) << c.tf;
        EXPECT_EQ(periods[0].odemeyeEsasFF.toString(2), QString::fromLatin1(c.f1)) << c.tf;
        // The full difference ignores the ceiling: 10 x 50 x 0.2 = 100.00. Only the payable one
        // above depends on it.
        EXPECT_EQ(periods[0].ff.toString(2), QStringLiteral("100.00")) << c.tf;
        EXPECT_EQ(periods[0].missingIndex(), dec(c.tf).isZero()) << c.tf;
    }
    // Here A2 is zero. Put into the plain formula, it would give 10 x 50 x (0 / 100 - 1) = -500, a
    // deduction caused only by a price that is not there yet.
    EXPECT_TRUE(
        ElectricityPayableDifference(dec("10"), dec("50"), dec("100"), dec("0"), dec("13"), 2)
            .isZero())
        << "an unpublished A2 pays nothing back";
}

// Months of equal A2 join (as the fuel days do) unless the item prices each
// timesheet row on its own; a hand-typed ceiling counts for its row only.
TEST(ElectricityCeiling, PeriodsJoinEqualPricesExceptForCommerceSingleTime)
{
    // January and February share A2 120 and March has 130, so joining leaves two periods. The last
    // value of each month is its timesheet row id.
    const QList<ElectricityMonth> months = {
        {QDate(2031, 1, 1), dec("10"), dec("120"), dec("100"), dec("10"), 7},
        {QDate(2031, 2, 1), dec("20"), dec("120"), dec("100"), dec("10"), 8},
        {QDate(2031, 3, 1), dec("30"), dec("130"), dec("100"), dec("10"), 9}};
    const QList<ElectricityPeriod> joined = ElectricityPeriods(months, 1, {});
    ASSERT_EQ(joined.size(), 2);
    // The joined consumption is 10 + 20.
    EXPECT_EQ(joined[0].miktar, dec("30"));
    EXPECT_EQ(joined[0].months, (QList<QDate>{QDate(2031, 1, 1), QDate(2031, 2, 1)}));
    // A joined period is dated by its first month.
    EXPECT_EQ(joined[0].tarih(), QStringLiteral("01.01.2031"));
    EXPECT_EQ(joined[1].siraNo, 2);
    // The id stays 0 even though this period holds March alone. For price type 1 a period does not
    // stand for one timesheet row.
    EXPECT_EQ(joined[1].puantajId, 0);

    // Price type 10 keeps the three rows apart, although the first two have equal prices, and each
    // keeps its own timesheet id.
    QList<ElectricityPeriod> rows = ElectricityPeriods(months, 10, {});
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[1].puantajId, 8);
    EXPECT_EQ(rows[1].siraNo, 2);
    // The map holds typed ceilings by row number, so 13 applies to row 2 only. Row 1 has B1 12
    // over 11.5 and pays (11.5 - 10) x 10 = 15.00. Row 2 has B1 12 under 13 and pays 10 x 20 x 0.2
    // = 40.00.
    PriceElectricityPeriods(rows, {[](const QDate &) { return dec("11.5"); }, {{2, dec("13")}}}, 2);
    EXPECT_FALSE(rows[0].tavanFiyatElle);
    EXPECT_EQ(rows[0].odemeyeEsasFF.toString(2), QStringLiteral("15.00"));
    EXPECT_TRUE(rows[1].tavanFiyatElle);
    EXPECT_EQ(rows[1].odemeyeEsasFF.toString(2), QStringLiteral("40.00"));
}

// Adds to the fixture a ready GoodsCase and a reader for the timesheet columns that the
// electricity write fills.
class ElectricityPriceDifference : public GoodsFixture
{
protected:
    // The case is filled by hand, not loaded from the file, so changes to the DOSYA row do not
    // show in it. ihaleTarihi stays unset, and a test that needs it in the case assigns it.
    static GoodsCase electricityCase(int file, int payment)
    {
        GoodsCase c;
        c.dosyaId = file;
        c.hakedisId = payment;
        c.method = GoodsElectricity;
        c.ffEkranNo = 2;
        c.fiyatFarkiVar = true;
        c.mayWrite = true;
        c.decimals = {2, 2, 2, 2};
        return c;
    }

    // Returns B1, TF and F1 of one row, such as "12.00 11.50 75.00". concat_ws leaves out NULL
    // values, so a column that was not written shortens the text instead of showing a gap.
    static QString timesheetRow(int id)
    {
        return scalar(QStringLiteral(
                          "SELECT concat_ws(' ', round(FFDAHILTBF, 2), round(TAVANFIYAT, 2), "
                          "round(FFTUTAR, 2)) FROM PUANTAJ_21 WHERE ID = :i"),
                      {{QStringLiteral(":i"), id}})
            .toString();
    }
};

// Price type 10 (commerce, low voltage single term), two months: each
// timesheet row carries its own B1, TF and F1, and the consumption-tax view
// reads them; a ceiling typed for a row replaces the published one until it
// is deleted.
TEST_F(ElectricityPriceDifference, CommerceRowsCarryTheirOwnCeilingAndDifference)
{
    const int file = newFile(QStringLiteral("IHALE_TARIHI, FIYAT_FARKI_MADDE, FIYAT_FARKI_VAR"),
                             QStringLiteral("'2031-01-15', 2, 1"));
    const int payment =
        newPayment(file, QStringLiteral("2031-04-01"), QStringLiteral("2031-04-30"));
    // The text "10" is the unit price and the number 10 after it the price type, followed by
    // network 2 and tariff 1.
    const int item = newElectricityItem(file, QStringLiteral("E-1"), QStringLiteral("Ticarethane"),
                                        QStringLiteral("10"), 10, 2, 1);
    setQuantity(payment, item, QStringLiteral("80"));
    // January is the tender month, so its 100 becomes A1. February and March have 120, which gives
    // B1 12 for both consumption rows.
    setElectricityPrice(false, 2031, 1, 10, 2, 1, QStringLiteral("100"));
    setElectricityPrice(false, 2031, 2, 10, 2, 1, QStringLiteral("120"));
    setElectricityPrice(false, 2031, 3, 10, 2, 1, QStringLiteral("120"));
    // A published ceiling is entered at a hundred times the unit price: 1150 comes back as 11.50
    // and 1300 as 13.00. February's B1 of 12 is thus over its ceiling and March's is under.
    setElectricityPrice(true, 2031, 2, 10, 2, 1, QStringLiteral("1150"));
    setElectricityPrice(true, 2031, 3, 10, 2, 1, QStringLiteral("1300"));
    const int february = addConsumption(payment, item, QDate(2031, 2, 1), QStringLiteral("50"), 5);
    const int march = addConsumption(payment, item, QDate(2031, 3, 1), QStringLiteral("30"), 5);

    const GoodsCase c = electricityCase(file, payment);
    Screen2Result result = ComputeGoodsScreen2(c);
    ASSERT_EQ(result.electricity.size(), 1);
    // This refers into result, and priced.item is used down to the last line, so result must not
    // be assigned again in this test.
    const ElectricityItemResult &priced = result.electricity[0];
    ASSERT_EQ(priced.periods.size(), 2) << "equal prices stay apart for price type 10";
    // February is capped at (11.5 - 10) x 50 = 75.00, while March pays 10 x 30 x 0.2 = 60.00.
    EXPECT_EQ(priced.odemeyeEsasFF.toString(2), QStringLiteral("135.00")) << "75.00 + 60.00";
    // Without the ceilings it is 100.00 for February and 60.00 for March.
    EXPECT_EQ(priced.ff.toString(2), QStringLiteral("160.00"));
    EXPECT_FALSE(result.missingIndex);
    // The empty first value is the industry difference, which this file does not have. The second
    // is the payable total.
    WriteElectricityResults(c, {std::nullopt, d("135.00"), result.electricity});
    EXPECT_EQ(timesheetRow(february), QStringLiteral("12.00 11.50 75.00"));
    EXPECT_EQ(timesheetRow(march), QStringLiteral("12.00 13.00 60.00"));
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT string_agg(round(FFTUTAR, 2)::text, ' ' ORDER BY DONEM) "
                              "FROM V_BTV_FIYAT_FARKI WHERE HAKEDIS_ID = :h"),
               {{QStringLiteral(":h"), payment}})
            .toString(),
        QStringLiteral("75.00 60.00"));

    // Row number 1 is February. Unlike the published ceilings, a typed one is given in the unit
    // price's own scale, so 14 means 14.00.
    StoreTypedCeiling(file, payment, item, 1, d("13"));
    StoreTypedCeiling(file, payment, item, 1, d("14"));
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT count(*) FROM ELK_TIC_TEKZAMANLI WHERE HAKEDIS_ID = :h"),
               {{QStringLiteral(":h"), payment}})
            .toInt(),
        1)
        << "a second edit updates the row";
    ElectricityItemResult typed = ComputeElectricityItem(c, priced.item, false);
    EXPECT_TRUE(typed.periods[0].tavanFiyatElle);
    EXPECT_EQ(typed.periods[0].tavanFiyat, d("14"));
    // B1 12 is now under the ceiling of 14, so the full 10 x 50 x 0.2 is payable.
    EXPECT_EQ(typed.periods[0].odemeyeEsasFF.toString(2), QStringLiteral("100.00"));
    // The new total is February's 100.00 plus March's unchanged 60.00.
    WriteElectricityItem(c, typed, d("160.00"));
    EXPECT_EQ(timesheetRow(february), QStringLiteral("12.00 14.00 100.00"));

    // An empty value removes the typed ceiling, and the published 11.50 applies again.
    StoreTypedCeiling(file, payment, item, 1, std::nullopt);
    EXPECT_EQ(ComputeElectricityItem(c, priced.item, false).periods[0].tavanFiyat, d("11.5"));
}

// Months joined into one period give each of their rows the period's B1
// and TF and the F1 of its own consumption; a month without a published
// ceiling is a missing index that pays nothing.
TEST_F(ElectricityPriceDifference,
       JoinedMonthsWriteEachRowsOwnDifferenceAndAMissingCeilingPaysNothing)
{
    const int file = newFile(QStringLiteral("IHALE_TARIHI, FIYAT_FARKI_MADDE, FIYAT_FARKI_VAR"),
                             QStringLiteral("'2032-01-15', 2, 1"));
    const int payment =
        newPayment(file, QStringLiteral("2032-05-01"), QStringLiteral("2032-05-31"));
    // Price type 1 lets months of equal A2 join, unlike type 10 in the test before.
    const int item = newElectricityItem(file, QStringLiteral("E-2"), QStringLiteral("Mesken"),
                                        QStringLiteral("10"), 1, 1, 0);
    setQuantity(payment, item, QStringLiteral("80"));
    for (int month : {1, 2, 3, 4})
        setElectricityPrice(false, 2032, month, 1, 1, 0,
                            month == 1 ? QStringLiteral("100") : QStringLiteral("120"));
    // Only February gets a ceiling. March joins February's period, so it is priced with 11.50 too,
    // though nothing is published under March itself.
    setElectricityPrice(true, 2032, 2, 1, 1, 0, QStringLiteral("1150"));
    const int first = addConsumption(payment, item, QDate(2032, 2, 1), QStringLiteral("20"), 5);
    const int second = addConsumption(payment, item, QDate(2032, 3, 1), QStringLiteral("30"), 0);
    const GoodsCase c = electricityCase(file, payment);
    Screen2Result result = ComputeGoodsScreen2(c);
    ASSERT_EQ(result.electricity.size(), 1);
    ASSERT_EQ(result.electricity[0].periods.size(), 1);
    // The joined period has 20 + 30 units: (11.5 - 10) x 50 = 75.00.
    EXPECT_EQ(result.electricity[0].odemeyeEsasFF.toString(2), QStringLiteral("75.00"));
    WriteElectricityResults(c, {std::nullopt, d("75.00"), result.electricity});
    // The period's 75.00 is split by consumption: 1.5 x 20 = 30.00 here and 1.5 x 30 = 45.00 for
    // March.
    EXPECT_EQ(timesheetRow(first), QStringLiteral("12.00 11.50 30.00"));
    EXPECT_EQ(timesheetRow(second), QStringLiteral("12.00 11.50 45.00"));

    // April has no ceiling: its own period pays nothing and names the item.
    addConsumption(payment, item, QDate(2032, 4, 1), QStringLiteral("10"), 5);
    // April's A2 moves from 120 to 125 to keep it out of the joined period. With an equal price it
    // would join and be covered by February's ceiling.
    setElectricityPrice(false, 2032, 4, 1, 1, 0, QStringLiteral("125"));
    result = ComputeGoodsScreen2(c);
    ASSERT_EQ(result.electricity[0].periods.size(), 2);
    EXPECT_TRUE(result.electricity[0].periods[1].odemeyeEsasFF.isZero());
    // The total keeps the 75.00 of the first period, so a missing ceiling in one period does not
    // cancel the others.
    EXPECT_EQ(result.electricity[0].odemeyeEsasFF.toString(2), QStringLiteral("75.00"));
    EXPECT_TRUE(result.missingIndex);
    EXPECT_EQ(result.missingText, GoodsItemIndexMissingText(QStringLiteral("Mesken")));
}

// An item at 2.00 with 300 kWh under the industry fund, 200 kWh under
// another and 100 kWh under none: the split has 600.00 (its industry total
// 600.00) and 400.00; the industry FF counts only the industry consumption of
// the items named "Sanayi", and stays empty for a purchase with the funds
// included.
TEST_F(ElectricityPriceDifference, TheIndustrySplitAndTheIndustryDifference)
{
    const int file = newFile(QStringLiteral("IHALE_TARIHI, FIYAT_FARKI_MADDE, FIYAT_FARKI_VAR"),
                             QStringLiteral("'2033-01-15', 2, 1"));
    const int payment =
        newPayment(file, QStringLiteral("2033-03-01"), QStringLiteral("2033-03-31"));
    // This name counts as an industry item although it is written in capitals with the Turkish
    // dotted İ.
    const int item =
        newElectricityItem(file, QStringLiteral("E-3"), QStringLiteral("SANAYİ abone grubu"),
                           QStringLiteral("2.00"), 1, 1, 0);
    const int other = newElectricityItem(file, QStringLiteral("E-4"), QStringLiteral("Mesken"),
                                         QStringLiteral("2.00"), 1, 1, 0);
    setQuantity(payment, item, QStringLiteral("600"));
    setQuantity(payment, other, QStringLiteral("0"));
    setElectricityPrice(false, 2033, 1, 1, 1, 0, QStringLiteral("100"));
    setElectricityPrice(false, 2033, 2, 1, 1, 0, QStringLiteral("110"));
    // A ceiling of 3.00 lies above B1, which is 2.00 x 110 / 100 = 2.20. The ceiling therefore
    // cuts nothing and the plain factor of 0.1 applies throughout.
    setElectricityPrice(true, 2033, 2, 1, 1, 0, QStringLiteral("300"));
    // The last argument is the fund: 6 is the industry fund, 5 another one, and 0 stores none. All
    // three rows are of the same month, so the funds alone set them apart.
    addConsumption(payment, item, QDate(2033, 2, 1), QStringLiteral("300"), 6);
    addConsumption(payment, item, QDate(2033, 2, 1), QStringLiteral("200"), 5);
    addConsumption(payment, item, QDate(2033, 2, 1), QStringLiteral("100"), 0);

    GoodsCase c = electricityCase(file, payment);
    const IndustryResult industry = ComputeIndustryDifference(c);
    EXPECT_EQ(industry.total.toString(2), QStringLiteral("60.00")) << "2.00 x 300 x 0.1";
    const Screen2Result result = ComputeGoodsScreen2(c);
    EXPECT_EQ(result.indexDifference(2).toString(2), QStringLiteral("120.00"))
        << "2.00 x 600 x 0.1";

    WriteElectricityResults(
        c, {IndustryPaymentDifference(c, industry.total), d("120.00"), result.electricity});
    // Shows one group per fund row. coalesce prints NULL as '-', because concat_ws would drop it
    // and shift the later values to the left.
    const auto split = [payment] {
        return scalar(QStringLiteral(
                          "SELECT string_agg(concat_ws(' ', TOPLAM_MIKTAR, TUTAR, "
                          "coalesce(SANAYI_GENEL_TOPLAM::text, '-'), "
                          "coalesce(SANAYI_HAKEDIS_FF::text, '-'), HAKEDIS_FF), ' | ' ORDER BY ID) "
                          "FROM ELEKTRIK_SANAYI WHERE HAKEDIS_ID = :h"),
                      {{QStringLiteral(":h"), payment}})
            .toString();
    };
    // The 100 kWh without a fund get no row. The industry total stands only on the industry row,
    // while the two payment-wide differences, 60.00 and 120.00, are repeated on both.
    EXPECT_EQ(split(),
              QStringLiteral("300.00 600.00 600.00 60.00 120.00 | 200.00 400.00 - 60.00 120.00"));

    // The industry report's computation alone: its totals published, the
    // industry FF written; nothing paid apart with the funds included.
    sql(QStringLiteral("UPDATE ELEKTRIK_SANAYI SET SANAYI_HAKEDIS_FF = NULL WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), payment}});
    // Fills the column cleared above with 60.00 again and leaves the other amounts as they were.
    CalcIndustryDifference(c);
    EXPECT_EQ(split(),
              QStringLiteral("300.00 600.00 600.00 60.00 120.00 | 200.00 400.00 - 60.00 120.00"));
    // Reads the global report values at the moment of the call, so the same lambda serves again
    // after the second computation.
    const auto published = [] {
        return gReportValues.LeftValues.value(QStringLiteral("BuHakedisFFToplami"))
            .value<Decimal>()
            .toString(2);
    };
    EXPECT_EQ(published(), QStringLiteral("60.00"));

    // With both flags set, IndustryPaymentDifference yields no amount even though 60.00 is passed
    // to it. The industry column becomes NULL, while the industry total of 600.00 stays.
    c.elektrikAlim = true;
    c.elkFonDahil = true;
    WriteElectricityResults(
        c, {IndustryPaymentDifference(c, industry.total), d("120.00"), result.electricity});
    EXPECT_EQ(split(), QStringLiteral("300.00 600.00 600.00 - 120.00 | 200.00 400.00 - - 120.00"));
    CalcIndustryDifference(c);
    // The published value is a zero, not an absent one, while the table column stays NULL.
    EXPECT_EQ(published(), QStringLiteral("0.00"));
    EXPECT_EQ(split(), QStringLiteral("300.00 600.00 600.00 - 120.00 | 200.00 400.00 - - 120.00"));
}

// Screen 2 reads the fuel receipts of the timesheet field of each item (its
// quantity row's number); screen 1 reads all of them.
TEST_F(ElectricityPriceDifference, FuelReadsTheReceiptsOfTheItemsOwnField)
{
    const FuelCase fuel = fuelCase();
    sql(QStringLiteral("UPDATE HAKEDIS_METRAJ SET SIRA_NO = 2 WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), fuel.payment}});
    // The electricity case serves as a starting point; only the method has to change for fuel.
    GoodsCase c = electricityCase(fuel.file, fuel.payment);
    c.method = GoodsFuel;
    // Computes afresh on each call, so it sees the updates made in between. The '-' tells an
    // absent item result from a difference of 0.00.
    const auto itemFF = [&c] {
        const Screen2Result result = ComputeGoodsScreen2(c);
        return result.fuel.isEmpty() ? QStringLiteral("-") : result.fuel[0].ff.toString(2);
    };
    EXPECT_EQ(itemFF(), QStringLiteral("0.00")) << "the receipts are of field 1";
    sql(QStringLiteral("UPDATE PUANTAJ_10 SET FIELDSIRA = 2 WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), fuel.payment}});
    // Without the 20 % VAT the base is 30, and the days cost 35 or 36. The runs of equal price
    // give 20 x 30 x 1/6 = 100.00, 20 x 20 x 0.2 = 80.00 and 20 x 10 x 1/6 = 33.33. Rounding day
    // by day would end at 213.32.
    EXPECT_EQ(itemFF(), QStringLiteral("213.33"));
}

// The gas index is that of the first item with an index, 413 without one.
TEST_F(ElectricityPriceDifference, GasReadsTheIndexOfItsFirstIndexedItem)
{
    const int file = newFile(QStringLiteral("IHALE_TARIHI, FIYAT_FARKI_MADDE, FIYAT_FARKI_VAR"),
                             QStringLiteral("'2034-01-15', 3, 1"));
    const int payment =
        newPayment(file, QStringLiteral("2034-03-01"), QStringLiteral("2034-03-31"));
    setQuantity(
        payment,
        newItem(file, QStringLiteral("G-1"), QStringLiteral("BIRIM_FIYATI"), QStringLiteral("5")),
        QStringLiteral("10"));
    // Runs the database function on each call, so the second check takes in the item added after
    // the first.
    const auto indexNo = [&] {
        return scalar(QStringLiteral("SELECT FN_DOGALGAZ_ENDEKS_NO(:f, :h)"),
                      {{QStringLiteral(":f"), file}, {QStringLiteral(":h"), payment}})
            .toInt();
    };
    EXPECT_EQ(indexNo(), 413);
    // G-1 has no ENDEKS_ID, so the search must pass over it and settle on this second item.
    setQuantity(payment,
                newItem(file, QStringLiteral("G-2"), QStringLiteral("BIRIM_FIYATI, ENDEKS_ID"),
                        QStringLiteral("5, %1").arg(indexNumbered(281))),
                QStringLiteral("10"));
    EXPECT_EQ(indexNo(), 281);

    // The close writes the gas rows: 10 x 5 x (110 / 100 - 1).
    setIndex(indexNumbered(281), 2033, 12, QStringLiteral("100"));
    // Values are stored one month ahead of their use: December 2033 serves the tender of January
    // 2034, and February 2034 the payment of March.
    setIndex(indexNumbered(281), 2034, 2, QStringLiteral("110"));
    GoodsCase c;
    c.dosyaId = file;
    c.hakedisId = payment;
    c.method = GoodsGas;
    c.ffEkranNo = 2;
    c.fiyatFarkiVar = true;
    c.mayWrite = true;
    c.ihaleTarihi = QDate(2034, 1, 15);
    // Created before the recompute so that the last check can tell whether it raised a message.
    ScriptedDialogs dialogs;
    RecomputeGoodsScreen2(c);
    // The item amounts are sorted by id, so G-1 comes first, and its '-' shows that an item
    // without an index gets no amount. The difference of 5 belongs to G-2.
    EXPECT_EQ(
        scalar(QStringLiteral(
                   "SELECT concat_ws(' ', h.FIYAT_FARKI_TUTARI, h.FF_EKRAN_NO, (SELECT "
                   "string_agg(coalesce(m.METRAJ_FF_TUTARI::text, '-'), ' ' ORDER BY "
                   "m.DOSYA_POZ_ID) FROM HAKEDIS_METRAJ m WHERE m.HAKEDIS_ID = h.HAKEDIS_ID)) "
                   "FROM DOSYA_HAKEDIS h WHERE h.HAKEDIS_ID = :h"),
               {{QStringLiteral(":h"), payment}})
            .toString(),
        QStringLiteral("5.0000 2 - 5"));
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'\n').toStdString();
}

// The close with price difference: X + the typed additional amount, the
// screen number and each item's F1 (its F when F1 is 0); without it zeros.
// The green-book close writes nothing into a locked payment.
TEST_F(ElectricityPriceDifference, TheCloseStoresTheItemsAndTheAdditionalDifference)
{
    const int file = newFile(QStringLiteral("IHALE_TARIHI, FIYAT_FARKI_MADDE, FIYAT_FARKI_VAR"),
                             QStringLiteral("'2022-03-31', 2, 1"));
    const int payment =
        newPayment(file, QStringLiteral("2035-03-01"), QStringLiteral("2035-03-31"));
    // The two items differ in price type, so each reads its own ceiling column in the same month's
    // row.
    const int paid = newElectricityItem(file, QStringLiteral("E-5"), QStringLiteral("Mesken"),
                                        QStringLiteral("10"), 2, 1, 0);
    const int atCeiling = newElectricityItem(
        file, QStringLiteral("E-6"), QStringLiteral("Mesken 2"), QStringLiteral("10"), 3, 1, 0);
    setQuantity(payment, paid, QStringLiteral("50"));
    setQuantity(payment, atCeiling, QStringLiteral("50"));
    // Both items get A1 100 and A2 120, hence B1 12. The ceilings are 11.50 for type 2, below B1,
    // and 12.00 for type 3, exactly at B1.
    for (int type : {2, 3}) {
        setElectricityPrice(false, 2022, 3, type, 1, 0, QStringLiteral("100"));
        setElectricityPrice(false, 2035, 2, type, 1, 0, QStringLiteral("120"));
        setElectricityPrice(true, 2035, 2, type, 1, 0,
                            type == 2 ? QStringLiteral("1150") : QStringLiteral("1200"));
    }
    addConsumption(payment, paid, QDate(2035, 2, 1), QStringLiteral("50"), 5);
    addConsumption(payment, atCeiling, QDate(2035, 2, 1), QStringLiteral("50"), 5);
    sql(QStringLiteral(
            "UPDATE DOSYA_HAKEDIS SET EK_FIYAT_FARKI_TUTARI = 500 WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), payment}});
    GoodsCase c = electricityCase(file, payment);
    c.ihaleTarihi = QDate(2022, 3, 31);
    // Joins the payment's difference, its additional amount, the screen number and the item
    // amounts in id order.
    const auto stored = [payment] {
        return scalar(QStringLiteral(
                          "SELECT concat_ws(' ', h.FIYAT_FARKI_TUTARI, h.EK_FIYAT_FARKI_TUTARI, "
                          "h.FF_EKRAN_NO, (SELECT string_agg(m.METRAJ_FF_TUTARI::text, ' ' "
                          "ORDER BY m.DOSYA_POZ_ID) FROM HAKEDIS_METRAJ m WHERE m.HAKEDIS_ID = "
                          "h.HAKEDIS_ID)) FROM DOSYA_HAKEDIS h WHERE h.HAKEDIS_ID = :h"),
                      {{QStringLiteral(":h"), payment}})
            .toString();
    };
    ScriptedDialogs dialogs;
    const QString before = stored();
    // Comparing with the earlier text shows that a case without write permission leaves all these
    // columns alone.
    c.mayWrite = false;
    RecomputeGoodsScreen2(c);
    EXPECT_EQ(stored(), before);
    c.mayWrite = true;
    RecomputeGoodsScreen2(c);
    // The first item pays (11.5 - 10) x 50 = 75. The second is at its ceiling, so its F1 is 0 and
    // its row stores the full 10 x 50 x 0.2 = 100 instead. The payment total counts only the
    // payable 75 and adds the 500.
    EXPECT_EQ(stored(), QStringLiteral("575.0000 500.0000 2 75 100"));
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // The additional 500 is cleared too, but the screen number is still stored.
    c.fiyatFarkiVar = false;
    RecomputeGoodsScreen2(c);
    EXPECT_EQ(stored(), QStringLiteral("0.0000 0.0000 2 0 0"));
}

} // namespace
