/*
 * Checks the database routines that choose price indices and compute price differences for a
 * payment, by running them on small made-up files and comparing whole result rows as text. A
 * typical test publishes index values, creates a file with its items and a payment, and then
 * queries a routine with the payment's id. Several tests then change one setting of the same file
 * and query again, so the second result shows what that setting alone controls. Ids returned by
 * the helpers link the steps, so an index or item has to exist before the rows that refer to it.
 */
#include "SchemaRoutinesPaymentFixture.h"

namespace {

// Index rows, electronic-communications items and health index pairs of a
// service payment. The index values are the worked figures of the tests: a
// base of 100 in the month before the tender month and simple current values,
// so every expected ratio can be read off by hand.
class SchemaRoutinesMadde5 : public SchemaRoutinesPaymentTest
{
protected:
    // Looks up an index that is already in the table. Should a code occur more than once, the
    // lowest id wins, so repeated calls agree.
    static int indexId(const char *code)
    {
        return scalar(QStringLiteral("SELECT ENDEKS_ID FROM ENDEKS WHERE ENDEKS_KODU = :k "
                                     "ORDER BY ENDEKS_ID LIMIT 1"),
                      {{QStringLiteral(":k"), QLatin1String(code)}})
            .toInt();
    }

    // Adds an index and returns its id straight from the insert. Nothing checks for an existing
    // code, so each call adds a row. The name becomes "Deneme" plus the code, which the expected
    // "X1: Deneme X1" relies on.
    static int newIndex(const char *code)
    {
        return scalar(QStringLiteral("INSERT INTO ENDEKS (ENDEKS_KODU, ENDEKS) VALUES (:k, :n) "
                                     "RETURNING ENDEKS_ID"),
                      {{QStringLiteral(":k"), QLatin1String(code)},
                       {QStringLiteral(":n"), QStringLiteral("Deneme %1").arg(QLatin1String(code))}})
            .toInt();
    }

    // The four indices of the formula for a tender of January 2023 (base:
    // December 2022) and a payment starting in June 2023 (current: May 2023):
    // I 120/100, 19 110/100, G 105/100 and 28 published for 2023 but empty.
    static void publishFormulaIndices()
    {
        // The tests compare complete row lists, so values already published in the table would add
        // rows or change figures. Only the value rows go; the indices themselves stay and are
        // found by code below.
        sql(QStringLiteral("DELETE FROM FIYAT_FARKI_ENDEKS"));
        const struct
        {
            const char *code;
            const char *base;
            const char *current;
        } rows[] = {{"I", "100", "120"}, {"19", "100", "110"}, {"G", "100", "105"}};
        for (const auto &r : rows) {
            // Base and current month fall in different years, so each index needs two value rows,
            // one for 2022 and one for 2023.
            setIndex(indexId(r.code), 2022, QStringLiteral("M12 = %1").arg(QLatin1String(r.base)));
            setIndex(indexId(r.code), 2023,
                     QStringLiteral("M5 = %1").arg(QLatin1String(r.current)));
        }
        // The 2023 row alone is enough for 28 to be listed. With no value in it and no row for
        // 2022, both its base and its current value come out as 0.
        setIndex(indexId("28"), 2023, QStringLiteral("M1 = NULL"));
    }

    // Returns one string per row with the columns joined by "|". Routine and column names are
    // pasted into the statement because SQL parameters can stand only for values; the payment id
    // is bound. There is no ORDER BY, so the expected lists also fix the order in which the
    // routine returns its rows.
    static QStringList indexRows(const char *routine, int payment, const char *columns)
    {
        return rowsOf(QStringLiteral("SELECT %1 FROM %2(:h)")
                          .arg(QLatin1String(columns), QLatin1String(routine)),
                      {{QStringLiteral(":h"), payment}});
    }
};

// Compares the two routines on the same payment: the first lists every index published in the
// tender year, the second only those the formula uses.
TEST_F(SchemaRoutinesMadde5, IndexRowsAreTheTenderYearsIndicesWithBaseAndCurrentValues)
{
    publishFormulaIndices();
    // X1 has a value in the tender year but none for December 2022, so it is listed with base 0
    // and current 7.5.
    const int other = newIndex("X1");
    setIndex(other, 2023, QStringLiteral("M5 = 7.5"));
    setIndex(newIndex("X2"), 2022, QStringLiteral("M12 = 9")); // not published in the tender year
    const int file = newFile(QStringLiteral("M5-1"), QStringLiteral("MADDE5_ABC, MADDE5_123"),
                             QStringLiteral("1, 1"));
    // The current value belongs to the month before the payment starts: a start on 1 June reads
    // M5, not M6.
    const int payment = newPayment(file, QStringLiteral("1"), QStringLiteral("2023-06-01"),
                                   QStringLiteral("2023-06-30"));
    EXPECT_EQ(indexRows("SP_HAKEDESI_FIYAT_FARKI_ENDEKSLERI", payment,
                        "ENDEKS_KODU, ENDEKS, BAZ_ENDEKS, GUN_ENDEKS"),
              (QStringList{QStringLiteral("I|I: Brüt Asgari Ücret|100|120"),
                           QStringLiteral("19|19: Kok ve Rafine Edilmiş Petrol Ürünleri|100|110"),
                           QStringLiteral("G|G: (GENEL) Yurt İçi Üretici Fiyatları Endeksi|100|105"),
                           QStringLiteral("28|28: Başka Yerde Sınıflandırılmamış Makine ve "
                                          "Ekipmanlar|0|0"),
                           QStringLiteral("X1|X1: Deneme X1|0|7.5")}));
    // The formula's own rows leave the unrelated index out.
    EXPECT_EQ(indexRows("SP_HAKEDESI_FIYAT_FARKI_ENDEKSLERI2", payment,
                        "ENDEKS_KODU, BAZ_ENDEKS_STR, GUN_ENDEKS_STR"),
              (QStringList{QStringLiteral("I|100.00|120.00"), QStringLiteral("19|100.00|110.00"),
                           QStringLiteral("G|100.00|105.00"), QStringLiteral("28|0.00|0.00")}));
}

TEST_F(SchemaRoutinesMadde5, ManualEntryReplacesTheCurrentValuesOfNineteenGAndTwentyEight)
{
    publishFormulaIndices();
    const int file = newFile(QStringLiteral("M5-2"), QStringLiteral("MADDE5_ABC, MADDE5_123"),
                             QStringLiteral("1, 3"));
    // On the payment these columns hold index values: Y_ENDEKS goes to 19, G_ENDEKS to G and
    // M_ENDEKS to 28. The NULL must come out as 0, not as an empty field.
    const int payment =
        newPayment(file, QStringLiteral("1"), QStringLiteral("2023-06-01"), QStringLiteral("2023-06-30"),
                   QStringLiteral("Y_ENDEKS, G_ENDEKS, M_ENDEKS"), QStringLiteral("130.5, 140, NULL"));
    const QStringList expected{QStringLiteral("I|120"), QStringLiteral("19|130.5"),
                               QStringLiteral("G|140"), QStringLiteral("28|0")};
    EXPECT_EQ(indexRows("SP_HAKEDESI_FIYAT_FARKI_ENDEKSLERI", payment, "ENDEKS_KODU, GUN_ENDEKS"),
              expected);

    // Another Madde 5 form keeps the published values.
    sql(QStringLiteral("UPDATE DOSYA SET MADDE5_ABC = 2 WHERE DOSYA_ID = :f"), {{QStringLiteral(":f"), file}});
    // The typed 130.5 and 140 are still stored on the payment, and MADDE5_123 is still 3. Changing
    // MADDE5_ABC alone is enough to bring back 110 and 105.
    EXPECT_EQ(indexRows("SP_HAKEDESI_FIYAT_FARKI_ENDEKSLERI", payment, "ENDEKS_KODU, GUN_ENDEKS"),
              (QStringList{QStringLiteral("I|120"), QStringLiteral("19|110"), QStringLiteral("G|105"),
                           QStringLiteral("28|0")}));
}

// Runs one file under two values of MADDE5_123: first with the standard indices and Motorin, then
// with the index and fuel chosen on the file. Fuel prices are stored with tax and must be divided
// by 1.20 before they serve as index values.
TEST_F(SchemaRoutinesMadde5, ChosenIndicesAndTheFuelTermWithoutVat)
{
    publishFormulaIndices();
    const int chosen = newIndex("X1");
    setIndex(chosen, 2022, QStringLiteral("M12 = 50"));
    setIndex(chosen, 2023, QStringLiteral("M5 = 55"));
    const int fuel = scalar(QStringLiteral("SELECT AKARYAKIT_ID FROM AKARYAKIT_TIPI "
                                           "WHERE TANIMI = 'Motorin'")).toInt();
    // Any fuel but Motorin will do; min() makes the query yield a single row and the same fuel
    // each time.
    const int other = scalar(QStringLiteral("SELECT min(AKARYAKIT_ID) FROM AKARYAKIT_TIPI "
                                            "WHERE TANIMI <> 'Motorin'")).toInt();
    // Leaves one 20 % rate that covers both the tender date and the payment, so base and current
    // price are divided by the same 1.20.
    sql(QStringLiteral("DELETE FROM AKARYAKIT_VERGI_ORANLARI"));
    sql(QStringLiteral("INSERT INTO AKARYAKIT_VERGI_ORANLARI (BASTARIHI, BITTARIHI, VERGIORANI) "
                       "VALUES ('2019-01-01', '2030-12-31', 20)"));
    // Tender on 10 January: the daily price of that day; payment ending in
    // June: the monthly average of its start month.
    for (const int kind : {fuel, other}) {
        // The two fuels get different prices so that the result shows which one was used: 36 and
        // 39.6 for Motorin give 30 and 33, 24 and 30 for the other give 20 and 25.
        sql(QStringLiteral("INSERT INTO AKARYAKIT_BAYI_SATIS (AKARYAKIT_ID, YIL, AY, G_10) "
                           "VALUES (:a, 2023, 1, :p)"),
            {{QStringLiteral(":a"), kind}, {QStringLiteral(":p"), kind == fuel ? 36 : 24}});
        sql(QStringLiteral("INSERT INTO AKARYAKIT_AYLIK_BAYI_SATIS (AKARYAKIT_ID, YIL, AY_6) "
                           "VALUES (:a, 2023, :p)"),
            {{QStringLiteral(":a"), kind}, {QStringLiteral(":p"), kind == fuel ? 39.6 : 30}});
    }
    // On the file, unlike on the payment, these columns hold ids: Y_ENDEKS a fuel, the other three
    // an index. X1 is the only index among them outside the standard codes, so its presence in a
    // result shows that the file's choice was followed.
    const int file = newFile(QStringLiteral("M5-3"),
                             QStringLiteral("MADDE5_ABC, MADDE5_123, Y_ENDEKS, Y_ENDEKS2, Y_ENDEKS3, M_ENDEKS"),
                             QStringLiteral("1, 1, %1, %2, %3, %4")
                                 .arg(other)
                                 .arg(chosen)
                                 .arg(indexId("G"))
                                 .arg(indexId("28")));
    const int payment = newPayment(file, QStringLiteral("1"), QStringLiteral("2023-06-01"),
                                   QStringLiteral("2023-06-30"));
    // The plain columns hold the finished number, the _STR columns its text form. For fuel the
    // text shows the division itself, such as 36.000000/1.20 for a value of 30.
    const char *columns = "ENDEKS_KODU, BAZ_ENDEKS, GUN_ENDEKS, "
                          "BAZ_ENDEKS_STR, GUN_ENDEKS_STR";
    // Base indices: the standard codes and Motorin, whatever the file chose.
    EXPECT_EQ(indexRows("SP_HAKEDESI_FIYAT_FARKI_ENDEKSLERI2", payment, columns),
              (QStringList{QStringLiteral("I|100|120|100.00|120.00"),
                           QStringLiteral("19|100|110|100.00|110.00"),
                           QStringLiteral("G|100|105|100.00|105.00"),
                           QStringLiteral("28|0|0|0.00|0.00"),
                           QStringLiteral("%1|30|33|36.000000/1.20|39.600000/1.20").arg(fuel)}));
    // A fuel row carries the fuel's id as its ENDEKS_KODU, which is why the id is compared as text
    // here.
    EXPECT_EQ(text(QStringLiteral("SELECT ENDEKS FROM SP_HAKEDESI_FIYAT_FARKI_ENDEKSLERI2(:h) "
                                  "WHERE ENDEKS_KODU = :k"),
                   {{QStringLiteral(":h"), payment}, {QStringLiteral(":k"), QString::number(fuel)}}),
              "AY: Akaryakıt Ürünleri Satış Fiyatı (İhale Tarihi - Ortalama)");

    sql(QStringLiteral("UPDATE DOSYA SET MADDE5_123 = 2 WHERE DOSYA_ID = :f"), {{QStringLiteral(":f"), file}});
    EXPECT_EQ(indexRows("SP_HAKEDESI_FIYAT_FARKI_ENDEKSLERI2", payment, columns),
              (QStringList{QStringLiteral("I|100|120|100.00|120.00"),
                           QStringLiteral("G|100|105|100.00|105.00"),
                           QStringLiteral("28|0|0|0.00|0.00"),
                           QStringLiteral("X1|50|55|50.00|55.00"),
                           QStringLiteral("%1|20|25|24.000000/1.20|30.000000/1.20").arg(other)}));
}

// A rate applies from its date until a later one of the same type. The pairs of calls around a
// change date, one minute before and at midnight, pin the exact switch.
TEST_F(SchemaRoutinesMadde5, CommunicationTaxRateIsTheLatestDatedOnOrBeforeTheDate)
{
    // The new rate is for type 1 only. Type 2 must therefore still give 0.1000 in June 2024.
    sql(QStringLiteral("INSERT INTO OIV_ORAN (OIV_TIP_ID, TARIH, ORAN) VALUES (1, '2024-01-01', 0.075)"));
    // Each case holds the complete SQL call, so the date literal reaches the function exactly as
    // written.
    const struct
    {
        const char *call;
        const char *rate;
    } cases[] = {
        {"FN_GET_OIV_ORAN(1, '2021-01-29 23:59')", "0.0000"}, // before the first rate
        {"FN_GET_OIV_ORAN(1, '2021-01-30')", "0.1000"},
        {"FN_GET_OIV_ORAN(1, '2023-12-31 23:59')", "0.1000"},
        {"FN_GET_OIV_ORAN(1, '2024-01-01')", "0.0750"},
        {"FN_GET_OIV_ORAN(2, '2024-06-01')", "0.1000"},
        {"FN_GET_OIV_ORAN(9999, '2024-06-01')", "0.0000"}, // unknown type
    };
    // The cast to four decimals gives every rate one text form, so that zero reads "0.0000"
    // whatever scale the function returns. The call is added to the failure message to tell the
    // cases apart.
    for (const auto &c : cases)
        EXPECT_EQ(text(QStringLiteral("SELECT (%1)::numeric(8,4)::text").arg(QLatin1String(c.call))), c.rate)
            << c.call;
}

// One indexed item of each sort the two versions tell apart: a kind-15 item
// with a quantity, a kind-3 item, an item kept out of the price difference,
// a kind-24 item counted in its timesheet only and an item without index.
// Index: 100 in December 2020, 110 in February 2021, 120 in March 2021.
TEST_F(SchemaRoutinesMadde5, ElectronicCommunicationsRunsTheVersionOfTheTenderDate)
{
    const int index = newIndex("EH1");
    setIndex(index, 2020, QStringLiteral("M12 = 100"));
    setIndex(index, 2021, QStringLiteral("M2 = 110"));
    // The second call for 2021 must keep the February value set by the first, since one build
    // reads M2 and the other M3.
    setIndex(index, 2021, QStringLiteral("M3 = 120"));
    // Builds a complete new file with the same items and payment for the given tender date and
    // returns the routine's rows. Only the date differs between two calls, so any difference in
    // the results comes from the version chosen.
    auto build = [&](const char *tender) {
        const int file = newFile(QStringLiteral("EH-%1").arg(QLatin1String(tender)),
                                 QStringLiteral("OIV_BIRIM_FIYATA_DAHIL"), QStringLiteral("1"));
        sql(QStringLiteral("UPDATE DOSYA SET IHALE_TARIHI = :t WHERE DOSYA_ID = :f"),
            {{QStringLiteral(":t"), QLatin1String(tender)}, {QStringLiteral(":f"), file}});
        const QString columns = QStringLiteral("BIRIM_FIYATI, ENDEKS_ID, FFHESAPLA, OIV_TIP_ID");
        // Tax type 1, together with the file's OIV_BIRIM_FIYATA_DAHIL flag, lets the later version
        // take the tax out of the price: 500 less 10 % is 450. The earlier version keeps 500.
        const int hat = newItem(file, QStringLiteral("A-HAT"), 15, columns,
                                QStringLiteral("10, %1, 1, 1").arg(index));
        const int other = newItem(file, QStringLiteral("B-DIGER"), 3, columns,
                                  QStringLiteral("5, %1, 1, NULL").arg(index));
        // FFHESAPLA 2 marks the item as kept out. Only the later version heeds it; the earlier one
        // still pays 2.88 for it.
        const int kept = newItem(file, QStringLiteral("C-HARIC"), 26, columns,
                                 QStringLiteral("8, %1, 2, NULL").arg(index));
        // This item gets timesheet rows but no quantity below, so the earlier version does not
        // list it.
        const int sheet = newItem(file, QStringLiteral("D-PUANTAJ"), 24, columns,
                                  QStringLiteral("20, %1, 1, NULL").arg(index));
        // Index id 0 stands for no index. The returned id is dropped because the item gets no
        // quantity and must appear in neither result.
        newItem(file, QStringLiteral("E-ENDEKSSIZ"), 15, columns, QStringLiteral("10, 0, 1, NULL"));
        // The payment spans two months so that the versions read different values: the month
        // before its start is February (110), the month before its end is March (120).
        const int payment = newPayment(file, QStringLiteral("1"), QStringLiteral("2021-03-01"),
                                       QStringLiteral("2021-04-30"));
        setQuantity(payment, hat, QStringLiteral("MIKTAR = 50"));
        setQuantity(payment, other, QStringLiteral("MIKTAR = 20"));
        setQuantity(payment, kept, QStringLiteral("MIKTAR = 4"));
        // Two rows for one item check that the timesheet is summed: 3 + 2 = 5, times the price of
        // 20, gives 100.
        sql(QStringLiteral("INSERT INTO PUANTAJ_24 (HAKEDIS_ID, DOSYA_POZ_ID, MIKTAR) "
                           "VALUES (:h, :p, 3), (:h, :p, 2)"),
            {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), sheet}});
        // SELECT * makes the expected rows depend on the routine's full column list and its order.
        // A column added to the routine changes every row here.
        return rowsOf(QStringLiteral("SELECT * FROM SP_ELEKTRONIK_HABERLESME_FIYAT_FARKI(:f, :h)"),
                      {{QStringLiteral(":f"), file}, {QStringLiteral(":h"), payment}});
    };
    // Until 2021-01-29: every item with a quantity row, current index of the
    // start month (110): 500 × 0.9 × 0.1 = 45, 100 × 0.9 × 0.1 = 9,
    // 32 × 0.9 × 0.1 = 2.88.
    EXPECT_EQ(build("2021-01-29"),
              (QStringList{QStringLiteral("A-HAT|-|100|110|500|45"),
                           QStringLiteral("B-DIGER|-|100|110|100|9"),
                           QStringLiteral("C-HARIC|-|100|110|32|2.88")}));
    // From 2021-01-30: kinds 15, 24, 26 kept in the price difference, the
    // end month (120), the hat's amount without its 10 % tax:
    // 450 × 0.9 × 0.2 = 81; the timesheet item: 5 × 20 = 100, 100 × 0.9 × 0.2 = 18.
    EXPECT_EQ(build("2021-01-30"),
              (QStringList{QStringLiteral("A-HAT|-|100|120|450|81"),
                           QStringLiteral("D-PUANTAJ|-|100|120|100|18")}));
}

// An item without a base index must still be listed with its amount, and the missing base must
// lead to a difference of 0, not to a division by zero.
TEST_F(SchemaRoutinesMadde5, ElectronicCommunicationsGivesNoDifferenceWithoutBothIndices)
{
    const int index = newIndex("EH2");
    setIndex(index, 2023, QStringLiteral("M5 = 130"));
    const int file = newFile(QStringLiteral("EH-3"));
    const int item = newItem(file, QStringLiteral("A"), 15, QStringLiteral("BIRIM_FIYATI, ENDEKS_ID"),
                             QStringLiteral("10, %1").arg(index));
    const int payment = newPayment(file, QStringLiteral("1"), QStringLiteral("2023-06-01"),
                                   QStringLiteral("2023-06-30"));
    // The amount does not depend on the indices: 3 × 10 = 30.
    setQuantity(payment, item, QStringLiteral("MIKTAR = 3"));
    // No base: December 2022 is missing.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT A1, A2, TUTAR, FIYAT_FARKI "
                                    "FROM SP_ELEKTRONIK_HABERLESME_FIYAT_FARKI(:f, :h)"),
                     {{QStringLiteral(":f"), file}, {QStringLiteral(":h"), payment}}),
              QStringList{QStringLiteral("0|130|30|0")});
}

// Filling the health rows of a new payment copies each item's base index from an earlier payment
// and leaves the current index at 0 for manual entry. An item with no earlier row, such as TAHLIL,
// starts with base 0 as well.
TEST_F(SchemaRoutinesMadde5, HealthRowsCarryTheLatestBaseIndexAndStartAtZero)
{
    const int file = newFile(QStringLiteral("SG-1"));
    const int known = newItem(file, QStringLiteral("MUAYENE"), 3);
    const int fresh = newItem(file, QStringLiteral("TAHLIL"), 3);
    const int first = newPayment(file, QStringLiteral("1"), QStringLiteral("2023-02-01"),
                                 QStringLiteral("2023-02-28"));
    const int second = newPayment(file, QStringLiteral("2"), QStringLiteral("2023-03-01"),
                                  QStringLiteral("2023-03-31"));
    const int third = newPayment(file, QStringLiteral("3"), QStringLiteral("2023-04-01"),
                                 QStringLiteral("2023-04-30"));
    // Both items have quantities in all three payments, so the two differ only in the earlier
    // index rows, which MUAYENE alone receives.
    for (const int payment : {first, second, third})
        for (const int item : {known, fresh})
            setQuantity(payment, item, QStringLiteral("MIKTAR = 1"));
    // Entered out of order: the payment that starts latest gives the base.
    sql(QStringLiteral("INSERT INTO FF_SAGLIK_DETAY (DOSYA_ID, HAKEDIS_ID, DOSYA_POZ_ID, GUNCEL_ENDEKS, "
                       "TEMEL_ENDEKS) VALUES (:f, :b, :p, 160, 150), (:f, :a, :p, 145, 140)"),
            {{QStringLiteral(":f"), file}, {QStringLiteral(":a"), first}, {QStringLiteral(":b"), second},
             {QStringLiteral(":p"), known}});
    // The second run checks that filling can be repeated: it must neither add a second row per
    // item nor alter the first.
    for (int run = 0; run < 2; ++run)
        sql(QStringLiteral("SELECT SP_SAGLIK_ENDEKS_DOLDUR(:f, :h)"),
            {{QStringLiteral(":f"), file}, {QStringLiteral(":h"), third}});
    // 150 comes from the March payment, though its row was inserted before February's 140. Taking
    // the row inserted last would give 140.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT p.KODU, s.GUNCEL_ENDEKS, s.TEMEL_ENDEKS "
                                    "FROM FF_SAGLIK_DETAY s JOIN DOSYA_POZ p ON p.DOSYA_POZ_ID = s.DOSYA_POZ_ID "
                                    "WHERE s.HAKEDIS_ID = :h ORDER BY p.KODU"),
                     {{QStringLiteral(":h"), third}}),
              (QStringList{QStringLiteral("MUAYENE|0|150"), QStringLiteral("TAHLIL|0|0")}));
}

// A lump-sum file: 5 % of the item's 20 % share of 1,000,000 is 10,000;
// (104 / 100 - 1) × 0.9 × 10,000 = 360. A unit-price item counts this
// payment's quantity only: (12 - 2) × 100 = 1,000 and no difference until
// its current index is typed. Sub-items are left out.
TEST_F(SchemaRoutinesMadde5, HealthItemsAmountAndDifference)
{
    // SOZLESME_TIPI selects how the amount is found: 1 works from the contract sum and
    // percentages, 2 from quantity and unit price.
    const int file = newFile(QStringLiteral("SG-2"), QStringLiteral("SOZLESME_TIPI, SOZLESME_BEDELI"),
                             QStringLiteral("1, 1000000"));
    const int lump = newItem(file, QStringLiteral("A-GOTURU"), 3, QStringLiteral("PURSANTAJ"), QStringLiteral("20"));
    const int payment = newPayment(file, QStringLiteral("1"), QStringLiteral("2023-06-01"),
                                   QStringLiteral("2023-06-30"));
    setQuantity(payment, lump, QStringLiteral("YUZDE = 5"));
    // POZ_ID makes this a child of the lump-sum item. It gets the same 5 %, so only its place
    // below another item can explain its absence from the result.
    const int sub = newItem(file, QStringLiteral("A-ALT"), 3, QStringLiteral("POZ_ID"), QString::number(lump));
    setQuantity(payment, sub, QStringLiteral("YUZDE = 5"));
    // Has to run before the indices are typed: the next statement is an UPDATE and would change
    // nothing without the row created here.
    sql(QStringLiteral("SELECT SP_SAGLIK_ENDEKS_DOLDUR(:f, :h)"),
        {{QStringLiteral(":f"), file}, {QStringLiteral(":h"), payment}});
    sql(QStringLiteral("UPDATE FF_SAGLIK_DETAY SET TEMEL_ENDEKS = 100, GUNCEL_ENDEKS = 104 WHERE DOSYA_POZ_ID = :p"),
        {{QStringLiteral(":p"), lump}});
    // The query is kept in one string and run twice, so both contract types are checked through
    // the same call.
    const QString list = QStringLiteral("SELECT KODU, TUTAR, FIYAT_FARKI FROM SP_SAGLIK_FIYAT_FARKI(:f, :h, 2)");
    EXPECT_EQ(rowsOf(list, {{QStringLiteral(":f"), file}, {QStringLiteral(":h"), payment}}),
              QStringList{QStringLiteral("A-GOTURU|10000|360")});

    sql(QStringLiteral("UPDATE DOSYA SET SOZLESME_TIPI = 2 WHERE DOSYA_ID = :f"), {{QStringLiteral(":f"), file}});
    sql(QStringLiteral("UPDATE DOSYA_POZ SET BIRIM_FIYATI = 100 WHERE DOSYA_POZ_ID = :p"), {{QStringLiteral(":p"), lump}});
    // Both quantities are running totals; the payment's own share is their difference, 12 - 2 =
    // 10.
    setQuantity(payment, lump, QStringLiteral("TOPLAM_MIKTAR = 12, ONCEKI_MIKTAR = 2"));
    // The base stays at 100, so putting a current index of 0 into the formula would give (0 / 100
    // - 1) × 0.9 × 1,000 = -900. The expected 0 shows that a zero index counts as not yet entered.
    sql(QStringLiteral("UPDATE FF_SAGLIK_DETAY SET GUNCEL_ENDEKS = 0 WHERE DOSYA_POZ_ID = :p"), {{QStringLiteral(":p"), lump}});
    EXPECT_EQ(rowsOf(list, {{QStringLiteral(":f"), file}, {QStringLiteral(":h"), payment}}),
              QStringList{QStringLiteral("A-GOTURU|1000|0")});
}

} // namespace
