/*
 * Tests how a routine name and a date select a numbered body, and how screens are numbered by date
 * in the same manner. The first test asks for the number alone, the second sends calls through a
 * small router built here and checks what is refused, and the third covers the screen numbers. The
 * last one checks that the reference rows are present without doubles and hold their expected
 * values.
 */
#include "SchemaRoutinesPaymentFixture.h"

namespace {

class SchemaRoutinesRouting : public SchemaRoutinesPaymentTest
{
protected:
    // A router of the shape every dated routine has, over two bodies that
    // leave a trace of which one ran.
    static void createTestRouter()
    {
        // The trace table has to exist before the bodies are created, because PostgreSQL checks
        // the text of an SQL function at creation.
        call(QStringLiteral("CREATE TEMP TABLE IZ (GOVDE integer)"));
        // Each body records its own number and returns it times 100 plus the ID, so the result
        // tells both which body ran and that the argument arrived: body 1 with ID 7 gives 107.
        for (int body : {1, 2})
            call(QStringLiteral("CREATE FUNCTION SP_DENEME_YONLENDIR_%1(ID integer) RETURNS "
                                "integer LANGUAGE sql AS $$ INSERT INTO IZ VALUES (%1) "
                                "RETURNING GOVDE * 100 + ID $$")
                     .arg(body));
        call(QStringLiteral(
            "CREATE FUNCTION SP_DENEME_YONLENDIR(ADI varchar, ID integer, ANAHTAR date) "
            "RETURNS integer LANGUAGE plpgsql AS $$ DECLARE sonuc integer; BEGIN "
            "EXECUTE format('SELECT %I($1)', FN_PROC_TAKIP_GOVDE(ADI, ANAHTAR)) "
            "INTO sonuc USING ID; RETURN sonuc; END $$"));
    }
};

TEST_F(SchemaRoutinesRouting, TheBodyIsTheLatestDatedOnOrBeforeTheKeyElseTheEarliestLater)
{
    // The expected number is kept as text so that the missing answer for an unknown name can stand
    // in the same table as the word NULL.
    struct Case
    {
        const char *name;
        const char *key;
        const char *body;
    };
    // The first two rows show that a version counts from its own date on: 2021-01-29 still gives 1
    // and 2021-01-30 gives 2. Dates are kept per name, so on 2017-02-01 the daily rule is at 2
    // while the monthly one is at 1.
    const Case cases[] = {
        {"SP_ELEKTRONIK_HABERLESME_FIYAT_FARKI", "2021-01-29", "1"},
        {"SP_ELEKTRONIK_HABERLESME_FIYAT_FARKI", "2021-01-30", "2"},
        {"SP_FIYAT_FARKI_MADDE6_GUNLUK", "2017-02-01", "2"},
        // The daily and hourly rules exist as version 2 only.
        {"SP_FIYAT_FARKI_MADDE6_GUNLUK", "2010-01-01", "2"},
        {"SP_FIYAT_FARKI_MADDE6_SAATLIK", "2010-01-01", "2"},
        {"SP_FIYAT_FARKI_MADDE6_AYLIK", "2017-02-01", "1"},
        {"SP_ELEKTRIK_FIYAT_FARKI", "2012-05-05", "1"}, // before every row: the earliest later
        {"SP_FIYAT_FARKI_MADDE6_ARTIKGUN", "2016-01-01", "1"},
        {"SP_YOK", "2021-01-30", "NULL"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(text(QStringLiteral("SELECT FN_PROC_TAKIP_NO(:n, :k)::text"),
                       {{QStringLiteral(":n"), QLatin1String(c.name)},
                        {QStringLiteral(":k"), QLatin1String(c.key)}}),
                  c.body)
            << c.name << " " << c.key;
}

TEST_F(SchemaRoutinesRouting, ARouterRunsOnlyABodyThatIsDatedAndExists)
{
    createTestRouter();
    // Three versions are dated but only bodies 1 and 2 were created, which leaves version 3 as the
    // one that can be chosen and not run.
    sql(QStringLiteral("INSERT INTO PROC_TAKIP (TARIH, PROC_NAME, PROC_NO) VALUES "
                       "('2015-01-01', 'SP_DENEME_YONLENDIR', 1), "
                       "('2020-01-01', 'SP_DENEME_YONLENDIR', 2), "
                       "('2024-01-01', 'SP_DENEME_YONLENDIR', 3)"));
    auto route = [](const char *name, const char *key) {
        return text(QStringLiteral("SELECT SP_DENEME_YONLENDIR(:n, 7, :k)::text"),
                    {{QStringLiteral(":n"), QLatin1String(name)},
                     {QStringLiteral(":k"), QLatin1String(key)}});
    };
    // 2010 lies before all three dates, so the earliest later one applies, which is version 1. The
    // next key falls exactly on the date of version 2.
    EXPECT_EQ(route("SP_DENEME_YONLENDIR", "2010-06-01"), "107");
    EXPECT_EQ(route("SP_DENEME_YONLENDIR", "2020-01-01"), "207");

    // Dated but missing in the database; a body that exists but is dated
    // for no name; a name that would end the statement: all refused.
    EXPECT_EQ(failure(QStringLiteral("SELECT SP_DENEME_YONLENDIR('SP_DENEME_YONLENDIR', 7, "
                                     "'2024-02-01')")),
              "ERROR:  SP_DENEME_YONLENDIR_3 veritabanında bulunamadı.");
    // After this, SP_DENEME_YONLENDIR_1 still exists as a function but no row dates it. The name
    // asked for next has no rows at all, so the refusal comes from the missing date and not from a
    // missing body.
    sql(QStringLiteral("DELETE FROM PROC_TAKIP WHERE PROC_NAME = 'SP_DENEME_YONLENDIR' "
                       "AND PROC_NO = 1"));
    EXPECT_EQ(failure(QStringLiteral("SELECT SP_DENEME_YONLENDIR('SP_DENEME', 7, '2010-06-01')")),
              "ERROR:  SP_DENEME için 01.06.2010 tarihinde geçerli bir sürüm tanımlı değil.");
    // The name gets a dated row of its own so that it passes the date lookup and reaches the check
    // for an existing body. The message shows that it was handled as one long name with _1 added.
    sql(QStringLiteral("INSERT INTO PROC_TAKIP (TARIH, PROC_NAME, PROC_NO) VALUES "
                       "('2015-01-01', 'IZ; DROP TABLE IZ; SELECT SP_DENEME_YONLENDIR', 1)"));
    EXPECT_EQ(failure(QStringLiteral("SELECT SP_DENEME_YONLENDIR('IZ; DROP TABLE IZ; SELECT "
                                     "SP_DENEME_YONLENDIR', 7, '2016-01-01')")),
              "ERROR:  IZ; DROP TABLE IZ; SELECT SP_DENEME_YONLENDIR_1 veritabanında "
              "bulunamadı.");
    // That the table can still be read shows that nothing in the odd name was executed. The two
    // rows come from the calls that returned 107 and 207; a refused call must leave no trace.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT GOVDE FROM IZ ORDER BY GOVDE")),
              (QStringList{QStringLiteral("1"), QStringLiteral("2")}))
        << "only the two routed calls ran a body";

    // Asked first, the gap is named instead of raised.
    auto missing = [](const char *name, const char *key) {
        // The function gives NULL when nothing is missing, shown here as a dash. For a version
        // without a body it names that body with its number, and for a name without any date it
        // returns the plain name.
        return text(QStringLiteral("SELECT coalesce(FN_PROC_TAKIP_EKSIK_GOVDE(:n, :k), '-')"),
                    {{QStringLiteral(":n"), QLatin1String(name)},
                     {QStringLiteral(":k"), QLatin1String(key)}});
    };
    EXPECT_EQ(missing("SP_DENEME_YONLENDIR", "2020-06-01"), "-");
    EXPECT_EQ(missing("SP_DENEME_YONLENDIR", "2024-02-01"), "SP_DENEME_YONLENDIR_3");
    EXPECT_EQ(missing("SP_DENEME", "2024-02-01"), "SP_DENEME");
    // A shipped routine dated only as version 2: a key of 2014 must lead to a body that exists.
    EXPECT_EQ(missing("SP_FIYAT_FARKI_MADDE6_SAATLIK", "2014-03-01"), "-");
}

TEST_F(SchemaRoutinesRouting, ScreenNumbersFollowTheirFamilysDates)
{
    struct Case
    {
        const char *family;
        const char *date;
        int screen;
    };
    // The families change on different days: the service screens go from 2 to 3 on 2017-02-01, the
    // goods screens from 1 to 2 on 2017-01-01. The day before each change is tested too. For an
    // unknown family 0 is expected, which toInt() also gives for a NULL.
    const Case cases[] = {
        {"FiyatFarkiHizmet", "2016-01-01", 2},
        {"FiyatFarkiHizmet", "2017-01-31", 2},
        {"FiyatFarkiHizmet", "2017-02-01", 3},
        {"FiyatFarkiHizmet", "2009-12-31", 1},
        {"FiyatFarkiMal", "2016-12-31", 1},
        {"FiyatFarkiMal", "2017-01-01", 2},
        {"Yok", "2017-01-01", 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(scalar(QStringLiteral("SELECT FN_EKRAN_TAKIP_NO(:f, :d)"),
                         {{QStringLiteral(":f"), QLatin1String(c.family)},
                          {QStringLiteral(":d"), QLatin1String(c.date)}})
                      .toInt(),
                  c.screen)
            << c.family << " " << c.date;
}

// A further run of the scripts keeps these counts (the dosya suite's
// reference tables).
TEST_F(SchemaRoutinesRouting, ShippedRowsStandOnceWithTheirValues)
{
    const QString once = QStringLiteral(" HAVING count(*) > 1");
    // The columns grouped by are those that must be unique together in each table. A row comes
    // back only for a repeated combination, so an empty result means there is none.
    for (const QString &duplicates :
         {QStringLiteral("SELECT TARIH, PROC_NAME, PROC_NO FROM PROC_TAKIP GROUP BY 1, 2, 3"),
          QStringLiteral("SELECT TARIH, EKRAN_ADI FROM EKRAN_TAKIP GROUP BY 1, 2"),
          QStringLiteral("SELECT TARIH, PERSONEL_TIP FROM ISVEREN_PRIM_FARKLARI GROUP BY 1, 2"),
          QStringLiteral("SELECT ENDEKS_KODU FROM ENDEKS GROUP BY 1"),
          QStringLiteral("SELECT TANIMI FROM AKARYAKIT_TIPI GROUP BY 1")})
        EXPECT_TRUE(rowsOf(duplicates + once).isEmpty()) << duplicates.toStdString();
    // The ids are compared along with the codes, so a row that was deleted and inserted again
    // under a new id would fail. The sort is by code, which is why the ids come out as 5, 7, 6, 4.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT ENDEKS_ID, ENDEKS_KODU FROM ENDEKS "
                                    "WHERE ENDEKS_KODU IN ('I', '19', 'G', '28') ORDER BY 2")),
              (QStringList{QStringLiteral("5|19"), QStringLiteral("7|28"), QStringLiteral("6|G"),
                           QStringLiteral("4|I")}));
    // The check for doubles above would also pass if the row were missing, so its presence is
    // counted here.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM AKARYAKIT_TIPI WHERE TANIMI = "
                                    "'Motorin'"))
                  .toInt(),
              1);
    // The fifth figure is the sum of the four before it: 2 + 2 + 7.5 + 11 = 22.5 for type 0, and 2
    // for type 1, where only the unemployment premium is set. The whole table is read, so an
    // additional row would fail as well.
    EXPECT_EQ(rowsOf(QStringLiteral(
                  "SELECT PERSONEL_TIP, concat_ws('|', SIGORTA_RISK_PRIM_ORAN, ISVEREN_ISSIZ_PRIM, "
                  "GSS_PRIM, MAL_YAS_OLUM_PRIM, SSK_ISVEREN_ORANI, EMEKLI_PRIM_KESINTI_ORAN, "
                  "TARIH::date) "
                  "FROM ISVEREN_PRIM_FARKLARI ORDER BY PERSONEL_TIP")),
              (QStringList{QStringLiteral("0|2.000|2.000|7.500|11.000|22.500|0.000|2000-01-01"),
                           QStringLiteral("1|0.000|2.000|0.000|0.000|2.000|0.000|2000-01-01")}));
}

} // namespace
