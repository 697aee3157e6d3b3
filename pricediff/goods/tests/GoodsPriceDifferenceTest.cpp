/*
 * Checks the price difference of goods contracts from stored rows to stored results. Fuel runs
 * through a chain: day rows are read, neighbouring days of equal price are gathered into periods,
 * the periods are summed for the item, and the previous payment's amount is added. Electricity,
 * gas and other goods take a shorter path, in which two monthly index values give the ratio for a
 * row. The last two tests write totals and read them back through SQL, because the write step
 * decides the rounding and what is cleared.
 */
#include "GoodsFixture.h"
#include "GoodsPriceDifference.h"

#include <gtest/gtest.h>

namespace {

// Adds nothing to the fixture; TEST_F takes the suite name from the fixture class, so the suite
// needs a class of this name.
class GoodsPriceDifference : public GoodsFixture
{};

// Flattens the periods into one string, so a single comparison covers their number, their order
// and their values. The decimals are fixed (100 prints as 100.00), so a change in rounding shows
// up in the text.
QString periodsText(const QList<FuelPeriod> &periods)
{
    QStringList parts;
    for (const FuelPeriod &p : periods)
        parts << QStringLiteral("%1 A2 %2 M %3 B %4 A1 %5 F %6")
                     .arg(p.tarih(), p.zamliFiyat.toString(5), p.miktar.toString(2),
                          p.birimFiyat.toString(2), p.a1.toString(5), p.ff.toString(2));
    return parts.join(QStringLiteral(" | "));
}

// Sets just the three fields these tests depend on; the rest of the item keeps its defaults.
FuelItem itemOf(int dosyaPozId, int fuel)
{
    FuelItem item;
    item.dosyaPozId = dosyaPozId;
    item.kodu = QStringLiteral("Y-1");
    item.akaryakitId = fuel;
    return item;
}

// The day rows come from the routine: the prices without VAT, the runs of
// equal price and their F worked out by hand (600 × 1/6, 400 × 0.2, 200 × 1/6).
TEST_F(GoodsPriceDifference, FuelDaysMakeThreePeriodsAndTheCumulativeAddsThePreviousPayment)
{
    const FuelCase c = fuelCase();
    // Without a row number the day quantities take in all receipts of the fuel.
    const QList<FuelDay> days = ReadFuelDays(c.file, c.payment, itemOf(c.item, c.fuel), std::nullopt);
    ASSERT_EQ(days.size(), 6);
    EXPECT_EQ(days.first().zamli, d("35.00000"));
    EXPECT_EQ(days.first().a1, d("30.00000"));
    EXPECT_EQ(days.first().birimFiyat, d("20.00"));

    // Only neighbouring days are merged: the last day is back at 35 like the first three, yet it
    // forms a period of its own. The middle factor is 36 / 30 - 1 = 0.2.
    const QList<FuelPeriod> periods = FuelPeriods(days, {2, 2, 2}, true);
    EXPECT_EQ(periodsText(periods),
              QStringLiteral("01.04.2024 - 03.04.2024 A2 35.00000 M 30.00 B 20.00 A1 30.00000 F 100.00 | "
                             "04.04.2024 - 05.04.2024 A2 36.00000 M 20.00 B 20.00 A1 30.00000 F 80.00 | "
                             "06.04.2024 - 06.04.2024 A2 35.00000 M 10.00 B 20.00 A1 30.00000 F 33.33"));
    // The item's amount is the sum of its period amounts: 100.00 + 80.00 + 33.33.
    const Decimal item = FuelItemDifference(periods, 2);
    EXPECT_EQ(item, d("213.33"));
    EXPECT_FALSE(FuelIndexMissing(periods));

    // A previous payment (starting earlier) with 1,000.00; one starting
    // later does not count, whatever its id.
    const int earlier = newPayment(c.file, QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31"));
    const int later = newPayment(c.file, QStringLiteral("2024-05-01"), QStringLiteral("2024-05-31"));
    sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET FIYAT_FARKI_TUTARI = 1000.00 WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), earlier}});
    sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET FIYAT_FARKI_TUTARI = 7.00 WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), later}});
    // The 7.00 of the later payment must stay out: adding it would turn 1,213.33 into 1,220.33.
    const GoodsTotals totals = ComputeGoodsTotals(item, ReadPreviousGoodsTotal(c.file, c.payment), 2);
    EXPECT_EQ(totals.buHakedis.toString(2), QStringLiteral("213.33"));
    EXPECT_EQ(totals.onceki.toString(2), QStringLiteral("1000.00"));
    EXPECT_EQ(totals.kumulatif.toString(2), QStringLiteral("1213.33"));
}

TEST_F(GoodsPriceDifference, FuelReceiptsOfOneItemOnlyWhenItsRowNumberIsGiven)
{
    const FuelCase c = fuelCase();
    // A second receipt on a day that already has 10 units, under row number 2, so that the sum and
    // each single receipt give different quantities.
    addReceipt(c.payment, c.fuel, QDate(2024, 4, 1), QStringLiteral("5"), 2);
    const auto firstDay = [&](std::optional<int> fieldSira) {
        return ReadFuelDays(c.file, c.payment, itemOf(c.item, c.fuel), fieldSira).first().miktar;
    };
    EXPECT_EQ(firstDay(std::nullopt), d("15"));
    // Row number 0 filters nothing and behaves like no number at all: 10 + 5 = 15.
    EXPECT_EQ(firstDay(0), d("15"));
    EXPECT_EQ(firstDay(1), d("10"));
    EXPECT_EQ(firstDay(2), d("5"));
}

TEST_F(GoodsPriceDifference, AMissingTenderPriceGivesNoDifferenceAndNamesTheGap)
{
    // A tender price of 0 makes A1 zero, so the ratio A2 / A1 cannot be formed.
    const FuelCase c = fuelCase(QStringLiteral("0"));
    const QList<FuelPeriod> periods =
        FuelPeriods(ReadFuelDays(c.file, c.payment, itemOf(c.item, c.fuel), std::nullopt), {2, 2, 2}, true);
    // The periods are still built when A1 is missing; just their amounts are zero. The gap
    // therefore has to be asked for separately, as a zero amount alone does not tell it from
    // unchanged prices.
    ASSERT_EQ(periods.size(), 3);
    for (const FuelPeriod &p : periods)
        EXPECT_TRUE(p.ff.isZero());
    EXPECT_TRUE(FuelIndexMissing(periods));
    EXPECT_EQ(GoodsItemIndexMissingText(QStringLiteral("Motorin")),
              QStringLiteral("Fiyat Farkı Endekslerinde Motorin pozunun bilgilerini bulanamadığı için "
                             "hesap yapılamıyor.\nFiyat Farkı Verileri->Fiyat Farkı Endeksleri İle "
                             "Açılan Ekranda Güncelleme İşlemi Yapınız.."));
}

TEST(GoodsFuelPeriods, QuantitiesRoundToTheOnAccountDecimalsAndNoDifferenceGivesZero)
{
    // FuelDay is filled by position: date, quantity, A2, A1, unit price. A reordering of its
    // fields would change what these values mean. The unit price carries a third decimal on
    // purpose, to show that it is rounded as well.
    const auto day = [](int d, const char *m, const char *a2) {
        return FuelDay{QDate(2024, 4, d), *Decimal::parse(QString::fromLatin1(m)),
                       *Decimal::parse(QString::fromLatin1(a2)), Decimal(30), *Decimal::parse(u"20.004")};
    };
    const QList<FuelDay> days{day(1, "1.004", "35"), day(2, "1.004", "35")};
    QList<FuelPeriod> periods = FuelPeriods(days, {2, 2, 2}, true);
    ASSERT_EQ(periods.size(), 1);
    // Rounding just the final sum would give 1.004 + 1.004 = 2.008, thus 2.01; the expected 2.00
    // shows that the running quantity is rounded on the way.
    EXPECT_EQ(periods[0].miktar, *Decimal::parse(u"2.00")); // 1.00 + 1.004 rounded
    EXPECT_EQ(periods[0].birimFiyat, *Decimal::parse(u"20.00"));
    EXPECT_EQ(periods[0].ff, *Decimal::parse(u"6.67")); // 20 × 2 × 1/6
    // With the difference switched off the period remains, but its amount is zero.
    periods = FuelPeriods(days, {2, 2, 2}, false);
    EXPECT_TRUE(periods[0].ff.isZero());
    // An item without periods sums to zero.
    EXPECT_TRUE(FuelItemDifference({}, 2).isZero());
}

// M 1,000.456 counts as 1,000.46: 1,000.46 × 2.5 × 0.05 = 125.0575.
TEST_F(GoodsPriceDifference, ElectricityItemsUseTheIndexOfTheNoticeDate)
{
    const int index = indexNumbered(270);
    // The value is taken from the month before the date: a tender on 5 March reads February, and a
    // payment starting on 1 June reads May. The factor is 210 / 200 - 1 = 0.05.
    setIndex(index, 2024, 2, QStringLiteral("200")); // tender in March 2024
    setIndex(index, 2024, 5, QStringLiteral("210")); // payment starting in June 2024
    const int file = newFile(QStringLiteral("IHALE_TARIHI, FIYAT_FARKI_MADDE"), QStringLiteral("'2024-03-05', 2"));
    const int payment = newPayment(file, QStringLiteral("2024-06-01"), QStringLiteral("2024-06-30"));
    const int item = newItem(file, QStringLiteral("E-1"), QStringLiteral("BIRIM_FIYATI, ENDEKS_ID"),
                             QStringLiteral("2.5, %1").arg(index));
    // This item has a quantity and a price but no ENDEKS_ID, which is enough to leave it out of
    // the rows.
    const int plain = newItem(file, QStringLiteral("E-2"), QStringLiteral("BIRIM_FIYATI"), QStringLiteral("9"));
    setQuantity(payment, item, QStringLiteral("1000.456"));
    setQuantity(payment, plain, QStringLiteral("5"));

    const QList<IndexedItemRow> rows = ReadElectricityGasRows(file, payment, 270);
    ASSERT_EQ(rows.size(), 1) << "an item without an index is not part of it";
    EXPECT_EQ(rows[0].dosyaPozId, item);
    EXPECT_EQ(rows[0].a1, d("200"));
    EXPECT_EQ(rows[0].a2, d("210"));
    EXPECT_EQ(rows[0].ff.toString(2), QStringLiteral("125.06"));
    EXPECT_FALSE(IndexedRowsMissingIndex(rows));

    // The number passed in decides which values are read, not the index the item points to. Number
    // 290 has no values here, so the row is kept with a zero amount and reported as missing.
    const QList<IndexedItemRow> unpublished = ReadElectricityGasRows(file, payment, 290);
    ASSERT_EQ(unpublished.size(), 1);
    EXPECT_TRUE(unpublished[0].ff.isZero());
    EXPECT_TRUE(IndexedRowsMissingIndex(unpublished));

    // Electricity changes from 270 to 290 with notices of 24 February 2018, and a missing notice
    // date counts as before that day. Gas stays at 280 on both sides of it.
    const struct
    {
        int method;
        QDate notice;
        int index;
    } cases[] = {{GoodsElectricity, QDate(2018, 2, 23), 270}, {GoodsElectricity, QDate(2018, 2, 24), 290},
                 {GoodsElectricity, QDate(), 270},            {GoodsGas, QDate(2018, 2, 23), 280},
                 {GoodsGas, QDate(2020, 1, 1), 280}};
    for (const auto &c : cases)
        EXPECT_EQ(ElectricityGasIndexNo(c.method, c.notice), c.index)
            << c.method << " " << c.notice.toString(Qt::ISODate).toStdString();
}

// Work start 2024-01-15 + 180 days = 2024-07-13: the June 2024 value; an
// end of 2025-03-31 reads February 2025.
TEST_F(GoodsPriceDifference, OtherGoodsIndexRunsFromSixMonthsAfterTheWorkStartToThePaymentsEnd)
{
    const int general = indexNumbered(60);
    setIndex(general, 2024, 6, QStringLiteral("200"));
    // The 999 values sit in the months of the two dates themselves; reading either of them instead
    // of the month before would spoil the result.
    setIndex(general, 2024, 7, QStringLiteral("999"));
    setIndex(general, 2025, 2, QStringLiteral("230"));
    setIndex(general, 2025, 3, QStringLiteral("999"));
    const int file = newFile(QStringLiteral("ISE_BASLAMA_TARIHI, IHALE_TARIHI, FIYAT_FARKI_MADDE"),
                             QStringLiteral("'2024-01-15', '2023-12-01', 4"));
    const int payment = newPayment(file, QStringLiteral("2025-03-01"), QStringLiteral("2025-03-31"));

    // 100,000 × (230 / 200 - 1) = 15,000.
    OtherGoodsRow row = ReadOtherGoodsRow(file, payment, d("100000.00"), 60);
    EXPECT_EQ(row.a1, d("200"));
    EXPECT_EQ(row.a2, d("230"));
    EXPECT_EQ(row.ff.toString(2), QStringLiteral("15000.00"));
    EXPECT_EQ(ReadOtherGoodsRow(file, payment, d("80000.00"), 1).ff.toString(2), QStringLiteral("12000.00"))
        << "index number 1 reads the general index";

    const int second = indexNumbered(2);
    // An index that exists but has no values gives a zero amount and the missing flag, not an
    // error. Once both months are filled the factor is 110 / 100 - 1 = 0.1, which makes 8,000.
    row = ReadOtherGoodsRow(file, payment, d("80000.00"), 2);
    EXPECT_TRUE(row.ff.isZero());
    EXPECT_TRUE(row.missingIndex());
    setIndex(second, 2024, 6, QStringLiteral("100"));
    setIndex(second, 2025, 2, QStringLiteral("110"));
    EXPECT_EQ(ReadOtherGoodsRow(file, payment, d("80000.00"), 2).ff.toString(2), QStringLiteral("8000.00"));

    EXPECT_EQ(OtherGoodsIndexNo(QVariant(2)), 2);
    EXPECT_EQ(OtherGoodsIndexNo(QVariant(1)), 1);
    // Zero and null both fall back to the general index 60, while 1 is passed through and is
    // resolved to the general index when the row is read.
    EXPECT_EQ(OtherGoodsIndexNo(QVariant(0)), 60);
    EXPECT_EQ(OtherGoodsIndexNo(QVariant()), 60);
    // 31 March 2022 is the last tender date with an additional amount; an unknown date is treated
    // as having one.
    EXPECT_TRUE(OtherGoodsHasAdditional(QDate(2022, 3, 31)));
    EXPECT_FALSE(OtherGoodsHasAdditional(QDate(2022, 4, 1)));
    EXPECT_TRUE(OtherGoodsHasAdditional(QDate()));
}

TEST_F(GoodsPriceDifference, ScreenOneStoresThePaymentAndItsItemsOrClearsThemWithoutDifference)
{
    const FuelCase c = fuelCase();
    const int other = newItem(c.file, QStringLiteral("Y-2"), QStringLiteral("BIRIM_FIYATI"), QStringLiteral("1"));
    setQuantity(c.payment, other, QStringLiteral("3"));
    // Both items start at 5, so a row the write leaves alone can be told from one it clears.
    sql(QStringLiteral("UPDATE HAKEDIS_METRAJ SET METRAJ_FF_TUTARI = 5 WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), c.payment}});
    const QString stored = QStringLiteral(
        "SELECT h.FIYAT_FARKI_TUTARI || '|' || h.FF_EKRAN_NO || '|' || string_agg(m.METRAJ_FF_TUTARI::text, "
        "',' ORDER BY m.DOSYA_POZ_ID) FROM DOSYA_HAKEDIS h JOIN HAKEDIS_METRAJ m ON m.HAKEDIS_ID = h.HAKEDIS_ID "
        "WHERE h.HAKEDIS_ID = :h GROUP BY h.FIYAT_FARKI_TUTARI, h.FF_EKRAN_NO");
    const QVariantMap payment{{QStringLiteral(":h"), c.payment}};

    // The third decimal is rounded off on both the payment and the item. Item Y-2 is not in the
    // list and keeps its 5.
    WriteGoodsScreen1(c.payment, 1, true, d("213.334"), {{c.item, d("213.334")}}, 2);
    EXPECT_EQ(scalar(stored, payment).toString(), QStringLiteral("213.3300|1|213.33,5"));

    // Without a difference the amounts passed in are ignored, and all the payment's items are set
    // to 0, including Y-2, which is not in the list.
    WriteGoodsScreen1(c.payment, 1, false, d("213.33"), {{c.item, d("213.33")}}, 2);
    EXPECT_EQ(scalar(stored, payment).toString(), QStringLiteral("0.0000|1|0,0"));
}

TEST_F(GoodsPriceDifference, OtherGoodsStoresTheAdvanceAndTheBaseItComputedOn)
{
    const int file = newFile(QStringLiteral("ISE_BASLAMA_TARIHI"), QStringLiteral("'2024-01-15'"));
    const int payment = newPayment(file, QStringLiteral("2025-03-01"), QStringLiteral("2025-03-31"));
    sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET HAKEDIS_TUTARI = 100000 WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), payment}});
    // No base has been stored yet, so the start base is the payment's own amount.
    OtherGoodsPayment start = ReadOtherGoodsPayment(file, payment);
    EXPECT_EQ(OtherGoodsStartBase(start), d("100000"));

    OtherGoodsWrite w;
    w.hakedisId = payment;
    w.ffEkranNo = 2;
    w.fiyatFarkiVar = true;
    w.indexDifference = d("12000.00");
    // Rounded to 10.00 before it is added, hence a total of 12,010.00.
    w.additional = d("10.004");
    w.advance = d("20000.00");
    w.base = d("80000.00");
    WriteOtherGoods(w);
    const QString stored = QStringLiteral(
        "SELECT FIYAT_FARKI_TUTARI || '|' || EK_FIYAT_FARKI_TUTARI || '|' || FF_EKRAN_NO || '|' || "
        "MAHSUP_AVANS || '|' || FF_ESAS_TUTAR FROM DOSYA_HAKEDIS WHERE HAKEDIS_ID = :h");
    const QVariantMap params{{QStringLiteral(":h"), payment}};
    EXPECT_EQ(scalar(stored, params).toString(),
              QStringLiteral("12010.0000|10.0000|2|20000.0000|80000.00000000"));
    start = ReadOtherGoodsPayment(file, payment);
    EXPECT_EQ(OtherGoodsStartBase(start), d("80000")) << "a stored base wins over (A)";

    // Switching the difference off clears the two amounts but keeps the advance and the base, so
    // the typed values are still there at the next opening.
    w.fiyatFarkiVar = false;
    WriteOtherGoods(w);
    EXPECT_EQ(scalar(stored, params).toString(),
              QStringLiteral("0.0000|0.0000|2|20000.0000|80000.00000000"));
}

} // namespace
