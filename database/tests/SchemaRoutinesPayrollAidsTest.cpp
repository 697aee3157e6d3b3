/*
 * Checks the payroll routines for social aids and wage raises granted by a collective agreement.
 * Some are functions whose single value is compared directly; the others are procedures that leave
 * their result in a temporary table, which SetUp creates and rows() turns into text. Most tests
 * run a table of cases against one set of inserted rows. Before each procedure call a marker row
 * is put into the result table, so the expected single row also proves that old results were
 * cleared.
 */
#include "SchemaRoutinesPayrollFixture.h"

#include <vector>

namespace {

// One layout serves both result tables. The procedures fill the columns by position, and rows()
// builds the names BILGI0 to BILGI9 from a counter, so a renamed or dropped column breaks both.
const QString kResultColumns = QStringLiteral(
    "BILGI0 numeric(24,8), BILGI1 numeric(24,8), BILGI2 numeric(24,8), BILGI3 numeric(24,8), "
    "BILGI4 numeric(24,8), BILGI5 numeric(24,8), BILGI6 numeric(24,8), BILGI7 numeric(24,8), "
    "BILGI8 numeric(24,8), BILGI9 numeric(24,8)");

class SchemaRoutinesPayrollAidsTest : public RoutinesPayrollTest
{
protected:
    void SetUp() override
    {
        RoutinesPayrollTest::SetUp();
        // A temporary table lasts as long as the database session, so with a shared connection it
        // may still be there from an earlier test. IF NOT EXISTS allows for that, but rows may be
        // left over as well.
        run(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS TEMP_UCRET_ZAM (%1)")
                .arg(kResultColumns));
        run(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS TEMP_UCRET_ZAM_KALEM (%1)")
                .arg(kResultColumns));
    }

    // The rows of a result table, columns to the kuruş joined by "|", rows by
    // ";"; NULL columns show empty.
    static std::string rows(const QString &table, int columns)
    {
        QStringList parts;
        // concat_ws leaves nulls out together with their separator, which would shift later
        // columns to the left. Turning null into an empty string keeps each value in its place.
        for (int i = 0; i < columns; ++i)
            parts << QStringLiteral("coalesce(BILGI%1::numeric(24,2)::text, '')").arg(i);
        return text(QStringLiteral("SELECT string_agg(concat_ws('|', %1), ';') FROM %2")
                        .arg(parts.join(QStringLiteral(", ")), table));
    }
};

TEST_F(SchemaRoutinesPayrollAidsTest, AidOfTheMonthByTypeSubTypeAndHoliday)
{
    // Several rows hold a decoy beside the value to be paid. The meal row (type 2) has 250 in its
    // month column and 99 in TUTAR, the marriage row (type 11) has 9 in the month column and 4000
    // in TUTAR. The holiday names differ in case and in the half-day suffix, and 19 May is a
    // holiday that is not an eve, so matching has to go by the name and not just by the presence
    // of a holiday.
    runAll({
        QStringLiteral("DELETE FROM DOSYA_SOSYAL_YARDIMLAR WHERE DOSYA_ID = 800"),
        QStringLiteral("DELETE FROM TATIL_GUN WHERE YIL = 2091"),
        QStringLiteral(
            "INSERT INTO DOSYA_SOSYAL_YARDIMLAR (ID, DOSYA_ID, YARDIM_TIP, YIL, M3, M4, M6, M9, "
            "TUTAR, RAMAZAN, "
            "KURBAN, OLUM_TIP, OGRENIM_TIP, IKRAMIYE_TIP) VALUES "
            "(8001, 800, 10, 2091, NULL, 50, 60, NULL, NULL, NULL, NULL, NULL, NULL, NULL), "
            "(8002, 800, 10, 2091, NULL, 5, NULL, NULL, NULL, 1000, 800, NULL, NULL, NULL), "
            "(8003, 800, 16, 2091, NULL, NULL, NULL, NULL, 5000, NULL, NULL, 1, NULL, NULL), "
            "(8004, 800, 16, 2091, NULL, NULL, NULL, NULL, 3000, NULL, NULL, 2, NULL, NULL), "
            "(8005, 800, 21, 2091, 700, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 1), "
            "(8006, 800, 2, 2091, 250, NULL, NULL, NULL, 99, NULL, NULL, NULL, NULL, NULL), "
            "(8007, 800, 11, 2091, 9, NULL, NULL, NULL, 4000, NULL, NULL, NULL, NULL, NULL), "
            "(8008, 800, 5, 2091, NULL, NULL, NULL, 300, NULL, NULL, NULL, NULL, 2, NULL), "
            "(8009, 800, 5, 2091, NULL, NULL, NULL, 500, NULL, NULL, NULL, NULL, 3, NULL)"),
        QStringLiteral("INSERT INTO TATIL_GUN (YIL, TARIH, ACIKLAMA) VALUES "
                       "(2091, '2091-04-09', 'Ramazan Bayramı Arefesi (Yarım Gün)'), "
                       "(2091, '2091-06-15', 'Kurban Bayramı Arefesi (Yarım Gün)'), "
                       "(2091, '2091-09-20', 'Kurban Bayramı Arefesi'), "
                       "(2091, '2091-09-10', 'RAMAZAN BAYRAMI AREFESİ'), "
                       "(2091, '2091-05-19', 'Gençlik ve Spor Bayramı')"),
        QStringLiteral("DELETE FROM BORDRO_KISI_COCUK WHERE BORDRO_KISI_ID = 90"),
        QStringLiteral(
            "INSERT INTO BORDRO_KISI_COCUK (BORDRO_KISI_ID, OGRENIMYARDIMI, EGITIM_DURUMU) VALUES "
            "(90, 1, 2), (90, 1, 3), (90, 0, 3), (90, 1, 5)"),
    });

    struct Case
    {
        const char *name;
        int tenderKind;
        // Three flags in the order of the function's parameters: agreement rights, whether the
        // file grants the aid, and union membership. A zero in one of them is enough to bring the
        // aid to 0.00.
        const char *rights;
        const char *date;
        int type;
        // Put into the SQL without quotes, so "NULL" arrives as a real null for aids that have no
        // sub-type.
        const char *subType;
        const char *amount;
    };
    // Tender kind decides how the holiday bonus is found. Kind 1 looks for an eve in the month and
    // pays RAMAZAN or KURBAN: 1000 in April, 800 in June. Kind 3 ignores the holidays and adds up
    // the month column over the rows of type 10: 50 + 5 = 55 in April, 60 in June.
    const std::vector<Case> cases = {
        {"holiday bonus in the month of the Ramadan eve", 1, "1, 1, 5", "2091-04-20", 10, "NULL",
         "1000.00"},
        {"holiday bonus in the month of the Sacrifice eve", 1, "1, 1, 5", "2091-06-20", 10, "NULL",
         "800.00"},
        {"a month holding both eves pays the Ramadan amount", 1, "1, 1, 5", "2091-09-05", 10,
         "NULL", "1000.00"},
        {"a month without either eve", 1, "1, 1, 5", "2091-05-05", 10, "NULL", "0.00"},
        {"labour contract: the month columns of every holiday row", 3, "1, 1, 5", "2091-04-20", 10,
         "NULL", "55.00"},
        {"labour contract: whatever holidays fall in the month", 3, "1, 1, 5", "2091-06-20", 10,
         "NULL", "60.00"},
        {"death aid of the sub-type", 1, "1, 1, 5", "2091-03-01", 16, "2", "3000.00"},
        {"bonus of the sub-type", 1, "1, 1, 5", "2091-03-01", 21, "1", "700.00"},
        {"bonus of a sub-type without a row", 1, "1, 1, 5", "2091-03-01", 21, "2", "0.00"},
        {"meal aid: the month column", 3, "1, 1, 5", "2091-03-01", 2, "NULL", "250.00"},
        {"marriage aid: one amount", 3, "1, 1, 5", "2091-03-01", 11, "NULL", "4000.00"},
        {"education aid of the school level", 1, "1, 1, 5", "2091-09-01", 5, "3", "500.00"},
        {"another year", 1, "1, 1, 5", "2092-03-01", 2, "NULL", "0.00"},
        {"not a union member", 1, "1, 1, 0", "2091-03-01", 2, "NULL", "0.00"},
        {"no agreement rights", 1, "0, 1, 5", "2091-03-01", 2, "NULL", "0.00"},
        {"the file does not grant the aid", 1, "1, 0, 5", "2091-03-01", 2, "NULL", "0.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The pieces are handed on by position, so each case must separate its flags with exactly
        // a comma and a blank.
        const QStringList rights = QString::fromLatin1(c.rights).split(QStringLiteral(", "));
        EXPECT_EQ(
            text(QStringLiteral("SELECT FN_BORDRO_DOSYA_SOSYAL_YARDIMLAR(%1::smallint, "
                                "%2::smallint, %3::smallint, "
                                "%4, 800, '%5', %6::smallint, %7::smallint)::numeric(24,2)::text")
                     .arg(c.tenderKind)
                     .arg(rights.value(0), rights.value(1), rights.value(2), QLatin1String(c.date))
                     .arg(c.type)
                     .arg(QLatin1String(c.subType))),
            c.amount);
    }

    // Four children are stored for person 90. Level 2 brings 300 and level 3 brings 500; the
    // second child at level 3 has the aid switched off, and level 5 has no row in the agreement.
    // That leaves 800.00.
    EXPECT_EQ(text(QStringLiteral(
                  "SELECT FN_BORDRO_SY_OGRENIM(1::smallint, 1::smallint, 1::smallint, 5, 800, "
                  "'2091-09-15', 90)::numeric(24,2)::text")),
              "800.00")
        << "children with the education aid switched on, at the levels that receive it";
    EXPECT_EQ(text(QStringLiteral(
                  "SELECT FN_BORDRO_SY_OGRENIM(1::smallint, 1::smallint, 1::smallint, 0, 800, "
                  "'2091-09-15', 90)::numeric(24,2)::text")),
              "0.00");
}

TEST_F(SchemaRoutinesPayrollAidsTest, RaiseOnAPriceAtTheAgreedAndTheLegalRate)
{
    runAll({QStringLiteral("DELETE FROM DOSYA_SOSYAL_YARDIMLAR WHERE DOSYA_ID = 801"),
            QStringLiteral("INSERT INTO DOSYA_SOSYAL_YARDIMLAR (DOSYA_ID, YARDIM_TIP, BAS_TARIH, "
                           "BIT_TARIH, ORAN, DEFAULT_ORAN) "
                           "VALUES (801, 19, '2091-01-01', '2091-12-31', 50, 100)")});
    // The first placeholder takes three arguments at once, with their casts included, so a case
    // can change one flag without a longer parameter list.
    const auto raise = [](const char *rights, const char *date) {
        return text(
            QStringLiteral(
                "SELECT FN_GET_BORDRO_SY_FM_ZAM_2019(%1, 801, '%2', 1000, 500, 19::smallint)"
                "::numeric(24,2)::text")
                .arg(QLatin1String(rights), QLatin1String(date)));
    };
    // 1250 fits the price of 500 raised by both rates, 100 and 50 per cent: 500 x 2.5. The other
    // two calls leave the validity period and drop the union membership, and each gives zero.
    EXPECT_EQ(raise("1::smallint, 1::smallint, 5", "2091-06-01"), "1250.00");
    EXPECT_EQ(raise("1::smallint, 1::smallint, 5", "2092-06-01"), "0.00");
    EXPECT_EQ(raise("1::smallint, 1::smallint, 0", "2091-06-01"), "0.00");
}

TEST_F(SchemaRoutinesPayrollAidsTest, ChildAidTakesTheHighestAmountsUpToTheAgreedNumber)
{
    // The agreement pays for two children at most. The premium exemption covers one child, up to 2
    // per cent of the last call argument, so 20000 gives 400. The tax exemption is 500 for a small
    // child and 100 for an older one. Person 95 is inserted separately because only that row sets
    // COCUKYARDIMI, to 0; the others take the column's default.
    runAll({
        QStringLiteral("DELETE FROM DOSYA_SOSYAL_YARDIMLAR WHERE DOSYA_ID IN (810, 811)"),
        QStringLiteral("INSERT INTO DOSYA_SOSYAL_YARDIMLAR (DOSYA_ID, YARDIM_TIP, YIL, "
                       "COCUK_SAYISI, COCUK_TUTARI, "
                       "COCUK_TUTARI_2, COCUK_TUTARI_3, COCUK_TUTARI_4) VALUES (810, 1, 2091, 2, "
                       "400, 600, 900, 1000)"),
        QStringLiteral("DELETE FROM SGK_COCUK_YARDIMI_ISTISNASI"),
        QStringLiteral("DELETE FROM GV_COCUK_YARDIMI_ISTISNASI"),
        QStringLiteral("INSERT INTO SGK_COCUK_YARDIMI_ISTISNASI (TARIH, ORAN, COCUK_SAYISI) VALUES "
                       "('2091-01-01', 2, 1)"),
        QStringLiteral("INSERT INTO GV_COCUK_YARDIMI_ISTISNASI (BAS_TARIH, KUCUK_COCUK_TUTAR, "
                       "BUYUK_COCUK_TUTAR) "
                       "VALUES ('2091-01-01', 500, 100)"),
        QStringLiteral("DELETE FROM BORDRO_KISI_COCUK WHERE BORDRO_KISI_ID BETWEEN 91 AND 95"),
        // Person 91: a daughter of 42 months (600), a son at school of 138
        // months (400) and a disabled son of 138 months (900).
        QStringLiteral("INSERT INTO BORDRO_KISI_COCUK (BORDRO_KISI_ID, CINSIYET, ENGEL_DURUMU, "
                       "EGITIM_DURUMU, DOGUMTARIHI) "
                       "VALUES (91, 2, 0, 0, '2088-01-10'), (91, 1, 0, 1, '2080-01-10'), (91, 1, "
                       "1, 0, '2080-01-10'), "
                       "(92, 2, 0, 0, '2085-07-01'), (93, 2, 0, 0, '2085-06-01'), "
                       "(94, 1, NULL, 1, '2085-06-01'), (94, 1, 0, 3, '2070-01-01')"),
        QStringLiteral("INSERT INTO BORDRO_KISI_COCUK (BORDRO_KISI_ID, CINSIYET, ENGEL_DURUMU, "
                       "EGITIM_DURUMU, DOGUMTARIHI, "
                       "COCUKYARDIMI) VALUES (95, 2, 0, 0, '2088-01-10', 0)"),
    });

    struct Case
    {
        const char *name;
        // The middle arguments of the procedure as SQL text: the three rights, the file, the
        // reference date and the person.
        const char *call;
        // Aid, premium exemption and tax exemption, in that order.
        const char *row;
    };
    // Person 91 earns 900 + 600 = 1500, and the 400 child falls outside the limit of two; the tax
    // exemption is 500 + 100. Ages count both the birth month and the reference month: July 2085
    // to June 2091 is 72 months, one month earlier is 73 and the lower aid of 400 applies. An
    // exemption does not exceed the aid it belongs to or its own limit: person 92 gets 600 in aid
    // but 400 and 500 exempt. The agreement row for 2091 also pays for the date in 2090.
    const std::vector<Case> cases = {
        {"the 900 and the 600 child; premium exemption for the first only, up to 2 % of 20000",
         "1::smallint, 1::smallint, 5, 810, '2091-06-30', 91", "1500.00|400.00|600.00"},
        {"72 months is 6 or under", "1::smallint, 1::smallint, 5, 810, '2091-06-30', 92",
         "600.00|400.00|500.00"},
        {"73 months is over 6", "1::smallint, 1::smallint, 5, 810, '2091-06-30', 93",
         "400.00|400.00|100.00"},
        {"a son without disability state, and one past the age limits",
         "1::smallint, 1::smallint, 5, 810, "
         "'2091-06-30', 94",
         "0.00|0.00|0.00"},
        {"a child without the child aid switch",
         "1::smallint, 1::smallint, 5, 810, '2091-06-30', 95", "0.00|0.00|0.00"},
        {"before the legal exemption rows: the aid without exemptions",
         "1::smallint, 1::smallint, 5, 810, '2090-06-30', 91", "1500.00|0.00|0.00"},
        {"not a union member", "1::smallint, 1::smallint, 0, 810, '2091-06-30', 91",
         "0.00|0.00|0.00"},
        {"the file does not grant the aid", "1::smallint, 0::smallint, 5, 810, '2091-06-30', 91",
         "0.00|0.00|0.00"},
        {"the file has no child aid row", "1::smallint, 1::smallint, 5, 811, '2091-06-30', 91",
         "0.00|0.00|0.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Two markers, not one, so that a procedure which replaced a single row or simply added
        // its own would leave extra rows in the text.
        run(QStringLiteral("INSERT INTO TEMP_UCRET_ZAM (BILGI0) VALUES (-1), (-2)"));
        run(QStringLiteral("CALL ZQS_BORDRO_SY_COCUK(3::smallint, %1, 20000)")
                .arg(QLatin1String(c.call)));
        EXPECT_EQ(rows(QStringLiteral("TEMP_UCRET_ZAM"), 3), c.row);
    }
}

TEST_F(SchemaRoutinesPayrollAidsTest, WageRaisePricesOfAPersonAndItem)
{
    // Item 821 is paid by the month, 822 by the day, and 823 has no unit and is priced like a
    // monthly one. Types 18 and 20 supply the overtime and night rates, type 17 the raise period.
    // Raise rows at item level exist for 823 only, which separates the two procedures. Each
    // payroll row has a gross wage of 21000, a daily raise of 20 and a raised gross wage of 24000.
    runAll({
        QStringLiteral("DELETE FROM DOSYA WHERE DOSYA_ID = 820"),
        QStringLiteral("INSERT INTO DOSYA (DOSYA_ID, DOSYA_NO, TEMIN_TURU, IHALE_TARIHI) VALUES "
                       "(820, 'D820', 3, '2090-01-01')"),
        QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_POZ_ID, DOSYA_ID, BIRIM) VALUES (821, 820, "
                       "'Ay'), (822, 820, 'Gün'), "
                       "(823, 820, NULL)"),
        QStringLiteral("DELETE FROM DOSYA_SOSYAL_YARDIMLAR WHERE DOSYA_ID = 820"),
        QStringLiteral("DELETE FROM KALEM_SOSYAL_YARDIMLAR WHERE DOSYA_ID = 820"),
        QStringLiteral("INSERT INTO DOSYA_SOSYAL_YARDIMLAR (DOSYA_ID, YARDIM_TIP, BAS_TARIH, "
                       "BIT_TARIH, ORAN, DEFAULT_ORAN) "
                       "VALUES (820, 18, '2091-01-01', '2091-12-31', 25, 50), (820, 20, "
                       "'2091-01-01', '2091-12-31', 25, NULL), "
                       "(820, 17, '2090-02-01', '2091-01-31', NULL, NULL)"),
        QStringLiteral("INSERT INTO KALEM_SOSYAL_YARDIMLAR (DOSYA_ID, DOSYA_POZ_ID, YARDIM_TIP, "
                       "BAS_TARIH, BIT_TARIH) "
                       "VALUES (820, 823, 17, '2090-02-01', '2091-01-31')"),
        QStringLiteral("DELETE FROM BORDRO WHERE DOSYA_ID = 820"),
        QStringLiteral("INSERT INTO BORDRO (DOSYA_ID, DOSYA_POZ_ID, BORDRO_KISI_ID, BAS_TARIHI, "
                       "BIT_TARIHI, BRUT_MAAS, "
                       "GUNLUK_UCRET_ZAMMI, ZAMLI_BRUT_MAAS) VALUES "
                       "(820, 821, 1, '2091-01-01', '2091-01-31', 21000, 20, 24000), "
                       "(820, 823, 1, '2091-01-01', '2091-01-31', 21000, 20, 24000)"),
    });

    // Arguments after the rights: item, gross wage, raise method, flat
    // amount, rate, reference date, daily working hours, contract type.
    struct Case
    {
        const char *name;
        const char *procedure;
        const char *rights;
        const char *rest;
        const char *row;
    };
    // Monthly 22500 / 30 is 750 a day and 100 an hour at 7.5 hours. From that follow the night
    // raise of 25, overtime at 150, or 175 with the agreed 25 per cent on top, and 1125 for one
    // and a half days. With the reference date the daily raise is 10 per cent of 21000 / 30 + 20,
    // which is 72, plus the earlier 20: 92. Contract type 2 starts from 24000 / 30 = 800 instead,
    // so 80 + 20 = 100.
    const std::vector<Case> cases = {
        {"monthly 22500, raise flag, no raise method: daily 750, overtime hour 150, public-holiday "
         "hour 100",
         "ZQS_BORDRO_SY_UCRET_ZAM", "1, 1, 5", "821, 22500, NULL, NULL, NULL, NULL, 7.5, 1",
         "0.00|0.00|25.00|150.00|750.00|750.00|1125.00|175.00|0.00|100.00"},
        {"a daily unit, no raise method", "ZQS_BORDRO_SY_UCRET_ZAM", "1, 1, 5",
         "822, 800, NULL, NULL, NULL, NULL, 7.5, 1",
         "0.00|0.00|26.67|186.67|800.00|800.00|1200.00|6.23|0.00|3.56"},
        {"the item form prices a daily overtime hour from the wage",
         "ZQS_BORDRO_SY_UCRET_ZAM_KALEM", "1, 1, 5", "822, 800, NULL, NULL, NULL, NULL, 7.5, 1",
         "0.00|0.00|26.67|6.23|800.00|800.00|1200.00|6.23|0.00|3.56"},
        {"a rate on the current wage", "ZQS_BORDRO_SY_UCRET_ZAM", "1, 1, 5",
         "821, 22500, 2, NULL, 10, NULL, 7.5, 1",
         "15.00|75.00|27.50|165.00|825.00|825.00|1237.50|192.50|0.00|110.00"},
        {"a flat raise; no daily working time gives no night raise", "ZQS_BORDRO_SY_UCRET_ZAM",
         "1, 1, 5", "821, 22500, 0, 40, NULL, NULL, 0, 1",
         "8.00|40.00|0.00|158.00|790.00|790.00|1185.00|184.33|0.00|105.33"},
        {"a rate on the wage of the reference date", "ZQS_BORDRO_SY_UCRET_ZAM", "1, 1, 5",
         "821, 22500, 1, NULL, 10, '2091-02-15', 7.5, 1",
         "18.41|92.00|28.07|168.41|842.00|842.00|1263.00|196.47|0.00|112.27"},
        {"the same under contract type 2: the raised monthly wage", "ZQS_BORDRO_SY_UCRET_ZAM",
         "1, 1, 5", "821, 22500, 1, NULL, 10, '2091-02-15', 7.5, 2",
         "20.00|100.00|28.33|170.00|850.00|850.00|1275.00|198.33|0.00|113.33"},
        {"no payroll row at or before the reference date", "ZQS_BORDRO_SY_UCRET_ZAM", "1, 1, 5",
         "821, 22500, 1, NULL, 10, '2091-01-15', 7.5, 1",
         "0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00"},
        {"the item form reads the item's raise rows", "ZQS_BORDRO_SY_UCRET_ZAM_KALEM", "1, 1, 5",
         "823, 22500, 1, NULL, 10, '2091-02-15', 7.5, 1",
         "18.41|92.00|28.07|168.41|842.00|842.00|1263.00|196.47|0.00|112.27"},
        {"the item form without raise rows of the item", "ZQS_BORDRO_SY_UCRET_ZAM_KALEM", "1, 1, 5",
         "821, 22500, 1, NULL, 10, '2091-02-15', 7.5, 1",
         "0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00"},
        {"without the raise flag", "ZQS_BORDRO_SY_UCRET_ZAM", "1, 0, 5",
         "821, 22500, 2, NULL, 10, NULL, 7.5, 1",
         "0.00|0.00|0.00|150.00|750.00|750.00|1125.00|0.00|0.00|100.00"},
        {"without the raise flag, daily unit", "ZQS_BORDRO_SY_UCRET_ZAM", "1, 0, 5",
         "822, 800, NULL, NULL, NULL, NULL, 7.5, 1",
         "0.00|0.00|0.00|0.00|800.00|800.00|1200.00|0.00|0.00|3.56"},
        {"not a union member", "ZQS_BORDRO_SY_UCRET_ZAM", "1, 1, 0",
         "821, 22500, 2, NULL, 10, NULL, 7.5, 1",
         "0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00"},
    };
    // Hourly values are rounded before they are multiplied. A raise of 92 / 7.5 becomes 12.27, and
    // 12.27 x 1.5 gives the 18.41 of the first column, where the unrounded figure would give
    // 18.40. The January payroll row and the raise period both end on 31 January, so a reference
    // date of 15 January finds nothing and 15 February does.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each procedure writes to its own table, and the name's ending tells which one. Reading
        // the wrong table would show results of an earlier case.
        const QString table = QLatin1String(c.procedure).endsWith(QLatin1String("_KALEM"))
                                  ? QStringLiteral("TEMP_UCRET_ZAM_KALEM")
                                  : QStringLiteral("TEMP_UCRET_ZAM");
        const QStringList rights = QString::fromLatin1(c.rights).split(QStringLiteral(", "));
        QStringList rest = QString::fromLatin1(c.rest).split(QStringLiteral(", "));
        // The marker must be gone after the call, including in the cases whose result is all
        // zeros: those still expect exactly one row.
        run(QStringLiteral("INSERT INTO %1 (BILGI0) VALUES (-1)").arg(table));
        // The first arg call fills the nine lowest placeholders in one step and the second fills
        // the remaining three, so the order of the pieces must follow the numbering. Dates inside
        // the cases bring their own quotes, and the bare word NULL becomes a real null.
        run(QStringLiteral("CALL %1(3::smallint, %2::smallint, %3::smallint, %4, 820, "
                           "'2091-06-30', NULL, 1, %5, %6, "
                           "%7::smallint, %8, %9, %10, %11, %12::smallint)")
                .arg(QLatin1String(c.procedure), rights.value(0), rights.value(1), rights.value(2),
                     rest.value(0), rest.value(1), rest.value(2), rest.value(3), rest.value(4))
                .arg(rest.value(5), rest.value(6), rest.value(7)));
        EXPECT_EQ(rows(table, 10), c.row);
    }
}

} // namespace
