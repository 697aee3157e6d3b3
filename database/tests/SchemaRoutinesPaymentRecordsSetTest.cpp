/*
 * Compares SQL routines that handle many persons in one call with the routines that handle one
 * person at a time. SetUp builds one file with two items, a February and a March payment and
 * deliberately awkward rows around them. The writing test runs each form from the same savepoint
 * and compares the rows left behind; the reading test compares the answers position by position;
 * the last test checks that two of the set forms refuse a repeated person. The expected side comes
 * from the single-person routines at run time, so a wrong figure that both forms share does not
 * show here.
 */
#include "SchemaRoutinesPaymentFixture.h"

namespace {

// The set forms of the payroll records write (or read) a whole payment's
// persons in one call. Run once over a varied payment, they must leave
// exactly what calling the single-person routines person after person leaves
// from the same starting point (whose figures the hand-computed cases pin
// down): persons with several sheet rows, leave codes with blanks and in
// lower case, empty cells, no sheet row at all, hand-edited months, earlier
// catch-up rows, garnishment orders open, closed by this payment or taken
// back from an earlier run, existing union-leave counters.
class SchemaRoutinesPaymentRecordsSet : public SchemaRoutinesPaymentTest
{
protected:
    void SetUp() override
    {
        SchemaRoutinesPaymentTest::SetUp();
        file = newFile(QStringLiteral("BR-SET"));
        first = newItem(file, QStringLiteral("P1"), 1);
        second = newItem(file, QStringLiteral("P2"), 1);
        // Every routine call below that takes a payment is given March. The February sheet rows of
        // persons 1 and 4 are there so that a form mixing up the payments would leave other
        // figures than its counterpart.
        february = newPayment(file, QStringLiteral("2"), QStringLiteral("2024-02-01"),
                              QStringLiteral("2024-02-29"));
        march = newPayment(file, QStringLiteral("3"), QStringLiteral("2024-03-01"),
                           QStringLiteral("2024-03-31"));
        // The ids are turned into strings because the arg() overload that fills several markers in
        // one pass takes strings only.
        const QString f = QString::number(file);
        const QString m = QString::number(march);
        const QString i1 = QString::number(first);
        const QString i2 = QString::number(second);
        // The column list is shared by both sheet inserts. In `sheet +
        // QStringLiteral(...).arg(...)` the arg() call binds to the literal on its right, so the
        // markers are filled before the two parts are joined.
        const QString sheet = QStringLiteral(
            "INSERT INTO PUANTAJ_1 (HAKEDIS_ID, DOSYA_POZ_ID, BORDRO_KISI_ID, EKSIK_GUN, TOPLAM, "
            "TOPLAM_, G_1, G_2, G_3, G_4, G_5, G_6) VALUES ");
        // The order matters where rows refer to each other: garnishment orders stand before the
        // detail rows naming them. OVERRIDING SYSTEM VALUE gives the orders fixed ids, so the
        // details and the `ID > 9100` filter can rely on them. Order 9101 has 900 of 1000
        // collected, which leaves 100 against a KESINTI_TUTARI of 300. The YARDIM_TIP values 26
        // and 21 are the numbers the catch-up calls pass with personel_tediye and
        // personel_ikramiye. The last cell of person 4 holds a dotless ı, a different character
        // from i, which both forms must treat alike.
        const QStringList statements = {
                 // Person 2 has two rows on the first item (the lower id counts) and
                 // one on the second; person 3 has none; person 5 only empty cells.
                 sheet + QStringLiteral(
                             "(%1, %2, 1, 2, 28.9, 26, 'x', 'TDI', 'R', 'Txa', NULL, 'x'), "
                             "(%1, %2, 2, 0, 30, 30, 'r', ' Txa ', 'YL', 'TDI', NULL, 'R'), "
                             "(%1, %3, 2, 1, 29, 29.5, 'Txa', 'Txa', 'TDI', NULL, NULL, NULL), "
                             "(%1, %2, 2, 9, 9, 9, 'TDI', 'TDI', 'TDI', 'TDI', 'TDI', 'TDI'), "
                             "(%1, %3, 4, 3, 27, 25, 'DIc', 'DIa', 'II', '-', 'G', 'tdı'), "
                             "(%1, %2, 5, 0, 0, 0, NULL, NULL, NULL, NULL, NULL, NULL)")
                             .arg(m, i1, i2),
                 sheet + QStringLiteral("(%1, %2, 1, 0, 30, 30, 'R', 'R', 'x', NULL, NULL, NULL), "
                                        "(%1, %3, 4, 0, 30, 30, 'YL', 'x', NULL, NULL, NULL, NULL)")
                             .arg(QString::number(february), i1, i2),
                 // Day-count records: person 1's March edited by hand, person 2's
                 // written before, person 4's without a hand-edit mark.
                 QStringLiteral(
                     "INSERT INTO PERSONEL_TEDIYE (DOSYA_ID, HAK_ID, YIL, AY, AYSTR, "
                     "BORDRO_KISI_ID, EKSIK_GUN, SGK, FIILI, TEDIYE_MIKTAR, MANUEL) VALUES "
                     "(%1, %2, 2024, 3, 'Mart', 1, 5, 5, 5, 0, 1), "
                     "(%1, %2, 2024, 3, 'Mart', 2, 7, 7, 7, 0, 0), "
                     "(%1, %2, 2024, 3, 'Mart', 4, 1, 1, 1, 0, NULL), "
                     "(%1, %2, 2024, 0, '', 2, 0, 0, 0, 20, 1), "
                     "(%1, %2, 2024, 1, 'Ocak', 5, 0, 0, 0, 10, 0)")
                     .arg(f, m),
                 QStringLiteral(
                     "INSERT INTO DOSYA_SOSYAL_YARDIMLAR (DOSYA_ID, YARDIM_TIP, YIL, M1, M2, M3, "
                     "M4) VALUES (%1, 26, 2024, 10, 10, NULL, 10), (%1, 21, 2024, 5, 5, 5, 5)")
                     .arg(f),
                 // Garnishment: person 2's earlier run of this payment collected 200,
                 // person 3's order was closed by it, person 4's earlier order is
                 // closed for good.
                 QStringLiteral(
                     "INSERT INTO BORDRO_ICRA_KESINTISI (ID, BORDRO_KISI_ID, BASLANGIC_TARIHI, "
                     "BITIS_TARIHI, TOPLAM_KESINTI_TUTARI, MEVCUT_KESILEN_TUTAR, "
                     "KESINTI_YONTEMI, KESINTI_TUTARI) OVERRIDING SYSTEM VALUE VALUES "
                     "(9101, 1, '2023-06-01', NULL, 1000, 900, 1, 300), "
                     "(9102, 2, '2023-01-01', NULL, 5000, 1200, 2, 0.25), "
                     "(9103, 3, '2023-05-01', '2024-03-31', 500, 500, 1, 150), "
                     "(9104, 4, '2022-01-01', '2023-01-31', 100, 100, 1, 50), "
                     "(9105, 4, '2023-09-01', NULL, 800, 100, 2, 0.1)"),
                 QStringLiteral("INSERT INTO BORDRO_ICRA_KESINTISI_DETAY (ICRAID, BORDRO_KISI_ID, "
                                "HAKID, HAKACIKLAMA, KESILENTUTAR, KESILENTARIH) VALUES "
                                "(9102, 2, %1, 'eski', 200, '2024-03-31'), "
                                "(9103, 3, %1, 'eski', 150, '2024-03-31')")
                     .arg(m),
                 QStringLiteral("INSERT INTO BORDRO_KISI_TIS_IZINLERI (BORDRO_KISI_ID, YIL, AY, "
                                "DOGUM, RAPOR) VALUES (2, 2024, 3, 5, 1)"),
        };
        for (const QString &statement : statements)
            sql(statement);
        // The single-person garnishment routine leaves its amount in this table, where the test
        // reads it. Both temporary tables are created before the savepoint in bothWays, so a
        // rollback empties them but does not remove them.
        call(QStringLiteral("CREATE TEMP TABLE TEMP_ICRATUTAR (ICRATUTAR numeric(24,8))"));
        // Collects the amount per list position from either form, which makes the two results
        // comparable row by row.
        call(QStringLiteral("CREATE TEMP TABLE TEK_TEK (NO integer, TUTAR numeric)"));
    }

    // Runs `oneByOne` and `together` each from the same starting point and
    // returns what `state` reads after each.
    static std::pair<QStringList, QStringList> bothWays(const QString &oneByOne,
                                                        const QString &together,
                                                        const QString &state)
    {
        // PostgreSQL accepts SAVEPOINT only inside a transaction, so one has to be open when this
        // is called.
        call(QStringLiteral("SAVEPOINT karsilastirma"));
        call(oneByOne);
        const QStringList single = rowsOf(state, {}, QStringLiteral("NULL"));
        // Rolling back to a savepoint keeps the savepoint itself, which is why the same name
        // serves again after the second run.
        call(QStringLiteral("ROLLBACK TO SAVEPOINT karsilastirma"));
        call(together);
        const QStringList set = rowsOf(state, {}, QStringLiteral("NULL"));
        call(QStringLiteral("ROLLBACK TO SAVEPOINT karsilastirma"));
        return {single, set};
    }

    // A block that calls `body` once per position of the lists, with `poz`,
    // `kisi` and `deger` (an extra per-position value) of that position.
    static QString perPosition(const QString &items, const QString &persons,
                               const QString &values, const QString &body)
    {
        // A DO block takes no bind parameters, so the lists are written into its text, and the $t$
        // quoting lets `body` contain plain single quotes. The three lists must be equally long,
        // because unnest fills a shorter one with NULL. ORDER BY no keeps the calls in list order,
        // which decides the result where a later position overwrites an earlier one. All four
        // markers are filled in one arg() call, so a percent marker inside `body` would not be
        // taken for one of them.
        return QStringLiteral("DO $t$ DECLARE r record; BEGIN FOR r IN SELECT * FROM "
                              "unnest(%1::integer[], %2::integer[], %3) WITH ORDINALITY "
                              "AS x (poz, kisi, deger, no) ORDER BY no LOOP %4 END LOOP; END $t$")
            .arg(items, persons, values, body);
    }

    // Fills in the ids through named placeholders instead of percent markers, so a text can go
    // through here first and still take its lists from arg() afterwards. February has no
    // placeholder.
    QString ids(const QString &text) const
    {
        return QString(text)
            .replace(QStringLiteral("{f}"), QString::number(file))
            .replace(QStringLiteral("{m}"), QString::number(march))
            .replace(QStringLiteral("{i1}"), QString::number(first))
            .replace(QStringLiteral("{i2}"), QString::number(second));
    }

    // The ids are set anew by SetUp for each test; no test relies on a particular value.
    int file = 0;
    int first = 0;
    int second = 0;
    int february = 0;
    int march = 0;
};

TEST_F(SchemaRoutinesPaymentRecordsSet, WritingFormsLeaveWhatTheSinglePersonRoutinesLeave)
{
    // Persons 1 to 5 with their items; the day counts and the union-leave
    // counters also see person 2 twice (the last position counts) and person 0.
    const QString items = ids(QStringLiteral("ARRAY[{i1}, {i2}, {i1}, {i2}, {i1}]"));
    const QString persons = QStringLiteral("ARRAY[1, 2, 3, 4, 5]");
    // Person 2 stands at position 2 with the first item and at position 6 with the second, so the
    // order of handling shows in the result. The lists without repeats serve the catch-up and
    // garnishment cases, whose set forms raise an error for a person given twice.
    const QString itemsTwice = ids(QStringLiteral("ARRAY[{i1}, {i1}, {i1}, {i2}, {i1}, {i2}, {i1}]"));
    const QString personsTwice = QStringLiteral("ARRAY[1, 2, 3, 4, 5, 2, 0]");
    // One value per person: two above zero, a NULL, one below zero and a zero, so that each kind
    // of excess goes through both forms.
    const QString excess = QStringLiteral("ARRAY[2.5, 4, NULL, -1, 0]::numeric[]");
    // Person 5 has a NULL net amount and no garnishment order, while 2000.10 for person 2 meets an
    // order with a share of 0.25, so that fractions come into play.
    const QString net = QStringLiteral("ARRAY[5000, 2000.10, 3000, 4000, NULL]::numeric[]");
    // The first marker takes the amount column and the second the table, so one query serves both
    // the extra-payment and the bonus records. The cast to two decimals keeps a mere difference in
    // scale from counting as a difference. Sorting by the whole text gives both runs the same row
    // order, which the list comparison needs.
    const QString records =
        ids(QStringLiteral("SELECT concat_ws('|', BORDRO_KISI_ID, HAK_ID, YIL, AY, AYSTR, "
                           "EKSIK_GUN, SGK, FIILI, %1::numeric(18,2), MANUEL) FROM %2 "
                           "WHERE DOSYA_ID = {f} ORDER BY 1"));
    // Three kinds of rows go into one sorted list, each led by a word telling its kind: the
    // orders, this payment's detail rows and the amounts handed back. concat_ws leaves out a NULL,
    // so an open order reads like `emir|9101|900.00`, and a closed one has its end date as a
    // further part.
    const QString garnishment = ids(QStringLiteral(
        "SELECT concat_ws('|', 'emir', ID, MEVCUT_KESILEN_TUTAR::numeric(18,2), BITIS_TARIHI) "
        "FROM BORDRO_ICRA_KESINTISI WHERE ID > 9100 UNION ALL "
        "SELECT concat_ws('|', 'detay', ICRAID, BORDRO_KISI_ID, HAKID, HAKACIKLAMA, "
        "KESILENTUTAR, KESILENTARIH) FROM BORDRO_ICRA_KESINTISI_DETAY WHERE HAKID = {m} "
        "UNION ALL SELECT concat_ws('|', 'tutar', NO, TUTAR::numeric(18,2)) FROM TEK_TEK "
        "ORDER BY 1"));

    // `state` has to read everything the two forms may change, since a difference it does not
    // select goes unnoticed.
    struct Case
    {
        const char *name;
        QString oneByOne;
        QString together;
        QString state;
    };
    // The lists of seven zeros only fill the third place of perPosition, as those bodies do not
    // use r.deger; they are as long as itemsTwice. SetUp puts rows into PERSONEL_TEDIYE but none
    // into PERSONEL_IKRAMIYE, so the bonus cases cover a start without earlier rows. In the
    // garnishment case the amount is copied from TEMP_ICRATUTAR right after each call, before the
    // next person's call can replace it.
    const Case cases[] = {
        {"extra-payment days",
         perPosition(itemsTwice, personsTwice, QStringLiteral("ARRAY[0,0,0,0,0,0,0]"),
                     ids(QStringLiteral("CALL ZQS_PERSONEL_TEDIYE_FFBORDRO({f}, r.poz, {m}, 2024, "
                                        "3, r.kisi);"))),
         ids(QStringLiteral("CALL ZQS_PERSONEL_GUNLERI_YAZ('personel_tediye', {f}, {m}, 2024, 3, "
                            "%1, %2)"))
             .arg(itemsTwice, personsTwice),
         records.arg(QStringLiteral("TEDIYE_MIKTAR"), QStringLiteral("PERSONEL_TEDIYE"))},
        {"bonus days",
         perPosition(itemsTwice, personsTwice, QStringLiteral("ARRAY[0,0,0,0,0,0,0]"),
                     ids(QStringLiteral("CALL ZQS_PERSONEL_IKRAMIYE_FFBORDRO({f}, r.poz, {m}, "
                                        "2024, 3, r.kisi);"))),
         ids(QStringLiteral("CALL ZQS_PERSONEL_GUNLERI_YAZ('personel_ikramiye', {f}, {m}, 2024, "
                            "3, %1, %2)"))
             .arg(itemsTwice, personsTwice),
         records.arg(QStringLiteral("IKRAMIYE_MIKTAR"), QStringLiteral("PERSONEL_IKRAMIYE"))},
        {"extra-payment catch-up rows",
         perPosition(items, persons, excess,
                     ids(QStringLiteral("CALL ZQS_PERSONEL_TEDIYE_GECMISGUNEKLE({f}, {m}, r.kisi, "
                                        "2024, 5, r.deger);"))),
         ids(QStringLiteral("CALL ZQS_PERSONEL_GECMISGUNLERI_EKLE('personel_tediye', 26, {f}, "
                            "{m}, 2024, 5, %1, %2)"))
             .arg(persons, excess),
         records.arg(QStringLiteral("TEDIYE_MIKTAR"), QStringLiteral("PERSONEL_TEDIYE"))},
        {"bonus catch-up rows",
         perPosition(items, persons, excess,
                     ids(QStringLiteral("CALL ZQS_PERSONEL_IKRAMIYE_GECMISGUNEKLE({f}, {m}, "
                                        "r.kisi, 2024, 4, r.deger);"))),
         ids(QStringLiteral("CALL ZQS_PERSONEL_GECMISGUNLERI_EKLE('personel_ikramiye', 21, {f}, "
                            "{m}, 2024, 4, %1, %2)"))
             .arg(persons, excess),
         records.arg(QStringLiteral("IKRAMIYE_MIKTAR"), QStringLiteral("PERSONEL_IKRAMIYE"))},
        {"garnishment",
         perPosition(items, persons, net,
                     ids(QStringLiteral("CALL ZQS_BORDRO_ICRA_KESINTISI_2019(r.deger, r.kisi, "
                                        "{m}, '2024-03-01', '2024-03-31'); INSERT INTO TEK_TEK "
                                        "SELECT r.no, ICRATUTAR FROM TEMP_ICRATUTAR;"))),
         ids(QStringLiteral("INSERT INTO TEK_TEK SELECT SIRA, ICRATUTAR FROM "
                            "FN_BORDRO_ICRA_KESINTILERI({m}, '2024-03-01', '2024-03-31', %1, %2)"))
             .arg(persons, net),
         garnishment},
        {"union-leave counters",
         perPosition(itemsTwice, personsTwice, QStringLiteral("ARRAY[0,0,0,0,0,0,0]"),
                     ids(QStringLiteral("CALL ZQS_TISIZINLERI_OZLUKYAZ_DETAY(r.poz, {m}, r.kisi, "
                                        "2024, 3, ' tdi', 'DOGUM');"))),
         ids(QStringLiteral("CALL ZQS_TISIZINLERI_OZLUKYAZ({m}, 2024, 3, ' tdi', 'DOGUM', %1, %2)"))
             .arg(itemsTwice, personsTwice),
         QStringLiteral("SELECT concat_ws('|', BORDRO_KISI_ID, YIL, AY, DOGUM, RAPOR) FROM "
                        "BORDRO_KISI_TIS_IZINLERI ORDER BY 1")},
    };
    for (const Case &c : cases) {
        const auto [single, set] = bothWays(c.oneByOne, c.together, c.state);
        // Two empty lists would be equal as well, so a case that wrote nothing, or whose query
        // selected nothing, has to fail here.
        EXPECT_FALSE(single.isEmpty()) << c.name;
        EXPECT_EQ(set, single) << c.name;
    }
}

TEST_F(SchemaRoutinesPaymentRecordsSet, ReadingFormsAnswerEachPositionAsTheSinglePersonRoutines)
{
    // Person 2 on both items and again on the first, a person without a row,
    // a position without an item.
    const QString items = ids(QStringLiteral("ARRAY[{i1}, {i2}, {i1}, {i2}, {i1}, {i1}, NULL]"));
    const QString persons = QStringLiteral("ARRAY[1, 2, 3, 4, 5, 2, 1]");
    // The same code is asked for as written and with a leading blank in lower case, since the
    // sheet cells vary in the same way. No cell holds Q, which covers the answer for a code that
    // does not occur.
    for (const char *code : {"Txa", " txa", "TDI", "R", "Q"}) {
        // string_agg skips NULL, so a NULL count would shorten this list and fail against the
        // seven entries of the other side.
        const QString set = ids(QStringLiteral("SELECT string_agg(SAYI::text, ',' ORDER BY SIRA) "
                                               "FROM FN_PUANTAJ_KOD_SAYILARI({m}, :kod, %1, %2)"))
                                .arg(items, persons);
        QStringList oneByOne;
        for (int position = 0; position < 7; ++position) {
            // The array is indexed in SQL, where positions start at 1, hence `position + 1`. The
            // first arg() call fills markers 1 and 2, and the two after it each fill the lowest
            // marker left, 3 and then 4. The closing NULL stands in the place of the procedure's
            // output argument, which CALL returns as a result row.
            QSqlQuery q = call(ids(QStringLiteral("CALL ZQS_PUANTAJ_TOPLAM({m}, (%1)[%3], "
                                                  "(%2)[%3], '%4', NULL)"))
                                   .arg(items, persons)
                                   .arg(position + 1)
                                   .arg(QLatin1String(code)));
            // A call that returns no row adds a question mark instead of being left out, so the
            // later positions stay aligned and the comparison fails.
            oneByOne << (q.next() ? q.value(0).toString() : QStringLiteral("?"));
        }
        EXPECT_EQ(text(set, {{QStringLiteral(":kod"), QLatin1String(code)}}),
                  oneByOne.join(QLatin1Char(',')).toStdString())
            << code;
    }

    // One date per position. Persons 1 and 2 each come twice with different dates, so an answer
    // looked up by person alone would be wrong for one of the two. 2023-03-01 and 2023-03-02 are
    // exactly a year, and a day less than a year, before 2024-03-01.
    const QString dates = QStringLiteral(
        "ARRAY['2024-01-01', '2023-03-02', '2024-03-01', '2024-02-01', '2025-01-01', "
        "'2024-03-01', '2023-03-01']::timestamp(3)[]");
    for (int group = 1; group <= 7; ++group) {
        // Here a NULL answer is a valid result to compare, so it is written out as the word NULL
        // on both sides rather than being dropped by string_agg.
        const QString single = QStringLiteral(
            "SELECT string_agg(coalesce(FN_GET_MESAI_SAYI(:g, x.tarih, x.kisi)::text, 'NULL'), "
            "',' ORDER BY x.no) FROM unnest(%1, %2::integer[]) WITH ORDINALITY AS x (tarih, "
            "kisi, no)")
                                   .arg(dates, persons);
        const QString set = QStringLiteral("SELECT string_agg(coalesce(SAYI::text, 'NULL'), ',' "
                                           "ORDER BY SIRA) FROM FN_GET_MESAI_SAYILARI(:g, %1, %2)")
                                .arg(dates, persons);
        const QVariantMap g{{QStringLiteral(":g"), group}};
        EXPECT_EQ(text(set, g), text(single, g)) << "group " << group;
    }
}

TEST_F(SchemaRoutinesPaymentRecordsSet, FormsThatAddOnRefuseAPersonGivenTwice)
{
    // The whole message is compared, with the two blanks after "ERROR:" and the id of the repeated
    // person at its end.
    const char *const message = "ERROR:  Personel listede birden çok kez geçiyor: 2";
    EXPECT_EQ(failure(ids(QStringLiteral("CALL ZQS_PERSONEL_GECMISGUNLERI_EKLE('personel_tediye', "
                                         "26, {f}, {m}, 2024, 5, ARRAY[1, 2, 2], "
                                         "ARRAY[1, 1, 1]::numeric[])"))),
              message);
    // The two entries of person 2 are not next to each other here, so a check that only compares
    // neighbours would let this list pass.
    EXPECT_EQ(failure(ids(QStringLiteral("SELECT * FROM FN_BORDRO_ICRA_KESINTILERI({m}, "
                                         "'2024-03-01', '2024-03-31', ARRAY[2, 1, 2], "
                                         "ARRAY[1, 1, 1]::numeric[])"))),
              message);
    // Order 9102 already holds 200 collected for this payment. Its total must still be the
    // starting 1200; taking back the 200 would have left 1000.
    EXPECT_EQ(text(QStringLiteral("SELECT MEVCUT_KESILEN_TUTAR::numeric(18,2)::text FROM "
                                  "BORDRO_ICRA_KESINTISI WHERE ID = 9102")),
              "1200.00");
}

} // namespace
