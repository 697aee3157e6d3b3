/*
 * Checks the payroll lookup routines: tax brackets and stamp duty, family and disability
 * allowances, garnishments, unit prices, pension enrolment and cumulative tax bases. Except for
 * the equalisation test, which needs no rows, the tests first clear what their lookup could
 * otherwise find, then insert a few rows and compare the routine's answer as text. Since texts are
 * compared, the number of decimals matters, and most statements cast to a fixed scale for that
 * reason. Many rows are there to be ignored, so an added or changed row can alter the meaning of
 * several cases.
 */
#include "SchemaRoutinesPayrollFixture.h"

#include <vector>

namespace {

// Adds nothing to the fixture; the type gives these tests a suite name of their own.
class SchemaRoutinesPayrollLookupsTest : public RoutinesPayrollTest
{
};

// The cumulative base already includes the month, so the month covers the range from cumulative
// minus month up to cumulative. For 45000 and 30000 that is 15000 to 45000: 3000 at 15 % is 450,
// 22000 at 20 % is 4400 and 5000 at 27 % is 1350, together 6200. A bound belongs to the bracket
// below it, which is why a month ending on 18000 is taxed at 15 % throughout.
TEST_F(SchemaRoutinesPayrollLookupsTest, IncomeTaxSplitsTheMonthAtEveryBracketItCrosses)
{
    // The year 2031 is cleared and gets no brackets, so that the last check can ask for a year
    // without any.
    run(QStringLiteral("DELETE FROM BORDRO_GV_DILIM_VE_ORANLARI WHERE YIL IN (2019, 2031)"));
    run(QStringLiteral(
        "INSERT INTO BORDRO_GV_DILIM_VE_ORANLARI (YIL, DILIM, TUTAR, ORAN, TARIH) VALUES "
        "(2019, 1, 0, 15, '2019-01-01'), (2019, 2, 18000, 20, '2019-01-01'), "
        "(2019, 3, 40000, 27, '2019-01-01'), (2019, 4, 148000, 35, '2019-01-01')"));

    struct Case
    {
        const char *name;
        const char *cumulative;
        const char *month;
        const char *tax;
    };
    const std::vector<Case> cases = {
        {"crossing 18000: 3000 at 15 % and 2000 at 20 %", "20000", "5000", "850.00"},
        {"entirely within the 20 % bracket", "30000", "5000", "1000.00"},
        {"nothing earned", "0", "0", "0.00"},
        {"entirely within the first bracket", "15000", "2000", "300.00"},
        {"ending on a bound: the whole month below it", "18000", "1000", "150.00"},
        {"spanning two bounds: 5000 at 27 %, 22000 at 20 %, 3000 at 15 %", "45000", "30000",
         "6200.00"},
        {"a negative cumulative base counts as 0", "-500", "100", "15.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(text(QStringLiteral(
                           "SELECT FN_GET_BORDRO_GV(2019::smallint, %1, %2)::numeric(24,2)::text")
                           .arg(QLatin1String(c.cumulative), QLatin1String(c.month))),
                  c.tax);
    }
    // The result is NULL and not 0, so a year whose brackets were never entered cannot pass for
    // one without tax.
    EXPECT_EQ(text(QStringLiteral("SELECT FN_GET_BORDRO_GV(2031::smallint, 100, 100)::text")),
              "NULL")
        << "a year without brackets has no tax";
}

// The July rows must stay without effect even after July. A base of 39000 in August would be 21 %
// by the July table, and 100 would be 16 %, but the January rows answer with 20 and 15. For 35000
// the two tables differ as well, because the July bound of 38000 lies above it. A date before the
// first announcement gives 0.
TEST_F(SchemaRoutinesPayrollLookupsTest, BracketRateTakesTheEarliestAnnouncementInForce)
{
    run(QStringLiteral("DELETE FROM BORDRO_GV_DILIM_VE_ORANLARI WHERE YIL = 2090"));
    run(QStringLiteral(
        "INSERT INTO BORDRO_GV_DILIM_VE_ORANLARI (YIL, DILIM, TUTAR, ORAN, TARIH) VALUES "
        "(2090, 1, 0, 15, '2090-01-01'), (2090, 2, 32000, 20, '2090-01-01'), "
        "(2090, 1, 0, 16, '2090-07-01'), (2090, 2, 38000, 21, '2090-07-01')"));

    struct Case
    {
        const char *date;
        const char *base;
        const char *rate;
    };
    const std::vector<Case> cases = {
        {"2090-03-01", "35000", "20.00"}, {"2090-08-01", "35000", "20.00"},
        {"2090-08-01", "39000", "20.00"}, {"2090-08-01", "100", "15.00"},
        {"2089-12-31", "100", "0.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.date) + " " + c.base);
        EXPECT_EQ(text(QStringLiteral(
                           "SELECT FN_GET_BORDRO_GV_DILIM_ORANLARI('%1', %2)::numeric(10,2)::text")
                           .arg(QLatin1String(c.date), QLatin1String(c.base))),
                  c.rate);
    }
}

// A year without a row takes the nearest earlier one: 2019 uses 2018, and 2025 uses 2020. Nothing
// is taken from a later year, so 2014 gives 0.
TEST_F(SchemaRoutinesPayrollLookupsTest, StampDutyFallsBackToTheLatestEarlierYear)
{
    // The whole table is cleared, not just the years used, because the fallback would find a row
    // of any year in between.
    run(QStringLiteral("DELETE FROM BORDRO_DV_ORANLARI"));
    run(QStringLiteral("INSERT INTO BORDRO_DV_ORANLARI (YIL, ORAN, TARIH) VALUES "
                       "(2018, 0.759, '2018-01-01'), (2020, 0.8, '2020-01-01')"));
    const auto rate = [](int year) {
        return text(
            QStringLiteral("SELECT FN_GET_BORDRO_DV_ORANLARI(%1::smallint)::numeric(10,3)::text")
                .arg(year));
    };
    EXPECT_EQ(rate(2018), "0.759");
    EXPECT_EQ(rate(2019), "0.759");
    EXPECT_EQ(rate(2025), "0.800");
    EXPECT_EQ(rate(2014), "0.000");
}

// Daughters and disabled children count whatever the ages tried here, while sons depend on age and
// schooling: up to 18 at the period start, or later at university, though no longer at 27.
// Afterwards a limit of three applies when the person is married and the spouse does not work. The
// five children therefore count as 3 in that case and as 5 when either condition is missing.
TEST_F(SchemaRoutinesPayrollLookupsTest, ChildrenThatCountForTheMinimumLivingAllowance)
{
    empty({QStringLiteral("BORDRO_KISI_COCUK")});
    // Children as (sex, disability, education, birth date, counts for the allowance).
    const QString five = QStringLiteral(
        "(2, 0, 0, '2010-01-01', 1), (2, 0, 0, '2011-01-01', 1), (1, 0, 0, '2012-01-01', 1), "
        "(1, 0, 0, '2013-01-01', 1), (NULL, 0, 0, '2014-01-01', 1)");
    struct Case
    {
        const char *name;
        QString children;
        // 1 stands for a spouse who does not work and 0 for one who does.
        int esdurum;
        // 0 is married and 1 is single; a single person escapes the limit of three even with
        // esdurum 1.
        int medenidurum;
        const char *count;
    };
    const std::vector<Case> cases = {
        {"a daughter of 30", QStringLiteral("(2, 0, 0, '1994-01-01', 1)"), 0, 1, "1"},
        {"a disabled son of 40", QStringLiteral("(1, 1, 0, '1984-01-01', 1)"), 0, 1, "1"},
        {"a son exactly 18 at the period start", QStringLiteral("(1, 0, 0, '2006-03-01', 1)"), 0, 1,
         "1"},
        {"a son of 19 out of school", QStringLiteral("(1, 0, 0, '2005-01-01', 1)"), 0, 1, "0"},
        {"a son of 19 at university", QStringLiteral("(1, 0, 4, '2005-01-01', 1)"), 0, 1, "1"},
        {"a son of 19 with education code 5", QStringLiteral("(1, 0, 5, '2005-01-01', 1)"), 0, 1,
         "0"},
        {"a son of 27 at university", QStringLiteral("(1, 0, 4, '1997-01-01', 1)"), 0, 1, "0"},
        {"a son born on the period's last day", QStringLiteral("(1, 0, 0, '2024-03-31', 1)"), 0, 1,
         "1"},
        {"a child of unknown sex aged 10", QStringLiteral("(NULL, 0, 0, '2014-01-01', 1)"), 0, 1,
         "1"},
        {"a child not marked for the allowance", QStringLiteral("(2, 0, 0, '2014-01-01', 0)"), 0, 1,
         "0"},
        {"five children, married, spouse not working", five, 1, 0, "3"},
        {"five children, married, spouse working", five, 0, 0, "5"},
        {"five children, single", five, 1, 1, "5"},
    };
    // A new person for each case keeps the children of earlier cases out of the count, since the
    // table is emptied just once.
    int person = 100;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ++person;
        QString rows = c.children;
        // The replacement puts the person in front of every row, because replace() changes each
        // opening bracket it finds. The children's text must therefore contain no bracket other
        // than the one that opens a row.
        rows.replace(QLatin1String("("), QStringLiteral("(%1, ").arg(person));
        run(QStringLiteral("INSERT INTO BORDRO_KISI_COCUK "
                           "(BORDRO_KISI_ID, CINSIYET, ENGEL_DURUMU, EGITIM_DURUMU, DOGUMTARIHI, "
                           "AGI_HESAPLANSIN) "
                           "VALUES %1")
                .arg(rows));
        EXPECT_EQ(
            text(QStringLiteral("SELECT FN_GET_AGI_COCUK_SAYISI(%1, '2024-03-01', '2024-03-31', "
                                "%2::smallint, %3::smallint)::text")
                     .arg(person)
                     .arg(c.esdurum)
                     .arg(c.medenidurum)),
            c.count);
    }
}

// The own degree comes in as an argument, while the relatives' degrees are read from the records
// with TIP 1, and the amounts are added up. Person 1 has two relative records of degree 1: in
// March that is 2 * 1000, in August 2 * 1100, because here the latest announcement in force
// applies, unlike the tax bracket rate. A degree without an allowance row adds nothing, so person
// 2 keeps the 530 of the own degree.
TEST_F(SchemaRoutinesPayrollLookupsTest, DisabilityAllowanceOfThePersonAndEverySupportedRelative)
{
    empty({QStringLiteral("BORDRO_KISI_ENGEL_DURUMU")});
    run(QStringLiteral("DELETE FROM BORDRO_SAKATLIK_INDIRIMLERI WHERE YIL = 2090"));
    runAll({QStringLiteral(
                "INSERT INTO BORDRO_SAKATLIK_INDIRIMLERI (YIL, DERECE, TUTAR, TARIH) VALUES "
                "(2090, 1, 1000, '2090-01-01'), (2090, 1, 1100, '2090-07-01'), "
                "(2090, 2, 530, '2090-01-01'), (2090, 3, 240, '2090-01-01')"),
            QStringLiteral("INSERT INTO BORDRO_KISI_ENGEL_DURUMU (BORDRO_KISI_ID, TIP, TARIH, "
                           "ENGELLILIKDERECESI) VALUES "
                           "(1, 1, '2089-01-01', 1), (1, 1, '2089-05-01', 1), "
                           "(2, 1, '2089-01-01', 4), "
                           "(3, 1, '2090-04-01', 1)")});

    struct Case
    {
        const char *name;
        int person;
        int ownDegree;
        const char *start;
        const char *allowance;
    };
    const std::vector<Case> cases = {
        {"no own degree, two relative records of degree 1", 1, 0, "2090-03-01", "2000.00"},
        {"the later announcement once in force", 1, 0, "2090-08-01", "2200.00"},
        {"own degree 2 and a relative degree without an allowance row", 2, 2, "2090-03-01",
         "530.00"},
        {"a relative record after the period end does not count", 3, 3, "2090-03-01", "240.00"},
        {"a year without allowance rows", 1, 1, "2091-03-01", "0.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString start = QLatin1String(c.start);
        // Takes "2090-03-" and appends 31, so a start date has to lie in a month of 31 days, as
        // March and August do.
        const QString end = start.left(8) + QStringLiteral("31");
        EXPECT_EQ(text(QStringLiteral("SELECT FN_BORDRO_SAKATLIK_INDIRIMLERI(%1::smallint, "
                                      "0::smallint, '%2', '%3', %4)"
                                      "::numeric(24,2)::text")
                           .arg(c.ownDegree)
                           .arg(start, end)
                           .arg(c.person)),
                  c.allowance);
    }
}

// The latest record up to the date decides, separately for the person (TIP 0) and the relative
// (TIP 1). Two records share 2023-01-01, and ID 4 wins over ID 3 although it stands earlier in the
// insert, so the ID breaks the tie and not the order of writing.
TEST_F(SchemaRoutinesPayrollLookupsTest, DisabilityDegreeAndExemptionFlagOfTheLatestRecord)
{
    empty({QStringLiteral("BORDRO_KISI_ENGEL_DURUMU")});
    run(QStringLiteral("INSERT INTO BORDRO_KISI_ENGEL_DURUMU (ID, BORDRO_KISI_ID, TIP, TARIH, "
                       "ENGELLILIKDERECESI, PRIM_MUAFIYETI) "
                       "VALUES (1, 9, 0, '2020-01-01', 3, 1), (2, 9, 0, '2022-01-01', 2, 0), "
                       "(4, 9, 0, '2023-01-01', 2, 0), (3, 9, 0, '2023-01-01', 1, 1), "
                       "(5, 9, 1, '2021-01-01', 1, 1)"));
    struct Case
    {
        const char *name;
        int person;
        const char *date;
        int tip;
        const char *degreeAndFlag;
    };
    const std::vector<Case> cases = {
        {"before the first record", 9, "2019-12-31", 0, "0|0"},
        {"the first record", 9, "2021-06-30", 0, "3|1"},
        {"a later record replaces it", 9, "2022-06-30", 0, "2|0"},
        {"of two records of one day the one entered last", 9, "2023-06-30", 0, "2|0"},
        {"the relative's record", 9, "2023-06-30", 1, "1|1"},
        {"a person without records", 10, "2023-06-30", 0, "0|0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both routines are read in one statement, and arg() fills a marker at both of its places.
        // Joining with || gives NULL as soon as one side is NULL, so the expected 0|0 also proves
        // that a person without records gets zeros.
        EXPECT_EQ(text(QStringLiteral(
                           "SELECT FN_BORDRO_ENGELLILIKDERECESI(%1, '%2', %3::smallint) || '|' || "
                           "FN_BORDRO_ENGELLILIKMUAFIYET(%1, '%2', %3::smallint)")
                           .arg(c.person)
                           .arg(QLatin1String(c.date))
                           .arg(c.tip)),
                  c.degreeAndFlag);
    }
}

// Method 1 is a fixed amount, while method 2 or none is a fraction of the net wage. Person 1 pays
// 500 + 0.25 * 10000 = 3000; the orders of 700 and 900 miss March by one day on either side. For
// person 3, 0.3333 * 1000.05 = 333.316665 becomes 333.32.
TEST_F(SchemaRoutinesPayrollLookupsTest, GarnishmentSumsEveryOrderRunningInThePeriod)
{
    empty({QStringLiteral("BORDRO_ICRA_KESINTISI")});
    run(QStringLiteral(
        "INSERT INTO BORDRO_ICRA_KESINTISI (BORDRO_KISI_ID, BASLANGIC_TARIHI, BITIS_TARIHI, "
        "KESINTI_YONTEMI, KESINTI_TUTARI) "
        "VALUES (1, '2024-01-01', NULL, 1, 500), (1, '2024-02-01', NULL, 2, 0.25), "
        "(1, '2023-01-01', '2024-02-29', 1, 700), (1, '2024-04-01', NULL, 1, 900), "
        "(2, '2023-01-01', '2024-03-01', NULL, 0.1), (3, '2023-01-01', NULL, 2, 0.3333)"));
    // The routine takes the net wage first and the person third, so the net wage is filled in
    // before the person, against the order of the lambda's own parameters.
    const auto garnishment = [](int person, const char *net) {
        return text(QStringLiteral(
                        "SELECT FN_GET_BORDRO_ICRA_KESINTISI(%1, 0, %2, '2024-03-01', '2024-03-31')"
                        "::numeric(24,2)::text")
                        .arg(QLatin1String(net))
                        .arg(person));
    };
    EXPECT_EQ(garnishment(1, "10000"), "3000.00")
        << "orders ended before or starting after the period do not count";
    EXPECT_EQ(garnishment(2, "10000"), "1000.00")
        << "an order ending on the period start counts; no method is a fraction";
    EXPECT_EQ(garnishment(3, "1000.05"), "333.32")
        << "a fraction of the net wage is rounded to the kuruş";
    EXPECT_EQ(garnishment(4, "10000"), "0.00");
}

// The rate raises the minimum wage by a percentage, and the last argument chooses between the
// whole wage (1) and the excess alone (0): 20000 at 10 % gives 22000 or 2000. Payment 901 covers
// May but has a wage period in June, so it uses M5, 30000, and gives 33000. Payment 900 has no
// such row and takes March from the tender date. The form with a given date differs on a missing
// rate: it returns NULL where the other assumes 1 %.
TEST_F(SchemaRoutinesPayrollLookupsTest, UnitPriceFromTheMinimumWageOfThePaymentPeriod)
{
    // File 900 and its first payment share a number; the calls pass the payment, as 901 shows. The
    // index has no May value, so using the payment's own month would not give 33000.
    runAll({QStringLiteral("DELETE FROM FIYAT_FARKI_ENDEKS WHERE ENDEKS_ID = 4 AND YIL = 2090"),
            QStringLiteral("INSERT INTO FIYAT_FARKI_ENDEKS (ENDEKS_ID, YIL, M2, M5) VALUES (4, "
                           "2090, 20000, 30000)"),
            QStringLiteral("INSERT INTO DOSYA (DOSYA_ID, DOSYA_NO, TEMIN_TURU, IHALE_TARIHI) "
                           "VALUES (900, 'D900', 3, '2090-03-15')"),
            QStringLiteral("INSERT INTO DOSYA_HAKEDIS (HAKEDIS_ID, DOSYA_ID, HAKEDIS_NO, "
                           "BAS_TARIHI, BIT_TARIHI) VALUES "
                           "(900, 900, '1', '2090-04-01', '2090-04-30'), (901, 900, '2', "
                           "'2090-05-01', '2090-05-31')"),
            QStringLiteral(
                "INSERT INTO BRUT_UCRET_DONEMI (HAKEDISID, DONEM) VALUES (901, '2090-06-10')")});

    struct Case
    {
        const char *name;
        QString call;
        const char *amount;
    };
    const std::vector<Case> cases = {
        {"gross wage: no wage period row takes the tender month",
         QStringLiteral("FN_GET_BORDRO_BIRIM_FIYAT(900, 10, 1::smallint)"), "22000.00"},
        {"the excess only", QStringLiteral("FN_GET_BORDRO_BIRIM_FIYAT(900, 10, 0::smallint)"),
         "2000.00"},
        {"a missing rate counts as 1 %",
         QStringLiteral("FN_GET_BORDRO_BIRIM_FIYAT(900, NULL, 0::smallint)"), "200.00"},
        {"the recorded wage period",
         QStringLiteral("FN_GET_BORDRO_BIRIM_FIYAT(901, 10, 1::smallint)"), "33000.00"},
        {"a given date",
         QStringLiteral("FN_GET_BORDRO_BIRIM_FIYAT_2('2090-03-01', 10, 1::smallint)"), "22000.00"},
        {"a given date keeps a missing rate missing",
         QStringLiteral("FN_GET_BORDRO_BIRIM_FIYAT_2('2090-03-01', NULL, 1::smallint)"), "NULL"},
        {"a month without a minimum wage",
         QStringLiteral("FN_GET_BORDRO_BIRIM_FIYAT_2('2095-03-01', 10, 1::smallint)"), "0.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(text(QStringLiteral("SELECT (%1)::numeric(24,2)::text").arg(c.call)), c.amount);
    }
}

// The age is measured at the start of the enrolment and not at the date asked for. Born on
// 1974-06-01 and enrolled on 2020-01-01 makes 45, which still applies in 2030; born on 1973-12-31
// makes 46, which does not. Person 3 joined at 40 and again at 50, and the later enrolment
// decides.
TEST_F(SchemaRoutinesPayrollLookupsTest, PrivatePensionGoesByTheAgeAtTheLatestRunningEnrolment)
{
    empty({QStringLiteral("BORDRO_KISI_BES")});
    run(QStringLiteral(
        "INSERT INTO BORDRO_KISI_BES (BORDRO_KISI_ID, BASTARIHI, BITISTARIHI) VALUES "
        "(1, '2020-01-01', NULL), (2, '2020-01-01', '2021-12-31'), "
        "(3, '2010-01-01', NULL), (3, '2020-01-01', NULL)"));
    struct Case
    {
        const char *name;
        int person;
        // Carries its own SQL quotes so that a missing birth date can go in as NULL; the date is
        // quoted in the statement instead.
        const char *birth;
        const char *date;
        const char *applies;
    };
    const std::vector<Case> cases = {
        {"45 at enrolment, 55 now", 1, "'1974-06-01'", "2030-01-01", "1"},
        {"46 at enrolment", 1, "'1973-12-31'", "2020-06-01", "0"},
        {"the enrolment has ended", 2, "'1990-01-01'", "2023-01-01", "0"},
        {"no birth date", 1, "NULL", "2020-06-01", "0"},
        {"the latest enrolment counts, made at 50", 3, "'1970-01-01'", "2020-06-01", "0"},
        {"no enrolment", 4, "'1990-01-01'", "2020-06-01", "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(text(QStringLiteral("SELECT FN_BORDRO_BESUYGULA('%1', %2, %3)::text")
                           .arg(QLatin1String(c.date))
                           .arg(c.person)
                           .arg(QLatin1String(c.birth))),
                  c.applies);
    }
}

// The bases double from row to row, so a wrong total tells which rows were taken. The first
// routine should add 1000 and 2000 and leave out the 4000 of EKRANTIP 1; the second should add
// 100, 200 and 400.
TEST_F(SchemaRoutinesPayrollLookupsTest, CumulativeBaseCountsOnlyEarlierPaymentsOfTheYear)
{
    empty({QStringLiteral("BORDRO")});
    // Payment 9 has a lower number than 13 but a later date, and payment 14 has the same date but
    // a higher number, so neither the number nor the date alone can decide what is earlier.
    // Payment 5 passes both tests and drops out by its year. Person 78 checks that other people's
    // payments stay out.
    run(QStringLiteral("INSERT INTO BORDRO (BORDRO_KISI_ID, DOSYA_ID, HAKEDIS_ID, BAS_TARIHI, "
                       "GELIR_VERGISI_MATRAHI, ASGARI_GVMATRAHI, EKRANTIP) "
                       "VALUES (77, 1, 10, '2090-01-01', 1000, 100, NULL), "
                       "(77, 2, 11, '2090-02-01', 2000, 200, 2), "
                       "(77, 1, 12, '2090-02-01', 4000, 400, 1), "
                       "(77, 1, 13, '2090-03-01', 8000, NULL, NULL), "
                       "(77, 1, 14, '2090-03-01', 16000, 1600, NULL), "
                       "(77, 1, 5, '2089-12-01', 32000, 3200, NULL), "
                       "(77, 1, 9, '2090-04-01', 64000, 6400, NULL), "
                       "(78, 1, 10, '2090-01-01', 128000, 12800, NULL)"));
    EXPECT_EQ(text(QStringLiteral(
                  "SELECT FN_BORDRO_KUMULATIF_GV_HESAPLA(1, 13, '2090-03-01', 77)::text")),
              "3000.0000")
        << "other files count; this and later payments, other screens, last year and later dates "
           "do not";
    EXPECT_EQ(
        text(QStringLiteral(
            "SELECT FN_BORDRO_ASGARI_UCRET_KUMULATIF_GV_HESAPLA(1, 13, '2090-03-01', 77)::text")),
        "700.0000")
        << "the minimum-wage part counts rows of every screen";
    EXPECT_EQ(text(QStringLiteral(
                  "SELECT FN_BORDRO_KUMULATIF_GV_HESAPLA(1, 13, '2090-03-01', 79)::text")),
              "0.0000");
}

// The month columns count from one here, M3 being March and M12 December, unlike the price index,
// where M2 is March. A month left NULL, a year without a row and a person without a debt all give
// 0, never NULL.
TEST_F(SchemaRoutinesPayrollLookupsTest, MilitaryServiceDebtOfTheMonth)
{
    // The detail rows go before the debts they refer to.
    empty({QStringLiteral("BORDRO_ASKERLIK_DETAY"), QStringLiteral("BORDRO_ASKERLIK")});
    runAll({QStringLiteral("INSERT INTO BORDRO_ASKERLIK (ID, BORDRO_KISI_ID) VALUES (1, 5)"),
            QStringLiteral("INSERT INTO BORDRO_ASKERLIK_DETAY (ASKERLIK_ID, YIL, M3, M12) VALUES "
                           "(1, 2090, 150.50, 99)")});
    const auto debt = [](int person, const char *date) {
        return text(
            QStringLiteral("SELECT FN_BORDRO_ASKERLIK_BORCLANMASI(%1, '%2')::numeric(18,2)::text")
                .arg(person)
                .arg(QLatin1String(date)));
    };
    EXPECT_EQ(debt(5, "2090-03-15"), "150.50");
    EXPECT_EQ(debt(5, "2090-12-01"), "99.00");
    EXPECT_EQ(debt(5, "2090-04-15"), "0.00");
    EXPECT_EQ(debt(5, "2091-03-15"), "0.00");
    EXPECT_EQ(debt(6, "2090-03-15"), "0.00");
}

// The stored 50 is a surcharge in percent, returned as a factor: 1 + 50 / 100 = 1.50. The last day
// of the agreement still counts. Outside its dates, or for another aid type, the result is 0 and
// not 1, so a caller that multiplies by it gets nothing.
TEST_F(SchemaRoutinesPayrollLookupsTest, WeeklyRestDayFactorOfTheAgreementInForce)
{
    run(QStringLiteral("DELETE FROM DOSYA_SOSYAL_YARDIMLAR WHERE DOSYA_ID = 50"));
    run(QStringLiteral("INSERT INTO DOSYA_SOSYAL_YARDIMLAR (DOSYA_ID, YARDIM_TIP, BAS_TARIH, "
                       "BIT_TARIH, DEFAULT_ORAN) "
                       "VALUES (50, 24, '2090-01-01', '2090-12-31', 50)"));
    EXPECT_EQ(text(QStringLiteral("SELECT FN_HTTISTEMELORANTESPIT_2019(50, '2090-06-01', "
                                  "24::smallint)::numeric(10,2)::text")),
              "1.50");
    EXPECT_EQ(text(QStringLiteral(
                  "SELECT FN_HTTISTEMELORANTESPIT(50, '2090-12-31')::numeric(10,2)::text")),
              "1.50");
    EXPECT_EQ(text(QStringLiteral("SELECT FN_HTTISTEMELORANTESPIT_2019(50, '2091-01-01', "
                                  "24::smallint)::numeric(10,2)::text")),
              "0.00");
    EXPECT_EQ(text(QStringLiteral("SELECT FN_HTTISTEMELORANTESPIT_2019(50, '2090-06-01', "
                                  "19::smallint)::numeric(10,2)::text")),
              "0.00");
}

// The smaller of amount and cap is returned; a missing cap sets no limit, and a missing amount
// counts as 0.
TEST_F(SchemaRoutinesPayrollLookupsTest, AllowanceEqualisationIsCappedAndRounded)
{
    const auto equalisation = [](const char *amount, const char *cap) {
        // There is no cast to a scale here on purpose: the two decimals in the expected texts have
        // to come from the routine itself.
        return text(QStringLiteral("SELECT FN_GET_AGI_EK(%1, %2, 2024, 5, 1, 1, 1)::text")
                        .arg(QLatin1String(amount), QLatin1String(cap)));
    };
    EXPECT_EQ(equalisation("100", "80"), "80.00");
    EXPECT_EQ(equalisation("50.555", "80"), "50.56");
    EXPECT_EQ(equalisation("50.555", "NULL"), "50.56");
    EXPECT_EQ(equalisation("NULL", "80"), "0.00");
}

// The type picks whose share is asked for: 1 is the person, 2 the spouse, 5 the third child and 6
// the fourth. A row in the rate table is not enough, since the person's own data must allow the
// share as well. Person 60 has four children and a spouse who does not work, so the limit of three
// gives 0 for type 6 although a rate of 5 is stored.
TEST_F(SchemaRoutinesPayrollLookupsTest, AllowanceRateOfThePersonSpouseOrCountedChild)
{
    empty({QStringLiteral("BORDRO_KISI_COCUK")});
    // Person 61 is single, yet a spouse rate of 10 is entered for ESDURUM 0, so the 0 expected for
    // that person must come from the marital status and not from a missing row.
    runAll({QStringLiteral("DELETE FROM BORDRO_AGI_DETAYLI WHERE TARIH >= '2090-01-01'"),
            QStringLiteral(
                "INSERT INTO BORDRO_AGI_DETAYLI (TARIH, TUR, ORAN, ESDURUM) VALUES "
                "('2090-01-01', 1, 50, 1), ('2090-01-01', 2, 10, 1), ('2090-01-01', 5, 10, 1), "
                "('2090-01-01', 6, 5, 1), ('2090-01-01', 1, 50, 0), ('2090-01-01', 2, 10, 0)"),
            QStringLiteral("INSERT INTO BORDRO_KISI_BILGILERI (ID, MEDENIDURUM, ESDURUM) VALUES "
                           "(60, 0, 1), (61, 1, 0)"),
            QStringLiteral(
                "INSERT INTO BORDRO_KISI_COCUK (BORDRO_KISI_ID, DOGUMTARIHI, EGITIM_DURUMU, "
                "AGI_HESAPLANSIN) VALUES "
                "(60, '2080-01-01', 0, 1), (60, '2081-01-01', 0, 1), (60, '2082-01-01', 0, 1), "
                "(60, '2083-01-01', 0, 1)")});
    const auto rate = [](int person, int tur) {
        return text(QStringLiteral("SELECT FN_GET_BORDRO_AGI_ORANLARI('2090-06-01', %1, "
                                   "%2::smallint)::numeric(10,2)::text")
                        .arg(person)
                        .arg(tur));
    };
    EXPECT_EQ(rate(60, 1), "50.00");
    EXPECT_EQ(rate(60, 2), "10.00");
    EXPECT_EQ(rate(60, 5), "10.00") << "the third child";
    EXPECT_EQ(rate(60, 6), "0.00") << "a fourth child is not counted beside a non-working spouse";
    EXPECT_EQ(rate(61, 2), "0.00") << "a single person has no spouse share";
}

// Unlike the routine that adds the relatives' allowances to the person's, this one takes a single
// degree. Person 1 has an own degree of 2 and a relative of degree 1 and gets 530, not 1530 and
// not the higher 1000. The relative's degree is used when no own record exists, as for person 2,
// and without either the result is 0.
TEST_F(SchemaRoutinesPayrollLookupsTest, DisabilityAllowanceOfTheOwnOrElseTheRelativesDegree)
{
    empty({QStringLiteral("BORDRO_KISI_ENGEL_DURUMU")});
    runAll({QStringLiteral("DELETE FROM BORDRO_SAKATLIK_INDIRIMLERI WHERE YIL = 2090"),
            QStringLiteral(
                "INSERT INTO BORDRO_SAKATLIK_INDIRIMLERI (YIL, DERECE, TUTAR, TARIH) VALUES "
                "(2090, 1, 1000, '2090-01-01'), (2090, 2, 530, '2090-01-01')"),
            QStringLiteral(
                "INSERT INTO BORDRO_KISI_ENGEL_DURUMU (BORDRO_KISI_ID, TIP, TARIH, "
                "ENGELLILIKDERECESI) VALUES "
                "(1, 0, '2089-01-01', 2), (1, 1, '2089-01-01', 1), (2, 1, '2089-01-01', 1)")});
    const auto allowance = [](int person) {
        return text(QStringLiteral(
                        "SELECT FN_GET_BORDRO_SAKATLIK_INDIRIMLERI('2090-03-01', '2090-03-31', %1)"
                        "::numeric(24,2)::text")
                        .arg(person));
    };
    EXPECT_EQ(allowance(1), "530.00");
    EXPECT_EQ(allowance(2), "1000.00");
    EXPECT_EQ(allowance(3), "0.00");
}

} // namespace
