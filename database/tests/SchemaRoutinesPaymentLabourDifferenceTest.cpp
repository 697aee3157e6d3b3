/*
 * Checks the stored routines that work out the wage price difference of a payment, for monthly,
 * daily, hourly and surplus-day items and for the pensioner tab. SetUp prepares one file, its
 * payment and the two minimum wages. A test then creates items, sets their premium rates and
 * quantities, calls a routine with the payment and item ids and compares the figures, joined into
 * one string. The rates must come after the item, because they are written by an update of its
 * rate row. Calling a routine can also write to the database, so several tests read the payment or
 * the stored periodic rows afterwards, and the order of their calls matters.
 */
#include "SchemaRoutinesPaymentFixture.h"

namespace {

// A 2024-03 tender paid for February 2025: the minimum wage is 20000.00 at
// the tender (February 2024's index) and 26000.00 at the payment (January
// 2025's). No meal exemption row exists, so the defaults hold: 6 % of the
// daily minimum wage up to 2024, 255 a day from 2025.
class SchemaRoutinesLabourDifference : public SchemaRoutinesPaymentTest
{
protected:
    void SetUp() override
    {
        // The base fixture has to be ready before any SQL runs here.
        SchemaRoutinesPaymentTest::SetUp();
        // Rows already in the exemption tables would take the place of the default exemptions that
        // the expected figures are built on.
        sql(QStringLiteral("DELETE FROM BORDRO_YEMEK_ISTISNASI_ORAN"));
        sql(QStringLiteral("DELETE FROM BORDRO_YEMEK_ISTISNASI_TUTAR"));
        sql(QStringLiteral("DELETE FROM FIYAT_FARKI_ENDEKS WHERE ENDEKS_ID = 4"));
        // Wages are read from the month before the date in question, so the March 2024 tender
        // needs M2 of 2024 and the February 2025 payment needs M1 of 2025.
        sql(QStringLiteral("INSERT INTO FIYAT_FARKI_ENDEKS (ENDEKS_ID, YIL, M2) VALUES (4, 2024, 20000)"));
        sql(QStringLiteral("INSERT INTO FIYAT_FARKI_ENDEKS (ENDEKS_ID, YIL, M1) VALUES (4, 2025, 26000)"));
        sql(QStringLiteral("DELETE FROM BORDRO_SG_PRIM_ORANLARI WHERE SGKSTATUSU = 1 AND TUR = 6"));
        // The retired deductions expected below are 7.5 % of the wage, the ISCI figure stored
        // here: 26000 x 7.5 % = 1950 a month.
        sql(QStringLiteral("INSERT INTO BORDRO_SG_PRIM_ORANLARI (SGKSTATUSU, TUR, ISCI, ISVEREN, "
                           "TARIH_BASLANGIC, TARIH_BITIS) VALUES (1, 6, 7.5, 0, '2025-01-01', "
                           "'2025-12-31')"));
        file = newFile(QStringLiteral("M6"));
        // The tender date fixes the base wage, and the work start in April 2024 fixes which
        // month's periodic meal fee serves as the base.
        sql(QStringLiteral("UPDATE DOSYA SET IHALE_TARIHI = '2024-03-15', DUZENLEME_TARIHI = "
                           "'2024-03-01', ISE_BASLAMA_TARIHI = '2024-04-01', FIYAT_FARKI_MADDE = 3, "
                           "YEMEK_GUN_SAYISI = 22 WHERE DOSYA_ID = :f"),
            {{QStringLiteral(":f"), file}});
        payment = newPayment(file, QStringLiteral("1"), QStringLiteral("2025-02-01"),
                             QStringLiteral("2025-02-28"));
    }

    // A monthly labour item with its meal and transport fees and the same
    // coefficient at both dates.
    int monthlyItem(const QString &code, int staff, int kind, const char *coefficient,
                    const char *meal, const char *transport, const char *days = "22")
    {
        // The days go in twice, for meal and transport, as %5. The first arg() call fills %1 with
        // the staff kind, and the second fills %2 to %5 in one pass. With meal 100, transport 50
        // and 22 days the item carries 2200 and 1100 a month.
        return newItem(file, code, kind,
                       QStringLiteral("BIRIM, PERSONELTIP, ASGARI_UCRET_F_ORAN, YEMBEDEL, "
                                      "YEMEK_GUN_SAYISI, YOLBEDEL, YOL_GUN_SAYISI"),
                       QStringLiteral("'Ay', %1, %2, %3, %5, %4, %5")
                           .arg(staff)
                           .arg(QLatin1String(coefficient), QLatin1String(meal),
                                QLatin1String(transport), QLatin1String(days)));
    }

    // The item's rate row: short-term, unemployment, disability-old-age-death
    // and general health, base then current.
    void setRates(int item, const char *base, const char *current)
    {
        // Each string must hold four numbers parted by single spaces, since the entries 0 to 3 are
        // read without a check.
        const QStringList t = QString::fromLatin1(base).split(QLatin1Char(' '));
        const QStringList g = QString::fromLatin1(current).split(QLatin1Char(' '));
        // This only updates, so an item without a rate row for this payment would keep none and no
        // error would be raised. The hourly test inserts the rows itself for that reason.
        sql(QStringLiteral("UPDATE POZ_GUNCEL_ISVEREN_ORANI SET T_KISA_VADELI_S_PRIM = %1, "
                           "T_ISVEREN_ISSIZLIK_PRIM = %2, T_MAL_YAS_OLUM_PRIM = %3, "
                           "T_GENEL_SAGLIK_S_PRIM = %4, G_KISA_VADELI_S_PRIM = %5, "
                           "G_ISVEREN_ISSIZLIK_PRIM = %6, G_MAL_YAS_OLUM_PRIM = %7, "
                           "G_GENEL_SAGLIK_S_PRIM = %8 WHERE HAKEDIS_ID = :h AND DOSYA_POZ_ID = :p")
                .arg(t[0], t[1], t[2], t[3], g[0], g[1], g[2], g[3]),
            {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), item}});
    }

    // Columns of the routed monthly result, one line per row.
    QStringList monthly(int item, const QString &columns) const
    {
        // Holiday items give two rows, and sorting by SATIR makes their order dependable. The
        // column text is pasted into the query as it is, so it may be any SQL expression.
        return rowsOf(QStringLiteral("SELECT %1 FROM SP_FIYAT_FARKI_MADDE6_AYLIK(:h, :p) ORDER BY SATIR")
                          .arg(columns),
                      {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), item}});
    }

    // Work started in April 2024 at a daily meal fee of 120; February 2025
    // pays 150; the item's timesheet gives 40 meal days.
    void addPeriodicMeal(int item)
    {
        // The base fee stands in M4 of 2024, the month work started, and the current fee in M2 of
        // 2025, the payment's month. Unlike the wage index, these fees are read from the month
        // itself.
        sql(QStringLiteral("INSERT INTO DONEMSEL_YEMEK_YOL (DOSYA_ID, EKRAN_TIP, YARDIM_TIP, YIL, M2, M4) "
                           "VALUES (:f, 1, 1, 2024, NULL, 120), (:f, 1, 1, 2025, 150, NULL)"),
            {{QStringLiteral(":f"), file}});
        // Two timesheet rows, 22 and 18, so that the routine has to add them up to reach 40.
        sql(QStringLiteral("INSERT INTO PUANTAJ_1 (HAKEDIS_ID, DOSYA_POZ_ID, YEMEK) VALUES (:h, :p, 22), "
                           "(:h, :p, 18)"),
            {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), item}});
    }

    // A payment for April 2026 (minimum wage 33000.00) and a monthly item with
    // a meal of 300 x 22 and one worker in it.
    int april2026Item(const QString &code)
    {
        // April reads the index of March, hence M3.
        sql(QStringLiteral("INSERT INTO FIYAT_FARKI_ENDEKS (ENDEKS_ID, YIL, M3) VALUES (4, 2026, 33000)"));
        // Kept in the member because the tests need this payment's id for their own queries;
        // monthly() uses the February payment.
        april = newPayment(file, QStringLiteral("2"), QStringLiteral("2026-04-01"),
                           QStringLiteral("2026-04-30"));
        const int item = monthlyItem(code, 0, 1, "0", "300", "0");
        // The quantity belongs to the April payment; an item without one there would give no
        // result.
        setQuantity(april, item, QStringLiteral("MIKTAR = 1"));
        return item;
    }

    QStringList storedPeriodic() const
    {
        // In order: kind of aid, current fee, base fee, their difference, days and amount. The
        // stored decimals are kept, so 30 reads as 30.00.
        return rowsOf(QStringLiteral("SELECT concat_ws('|', YARDIM_TIP, GUNCELBF, TEMELBF, FIYAT_FARKI, "
                                     "MIKTAR, TOPLAM_TUTAR) FROM DONEMSELYEMEKYOLFF WHERE HAKEDIS_ID = :h"),
                      {{QStringLiteral(":h"), payment}});
    }

    int file = 0;
    int payment = 0;
    // Stays 0 until april2026Item() creates the payment.
    int april = 0;
};

// For 2024 the exemption is a share of the daily wage: 30000 / 30 = 1000, 6 % of it is 60, and 22
// days give 1320. For 2025 it is an amount per day, 255 x 22 = 5610, and no days give 0.
TEST_F(SchemaRoutinesLabourDifference, MealExemptionDefaultsWhenNoRowIsInForce)
{
    EXPECT_EQ(text(QStringLiteral("SELECT trim_scale(FN_MADDE6_YEMEK_ISTISNASI('2024-05-01', 30000, 22, 255))::text")),
              "1320");
    EXPECT_EQ(text(QStringLiteral("SELECT trim_scale(FN_MADDE6_YEMEK_ISTISNASI('2025-05-01', 30000, 22, 255))::text")),
              "5610");
    EXPECT_EQ(text(QStringLiteral("SELECT trim_scale(FN_MADDE6_YEMEK_ISTISNASI('2025-05-01', 30000, 0, 255))::text")),
              "0");
    // A stored row goes before the default: 5 % of 1000 x 22 = 1100 for 2024, and below 240 x 22 =
    // 5280 for 2025, although 255 is still passed in.
    sql(QStringLiteral("INSERT INTO BORDRO_YEMEK_ISTISNASI_ORAN (BASTARIH, BITTARIH, ORAN) VALUES "
                       "('2024-01-01', '2024-12-31', 5)"));
    sql(QStringLiteral("INSERT INTO BORDRO_YEMEK_ISTISNASI_TUTAR (BASTARIH, BITTARIH, TUTAR) VALUES "
                       "('2025-01-01', '2025-12-31', 240)"));
    EXPECT_EQ(text(QStringLiteral("SELECT trim_scale(FN_MADDE6_YEMEK_ISTISNASI('2024-05-01', 30000, 22, 255))::text")),
              "1100");
    EXPECT_EQ(text(QStringLiteral("SELECT trim_scale(FN_MADDE6_YEMEK_ISTISNASI('2025-05-01', 30000, 22, 255))::text")),
              "5280");
}

// Figures worked out by hand:
// normal: F0 22000, F1 28600, meal 2200, transport 1100; exemptions 880 and
//   5610 capped to 2200; H 24420 and 29700; premiums 5494.50 and 6756.75;
//   gross 30794.50 and 38656.75; U 7862.25, day 262.08, 2.5 days typed by
//   hand deduct 655.20; 3 workers 23586.75 - 655.20.
// disabled: premium-bearing part 1320 and 0; premiums 26.40 + 26.40 + 400
//   lower bound, and 520 lower bound; gross 22652.80 and 28720; U 6067.20,
//   one missing day from the missing-days sub-item; 2 workers.
// retired: no meal; premiums 400 + 1500 and 585 + 1950; gross 21900 and
//   28535; U 6635, day 221.17 x 3 days; deduction 7.5 % of 26000 = 1950,
//   x 2 workers 3900 less 65.00 x 3 days.
TEST_F(SchemaRoutinesLabourDifference, MonthlyBodyForEachStaffKind)
{
    // The coefficient of 10 raises both wages by 10 %, to 22000 and 28600. The retired item gets 0
    // days as well as 0 fees.
    const int normal = monthlyItem(QStringLiteral("P01"), 0, 1, "10", "100", "50");
    const int disabled = monthlyItem(QStringLiteral("P02"), 1, 1, "0", "100", "0");
    const int retired = monthlyItem(QStringLiteral("P03"), 2, 1, "0", "0", "0", "0");
    // The base exemption is 20000 / 30 x 6 % = 40 a day, 880 for 22 days. The premium base is then
    // 22000 + 2200 + 1100 - 880 = 24420, and 22.5 % of it is 5494.50. The exempt 880 returns in
    // the gross cost.
    setRates(normal, "2 2 11 7.5", "2.25 2 11 7.5");
    setRates(disabled, "2 2 0 0", "2 2 0 0");
    setRates(retired, "2 0 0 7.5", "2.25 0 0 7.5");
    // The flag makes the typed day count apply, and its sign is dropped: -2.5 is reported and
    // deducted as 2.5 days.
    setQuantity(payment, normal, QStringLiteral("MIKTAR = 3, FFKESINTI_GUN = -2.5, FFKESINTI_GUN_FLG = 1"));
    // Without the flag the typed 9 must be ignored; the count comes from the missing-days sub-item
    // below.
    setQuantity(payment, disabled, QStringLiteral("MIKTAR = 2, FFKESINTI_GUN = 9"));
    setQuantity(payment, retired, QStringLiteral("MIKTAR = 2, FFKESINTI_GUN = 3, FFKESINTI_GUN_FLG = 1"));
    // The sub-item is tied to its parent by POZ_ID, and ALT_KALEM_TIP 1 marks it as holding the
    // missing days.
    const int missing = newItem(file, QStringLiteral("P02/1"), 1, QStringLiteral("POZ_ID, ALT_KALEM_TIP"),
                                QStringLiteral("%1, 1").arg(disabled));
    // A negative quantity also counts as days missing, so -1 gives one day: 202.24 is taken once
    // from 6067.20 x 2 = 12134.40, which leaves 11932.16.
    setQuantity(payment, missing, QStringLiteral("MIKTAR = -1"));

    // trim_scale drops trailing zeros, so the expected strings do not depend on the scale of the
    // columns.
    const QString columns = QStringLiteral(
        "concat_ws('|', trim_scale(T_YEMISTISNA), trim_scale(G_YEMISTISNA), trim_scale(BAZ_BRUT_MALIYET), "
        "trim_scale(GUN_BRUT_MALIYET), trim_scale(GUNLUKFIY), trim_scale(FFKESINTI_GUN), "
        "trim_scale(KESINTI_TUTARI), trim_scale(TOPLAM_FIYAT_FARKI), trim_scale(TOPLAM_EMEKLI_KESINTI))");
    EXPECT_EQ(monthly(normal, columns),
              QStringList{QStringLiteral("880|2200|30794.5|38656.75|262.08|2.5|655.2|22931.55|0")});
    EXPECT_EQ(monthly(disabled, columns),
              QStringList{QStringLiteral("880|2200|22652.8|28720|202.24|1|202.24|11932.16|0")});
    // The total is 6635 x 2 - 663.51 = 12606.49. The day rate is rounded before it is multiplied,
    // 221.17 x 3, and an unrounded one would give 663.50.
    EXPECT_EQ(monthly(retired, columns),
              QStringList{QStringLiteral("0|0|21900|28535|221.17|3|663.51|12606.49|3705")});
}

// Kind 19 items return a second row whose day rate depends on a setting of the item. The total
// stays 6000 x 2 = 12000 in both rows.
TEST_F(SchemaRoutinesLabourDifference, NoWorkersGiveNoTotalAndHolidayItemsASecondRow)
{
    // Rates 0, no meal: U is the rise of the minimum wage, 6000.
    const int fixed = monthlyItem(QStringLiteral("R01"), 0, 19, "0", "0", "0", "0");
    const int calendar = monthlyItem(QStringLiteral("R02"), 0, 19, "0", "0", "0", "0");
    const int none = monthlyItem(QStringLiteral("R03"), 0, 1, "0", "0", "0", "0");
    // With this setting the second row divides by 30 like the first. The item without it uses the
    // calendar days of the month: 6000 / 28 = 214.29 for February 2025.
    sql(QStringLiteral("UPDATE DOSYA_POZ SET GUNLUK_UCRET_KESINTI_YONTEMI = 1 WHERE DOSYA_POZ_ID = :p"),
        {{QStringLiteral(":p"), fixed}});
    for (int item : {fixed, calendar, none})
        setRates(item, "0 0 0 0", "0 0 0 0");
    setQuantity(payment, fixed, QStringLiteral("MIKTAR = 2"));
    setQuantity(payment, calendar, QStringLiteral("MIKTAR = 2"));
    // A quantity row with 0 workers still gives a result row, but with a NULL total; a missing
    // quantity row gives no result row, as the last check shows.
    setQuantity(payment, none, QStringLiteral("MIKTAR = 0"));

    const QString columns = QStringLiteral(
        "concat_ws('|', SATIR, trim_scale(GUNLUKFIY), trim_scale(TOPLAM_FIYAT_FARKI))");
    EXPECT_EQ(monthly(fixed, columns),
              (QStringList{QStringLiteral("1|200|12000"), QStringLiteral("2|200|12000")}));
    EXPECT_EQ(monthly(calendar, columns),
              (QStringList{QStringLiteral("1|200|12000"), QStringLiteral("2|214.29|12000")}));
    // concat_ws would skip a NULL, so the total is turned into a visible word here.
    EXPECT_EQ(monthly(none, QStringLiteral("coalesce(TOPLAM_FIYAT_FARKI::text, 'NULL')")),
              QStringList{QStringLiteral("NULL")});
    EXPECT_TRUE(monthly(newItem(file, QStringLiteral("R04"), 1), QStringLiteral("SATIR")).isEmpty())
        << "an item without a quantity row has no result";
}

TEST_F(SchemaRoutinesLabourDifference, April2026SplitExemption)
{
    const int item = april2026Item(QStringLiteral("N01"));
    // Deletes the split before writing the new one, so that each call sees a single row with the
    // two day counts under test.
    auto exemption = [&](int first, int second) {
        sql(QStringLiteral("DELETE FROM NISAN2026YI"));
        sql(QStringLiteral("INSERT INTO NISAN2026YI (HAKEDIS_ID, POZ_ID, EMEKLI, ISTISNA1, ISTISNA2, "
                           "GUN1, GUN2) VALUES (:h, :p, 0, 158, 300, :a, :b)"),
            {{QStringLiteral(":h"), april},
             {QStringLiteral(":p"), item},
             {QStringLiteral(":a"), first},
             {QStringLiteral(":b"), second}});
        // Queries directly because monthly() is bound to the February payment.
        return text(QStringLiteral("SELECT trim_scale(G_YEMISTISNA)::text FROM "
                                   "SP_FIYAT_FARKI_MADDE6_AYLIK(:h, :p)"),
                    {{QStringLiteral(":h"), april}, {QStringLiteral(":p"), item}});
    };
    // A split with no days means no exemption; the routine must not fall back on the default
    // amount.
    EXPECT_EQ(exemption(0, 0), "0");
    EXPECT_EQ(exemption(10, 5), "3080"); // 158 x 10 + 300 x 5, below the meal of 6600
    EXPECT_EQ(exemption(30, 10), "6600"); // 4740 + 3000 capped at the meal
}

// A plain SELECT from the router has a side effect: for an open payment without a screen number it
// works one out and stores it. The calls and the checks of FF_EKRAN_NO therefore have to alternate
// in this order.
TEST_F(SchemaRoutinesLabourDifference, RouterStoresTheScreenOfAnOpenPaymentAndRunsItsVersion)
{
    const int item = monthlyItem(QStringLiteral("S01"), 0, 1, "0", "0", "0", "0");
    setQuantity(payment, item, QStringLiteral("MIKTAR = 1"));
    sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET FF_EKRAN_NO = NULL WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), payment}});
    // The result matters less than the call itself, which must leave 3 in the payment for the
    // check that follows.
    EXPECT_EQ(monthly(item, QStringLiteral("SATIR")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(text(QStringLiteral("SELECT FF_EKRAN_NO FROM DOSYA_HAKEDIS WHERE HAKEDIS_ID = :h"),
                   {{QStringLiteral(":h"), payment}}),
              "3");

    // A stored screen is kept; a locked payment without one is routed by
    // its dates but left unchanged.
    sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET FF_EKRAN_NO = 1 WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), payment}});
    EXPECT_EQ(monthly(item, QStringLiteral("SATIR")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(text(QStringLiteral("SELECT FF_EKRAN_NO FROM DOSYA_HAKEDIS WHERE HAKEDIS_ID = :h"),
                   {{QStringLiteral(":h"), payment}}),
              "1");
    // The stored number is cleared again, since a locked payment that still had one would not show
    // whether the router writes.
    sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET FF_EKRAN_NO = NULL, KILITLI = 1 WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), payment}});
    // The row must still come back: locking stops the writing, not the calculation.
    EXPECT_EQ(monthly(item, QStringLiteral("SATIR")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(text(QStringLiteral("SELECT FF_EKRAN_NO FROM DOSYA_HAKEDIS WHERE HAKEDIS_ID = :h"),
                   {{QStringLiteral(":h"), payment}}),
              "NULL");
}

// Work started in April 2024 at a daily meal fee of 120; February 2025 pays
// 150. The timesheet gives 40 meal days: 30 x 40 = 1200 added to the total.
TEST_F(SchemaRoutinesLabourDifference, PeriodicMealDifferenceIsStoredOnlyForAnOpenPayment)
{
    // The item's own fee is 100 a day, but the result must use the periodic fees 120 and 150 in
    // its place.
    const int item = monthlyItem(QStringLiteral("D01"), 0, 1, "0", "100", "0");
    setRates(item, "0 0 0 0", "0 0 0 0");
    setQuantity(payment, item, QStringLiteral("MIKTAR = 2"));
    addPeriodicMeal(item);

    // Meals 120 x 22 = 2640 and 150 x 22 = 3300, exemptions 880 and 3300:
    // gross 20000 + 2640 = 22640 and 26000 + 3300 = 29300, U 6660 x 2.
    EXPECT_EQ(monthly(item, QStringLiteral("concat_ws('|', trim_scale(DONEMSEL_FARK), "
                                           "trim_scale(TOPLAM_FIYAT_FARKI))")),
              QStringList{QStringLiteral("1200|14520")});
    EXPECT_EQ(storedPeriodic(),
              QStringList{QStringLiteral("1|150.00|120.00|30.00|40.00|1200.00")});

    // The amount is falsified on purpose: if the routine wrote the row again, 1200.00 would
    // replace the 1.
    sql(QStringLiteral("UPDATE DONEMSELYEMEKYOLFF SET TOPLAM_TUTAR = 1 WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), payment}});
    sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET KILITLI = 1 WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), payment}});
    // The total is still 14520, so the periodic difference is worked out afresh and not taken from
    // the stored row, which now says 1.
    EXPECT_EQ(monthly(item, QStringLiteral("trim_scale(TOPLAM_FIYAT_FARKI)")),
              QStringList{QStringLiteral("14520")});
    EXPECT_EQ(storedPeriodic(),
              QStringList{QStringLiteral("1|150.00|120.00|30.00|40.00|1.00")});
}

TEST_F(SchemaRoutinesLabourDifference, RateRowsAreCompletedAndRefreshedForOpenPaymentsOnly)
{
    // The table is emptied so that the rates below are the only ones that can be picked.
    sql(QStringLiteral("DELETE FROM BORDRO_SG_PRIM_ORANLARI"));
    // Status 0 has separate G and M rows and status 1 a single row of kind 1 without a subtype.
    // Only the short-term rate of status 0 changes with the year, from 2 to 2.25, which shows that
    // base and current rates are looked up at different dates.
    sql(QStringLiteral(
        "INSERT INTO BORDRO_SG_PRIM_ORANLARI (SGKSTATUSU, TUR, ALTTUR, ISCI, ISVEREN, "
        "TARIH_BASLANGIC, TARIH_BITIS) VALUES "
        "(0, 2, NULL, 0, 2, '2024-01-01', '2024-12-31'), (0, 2, NULL, 0, 2.25, '2025-01-01', '2025-12-31'), "
        "(0, 4, NULL, 1, 2, '2024-01-01', '2025-12-31'), (0, 1, 'G', 5, 7.5, '2024-01-01', '2025-12-31'), "
        "(0, 1, 'M', 9, 11, '2024-01-01', '2025-12-31'), (0, 5, NULL, 0, 22.5, '2024-01-01', '2025-12-31'), "
        "(1, 2, NULL, 0, 2, '2024-01-01', '2025-12-31'), (1, 1, NULL, 7.5, 24.5, '2024-01-01', '2025-12-31'), "
        "(1, 5, NULL, 0, 26.5, '2024-01-01', '2025-12-31')"));
    // A locked payment beside the open one, there to show that the procedure passes it by.
    const int locked = newPayment(file, QStringLiteral("2"), QStringLiteral("2025-03-01"),
                                  QStringLiteral("2025-03-31"), QStringLiteral("KILITLI"),
                                  QStringLiteral("1"));
    const int worker = monthlyItem(QStringLiteral("K01"), 0, 1, "12", "0", "0");
    const int retired = monthlyItem(QStringLiteral("K02"), 2, 2, "0", "0", "0");
    const int other = newItem(file, QStringLiteral("K03"), 5);
    // The retired item loses its rows so that the procedure has something to add.
    sql(QStringLiteral("DELETE FROM POZ_GUNCEL_ISVEREN_ORANI WHERE DOSYA_POZ_ID = :p"),
        {{QStringLiteral(":p"), retired}});
    // The remaining rows get a wrong current rate, which must be corrected, and a total of 500,
    // which must survive the correction.
    sql(QStringLiteral("UPDATE POZ_GUNCEL_ISVEREN_ORANI SET G_KISA_VADELI_S_PRIM = 9, TOPLAMFF = 500"));

    call(QStringLiteral("CALL ZQS_POZ_GUNCEL_ISVEREN_ORANI_KONTROL_INSERTUPDATE(%1, %2)")
             .arg(file)
             .arg(payment));
    const QString rows = QStringLiteral(
        "SELECT concat_ws('|', (DOSYA_POZ_ID = :w)::int, T_KISA_VADELI_S_PRIM, T_ISVEREN_ISSIZLIK_PRIM, "
        "T_GENEL_SAGLIK_S_PRIM, T_MAL_YAS_OLUM_PRIM, T_SSK_ISVEREN_ORANI, G_KISA_VADELI_S_PRIM, "
        "G_SSK_ISVEREN_ORANI, T_ASGARI_UCRET_F_ORAN, G_ASGARI_UCRET_F_ORAN, TOPLAMFF) "
        "FROM POZ_GUNCEL_ISVEREN_ORANI WHERE HAKEDIS_ID = :h ORDER BY DOSYA_POZ_ID");
    // The worker's row is refreshed to 2.25 and keeps 500, while the retired item's row is new and
    // starts at 0. Its 24.5 lands in the general health column, and rates without a matching row,
    // such as unemployment, become 0.
    EXPECT_EQ(rowsOf(rows, {{QStringLiteral(":w"), worker}, {QStringLiteral(":h"), payment}}),
              (QStringList{QStringLiteral("1|2|2|7.5|11|22.5|2.25|22.5|12|12|500"),
                           QStringLiteral("0|2|0|24.5|0|26.5|2|26.5|0|0|0")}));
    // An item of kind 5 gets no rate row.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM POZ_GUNCEL_ISVEREN_ORANI WHERE "
                                    "DOSYA_POZ_ID = :p"),
                     {{QStringLiteral(":p"), other}})
                  .toInt(),
              0);

    // Called with 0 for both ids, the procedure is not told which payment to treat, and even then
    // the locked one must keep its 9 and gain no row.
    call(QStringLiteral("CALL ZQS_POZ_GUNCEL_ISVEREN_ORANI_KONTROL_INSERTUPDATE(0, 0)"));
    EXPECT_EQ(text(QStringLiteral("SELECT G_KISA_VADELI_S_PRIM FROM POZ_GUNCEL_ISVEREN_ORANI WHERE "
                                  "HAKEDIS_ID = :h AND DOSYA_POZ_ID = :p"),
                   {{QStringLiteral(":h"), locked}, {QStringLiteral(":p"), worker}}),
              "9")
        << "a locked payment keeps its rates";
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM POZ_GUNCEL_ISVEREN_ORANI WHERE "
                                    "HAKEDIS_ID = :h AND DOSYA_POZ_ID = :p"),
                     {{QStringLiteral(":h"), locked}, {QStringLiteral(":p"), retired}})
                  .toInt(),
              0);
}

// Day and hour items of February 2025 with the current minimum wage set to
// the figure under test; the base stays 20000.00 (day 666.67, hour 88.89).
class SchemaRoutinesLabourDayHour : public SchemaRoutinesLabourDifference
{
protected:
    void setCurrentWage(const char *wage)
    {
        // Changes the row that SetUp inserted, so it must run after it. January's column is the
        // right one because the February payment reads the month before.
        sql(QStringLiteral("UPDATE FIYAT_FARKI_ENDEKS SET M1 = %1 WHERE ENDEKS_ID = 4 AND YIL = 2025")
                .arg(QLatin1String(wage)));
    }

    int unitItem(const QString &code, const char *unit, int staff, const QString &columns = {},
                 const QString &values = {})
    {
        // The separating comma is added only when there are extra columns, because a trailing one
        // would break the SQL. Columns and values must be given in equal number.
        const QString more = columns.isEmpty() ? QString() : QStringLiteral(", ") + columns;
        const QString moreValues = values.isEmpty() ? QString() : QStringLiteral(", ") + values;
        // The extra values are appended after arg() has run, so a percent sign in them would not
        // be taken for a placeholder.
        return newItem(file, code, 1, QStringLiteral("BIRIM, PERSONELTIP") + more,
                       QStringLiteral("'%1', %2").arg(QLatin1String(unit)).arg(staff) + moreValues);
    }

    QStringList routed(const QString &router, int item, const QString &columns) const
    {
        // The router text brings its own :h and :p, which are bound here, so any router that takes
        // a payment and an item can be passed in.
        return rowsOf(QStringLiteral("SELECT %1 FROM %2").arg(columns, router),
                      {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), item}});
    }
};

// Normal day item, rates 2 / 2 / 11 / 7.5 then 2.25 / 2 / 11 / 7.5:
// base 666.67 + 13.33 + 13.33 + 73.33 + 50.00 = 816.66, current
// 1000 + 22.50 + 20 + 110 + 75 = 1227.50; 410.84 a day x 5 = 2054.20.
// Week-end work at 50 %: 1000.01 and 1500.00, 499.99 x 4 = 1999.96.
TEST_F(SchemaRoutinesLabourDayHour, DailyBodyRaisesWeekEndWorkByTheOvertimeSurcharge)
{
    setCurrentWage("30000");
    const int parent = monthlyItem(QStringLiteral("G01"), 0, 1, "0", "0", "0", "0");
    // The two sub-items share a parent and differ in ALT_KALEM_TIP: 6 is paid at the plain day
    // wage, 7 with the surcharge.
    const int day = unitItem(QStringLiteral("G01/6"), "Gün", 0, QStringLiteral("POZ_ID, ALT_KALEM_TIP"),
                             QStringLiteral("%1, 6").arg(parent));
    const int weekEnd = unitItem(QStringLiteral("G01/7"), "Gün", 0,
                                 QStringLiteral("POZ_ID, ALT_KALEM_TIP"),
                                 QStringLiteral("%1, 7").arg(parent));
    setRates(day, "2 2 11 7.5", "2.25 2 11 7.5");
    setRates(weekEnd, "0 0 0 0", "0 0 0 0");
    setQuantity(payment, day, QStringLiteral("MIKTAR = 5"));
    setQuantity(payment, weekEnd, QStringLiteral("MIKTAR = 4"));
    // Neither row may be used: the first starts after the February payment, and the second has
    // another TUR. The surcharge therefore stays 50 and shows neither 75 nor 90.
    sql(QStringLiteral("INSERT INTO BORDRO_FM_ZAM_ORANLARI (TUR, TARIH, ORAN_FF) VALUES "
                       "(1, '2025-03-01', 75), (50, '2025-01-01', 90)"));

    const QString router = QStringLiteral("SP_FIYAT_FARKI_MADDE6_GUNLUK(:h, :p)");
    const QString columns = QStringLiteral(
        "concat_ws('|', trim_scale(G_BIRIM_UCRET), trim_scale(T_UCRET), trim_scale(G_UCRET), "
        "trim_scale(T_PRIM_TOPLAM), trim_scale(G_PRIM_TOPLAM), trim_scale(GUNLUKFIY), "
        "trim_scale(MADDE6POZGUN), trim_scale(FM_ZAM_ORAN))");
    // The surcharge of 50 is reported for the plain day item too, yet its wage stays at 1000.
    EXPECT_EQ(routed(router, day, columns),
              QStringList{QStringLiteral("1000|666.67|1000|816.66|1227.5|410.84|2054.2|50")});
    EXPECT_EQ(routed(router, weekEnd, columns),
              QStringList{QStringLiteral("1000|1000.01|1500|1000.01|1500|499.99|1999.96|50")});
    // Now a row is in force for the payment, with the same 50 as before, so the figures must not
    // move.
    sql(QStringLiteral("INSERT INTO BORDRO_FM_ZAM_ORANLARI (TUR, TARIH, ORAN_FF) VALUES "
                       "(1, '2025-01-01', 50)"));
    EXPECT_EQ(routed(router, weekEnd, columns),
              QStringList{QStringLiteral("1000|1000.01|1500|1000.01|1500|499.99|1999.96|50")});
}

// An hour is the monthly wage / 30 / 7.5, so 22500 gives 100 and the base of 20000 gives 88.89.
// The surcharge depends on SIRA_NO and on the optional third argument of the router.
TEST_F(SchemaRoutinesLabourDayHour, HourlyBodyChoosesTheSurchargeByKindAndSetting)
{
    setCurrentWage("22500");
    const int holiday = unitItem(QStringLiteral("S17"), "Saat", 0, QStringLiteral("SIRA_NO"),
                                 QStringLiteral("17"));
    const int overtime = unitItem(QStringLiteral("S09"), "Saat", 0, QStringLiteral("SIRA_NO"),
                                  QStringLiteral("9"));
    for (int item : {holiday, overtime}) {
        // These items need their rate rows inserted first, because setRates() only updates.
        sql(QStringLiteral("INSERT INTO POZ_GUNCEL_ISVEREN_ORANI (DOSYA_ID, HAKEDIS_ID, DOSYA_POZ_ID) "
                           "VALUES (:f, :h, :p)"),
            {{QStringLiteral(":f"), file}, {QStringLiteral(":h"), payment}, {QStringLiteral(":p"), item}});
        // Without premiums, so that only the surcharge moves the prices.
        setRates(item, "0 0 0 0", "0 0 0 0");
        setQuantity(payment, item, QStringLiteral("MIKTAR = 8"));
    }
    const QString columns = QStringLiteral(
        "concat_ws('|', trim_scale(G_BIRIM_UCRET), trim_scale(G_UCRET), trim_scale(SAATLIKFIY), "
        "trim_scale(MADDE6POZSAAT))");
    const QString normal = QStringLiteral("SP_FIYAT_FARKI_MADDE6_SAATLIK(:h, :p)");
    // The third argument switches overtime from the 50 % surcharge to the 25 % one.
    const QString longer = QStringLiteral("SP_FIYAT_FARKI_MADDE6_SAATLIK(:h, :p, true)");
    // 100 - 88.89 = 11.11 an hour; 150 - 133.34; 125 - 111.11.
    EXPECT_EQ(routed(normal, holiday, columns), QStringList{QStringLiteral("100|100|11.11|88.88")});
    // The holiday item, SIRA_NO 17, has no surcharge in either mode: 11.11 x 8 = 88.88.
    EXPECT_EQ(routed(longer, holiday, columns), QStringList{QStringLiteral("100|100|11.11|88.88")});
    // Each price is rounded before the subtraction: 88.89 x 1.5 = 133.34, 150 - 133.34 = 16.66,
    // and 8 hours give 133.28.
    EXPECT_EQ(routed(normal, overtime, columns), QStringList{QStringLiteral("100|150|16.66|133.28")});
    EXPECT_EQ(routed(longer, overtime, columns), QStringList{QStringLiteral("100|125|13.89|111.12")});
    // Stored settings replace the built-in 50 and 25: 40 leads to 140 and 30 to 130, each read by
    // its own mode.
    sql(QStringLiteral("INSERT INTO ZVARGENEL (DEGADI, DEGSCOPE, VALINT2) VALUES "
                       "('NORMAL_FAZLA_MESAI', 0, 40), ('FAZLA_SURELERDE_CALISMA', 0, 30)"));
    EXPECT_EQ(routed(normal, overtime, QStringLiteral("trim_scale(G_UCRET)")),
              QStringList{QStringLiteral("140")});
    EXPECT_EQ(routed(longer, overtime, QStringLiteral("trim_scale(G_UCRET)")),
              QStringList{QStringLiteral("130")});
}

// A retired day item at 1000.00 a day pays 7.5 % = 75.00 for each counted
// day.
TEST_F(SchemaRoutinesLabourDayHour, RetiredCountPrefersTheTypedCountThenLinkedTimesheets)
{
    setCurrentWage("30000");
    const int item = unitItem(QStringLiteral("E01"), "Gün", 2);
    // The typed count of 3 is preferred to the quantity of 6, so 75 x 3 = 225 is deducted.
    setQuantity(payment, item, QStringLiteral("MIKTAR = 6, EMEKLI_KESINTI_SAYI = 3"));
    const QString router = QStringLiteral("SP_FIYAT_FARKI_MADDE6_GUNLUK(:h, :p)");
    const QString columns = QStringLiteral(
        "concat_ws('|', trim_scale(EMEKLI_KESINTISI), trim_scale(EMEKLI_KESINTI_SAYI), "
        "trim_scale(TOPLAM_EMEKLI_KESINTI))");
    EXPECT_EQ(routed(router, item, columns), QStringList{QStringLiteral("75|3|225")});

    // Only the typed count is cleared; the quantity of 6 from the first call stays and becomes the
    // fallback, 75 x 6 = 450.
    setQuantity(payment, item, QStringLiteral("EMEKLI_KESINTI_SAYI = NULL"));
    EXPECT_EQ(routed(router, item, columns), QStringList{QStringLiteral("75|6|450")})
        << "no timesheet: the item's days";

    // The second value is pasted in as SQL text so that the word NULL can be passed as well as a
    // number.
    auto person = [](int status, const char *retired) {
        return scalar(QStringLiteral("INSERT INTO BORDRO_KISI_BILGILERI (SGKSTATUSU, EMEKLISGKSTATUSU) "
                                     "VALUES (:s, %1) RETURNING ID")
                          .arg(QLatin1String(retired)),
                      {{QStringLiteral(":s"), status}})
            .toInt();
    };
    // Takes a QVariant and not an int so that a row without a person can be written too.
    auto timesheet = [&](const QVariant &who, int days) {
        sql(QStringLiteral("INSERT INTO PUANTAJ_1 (HAKEDIS_ID, DOSYA_POZ_ID, BORDRO_KISI_ID, TOPLAM) "
                           "VALUES (:h, :p, :k, :t)"),
            {{QStringLiteral(":h"), payment},
             {QStringLiteral(":p"), item},
             {QStringLiteral(":k"), who},
             {QStringLiteral(":t"), days}});
    };
    // Only the first of these three persons counts, with status 1 and EMEKLISGKSTATUSU 0. The 2
    // days of status 0 and the 5 days of the person with both set to 1 are left out, so 75 x 4 =
    // 300.
    timesheet(person(1, "0"), 4);
    timesheet(person(0, "NULL"), 2);
    timesheet(person(1, "1"), 5);
    EXPECT_EQ(routed(router, item, columns), QStringList{QStringLiteral("75|4|300")});
    // The typed null binds an SQL NULL. One such row is enough to give up the timesheet count, and
    // the 6 days of the item are used again.
    timesheet(QVariant(QMetaType(QMetaType::Int)), 1);
    EXPECT_EQ(routed(router, item, columns), QStringList{QStringLiteral("75|6|450")})
        << "a row without a payroll person: the item's days";
}

// Surplus days of a parent at 100 meal and 50 transport a day: 3 days, 3 meal
// days, 2 transport days; meal 300, transport 100; exemption 40 x 3 = 120 at
// the tender, 158 x 3 = 474 at the payment. Day wages 666.67 and 866.67,
// times 3: 2000.01 and 2600.01.
// normal (short-term 2 %): 2000.01 + 400 + 2 % of 2280.01 = 2445.61 / 3 =
//   815.20; 2600.01 + 400 + 2 % of 2700.01 = 3054.01 / 3 = 1018.00.
// disabled (2 % + 2 % on the part above 2000.01 / 2600.01, 2 % of those as
//   the lower bound): 2451.21 / 3 = 817.07; 3056.01 / 3 = 1018.67.
// retired (2 % + 7.5 %): 2616.61 / 3 = 872.20; 3256.51 / 3 = 1085.50;
//   deduction 7.5 % of 866.67 + 50 = 68.75 for 2 persons.
TEST_F(SchemaRoutinesLabourDayHour, SurplusDayBodyForEachStaffKind)
{
    const int parent = monthlyItem(QStringLiteral("A01"), 0, 1, "0", "100", "50");
    // Two rows are stored for the parent so that the body must add them: 2 + 1 days, 2 + 1 meal
    // days and 2 + 0 transport days.
    sql(QStringLiteral("INSERT INTO DP_ARTIK_GUN (DOSYA_POZ_ID, ARTIK_GUN_SURESI, YEMEK_GUN, YOL_GUN) "
                       "VALUES (:p, 2, 2, 2), (:p, 1, 1, 0)"),
        {{QStringLiteral(":p"), parent}});
    // The same rates are set for both dates, so the difference comes only from the wage and the
    // exemption. The quantity counts the days paid and does not change the daily figures.
    auto surplus = [&](const QString &code, int staff, const char *rates, const QString &quantity) {
        const int item = unitItem(code, "Gün", staff, QStringLiteral("POZ_ID, ALT_KALEM_TIP"),
                                  QStringLiteral("%1, 8").arg(parent));
        setRates(item, rates, rates);
        setQuantity(payment, item, quantity);
        return item;
    };
    const int normal = surplus(QStringLiteral("A01/8a"), 0, "2 0 0 0", QStringLiteral("MIKTAR = 3"));
    const int disabled = surplus(QStringLiteral("A01/8b"), 1, "2 2 0 0", QStringLiteral("MIKTAR = 1"));
    const int retired = surplus(QStringLiteral("A01/8c"), 2, "2 0 0 7.5",
                                QStringLiteral("MIKTAR = 2, EMEKLI_KESINTI_SAYI = 2"));

    const QString router = QStringLiteral("SP_FIYAT_FARKI_MADDE6_ARTIKGUN(:h, :p)");
    const QString columns = QStringLiteral(
        "concat_ws('|', trim_scale(T_YEMISTISNA), trim_scale(G_YEMISTISNA), trim_scale(T_TOPLAM), "
        "trim_scale(G_TOPLAM), trim_scale(GUNLUKFIY), trim_scale(MADDE6POZGUN), "
        "trim_scale(TOPLAM_EMEKLI_KESINTI))");
    // The current exemption is reported as 474 although the meal is only 300; the premium base
    // leaves out no more than the meal, 2600.01 + 400 - 300 = 2700.01. The total is 202.80 x 3 =
    // 608.40.
    EXPECT_EQ(routed(router, normal, columns),
              QStringList{QStringLiteral("120|474|2445.61|3054.01|202.8|608.4|0")});
    EXPECT_EQ(routed(router, disabled, columns),
              QStringList{QStringLiteral("120|474|2451.21|3056.01|201.6|201.6|0")});
    // The deduction is counted per person typed in, 68.75 x 2 = 137.50, beside the difference of
    // 213.30 x 2.
    EXPECT_EQ(routed(router, retired, columns),
              QStringList{QStringLiteral("120|474|2616.61|3256.51|213.3|426.6|137.5")});
    // What the pages show beside: the disabled staff's base above the
    // minimum-wage share (2280.01 - 2000.01, 2700.01 - 2600.01) and the
    // retired deduction's daily base 866.67 + 50 + nothing above 158.
    EXPECT_EQ(routed(router, disabled,
                     QStringLiteral("concat_ws('|', trim_scale(T_ASGARI_UCRETIN_FAZLASI), "
                                    "trim_scale(G_ASGARI_UCRETIN_FAZLASI), trim_scale(T_PRIME_ESAS_USTU), "
                                    "trim_scale(G_PRIME_ESAS_USTU))")),
              QStringList{QStringLiteral("20000|26000|280|100")});
    // The daily meal of 100 lies below the exemption of 158, so it adds nothing to the base of
    // 916.67, and 7.5 % of that is 68.75.
    EXPECT_EQ(routed(router, retired,
                     QStringLiteral("concat_ws('|', trim_scale(GUNLUK_YEMBEDEL), trim_scale(GUNLUK_YOLBEDEL), "
                                    "trim_scale(GUNLUK_YEMISTISNA), trim_scale(SGK_ISVEREN_PAYI_MATRAHI), "
                                    "trim_scale(EMEKLI_KESINTISI))")),
              QStringList{QStringLiteral("100|50|158|916.67|68.75")});

    // This parent has no surplus-day rows, so the number of days that the totals are divided by is
    // 0. The routine must answer with zeros instead of failing, even though the quantity is 3.
    const int other = monthlyItem(QStringLiteral("A02"), 0, 1, "0", "100", "50");
    const int empty = unitItem(QStringLiteral("A02/8"), "Gün", 0, QStringLiteral("POZ_ID, ALT_KALEM_TIP"),
                               QStringLiteral("%1, 8").arg(other));
    setQuantity(payment, empty, QStringLiteral("MIKTAR = 3"));
    EXPECT_EQ(routed(router, empty, QStringLiteral("concat_ws('|', trim_scale(ARTIK_GUN_SURESI), "
                                                   "trim_scale(GUNLUKFIY), trim_scale(MADDE6POZGUN))")),
              QStringList{QStringLiteral("0|0|0")})
        << "a parent without surplus days gives 0";
}

// The pensioner tab's monthly result, called by name.
class SchemaRoutinesLabourPensioner : public SchemaRoutinesLabourDifference
{
protected:
    QStringList pensioner(int item, const QString &columns, int inPayment = 0) const
    {
        // An inPayment of 0 stands for the February payment made in SetUp; another id, such as
        // april, is passed on as it is.
        return rowsOf(QStringLiteral("SELECT %1 FROM SP_FIYAT_FARKI_MADDE6_AYLIK_2(:h, :p) ORDER BY SATIR")
                          .arg(columns),
                      {{QStringLiteral(":h"), inPayment ? inPayment : payment}, {QStringLiteral(":p"), item}});
    }
};

// The periodic fees of 120 and 150 do not replace the item's meal of
// 100 x 22 = 2200 here: exemptions 880 and 2200 (5610 capped at the meal),
// gross 20000 + 2200 = 22200 and 26000 + 2200 = 28200, U 6000 x 2 = 12000;
// the periodic difference 30 x 40 = 1200 is still added.
TEST_F(SchemaRoutinesLabourPensioner, KeepsTheItemsFeesAndAddsThePeriodicDifferenceOnlyStoringWhenOpen)
{
    const int item = monthlyItem(QStringLiteral("E01"), 0, 1, "0", "100", "0");
    setRates(item, "0 0 0 0", "0 0 0 0");
    setQuantity(payment, item, QStringLiteral("MIKTAR = 2"));
    // The periodic fees are added so that the test can tell the two bodies apart: with them the
    // monthly body uses 120 and 150, and this one stays at the item's 100.
    addPeriodicMeal(item);

    const QString columns = QStringLiteral(
        "concat_ws('|', trim_scale(T_YEMEK_TUTARI), trim_scale(G_YEMEK_TUTARI), trim_scale(T_YEMISTISNA), "
        "trim_scale(G_YEMISTISNA), trim_scale(BAZ_BRUT_MALIYET), trim_scale(GUN_BRUT_MALIYET), "
        "trim_scale(DONEMSEL_FARK), trim_scale(TOPLAM_FIYAT_FARKI))");
    EXPECT_EQ(pensioner(item, columns),
              QStringList{QStringLiteral("2200|2200|880|2200|22200|28200|1200|13200")});
    EXPECT_EQ(storedPeriodic(),
              QStringList{QStringLiteral("1|150.00|120.00|30.00|40.00|1200.00")});

    // As in the monthly test, the stored amount is set to 1 so that any rewriting would be seen.
    sql(QStringLiteral("UPDATE DONEMSELYEMEKYOLFF SET TOPLAM_TUTAR = 1 WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), payment}});
    // Here the file is archived while its payment stays unlocked, so this checks a second
    // condition that stops the storing. The total must still be worked out in full.
    sql(QStringLiteral("UPDATE DOSYA SET ARSIV = 1 WHERE DOSYA_ID = :f"), {{QStringLiteral(":f"), file}});
    EXPECT_EQ(pensioner(item, QStringLiteral("trim_scale(TOPLAM_FIYAT_FARKI)")),
              QStringList{QStringLiteral("13200")});
    EXPECT_EQ(storedPeriodic(),
              QStringList{QStringLiteral("1|150.00|120.00|30.00|40.00|1.00")})
        << "an archived file keeps its stored rows";
}

// Disabled staff, meal 100 x 22 = 2200, rates short-term 2 / 2.25 and
// unemployment 2:
// base: exemption 880, meal above it 1320, premium base 20000 + 1320 =
//   21320, premiums 26.40 + 26.40 on 1320 and the lower bound 2 % of 20000 =
//   400; gross 880 + 21320 + 452.80 = 22652.80;
// current: exemption 2200 equals the meal, which then counts whole: base
//   26000 + 2200 = 28200, premiums 49.50 + 44.00 on 2200 and the lower bound
//   2.25 % (the short-term rate) of 26000 = 585; gross 2200 + 28200 + 678.50
//   = 31078.50;
// U 8425.70, day 280.86, x 2 workers 16851.40.
TEST_F(SchemaRoutinesLabourPensioner, DisabledStaffPayOnTheMealAboveTheExemption)
{
    // The meal decides this case: 2200 is above the base exemption of 880 but equal to the capped
    // current one, and the two sides are then treated differently.
    const int item = monthlyItem(QStringLiteral("E02"), 1, 1, "0", "100", "0");
    setRates(item, "2 2 0 0", "2.25 2 0 0");
    setQuantity(payment, item, QStringLiteral("MIKTAR = 2"));
    // The total is the unrounded monthly difference times the workers, 8425.70 x 2; the rounded
    // day rate of 280.86 plays no part in it because no days are deducted.
    EXPECT_EQ(pensioner(item, QStringLiteral(
                  "concat_ws('|', trim_scale(T_PRIME_ESAS_TOPLAM_KAZANC), trim_scale(G_PRIME_ESAS_TOPLAM_KAZANC), "
                  "trim_scale(T_ISSIZLIK_ALT_SINIR_TUTAR), trim_scale(G_ISSIZLIK_ALT_SINIR_TUTAR), "
                  "trim_scale(BAZ_BRUT_MALIYET), trim_scale(GUN_BRUT_MALIYET), trim_scale(GUNLUKFIY), "
                  "trim_scale(TOPLAM_FIYAT_FARKI))")),
              QStringList{QStringLiteral("21320|28200|400|585|22652.8|31078.5|280.86|16851.4")});
}

// April 2026: the pensioner tab reads the retired staff's split (none of its
// days, so no exemption), the monthly body the active staff's (158 x 10 +
// 300 x 5 = 3080).
TEST_F(SchemaRoutinesLabourPensioner, April2026TakesTheRetiredStaffsSplit)
{
    const int item = april2026Item(QStringLiteral("E03"));
    // Both staff groups get a row for the same payment and item, told apart by EMEKLI. The day
    // counts differ so that reading the wrong row changes the result.
    sql(QStringLiteral("INSERT INTO NISAN2026YI (HAKEDIS_ID, POZ_ID, EMEKLI, ISTISNA1, ISTISNA2, GUN1, GUN2) "
                       "VALUES (:h, :p, 0, 158, 300, 10, 5), (:h, :p, 1, 158, 300, 0, 0)"),
        {{QStringLiteral(":h"), april}, {QStringLiteral(":p"), item}});
    EXPECT_EQ(pensioner(item, QStringLiteral("trim_scale(G_YEMISTISNA)"), april), QStringList{QStringLiteral("0")});
    // The same item in the monthly body must take the row with EMEKLI 0, which shows that the
    // difference lies in the routine and not in the data.
    EXPECT_EQ(text(QStringLiteral("SELECT trim_scale(G_YEMISTISNA)::text FROM SP_FIYAT_FARKI_MADDE6_AYLIK(:h, :p)"),
                   {{QStringLiteral(":h"), april}, {QStringLiteral(":p"), item}}),
              "3080");
}

} // namespace
