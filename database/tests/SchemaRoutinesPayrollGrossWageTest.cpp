/*
 * Checks the SQL routines that work a gross wage back from a contract's unit price, and the two
 * that count meal and transport days from a timesheet. The tests write their rows first, then
 * select the routine once per case and compare its answer with an amount worked out by hand. Three
 * of them share contract 700, so a change to its rates, day counts or minimum wages shifts
 * expected amounts in more than one test. A setup statement that fails is reported without
 * stopping the test, so its message comes ahead of the mismatches it causes.
 */
#include "SchemaRoutinesPayrollFixture.h"

#include <vector>

namespace {

// Holds the contract used by the three gross wage tests; the timesheet test builds its own files
// 720 and 740 instead.
class SchemaRoutinesPayrollGrossWageTest : public RoutinesPayrollTest
{
protected:
    // A labour contract with payments whose wage periods fall in 2023, 2024
    // and 2025, items with and without meal and transport days, employer
    // rates of 2 % unemployment, 2.25 % short-term, 11 % disability-old-age-
    // death and 7.5 % general health (22.5 % long-term and 2 % short-term for
    // retired staff), and the minimum wages 13414.50 (June 2023), 20002.50
    // (March 2024) and 26005.50 (March 2025).
    static void createContract()
    {
        // These tables are emptied whole because a leftover row would change which branch a case
        // reaches. The exemption amount table stays empty, which the 2025 cases need in order to
        // get the built-in 158 a day, and the exemption rate table gets a row for 2023 alone, so
        // that 2024 falls back to 6 %.
        empty({QStringLiteral("BORDRO_YEMEK_ISTISNASI_ORAN"),
               QStringLiteral("BORDRO_YEMEK_ISTISNASI_TUTAR"),
               QStringLiteral("BORDRO_SG_PRIM_ORANLARI"),
               QStringLiteral("BORDRO_KISI_ENGEL_DURUMU"), QStringLiteral("BRUT_UCRET_DONEMI")});
        // The deletes come first so that the fixed IDs can be entered and one minimum wage per
        // month is found. File 700 goes in before the payments and items that name it. Month
        // columns of the index count from zero: M2 is March and M5 is June, which is why 2023 has
        // an insert of its own. The premium rates stop at 2025-12-31, and the refusal test relies
        // on that end.
        runAll({
            QStringLiteral("DELETE FROM DOSYA WHERE DOSYA_ID = 700"),
            QStringLiteral(
                "DELETE FROM FIYAT_FARKI_ENDEKS WHERE ENDEKS_ID = 4 AND YIL IN (2023, 2024, 2025)"),
            QStringLiteral(
                "INSERT INTO FIYAT_FARKI_ENDEKS (ENDEKS_ID, YIL, M5) VALUES (4, 2023, 13414.50)"),
            QStringLiteral("INSERT INTO FIYAT_FARKI_ENDEKS (ENDEKS_ID, YIL, M2) VALUES (4, 2024, "
                           "20002.50), (4, 2025, 26005.50)"),
            QStringLiteral("INSERT INTO BORDRO_SG_PRIM_ORANLARI (SGKSTATUSU, TUR, ALTTUR, ISCI, "
                           "ISVEREN, TARIH_BASLANGIC, TARIH_BITIS) "
                           "VALUES (0, 1, 'M', 9, 11.0, '2023-01-01', '2025-12-31'), (0, 1, 'G', "
                           "5, 7.5, '2023-01-01', '2025-12-31'), "
                           "(0, 2, NULL, 0, 2.25, '2023-01-01', '2025-12-31'), (0, 4, NULL, 1, "
                           "2.0, '2023-01-01', '2025-12-31'), "
                           "(1, 1, NULL, 7.5, 22.5, '2023-01-01', '2025-12-31'), (1, 2, NULL, 0, "
                           "2.0, '2023-01-01', '2025-12-31')"),
            QStringLiteral("INSERT INTO BORDRO_YEMEK_ISTISNASI_ORAN (BASTARIH, BITTARIH, ORAN) "
                           "VALUES ('2023-01-01', '2023-12-31', 10)"),
            QStringLiteral("INSERT INTO DOSYA (DOSYA_ID, DOSYA_NO, TEMIN_TURU, IHALE_TARIHI) "
                           "VALUES (700, 'D700', 3, '2023-02-01')"),
            QStringLiteral("INSERT INTO DOSYA_HAKEDIS (HAKEDIS_ID, DOSYA_ID, HAKEDIS_NO, "
                           "BAS_TARIHI, BIT_TARIHI) VALUES "
                           "(701, 700, '1', '2024-03-01', '2024-03-31'), (702, 700, '2', "
                           "'2025-03-01', '2025-03-31'), "
                           "(703, 700, '3', '2023-06-01', '2023-06-30')"),
            QStringLiteral("INSERT INTO BRUT_UCRET_DONEMI (HAKEDISID, DONEM) VALUES "
                           "(701, '2024-03-15'), (702, '2025-03-15'), (703, '2023-06-15')"),
            QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_POZ_ID, DOSYA_ID, PERSONELTIP, "
                           "YEMEK_GUN_SAYISI, YEMBEDEL, "
                           "YOL_GUN_SAYISI, YOLBEDEL) VALUES "
                           "(711, 700, 0, 0, 0, 0, 0), (712, 700, 0, 22, 100, 22, 50), (713, 700, "
                           "0, 22, 100, 0, 0), "
                           "(714, 700, 2, 0, 0, 0, 0), (715, 700, 0, 22, 200, 0, 0)"),
            QStringLiteral("INSERT INTO BORDRO_KISI_ENGEL_DURUMU (BORDRO_KISI_ID, TIP, TARIH, "
                           "ENGELLILIKDERECESI, PRIM_MUAFIYETI) "
                           "VALUES (21, 0, '2020-01-01', 2, 0), (21, 1, '2020-01-01', 1, 1), (23, "
                           "0, '2020-01-01', 1, 2)"),
        });
    }
};

// Meals and transport leave the labour cost together with the premiums on their taxable part
// before the division. Item 712 in 2024 has 22 * 100 = 2200 for meals and 22 * 50 = 1100 for
// transport. The exempt part is 6 % of 20002.50 / 30, rounded to 40.01 a day, times 22 = 880.22.
// That leaves 3300 - 880.22 = 2419.78 bearing 22.75 %, and (26086.95 - 3300 - 550.50) / 1.2275 =
// 18115.23.
TEST_F(SchemaRoutinesPayrollGrossWageTest, GrossWageDerivedBackwardsFromTheUnitPrice)
{
    createContract();

    struct Case
    {
        const char *name;
        int payment;
        int item;
        const char *unitPrice;
        // SQL text pasted into the call, so a unit brings its own quotes and NULL stays a keyword.
        const char *unit;
        int person;
        int degree;
        int relativeDegree;
        // The caller's minimum wage, which need not equal the one stored for the wage period. The
        // exemption of item 712 follows the stored 20002.50: the 20000 passed here would give
        // 40.00 a day and 880.00 instead of 880.22.
        const char *minimumWage;
        const char *gross;
    };
    // Labour cost C = 30000 - 1304.35 profit - 2608.70 overheads = 26086.95;
    // the employer share is carried at S = 100 + 2 + 2.25 + 11 + 7.5.
    const std::vector<Case> cases = {
        {"no meals: the four premiums on the labour cost", 701, 711, "30000", "NULL", 20, 0, 0,
         "20000", "21252.10"},
        {"2024 without an exemption-rate row: 6 % of the daily minimum wage, 880.22", 701, 712,
         "30000", "NULL", 20, 0, 0, "20000", "18115.23"},
        {"a rate row in force (2023, 10 %): 983.84", 703, 712, "30000", "NULL", 20, 0, 0, "20000",
         "18134.44"},
        {"2025 without an amount row: 158 a day, 3476", 702, 715, "30000", "NULL", 20, 0, 0,
         "20000", "17496.32"},
        {"2025 without an amount row: 158 a day, cut to the cash meal of 2200", 702, 712, "30000",
         "NULL", 20, 0, 0, "20000", "18359.83"},
        {"a daily unit takes a thirtieth of the meal days", 701, 713, "1500", "'Gün'", 20, 0, 0,
         "20000", "994.72"},
        {"own exemption flag 0, the relative's 1: only unemployment on the minimum wage", 701, 711,
         "30000", "NULL", 21, 2, 1, "20002.50", "24633.37"},
        {"without meal days the caller's minimum wage is used as given", 701, 711, "30000", "NULL",
         21, 2, 1, "18000", "24294.86"},
        {"the same for a daily unit, with the unemployment part unrounded", 701, 711, "1500",
         "'Gün'", 21, 2, 1, "20002.50", "1175.33"},
        {"degrees without any disability record: the ordinary branch", 701, 711, "30000", "NULL",
         22, 2, 0, "20000", "21252.10"},
        {"retired: unemployment 0 counts as 2, general health the whole long-term rate", 701, 714,
         "30000", "NULL", 20, 0, 0, "20000", "20622.10"},
        {"an exemption flag that is neither 0 nor 1", 701, 711, "30000", "NULL", 23, 1, 0, "20000",
         "0.00"},
    };
    // With the premium exemption, the part of the wage up to the minimum bears 2 % and the excess
    // the full 22.75 %. For person 21 that is 26086.95 - 20002.50 - 400.05 = 5684.40, which
    // divided by 1.2275 adds about 4630.9 to the minimum wage, so roughly 24633.4. Retired staff
    // carry 22.5 + 2 + 2 = 26.5 %, and 26086.95 / 1.265 is about 20622.1.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The constants 5 and 10 are the profit and overhead percentages behind the labour cost.
        // The chained arg() calls fill the lowest marker left, so their order must follow %1 to
        // %6; the last call fills %7 and %8 together, the minimum wage before the unit.
        EXPECT_EQ(
            text(QStringLiteral(
                     "SELECT FN_BORDRO_4D_BRUT_MAAS_HESAPLAMA(700, %1, %2, %3, 5, 10, NULL, "
                     "'2024-12-31', "
                     "0::smallint, %4, NULL, NULL, NULL, NULL, %5::smallint, %6::smallint, %7, %8)"
                     "::numeric(36,2)::text")
                     .arg(c.payment)
                     .arg(c.item)
                     .arg(QLatin1String(c.unitPrice))
                     .arg(c.person)
                     .arg(c.degree)
                     .arg(c.relativeDegree)
                     .arg(QLatin1String(c.minimumWage), QLatin1String(c.unit))),
            c.gross);
    }
}

// A day counts when its flag in the timesheet is 1, provided that the contract or the agreement
// grants the benefit in kind and the sheet was not entered by hand. Person 41 on item 731 has meal
// flags on days 1, 2 and 31, hence 3, which also shows that the last day of the month is included.
TEST_F(SchemaRoutinesPayrollGrossWageTest, InKindMealAndTransportDaysFromTheTimesheet)
{
    // File 720 pays no cash meal but has a meal aid of 10 in its agreement, and grants transport
    // by item. File 740 has neither, so the same flags for person 41 must give 0 there. Person 43
    // has rows on both items with different day counts, 2 and 3, so a sum or the wrong row would
    // show. A NULL in ELLE_GIRIS_FLG counts as not entered by hand, like 0.
    runAll({
        QStringLiteral("DELETE FROM DOSYA WHERE DOSYA_ID IN (720, 740)"),
        QStringLiteral("INSERT INTO DOSYA (DOSYA_ID, DOSYA_NO, TEMIN_TURU, IHALE_TARIHI, "
                       "YEMBEDELVARMI, YOLBEDELVARMI, YEMYOLPOZBAZVARMI) "
                       "VALUES (720, 'D720', 3, '2024-01-01', 0, 1, 1), (740, 'D740', 3, "
                       "'2024-01-01', 0, 0, 0)"),
        QStringLiteral("INSERT INTO DOSYA_HAKEDIS (HAKEDIS_ID, DOSYA_ID, HAKEDIS_NO, BAS_TARIHI, "
                       "BIT_TARIHI) VALUES "
                       "(721, 720, '1', '2024-03-01', '2024-03-31'), (741, 740, '1', '2024-03-01', "
                       "'2024-03-31')"),
        QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_POZ_ID, DOSYA_ID, YEMEK_GUN_SAYISI, "
                       "YOL_GUN_SAYISI) VALUES "
                       "(731, 720, 0, 0), (732, 720, 22, 22), (742, 740, 0, 0)"),
        QStringLiteral("DELETE FROM DOSYA_SOSYAL_YARDIMLAR WHERE DOSYA_ID IN (720, 740)"),
        QStringLiteral("INSERT INTO DOSYA_SOSYAL_YARDIMLAR (DOSYA_ID, YARDIM_TIP, YEMEK_YARDIMI, "
                       "YOL_YARDIMI) VALUES "
                       "(720, 2, 10, NULL), (720, 3, NULL, 0)"),
        QStringLiteral(
            "INSERT INTO PUANTAJ_1 (HAKEDIS_ID, DOSYA_POZ_ID, BORDRO_KISI_ID, ELLE_GIRIS_FLG, "
            "AYEMEK_1, AYEMEK_2, AYEMEK_31, AYOL_1, AYOL_2, AYOL_3, AYOL_4) VALUES "
            "(721, 731, 41, 0, 1, 1, 1, 1, 1, 1, 1), "
            "(721, 731, 42, 1, 1, 1, 0, 1, 0, 0, 0), "
            "(721, 731, 43, NULL, 1, 1, 0, 0, 0, 0, 0), "
            "(721, 732, 43, NULL, 1, 1, 1, 1, 1, 0, 0), "
            "(741, 742, 41, 0, 1, 1, 1, 1, 1, 1, 1)"),
    });

    struct Case
    {
        const char *name;
        const char *function;
        int file;
        int payment;
        int item;
        int person;
        const char *days;
    };
    // The last cases give 0 although transport days are flagged: item 732 already has 22 paid
    // transport days, and the sheet of person 42 was entered by hand.
    const std::vector<Case> cases = {
        {"no meal allowance in the contract, a meal aid in the agreement",
         "FN_BORDROAYNIYEMEKHESAPLA", 720, 721, 731, 41, "3"},
        {"a timesheet entered by hand", "FN_BORDROAYNIYEMEKHESAPLA", 720, 721, 731, 42, "0"},
        {"no timesheet row", "FN_BORDROAYNIYEMEKHESAPLA", 720, 721, 731, 44, "0"},
        {"rows on two items: the item's own row", "FN_BORDROAYNIYEMEKHESAPLA", 720, 721, 731, 43,
         "2"},
        {"rows on two items: the other item's own row", "FN_BORDROAYNIYEMEKHESAPLA", 720, 721, 732,
         43, "3"},
        {"neither an allowance nor an agreement aid", "FN_BORDROAYNIYEMEKHESAPLA", 740, 741, 742,
         41, "0"},
        {"allowance by item, this item without transport days", "FN_BORDROAYNIYOLHESAPLA", 720, 721,
         731, 41, "4"},
        {"allowance by item, this item with transport days", "FN_BORDROAYNIYOLHESAPLA", 720, 721,
         732, 43, "0"},
        {"a timesheet entered by hand, transport", "FN_BORDROAYNIYOLHESAPLA", 720, 721, 731, 42,
         "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(text(QStringLiteral("SELECT %1(%2, %3, %4, %5)::text")
                           .arg(QLatin1String(c.function))
                           .arg(c.file)
                           .arg(c.payment)
                           .arg(c.item)
                           .arg(c.person)),
                  c.days);
    }
}

// This form reads its premium rates from a row stored for the payment and item, not from the rate
// table, yet has to reach the same amounts.
TEST_F(SchemaRoutinesPayrollGrossWageTest, EarlierFormTakesTheRatesStoredForTheItem)
{
    createContract();
    // The T_ value is used when it is above 0, otherwise the G_ value beside it. That picks 2,
    // 2.25, 11 and 7.5, the 2.25 being the one taken from a G_ column because its T_ partner is 0.
    // The three 9s must stay unused: a single one of them would move the total away from 22.75 %
    // and change both expected wages.
    runAll({QStringLiteral("DELETE FROM POZ_GUNCEL_ISVEREN_ORANI"),
            QStringLiteral("INSERT INTO POZ_GUNCEL_ISVEREN_ORANI (HAKEDIS_ID, DOSYA_POZ_ID, "
                           "T_ISVEREN_ISSIZLIK_PRIM, "
                           "G_ISVEREN_ISSIZLIK_PRIM, T_KISA_VADELI_S_PRIM, G_KISA_VADELI_S_PRIM, "
                           "T_MAL_YAS_OLUM_PRIM, "
                           "G_MAL_YAS_OLUM_PRIM, T_GENEL_SAGLIK_S_PRIM, G_GENEL_SAGLIK_S_PRIM) "
                           "VALUES (701, 711, 2, 9, 0, 2.25, 11, 9, 7.5, 9)")});
    // The same rates as the current form reads, so the same gross wages:
    // the current rate where it is above 0, else the tender-time one.
    const auto gross = [](int person) {
        // No minimum wage is passed in this call. Person 21 still gets the amount that the current
        // form gives for 20002.50, the March 2024 value, and depends on the disability records
        // that createContract() inserts.
        return text(
            QStringLiteral(
                "SELECT FN_4D_BRUT_MAAS_HESAPLAMA(700, 701, 711, 30000, 5, 10, '2024-03-01', "
                "'2024-12-31', 0::smallint, %1, 0, 0, 0, 0)::numeric(36,2)::text")
                .arg(person));
    };
    EXPECT_EQ(gross(20), "21252.10");
    EXPECT_EQ(gross(21), "24633.37")
        << "a disabled worker, on the minimum wage of the payment's start month";
}

// A missing rate must stop the calculation, since counting it as 0 would yield a gross wage that
// looks plausible but is too high.
TEST_F(SchemaRoutinesPayrollGrossWageTest, AWagePeriodWithoutPremiumRatesIsRefusedNamingTheMonth)
{
    createContract();
    // Payment 704 gets a wage period of its own, so the routine looks for rates in February 2026
    // and finds that the last ones ended on 2025-12-31.
    runAll({QStringLiteral("INSERT INTO DOSYA_HAKEDIS (HAKEDIS_ID, DOSYA_ID, HAKEDIS_NO, BAS_TARIHI, "
                           "BIT_TARIHI) VALUES (704, 700, '4', '2026-02-01', '2026-02-28')"),
            QStringLiteral("INSERT INTO BRUT_UCRET_DONEMI (HAKEDISID, DONEM) VALUES "
                           "(704, '2026-02-15')")});
    struct Case
    {
        const char *name;
        int payment;
        int item;
        const char *refusal; // empty: a gross wage
    };
    // The contract's rates end with 2025; retired staff (item 714) lack them
    // as well as workers do.
    const std::vector<Case> cases = {
        {"a worker in February 2026", 704, 711, "SGK prim oranı tanımlı olmayan dönem: 02.2026"},
        {"a retired worker in February 2026", 704, 714,
         "SGK prim oranı tanımlı olmayan dönem: 02.2026"},
        {"a worker in March 2025, rates in force", 702, 711, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QSqlQuery q(QSqlDatabase::database());
        // The query runs directly, not through text(), because the error itself is compared. The
        // unit is left out here, so this also covers the call without the last argument.
        const bool ran = q.exec(
            QStringLiteral("SELECT FN_BORDRO_4D_BRUT_MAAS_HESAPLAMA(700, %1, %2, 30000, 5, 10, NULL, "
                           "'2026-02-28', 0::smallint, 20, NULL, NULL, NULL, NULL, 0::smallint, "
                           "0::smallint, 20000)")
                .arg(c.payment)
                .arg(c.item));
        // An empty refusal marks the control case: it shows that the same call succeeds while
        // rates are in force, so the refusals come from the period and not from the arguments.
        if (*c.refusal == '\0') {
            EXPECT_TRUE(ran && q.next() && !q.value(0).isNull()) << q.lastError().text().toStdString();
        } else {
            EXPECT_FALSE(ran);
            // The driver's text can run over several lines, so the first one is compared.
            // PostgreSQL puts two spaces after the colon of its severity, and the expected prefix
            // must keep both.
            EXPECT_EQ(q.lastError().databaseText().section(QLatin1Char('\n'), 0, 0).toStdString(),
                      std::string("ERROR:  ") + c.refusal);
        }
    }
}

} // namespace
