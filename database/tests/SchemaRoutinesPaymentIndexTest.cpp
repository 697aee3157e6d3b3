/*
 * Checks stored database routines for index, fuel, withholding and electricity prices by calling
 * them through SQL and comparing the results as text. Each test first writes the price or index
 * rows it needs through the shared fixture, then runs its queries. Years such as 2031 and 2032
 * keep the inserted rows apart from other data, and where existing rows could interfere the test
 * deletes them first. Much of the checking concerns the gap between an empty price, which reads as
 * 0, and a missing row, which reads as NULL in some routines and as 0 in others.
 */
#include "SchemaRoutinesPaymentFixture.h"

namespace {

using SchemaRoutinesIndex = SchemaRoutinesPaymentTest;

// FN_GETENDEKS steps back one month before it picks a column, so January 2024 reads M12 of the
// 2023 row, while FN_GETENDEKS2 reads the month it is given. In both, an empty cell gives 0 and a
// missing year gives NULL.
TEST_F(SchemaRoutinesIndex, MonthlyIndicesAndFuelPrices)
{
    sql(QStringLiteral("DELETE FROM FIYAT_FARKI_ENDEKS WHERE ENDEKS_ID = 4"));
    sql(QStringLiteral("INSERT INTO FIYAT_FARKI_ENDEKS (ENDEKS_ID, YIL, M1, M2, M12) VALUES "
                       "(4, 2023, 1, NULL, 20002.5), (4, 2024, 26005.5, NULL, NULL)"));
    sql(QStringLiteral("INSERT INTO AKARYAKIT_AYLIK_BAYI_SATIS (AKARYAKIT_ID, YIL, AY_1, AY_2) "
                       "VALUES (901, 2024, 41.25, NULL)"));
    // The daily price routine takes the column from the day of the date: 2024-01-31 10:00 reads
    // G_31 and the hour has no effect. The 15th has a row but no price, so it gives 0; February
    // has no row, so it gives NULL.
    sql(QStringLiteral("INSERT INTO AKARYAKIT_BAYI_SATIS (AKARYAKIT_ID, YIL, AY, G_1, G_31) VALUES "
                       "(901, 2024, 1, 40, 42.5)"));
    struct Case
    {
        const char *query;
        const char *value;
    };
    const Case cases[] = {
        {"FN_GETENDEKS(2024, 1, 4)", "20002.5"}, // the month before: December of 2023
        {"FN_GETENDEKS(2024, 2, 4)", "26005.5"},
        {"FN_GETENDEKS(2024::smallint, 3::smallint, 4)", "0"}, // empty month
        {"FN_GETENDEKS(2022, 1, 4)", "NULL"},                  // no row for 2021
        {"FN_GETENDEKS2(2024, 1, 901)", "41.25"},              // the month itself
        {"FN_GETENDEKS2(2024, 2, 901)", "0"},
        {"FN_GETENDEKS2(2023, 1, 901)", "NULL"},
        {"FN_GET_AKARYAKIT_FIYAT(901, '2024-01-31 10:00')", "42.5"},
        {"FN_GET_AKARYAKIT_FIYAT(901, '2024-01-15')", "0"},
        {"FN_GET_AKARYAKIT_FIYAT(901, '2024-02-01')", "NULL"},
    };
    // The cast to text lets one table of expected strings cover numbers and NULL alike, and the
    // query is printed on failure to tell which case broke.
    for (const Case &c : cases)
        EXPECT_EQ(text(QStringLiteral("SELECT (%1)::text").arg(QLatin1String(c.query))), c.value)
            << c.query;
}

TEST_F(SchemaRoutinesIndex, FuelDivisorIsOnePlusTheVatOfThePeriodHoldingTheDate)
{
    sql(QStringLiteral("DELETE FROM AKARYAKIT_VERGI_ORANLARI"));
    // With no period stored the divisor is 1, so dividing by it leaves a price unchanged.
    EXPECT_EQ(text(QStringLiteral("SELECT FN_GET_AKARYAKIT_ORAN('2024-01-01')::text")), "1");
    // Both ends of a period count as inside it, and the two periods share 2023-07-10 so that the
    // test can fix which one wins there.
    sql(QStringLiteral(
        "INSERT INTO AKARYAKIT_VERGI_ORANLARI (BASTARIHI, BITTARIHI, VERGIORANI) "
        "VALUES ('2019-01-01', '2023-07-10', 18), ('2023-07-10', '2030-12-31', 20)"));
    struct Case
    {
        const char *date;
        const char *divisor;
    };
    const Case cases[] = {
        {"2023-07-09 23:00", "1.18"},
        {"2023-07-10", "1.20"}, // periods meet: the later one holds on the day
        {"2024-06-15 10:30", "1.20"},
        {"2030-12-31", "1.20"},
        {"2018-12-31", "1.00"}, // outside every period: the price as published
        {"2031-01-01", "1.00"},
    };
    // The cast to two decimals makes the comparison independent of the scale the routine returns:
    // 1 + 18 / 100 is compared as 1.18 and a plain 1 as 1.00.
    for (const Case &c : cases)
        EXPECT_EQ(text(QStringLiteral("SELECT FN_GET_AKARYAKIT_ORAN('%1')::numeric(18,2)::text")
                           .arg(QLatin1String(c.date))),
                  c.divisor)
            << c.date;
}

TEST_F(SchemaRoutinesIndex, AMissingIndexReadsAsZeroInItsCallers)
{
    sql(QStringLiteral("DELETE FROM FIYAT_FARKI_ENDEKS WHERE ENDEKS_ID = 4"));
    // The index itself stays NULL when its year has no row; the wage routine that builds on it
    // must turn that into 0.
    EXPECT_EQ(text(QStringLiteral("SELECT FN_GETENDEKS(2022, 5, 4)::text")), "NULL");
    EXPECT_EQ(text(QStringLiteral("SELECT FN_BORDRO_BRUT_ASGARI_UCRET('2022-05-15')::text")), "0");
}

TEST_F(SchemaRoutinesIndex, FillingAPeriodGivesEveryFuelOneEmptyRowOnce)
{
    const int fuels = scalar(QStringLiteral("SELECT count(*) FROM AKARYAKIT_TIPI")).toInt();
    ASSERT_GT(fuels, 0);
    // One fuel gets a price in February before any filling, so that month already has a row when
    // its turn comes.
    sql(QStringLiteral("INSERT INTO AKARYAKIT_BAYI_SATIS (AKARYAKIT_ID, YIL, AY, G_3) "
                       "VALUES (19, 2031, 2, 45.5)"));
    // The second run must add nothing, which the row counts below would reveal as twice the number
    // of fuels.
    for (int run = 0; run < 2; ++run) {
        sql(QStringLiteral("SELECT SP_AKARYAKIT_BAYI_FIYAT_DOLDUR(2031, 3)"));
        sql(QStringLiteral("SELECT SP_AKARYAKIT_AYLIK_BAYI_FIYAT_DOLDUR(2031)"));
    }
    // February holds a row for fuel 19 alone, and filling it must neither touch 45.5 nor add rows
    // for the other fuels.
    sql(QStringLiteral("SELECT SP_AKARYAKIT_BAYI_FIYAT_DOLDUR(2031, 2)"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM AKARYAKIT_BAYI_SATIS "
                                    "WHERE YIL = 2031 AND AY = 3 AND G_1 IS NULL AND G_31 IS NULL"))
                  .toInt(),
              fuels);
    // The total above and this distinct count are both equal to the number of fuels, which
    // together means exactly one row for each.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(DISTINCT AKARYAKIT_ID) FROM AKARYAKIT_BAYI_SATIS "
                                    "WHERE YIL = 2031 AND AY = 3"))
                  .toInt(),
              fuels);
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT AKARYAKIT_ID, G_3 FROM AKARYAKIT_BAYI_SATIS "
                                    "WHERE YIL = 2031 AND AY = 2")),
              QStringList{QStringLiteral("19|45.5")})
        << "a month that has prices is left as it is";
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM AKARYAKIT_AYLIK_BAYI_SATIS "
                                    "WHERE YIL = 2031"))
                  .toInt(),
              fuels);
}

TEST_F(SchemaRoutinesIndex, WithholdingRatesShowTheRateInForceOnEachDate)
{
    // Each entry is a rate and the date it starts. The second starts on 2017-07-01, the very date
    // of one result column, so that column must already show 7/10.
    const int id =
        newWithholding(QStringLiteral("Deneme Hizmeti"),
                       {QStringLiteral("5/10@2010-01-01"), QStringLiteral("7/10@2017-07-01")});
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT TANIM, \"01.03.2013\", \"01.07.2017\", "
                                    "\"01.03.2021\" FROM SP_TEVKIFAT_ORANLARI() "
                                    "WHERE TEVKIFAT_ID = :i"),
                     {{QStringLiteral(":i"), id}}),
              QStringList{QStringLiteral("Deneme Hizmeti|5/10|7/10|7/10")});
    // Each definition gives one row, so a definition with several rates is not repeated.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM SP_TEVKIFAT_ORANLARI()")).toInt(),
              scalar(QStringLiteral("SELECT count(*) FROM TEVKIFAT_MAL_HIZMET_TANIMLARI")).toInt());
}

// The third argument picks the price type, the fourth the network (2 is low voltage) and the fifth
// the term (0 is double). An unknown type, an unknown network or a month without a row gives 0
// here, not NULL.
TEST_F(SchemaRoutinesIndex, ElectricityPricesAndTariffs)
{
    sql(QStringLiteral("INSERT INTO ELEKTRIK_ENDEKS (YIL, AY, SNYOGCIFT_TEKZMN_FIYAT_VERGI_0, "
                       "TCRAGTEK_COKZMN_GECE_FIYAT_VERGI_5, AYDOGTEK_TEKZMN_FIYAT_VERGI_5, "
                       "TRMOGTEK_COKZMN_GND_FIYAT_VERGI_5) "
                       "VALUES (2031, 1, 1.5, 2.25, 3.125, 4)"));
    // The tariff routine joins the letter, in either case, with the month of the date: D in March
    // reads MD3. An empty price is 0, a year without a row NULL.
    sql(QStringLiteral("INSERT INTO ELK_TARIFELERI (ELK_ABONE_GRUP_ID, YIL, MD3, MR3) VALUES "
                       "(9901, 2031, 0.75, NULL)"));
    struct Case
    {
        const char *query;
        const char *value;
    };
    const Case cases[] = {
        {"FN_ELEKTRIK_ENDEKS(2031, 1, 1, 1, 0)", "1.50"},
        {"FN_ELEKTRIK_ENDEKS(2031, 1, 20, 2, 1)", "2.25"},
        {"FN_ELEKTRIK_ENDEKS(2031, 1, 38, 1, 1)", "3.13"},
        {"FN_ELEKTRIK_ENDEKS(2031, 1, 32, 1, 1)", "4.00"},
        {"FN_ELEKTRIK_ENDEKS(2031, 1, 1, 2, 0)", "0.00"}, // no low-voltage double-term prices
        {"FN_ELEKTRIK_ENDEKS(2031, 1, 39, 1, 1)", "0.00"},
        {"FN_ELEKTRIK_ENDEKS(2031, 1, 1, 3, 0)", "0.00"},
        {"FN_ELEKTRIK_ENDEKS(2031, 2, 1, 1, 0)", "0.00"},
        {"FN_GET_ELK_TARIFE('D', 9901, '2031-03-15')", "0.75"},
        {"FN_GET_ELK_TARIFE('d', 9901, '2031-03-15')", "0.75"},
        {"FN_GET_ELK_TARIFE('R', 9901, '2031-03-15')", "0.00"},
        {"FN_GET_ELK_TARIFE('D', 9901, '2032-03-15')", "NULL"},
    };
    // Two decimals are compared, so the stored 3.125 appears as 3.13.
    for (const Case &c : cases)
        EXPECT_EQ(
            text(QStringLiteral("SELECT (%1)::numeric(18,2)::text").arg(QLatin1String(c.query))),
            c.value)
            << c.query;
}

// The column list names each price column of the two price tables once, the
// ceiling table's unprefixed industry columns included.
TEST_F(SchemaRoutinesIndex, ThePriceColumnListCoversBothPriceTablesOnce)
{
    const QString unlisted = QStringLiteral(
        "SELECT count(*) FROM information_schema.columns c WHERE c.table_name = '%1' "
        "AND c.column_name LIKE '%fiyat_vergi%' AND NOT EXISTS (SELECT 1 FROM "
        "ELEKTRIK_FIYAT_KOLON k WHERE lower(k.%2 COLLATE \"C\") = c.column_name)");
    EXPECT_EQ(text(unlisted.arg(QStringLiteral("elektrik_endeks"), QStringLiteral("ENDEKS_KOLON"))),
              "0");
    EXPECT_EQ(text(unlisted.arg(QStringLiteral("elektrik_tavan_fiyat"),
                                QStringLiteral("TAVAN_KOLON"))),
              "0");
    // DISTINCT counts skip NULL, so three equal figures mean that no row lacks a column name and
    // no name occurs twice.
    EXPECT_EQ(text(QStringLiteral("SELECT count(*) || '|' || count(DISTINCT ENDEKS_KOLON) || '|' "
                                  "|| count(DISTINCT TAVAN_KOLON) FROM ELEKTRIK_FIYAT_KOLON")),
              "114|114|114");
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT FIYATTIP, ABONE_GRUBU, ZAMAN, VERGI, TAVAN_KOLON "
                                    "FROM ELEKTRIK_FIYAT_KOLON WHERE SEBEKE_TURU = 2 "
                                    "AND FIYATTIP IN (2, 20, 38) ORDER BY SIRA")),
              (QStringList{QStringLiteral("2|Sanayi|Tek Zamanlı|1|TEKZMN_FIYAT_VERGI_1"),
                           QStringLiteral("20|Ticarethane|Çok Zamanlı - Gece|5|"
                                          "TCRAGTEK_COKZMN_GECE_FIYAT_VERGI_5"),
                           QStringLiteral("38|Aydınlatma|Tek Zamanlı|5|"
                                          "AYDAGTEK_TEKZMN_FIYAT_VERGI_5")}));
}

TEST_F(SchemaRoutinesIndex, LowVoltageDoubleTermHasNoPriceOfAnyType)
{
    // Both neighbours of the missing combination get a price, low-voltage single-term 7 and the
    // double-term 8 of the other network, so a fallback to either would show up as a non-zero
    // result.
    sql(QStringLiteral("INSERT INTO ELEKTRIK_ENDEKS (YIL, AY, SNYAGTEK_TEKZMN_FIYAT_VERGI_0, "
                       "SNYOGCIFT_TEKZMN_FIYAT_VERGI_0) VALUES (2032, 5, 7, 8)"));
    EXPECT_EQ(text(QStringLiteral("SELECT count(*) FROM generate_series(1, 38) t "
                                  "WHERE FN_ELEKTRIK_ENDEKS(2032, 5, t, 2, 0) <> 0")),
              "0");
    // The same month and type with the single term gives 7, which proves that the row is found and
    // the zeros above are not due to missing data.
    EXPECT_EQ(text(QStringLiteral("SELECT FN_ELEKTRIK_ENDEKS(2032, 5, 1, 2, 1)::text")),
              "7.000000");
}

TEST_F(SchemaRoutinesIndex, ConsumptionsSubjectToTheConsumptionTax)
{
    const int file = newFile(QStringLiteral("EL-1"));
    const int meter = newItem(file, QStringLiteral("E1"), 23, QStringLiteral("TANIMI"),
                              QStringLiteral("'Sayaç'"));
    const int payment = newPayment(file, QStringLiteral("1"), QStringLiteral("2024-03-01"),
                                   QStringLiteral("2024-03-31"));
    // Two March rows of fund 6 must be summed to 150, the February row must stay out of the March
    // result, and funds 4, 6 and 11 belong to different rates.
    sql(QStringLiteral("INSERT INTO PUANTAJ_21 (HAKEDIS_ID, DOSYA_POZ_ID, ELK_FON_ID, DONEM, "
                       "AYLIK_TUKETIM) VALUES "
                       "(:h, :p, 6, '2024-03-01', 100), (:h, :p, 6, '2024-03-01', 50), (:h, :p, "
                       "11, '2024-03-01', 7), "
                       "(:h, :p, 6, '2024-02-01', 30), (:h, :p, 4, '2024-03-01', 9), (:h, :p, 2, "
                       "'2024-03-01', 1)"),
        {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), meter}});
    const QString rows =
        QStringLiteral("SELECT AY, AYNO, YIL, KODU, TANIMI, \"4\"::text, \"5\"::text, \"6\"::text, "
                       "\"9\"::text, \"10\"::text, \"11\"::text "
                       "FROM SP_BTVYE_ESAS_TUKETIMLER(:h, :o, :y)");
    // The first argument chooses how many months to go back from the payment's period, 0 for March
    // and 1 for February; the second chooses the rate, which decides the funds that are shown.
    auto run = [&](int earlier, int rate) {
        return rowsOf(rows, {{QStringLiteral(":h"), payment},
                             {QStringLiteral(":o"), earlier},
                             {QStringLiteral(":y"), rate}});
    };
    EXPECT_EQ(run(0, 1),
              QStringList{QStringLiteral("Mart|3|2024|E1|Sayaç|-|-|150.00000000|-|-|7.00000000")});
    EXPECT_EQ(run(1, 1),
              QStringList{QStringLiteral("Şubat|2|2024|E1|Sayaç|-|-|30.00000000|-|-|-")});
    // Rate 5 shows fund 4 alone, and its 9 was a dash under rate 1 although both belong to March.
    EXPECT_EQ(run(0, 5), QStringList{QStringLiteral("Mart|3|2024|E1|Sayaç|9.00000000|-|-|-|-|-")});
    // A rate without matching consumption gives no row at all, not a row of dashes.
    EXPECT_TRUE(run(0, 2).isEmpty());
}

} // namespace
