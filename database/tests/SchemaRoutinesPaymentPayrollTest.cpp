/*
 * Runs the database's payroll routines against a small payment file and compares what they leave
 * in the tables. The fixture creates one file, one item and one payment for March 2024, and the
 * tests add timesheet rows, garnishment orders or aid amounts for person 7 before calling a
 * routine. Results are read back as text with the columns joined by bars, so one string comparison
 * covers several columns, and a query without a value reads as NULL. Several tests call a routine
 * more than once, because what a repeated call keeps, replaces or adds is part of what they check.
 */
#include "SchemaRoutinesPaymentFixture.h"

namespace {

class SchemaRoutinesPaymentRecords : public SchemaRoutinesPaymentTest
{
protected:
    void SetUp() override
    {
        // The file comes before the item and the payment, since both are created with its id.
        SchemaRoutinesPaymentTest::SetUp();
        file = newFile(QStringLiteral("BR-1"));
        item =
            newItem(file, QStringLiteral("P1"), 1, QStringLiteral("BIRIM"), QStringLiteral("'Ay'"));
        march = newPayment(file, QStringLiteral("3"), QStringLiteral("2024-03-01"),
                           QStringLiteral("2024-03-31"));
    }

    // Inserts a garnishment order and returns its new id. The method decides how the amount is
    // read: with 1 it is a fixed sum per payment, such as 300, and with 2 a fraction of the net
    // wage, such as 0.25.
    static int order(int person, const QString &start, double total, double collected, int method,
                     double amount)
    {
        return scalar(QStringLiteral(
                          "INSERT INTO BORDRO_ICRA_KESINTISI (BORDRO_KISI_ID, BASLANGIC_TARIHI, "
                          "TOPLAM_KESINTI_TUTARI, MEVCUT_KESILEN_TUTAR, KESINTI_YONTEMI, "
                          "KESINTI_TUTARI) "
                          "VALUES (:k, :b, :t, :m, :y, :a) RETURNING ID"),
                      {{QStringLiteral(":k"), person},
                       {QStringLiteral(":b"), start},
                       {QStringLiteral(":t"), total},
                       {QStringLiteral(":m"), collected},
                       {QStringLiteral(":y"), method},
                       {QStringLiteral(":a"), amount}})
            .toInt();
    }

    // Runs the garnishment for person 7 in the March payment with the net
    // wage and returns the amount it left in the caller's table.
    std::string collect(const char *net) const
    {
        // The net wage goes into the statement as written, so 2000.10 reaches the database as an
        // exact decimal and not as a rounded double.
        call(QStringLiteral(
                 "CALL ZQS_BORDRO_ICRA_KESINTISI_2019(%1, 7, %2, '2024-03-01', '2024-03-31')")
                 .arg(QLatin1String(net))
                 .arg(march));
        // All rows are joined, so a second row left by a rerun would show as 100.00,100.00. An
        // empty table would read as NULL, which keeps it distinct from a collected 0.00.
        return text(QStringLiteral(
            "SELECT string_agg(ICRATUTAR::numeric(18,2)::text, ',') FROM TEMP_ICRATUTAR"));
    }

    // concat_ws skips a NULL end date, so an order that is still open reads as the collected
    // amount alone, without a bar.
    static std::string orderState(int id)
    {
        return text(
            QStringLiteral(
                "SELECT concat_ws('|', MEVCUT_KESILEN_TUTAR::numeric(18,2), "
                "to_char(BITIS_TARIHI, 'YYYY-MM-DD')) FROM BORDRO_ICRA_KESINTISI WHERE ID = :i"),
            {{QStringLiteral(":i"), id}});
    }

    // Columns and values are inserted as SQL text, so string values must bring their own quotes.
    // The row belongs to the fixture's payment and item, and only the person varies.
    void timesheetRow(int person, const QString &columns, const QString &values) const
    {
        sql(QStringLiteral("INSERT INTO PUANTAJ_1 (HAKEDIS_ID, DOSYA_POZ_ID, BORDRO_KISI_ID, %1) "
                           "VALUES (:h, :p, :k, %2)")
                .arg(columns, values),
            {{QStringLiteral(":h"), march},
             {QStringLiteral(":p"), item},
             {QStringLiteral(":k"), person}});
    }

    // Ids of the rows made in SetUp. collect and timesheetRow read them, so neither gives a
    // meaningful result before SetUp has run.
    int file = 0;
    int item = 0;
    int march = 0;
};

TEST_F(SchemaRoutinesPaymentRecords, GarnishmentCollectsTheRestAndARerunCollectsTheSameAgain)
{
    call(QStringLiteral("CREATE TEMP TABLE TEMP_ICRATUTAR (ICRATUTAR numeric(24,8))"));
    // 900 of 1000 is already collected, so the open rest of 100 caps the monthly 300.
    const int debt = order(7, QStringLiteral("2023-06-01"), 1000, 900, 1, 300);

    EXPECT_EQ(collect("5000"), "100.00");
    // Reaching the total closes the order with the last day of the payment.
    EXPECT_EQ(orderState(debt), "1000.00|2024-03-31");
    EXPECT_EQ(
        rowsOf(QStringLiteral("SELECT ICRAID, HAKACIKLAMA, KESILENTUTAR::text, KESILENTARIH::date "
                              "FROM BORDRO_ICRA_KESINTISI_DETAY WHERE BORDRO_KISI_ID = 7")),
        QStringList{QStringLiteral("%1|3-MART 2024|100.00|2024-03-31").arg(debt)});

    // The rerun has to leave out what this same payment took before. The order now stands at 1000
    // of 1000, and counting that as it is would leave 0.00 to collect. The detail row is likewise
    // replaced and not doubled.
    EXPECT_EQ(collect("5000"), "100.00");
    EXPECT_EQ(orderState(debt), "1000.00|2024-03-31");
    EXPECT_EQ(text(QStringLiteral(
                  "SELECT count(*) FROM BORDRO_ICRA_KESINTISI_DETAY WHERE BORDRO_KISI_ID = 7")),
              "1");
}

TEST_F(SchemaRoutinesPaymentRecords, GarnishmentWorksOnTheEarliestOpenOrderOnly)
{
    call(QStringLiteral("CREATE TEMP TABLE TEMP_ICRATUTAR (ICRATUTAR numeric(24,8))"));
    // The later order is inserted first, so picking by id or insertion order would take the wrong
    // one. The start date has to decide.
    const int later = order(7, QStringLiteral("2024-02-01"), 1000, 0, 1, 300);
    const int earlier = order(7, QStringLiteral("2023-01-01"), 5000, 0, 2, 0.25);

    // A quarter of 2000.10 is 500.025, which rounds to 500.03. The order stays open because 5000
    // is not reached, and the other order gets nothing even though wage is left.
    EXPECT_EQ(collect("2000.10"), "500.03");
    EXPECT_EQ(orderState(earlier), "500.03");
    EXPECT_EQ(orderState(later), "0.00");
}

TEST_F(SchemaRoutinesPaymentRecords, GarnishmentWithoutOrderGivesZeroAndWithoutCallerTableFails)
{
    // This has to run before the temporary table is created below, since its absence is what makes
    // the call fail.
    EXPECT_NE(
        failure(QStringLiteral(
                    "CALL ZQS_BORDRO_ICRA_KESINTISI_2019(5000, 7, %1, '2024-03-01', '2024-03-31')")
                    .arg(march)),
        "");
    call(QStringLiteral("CREATE TEMP TABLE TEMP_ICRATUTAR (ICRATUTAR numeric(24,8))"));
    // Person 7 has no order in this test, and the routine still writes a row with zero.
    EXPECT_EQ(collect("5000"), "0.00");
}

TEST_F(SchemaRoutinesPaymentRecords, CodeCountsIgnoreSurroundingBlanks)
{
    // One code is stored with a trailing blank and one day is NULL. The Tx case below expects 0,
    // so a code must match as a whole and not as a prefix.
    timesheetRow(7, QStringLiteral("G_1, G_2, G_3, G_4, G_5"),
                 QStringLiteral("'Txa ', 'Txa', 'Txb', 'x', NULL"));
    struct Case
    {
        const char *code;
        const char *count;
    };
    for (const Case &c :
         {Case{"Txa", "2"}, Case{" Txa ", "2"}, Case{"Txb", "1"}, Case{"Tx", "0"}}) {
        // The final NULL stands in the place of the output parameter, and CALL returns its value
        // as a result row.
        QSqlQuery q = call(QStringLiteral("CALL ZQS_PUANTAJ_TOPLAM(%1, %2, 7, '%3', NULL)")
                               .arg(march)
                               .arg(item)
                               .arg(QLatin1String(c.code)));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString().toStdString(), c.count) << c.code;
    }
    // Person 8 has no timesheet row, yet the call must still return a count.
    QSqlQuery none = call(
        QStringLiteral("CALL ZQS_PUANTAJ_TOPLAM(%1, %2, 8, 'Txa', NULL)").arg(march).arg(item));
    ASSERT_TRUE(none.next());
    EXPECT_EQ(none.value(0).toInt(), 0);
}

TEST_F(SchemaRoutinesPaymentRecords, LeaveCountersWriteOnlyTheNamedCounter)
{
    timesheetRow(7, QStringLiteral("G_1, G_2, G_3"), QStringLiteral("'TDI', 'TDI', 'TRU'"));
    // The dash marks a counter that was never written, which a plain 0 could not show.
    const QString counters = QStringLiteral(
        "SELECT concat_ws('|', coalesce(DOGUM::text, '-'), coalesce(RAPOR::text, '-'), "
        "coalesce(YILLIKIZIN::text, '-')) "
        "FROM BORDRO_KISI_TIS_IZINLERI WHERE BORDRO_KISI_ID = 7 AND YIL = 2024 AND AY = 3");

    call(QStringLiteral("CALL ZQS_TISIZINLERI_OZLUKYAZ_DETAY(%1, %2, 7, 2024, 3, 'TDI', 'DOGUM')")
             .arg(item)
             .arg(march));
    EXPECT_EQ(text(counters), "2|-|-");
    call(QStringLiteral("CALL ZQS_TISIZINLERI_OZLUKYAZ_DETAY(%1, %2, 7, 2024, 3, 'TRU', 'RAPOR')")
             .arg(item)
             .arg(march));
    EXPECT_EQ(text(counters), "2|1|-");
    // No day carries this code, so the counter is written as 0 and no longer reads as a dash.
    call(QStringLiteral(
             "CALL ZQS_TISIZINLERI_OZLUKYAZ_DETAY(%1, %2, 7, 2024, 3, 'TYI', 'YILLIKIZIN')")
             .arg(item)
             .arg(march));
    EXPECT_EQ(text(counters), "2|1|0");
    // The three calls share one row per person and month: the first creates it and the others
    // update it.
    EXPECT_EQ(text(QStringLiteral(
                  "SELECT count(*) FROM BORDRO_KISI_TIS_IZINLERI WHERE BORDRO_KISI_ID = 7")),
              "1");

    // Person 0 stands for nobody, so no row may appear.
    call(QStringLiteral("CALL ZQS_TISIZINLERI_OZLUKYAZ_DETAY(%1, %2, 0, 2024, 3, 'TDI', 'DOGUM')")
             .arg(item)
             .arg(march));
    EXPECT_EQ(text(QStringLiteral(
                  "SELECT count(*) FROM BORDRO_KISI_TIS_IZINLERI WHERE BORDRO_KISI_ID = 0")),
              "0");
    // The last argument selects the counter column, and a text that names no counter must raise an
    // error.
    EXPECT_NE(
        failure(QStringLiteral(
                    "CALL ZQS_TISIZINLERI_OZLUKYAZ_DETAY(%1, %2, 7, 2024, 3, 'TDI', 'YIL; DROP')")
                    .arg(item)
                    .arg(march)),
        "");
}

TEST_F(SchemaRoutinesPaymentRecords, DayCountsKeepAHandEditedMonthAndOverwriteOthers)
{
    // The total of 28.9 is expected as 28 in SGK, so the fraction is cut off and not rounded to
    // 29. The 26 arrives in FIILI.
    timesheetRow(7, QStringLiteral("EKSIK_GUN, TOPLAM, TOPLAM_"), QStringLiteral("2, 28.9, 26"));
    const QString record =
        QStringLiteral("SELECT concat_ws('|', HAK_ID, AYSTR, EKSIK_GUN, SGK, FIILI, "
                       "%1::numeric(18,2), MANUEL) FROM %2 "
                       "WHERE DOSYA_ID = :f AND BORDRO_KISI_ID = 7 AND YIL = 2024 AND AY = 3");
    const QString dayCall = QStringLiteral("CALL %1(%2, %3, %4, 2024, 3, 7)");

    // Both kinds follow the same rules, and the table, amount column and procedure names are all
    // built from the kind.
    for (const char *kind : {"TEDIYE", "IKRAMIYE"}) {
        const QString name = QLatin1String(kind);
        const QString table = QStringLiteral("PERSONEL_") + name;
        const QString amount = name + QStringLiteral("_MIKTAR");
        const QString procedure = QStringLiteral("ZQS_PERSONEL_%1_FFBORDRO").arg(name);
        call(dayCall.arg(procedure).arg(file).arg(item).arg(march));
        EXPECT_EQ(text(record.arg(amount, table), {{QStringLiteral(":f"), file}}),
                  QStringLiteral("%1|Mart|2|28|26|0.00|0").arg(march).toStdString())
            << kind;

        // With MANUEL set, the next call must leave the typed 30 in place.
        sql(QStringLiteral("UPDATE %1 SET SGK = 30, MANUEL = 1 WHERE DOSYA_ID = :f").arg(table),
            {{QStringLiteral(":f"), file}});
        call(dayCall.arg(procedure).arg(file).arg(item).arg(march));
        EXPECT_EQ(text(record.arg(amount, table), {{QStringLiteral(":f"), file}}),
                  QStringLiteral("%1|Mart|2|30|26|0.00|1").arg(march).toStdString())
            << kind;

        // Clearing the mark while SGK is still 30 shows that the next call computes the row afresh
        // and returns it to 28.
        sql(QStringLiteral("UPDATE %1 SET MANUEL = 0 WHERE DOSYA_ID = :f").arg(table),
            {{QStringLiteral(":f"), file}});
        call(dayCall.arg(procedure).arg(file).arg(item).arg(march));
        EXPECT_EQ(text(record.arg(amount, table), {{QStringLiteral(":f"), file}}),
                  QStringLiteral("%1|Mart|2|28|26|0.00|0").arg(march).toStdString())
            << kind;
    }
}

TEST_F(SchemaRoutinesPaymentRecords, CatchUpRowHoldsTheAgreedEarlierMonthsOnce)
{
    // M4 and M5 are filled so that a sum running past the earlier months would show. The NULL in
    // M2 must count as nothing.
    sql(QStringLiteral(
            "INSERT INTO DOSYA_SOSYAL_YARDIMLAR (DOSYA_ID, YARDIM_TIP, YIL, M1, M2, M3, M4, M5) "
            "VALUES (:f, 26, 2024, 10, 10, 10, 10, 10), (:f, 21, 2024, 5, NULL, 5, 5, 5)"),
        {{QStringLiteral(":f"), file}});
    const QString catchUp = QStringLiteral("SELECT string_agg(concat_ws('|', AY, AYSTR, "
                                           "%1::numeric(18,2), MANUEL), ';' ORDER BY AY) FROM %2 "
                                           "WHERE DOSYA_ID = :f AND BORDRO_KISI_ID = 7");
    const QVariantMap f{{QStringLiteral(":f"), file}};

    // For April the months M1 to M3 give 10 + 10 + 10 = 30, stored in a single row under month 0.
    call(QStringLiteral("CALL ZQS_PERSONEL_TEDIYE_GECMISGUNEKLE(%1, %2, 7, 2024, 4, 0)")
             .arg(file)
             .arg(march));
    EXPECT_EQ(
        text(catchUp.arg(QStringLiteral("TEDIYE_MIKTAR"), QStringLiteral("PERSONEL_TEDIYE")), f),
        "0||30.00|1");

    // A later month finds the catch-up row paid: only a positive excess is added.
    call(QStringLiteral("CALL ZQS_PERSONEL_TEDIYE_GECMISGUNEKLE(%1, %2, 7, 2024, 5, -3)")
             .arg(file)
             .arg(march));
    EXPECT_EQ(
        text(catchUp.arg(QStringLiteral("TEDIYE_MIKTAR"), QStringLiteral("PERSONEL_TEDIYE")), f),
        "0||30.00|1");
    call(QStringLiteral("CALL ZQS_PERSONEL_TEDIYE_GECMISGUNEKLE(%1, %2, 7, 2024, 5, 2.5)")
             .arg(file)
             .arg(march));
    EXPECT_EQ(
        text(catchUp.arg(QStringLiteral("TEDIYE_MIKTAR"), QStringLiteral("PERSONEL_TEDIYE")), f),
        "0||32.50|1");

    // The bonus reads its own aid type; an excess of the first month joins the row.
    call(QStringLiteral("CALL ZQS_PERSONEL_IKRAMIYE_GECMISGUNEKLE(%1, %2, 7, 2024, 4, 1)")
             .arg(file)
             .arg(march));
    EXPECT_EQ(
        text(catchUp.arg(QStringLiteral("IKRAMIYE_MIKTAR"), QStringLiteral("PERSONEL_IKRAMIYE")),
             f),
        "0||11.00|1");

    // January has no earlier months.
    sql(QStringLiteral("DELETE FROM PERSONEL_TEDIYE WHERE DOSYA_ID = :f"), f);
    // The old row was deleted first, so the NULL below proves that January creates none, even with
    // an excess of 4.
    call(QStringLiteral("CALL ZQS_PERSONEL_TEDIYE_GECMISGUNEKLE(%1, %2, 7, 2024, 1, 4)")
             .arg(file)
             .arg(march));
    EXPECT_EQ(
        text(catchUp.arg(QStringLiteral("TEDIYE_MIKTAR"), QStringLiteral("PERSONEL_TEDIYE")), f),
        "NULL");
}

TEST_F(SchemaRoutinesPaymentRecords, LeaveGroupDaysOfAServiceYear)
{
    timesheetRow(7, QStringLiteral("G_1, G_2, G_3, G_4, G_5, G_6, G_7, G_8"),
                 QStringLiteral("'R', 'r', '-', 'G', 'YL', 'II', 'DIc', 'DIa'"));
    struct Case
    {
        int group;
        const char *start;
        const char *days;
    };
    // The date opens a service year that includes its first day and ends before the same date a
    // year later. The payment starts on 2024-03-01, so it falls within the year from 2023-03-02
    // but not within the one from 2023-03-01. A group without days gives NULL, not 0.
    const Case cases[] = {
        {1, "2024-03-01", "2"},    // sickness, codes compared without regard to case
        {3, "2024-03-01", "1"},    // absence without the built-in "-"
        {5, "2024-03-01", "1"},    // maternity without the half-day code
        {6, "2024-03-01", "1"},    // unpaid leave, travel leave left out
        {7, "2024-03-01", "1"},    // travel leave only
        {2, "2024-03-01", "NULL"}, // none
        {1, "2023-03-02", "2"},    // a payment inside the year from the date
        {1, "2023-03-01", "NULL"}, // a payment exactly one year later is outside
    };
    for (const Case &c : cases)
        EXPECT_EQ(
            text(QStringLiteral("SELECT FN_GET_MESAI_SAYI(:g, :d, 7)"),
                 {{QStringLiteral(":g"), c.group}, {QStringLiteral(":d"), QLatin1String(c.start)}}),
            c.days)
            << c.group << " " << c.start;
}

TEST_F(SchemaRoutinesPaymentRecords, TableCheckFindsOnlyTheDatabasesOwnTables)
{
    // The temporary table exists during the check, yet it must be reported as missing with or
    // without the leading #.
    call(QStringLiteral("CREATE TEMP TABLE YI_CETVELI (ID integer)"));
    struct Case
    {
        const char *name;
        int result;
    };
    // The result is 0 for a table that is found and 1 for one that is not, the reverse of a usual
    // truth value. Names match regardless of case.
    for (const Case &c : {Case{"DOSYA", 0}, Case{"dosya_hakedis", 0}, Case{"BORDRO_KISI_YI", 0},
                          Case{"#YI_CETVELI", 1}, Case{"YI_CETVELI", 1}, Case{"YOK_BOYLE", 1}})
        EXPECT_EQ(scalar(QStringLiteral("SELECT ZQF_CHECKTABLE(:t)"),
                         {{QStringLiteral(":t"), QLatin1String(c.name)}})
                      .toInt(),
                  c.result)
            << c.name;
}

} // namespace
