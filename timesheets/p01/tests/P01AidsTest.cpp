/*
 * Checks the bonus and tediye figures against a PostgreSQL database, both from the SQL functions
 * and from the C++ row step, and then the month records, methods, sheet lock and extra pay kept
 * beside them. The fixture creates one file with its instalments inside a transaction guard. A
 * test adds a payment and its row with payment(), may add month records with record(), and reads
 * the result as a "bonus|tediye" text through amounts() or stepAmounts(). Tests that loop over
 * cases open a further guard for each case, because the expected values assume the fixture's rows
 * alone.
 */
#include "P01Aids.h"
#include "P01Fixture.h"
#include "TransactionGuard.h"

#include <gmock/gmock.h>

#include <QSqlQuery>

namespace {

using testing::ElementsAre;

// Written to the sheet rows as DOSYA_POZ_ID and BORDRO_KISI_ID. Tests that need a second item use
// kItem + 1, and further persons are 902 to 904.
constexpr int kItem = 77;
constexpr int kPerson = 901;

// A file paying both the bonus and the extra payment in June and December,
// 1000 each, and a person on its sheets.
class P01AidsTest : public P01Test
{
protected:
    void SetUp() override
    {
        // The base set-up runs before the guard opens, and the guard opens before the first
        // insert, so that the rows below belong to its transaction.
        P01Test::SetUp();
        outer.emplace();
        dosya = scalar(QStringLiteral("INSERT INTO DOSYA (DOSYA_NO) VALUES ('P01-YARDIM') "
                                      "RETURNING DOSYA_ID"))
                    .toInt();
        sql(QStringLiteral("INSERT INTO SOSYAL_YARDIMLAR (DOSYA_ID, S_FLG_IKRAMIYE, S_FLG_TEDIYE) "
                           "VALUES (:d, 1, 1)"),
            {{QStringLiteral(":d"), dosya}});
        // Both kinds get the same instalments, 2000 over the year. The two halves of a result
        // therefore agree unless a flag, a setting or the payment itself sets them apart.
        sql(QStringLiteral("INSERT INTO DOSYA_SOSYAL_YARDIMLAR (DOSYA_ID, YARDIM_TIP, YIL, M6, M12) "
                           "VALUES (:d, 21, 2024, 1000, 1000), (:d, 26, 2024, 1000, 1000)"),
            {{QStringLiteral(":d"), dosya}});
    }
    void TearDown() override { outer.reset(); }

    // A payment of the month of 2024 with the person's row of the method.
    int payment(int month, QVariant method = 2, QDate start = {})
    {
        // start replaces only the payment's first day; the end stays the last day of the month.
        const QDate first(2024, month, 1);
        const int h = scalar(QStringLiteral("INSERT INTO DOSYA_HAKEDIS (DOSYA_ID, HAKEDIS_NO, "
                                            "BAS_TARIHI, BIT_TARIHI) VALUES (:d, :n, :b, :e) "
                                            "RETURNING HAKEDIS_ID"),
                             {{QStringLiteral(":d"), dosya},
                              {QStringLiteral(":n"), QString::number(month)},
                              {QStringLiteral(":b"), start.isValid() ? start : first},
                              {QStringLiteral(":e"), end(month)}})
                          .toInt();
        // The one method value goes into both method columns. An invalid QVariant is bound as
        // NULL, which the "no method" case relies on, and the cast gives that NULL a type.
        sql(QStringLiteral("INSERT INTO PUANTAJ_1 (HAKEDIS_ID, DOSYA_POZ_ID, BORDRO_KISI_ID, "
                           "IKRAMIYE_YONTEM, TEDIYE_YONTEM) VALUES (:h, :p, :k, "
                           "CAST(:m AS smallint), CAST(:m AS smallint))"),
            {{QStringLiteral(":h"), h},
             {QStringLiteral(":p"), kItem},
             {QStringLiteral(":k"), kPerson},
             {QStringLiteral(":m"), method}});
        return h;
    }
    // Goes to the first of the next month and back one day, so month lengths need no table:
    // February 2024 gives the 29th and December the 31st.
    static QDate end(int month) { return QDate(2024, month, 1).addMonths(1).addDays(-1); }

    // The month's record of both aids: missing days, worked days, paid amount.
    void record(int month, int missing, int worked, const char *paid = "0")
    {
        // The two tables differ only in name and in the amount column, so one statement serves
        // both. worked fills SGK and FIILI alike, and paid travels as text to reach numeric
        // without passing through a floating-point value.
        for (const QString &table : {QStringLiteral("PERSONEL_IKRAMIYE"), QStringLiteral("PERSONEL_TEDIYE")})
            sql(QStringLiteral("INSERT INTO %1 (DOSYA_ID, YIL, AY, BORDRO_KISI_ID, EKSIK_GUN, SGK, "
                               "FIILI, %2, MANUEL) VALUES (:d, 2024, :a, :k, :e, :s, :s, "
                               "CAST(:paid AS numeric), 0)")
                    .arg(table, table == QLatin1String("PERSONEL_IKRAMIYE")
                                    ? QStringLiteral("IKRAMIYE_MIKTAR")
                                    : QStringLiteral("TEDIYE_MIKTAR")),
                {{QStringLiteral(":d"), dosya},
                 {QStringLiteral(":a"), month},
                 {QStringLiteral(":k"), kPerson},
                 {QStringLiteral(":e"), missing},
                 {QStringLiteral(":s"), worked},
                 {QStringLiteral(":paid"), QString::fromLatin1(paid)}});
    }

    // Both functions' amounts for the person, "bonus|tediye".
    QString amounts(int h, int month)
    {
        // The cast to text keeps the scale, hence the eight decimals in the expected values. With
        // ||, a NULL from either function makes the whole text NULL, which would read here as an
        // empty string.
        return scalar(QStringLiteral("SELECT FN_IKRAMIYEMIKTAR(:d, :h, :e, :k)::text || '|' || "
                                     "FN_TEDIYEMIKTAR(:d, :h, :e, :k)::text"),
                      {{QStringLiteral(":d"), dosya},
                       {QStringLiteral(":h"), h},
                       {QStringLiteral(":e"), end(month)},
                       {QStringLiteral(":k"), kPerson}})
            .toString();
    }

    // The row step's amounts for a row of the person (or none), "bonus|tediye".
    QString stepAmounts(int h, int month, int person = kPerson, QDate start = {})
    {
        // Only the person is set on the row; the file, payment and dates go to the step itself.
        // The figures print without trailing zeros, so 1000 here matches 1000.00000000 from
        // amounts().
        P01RowInput row;
        row.bordroKisiId = person;
        P01RowFigures figures;
        P01AidStep({dosya, h, start.isValid() ? start : QDate(2024, month, 1), end(month)})(row, figures);
        return figures.ikramiye.toString() + u'|' + figures.tediye.toString();
    }

    // The employment begins in 2023, before the payments of these tests, so only the leaving date
    // matters.
    void leaves(const QDate &date)
    {
        sql(QStringLiteral("INSERT INTO BORDRO_KISI_ISE_GIRIS_CIKIS (BORDRO_KISI_ID, DOSYA_ID, "
                           "ISEGIRISTARIHI, ISTENAYRILMATARIHI) VALUES (:k, :d, '2023-01-01', :t)"),
            {{QStringLiteral(":k"), kPerson}, {QStringLiteral(":d"), dosya}, {QStringLiteral(":t"), date}});
    }

    // Optional so that the guard can be opened after the base set-up and closed in TearDown, not
    // when the fixture object is built.
    std::optional<TransactionGuard> outer;
    int dosya = 0;
};

// Method 2: the year's total less missing days, what was paid before (or
// the earlier instalments when nothing is recorded) and what is due later.
TEST_F(P01AidsTest, MissingDayMethodTakesOffPaidAndDue)
{
    struct Record
    {
        int month, missing, worked;
        const char *paid;
    };
    struct Case
    {
        const char *name;
        int month;
        QVariant method;
        QList<Record> records;
        const char *expected;
    };
    // The year's total is 2000. In June nothing was paid before and December's 1000 is still due,
    // which leaves 1000. In December with 900 recorded, 2000 - 900 = 1100. With 40 + 33 = 73
    // missing days, 2000 * 73 / 365 = 400 comes off, and 1600 less December's 1000 is 600; the
    // divisor is 365 although 2024 is a leap year.
    const Case cases[] = {
        {"June", 6, 2, {}, "1000.00000000|1000.00000000"},
        {"December, nothing recorded", 12, 2, {}, "1000.00000000|1000.00000000"},
        {"December, 900 paid in June", 12, 2, {{6, 0, 30, "900"}}, "1100.00000000|1100.00000000"},
        {"June, 73 missing days", 6, 2, {{3, 40, 0, "0"}, {6, 33, 0, "0"}},
         "600.00000000|600.00000000"},
        {"no method reads as 2", 6, QVariant(), {}, "1000.00000000|1000.00000000"},
        {"method 4", 6, 4, {}, "0.00000000|0.00000000"},
        {"method 1", 12, 1, {}, "1000.00000000|1000.00000000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases reuse the same months and person, so a record left from one case, such as the
        // 900 paid in June, would change the next one's figure.
        TransactionGuard each;
        const int h = payment(c.month, c.method);
        for (const Record &r : c.records)
            record(r.month, r.missing, r.worked, r.paid);
        EXPECT_EQ(amounts(h, c.month), QString::fromLatin1(c.expected));
    }
}

// Method 3 counts the worked days after the first instalment month, rounded
// to the file's decimals.
TEST_F(P01AidsTest, WorkedDayMethodCountsFromTheFirstInstalment)
{
    // June is recorded but does not count, being the first instalment month itself. July to
    // December give 6 * 30 = 180 days, and 2000 * 180 / 365 = 986.30; with June the result would
    // be 1150.68.
    const int h = payment(12, 3);
    for (int month = 6; month <= 12; ++month)
        record(month, 0, 30);
    EXPECT_EQ(amounts(h, 12), QStringLiteral("986.30000000|986.30000000"));
    // The setting is stored for this file and names the tediye only, so 986.30 becomes 986 there
    // while the bonus keeps its two decimals.
    sql(QStringLiteral("INSERT INTO ZVARGENEL (DEGADI, DEGTIPI, DEGSCOPE, PROJEID, VALINT2) "
                       "VALUES ('DECIMALTEDIYE', 2, 3, :d, 0)"),
        {{QStringLiteral(":d"), dosya}});
    EXPECT_EQ(amounts(h, 12), QStringLiteral("986.30000000|986.00000000"));
}

// A person who left within a payment without instalment is paid the year's
// first one under method 1, when the file's flag is on; a row without a
// person is never paid.
TEST_F(P01AidsTest, PersonWhoLeftGetsTheFirstInstalment)
{
    // May has no instalment, so the row step first gives nothing. Once the person leaves on 15
    // May, within the payment, June's 1000 is paid instead.
    const int h = payment(5, 1);
    EXPECT_EQ(stepAmounts(h, 5), QStringLiteral("0|0"));
    leaves(QDate(2024, 5, 15));
    EXPECT_EQ(stepAmounts(h, 5), QStringLiteral("1000|1000"));
    // Same payment and same leaver in the database, but the row carries person 0.
    EXPECT_EQ(stepAmounts(h, 5, 0), QStringLiteral("0|0"));
    // Switching off the bonus flag stops only the bonus; the tediye goes on paying 1000.
    sql(QStringLiteral("UPDATE SOSYAL_YARDIMLAR SET S_FLG_IKRAMIYE = 0 WHERE DOSYA_ID = :d"),
        {{QStringLiteral(":d"), dosya}});
    EXPECT_EQ(stepAmounts(h, 5), QStringLiteral("0|1000"));
    // The row's test is strict at the payment's ends, the function's is not.
    sql(QStringLiteral("UPDATE BORDRO_KISI_ISE_GIRIS_CIKIS SET ISTENAYRILMATARIHI = '2024-05-31' "
                       "WHERE BORDRO_KISI_ID = :k"),
        {{QStringLiteral(":k"), kPerson}});
    // The leaving date is now the payment's last day, 31 May, which the row step no longer takes
    // as within the payment.
    EXPECT_EQ(stepAmounts(h, 5), QStringLiteral("0|0"));
    // The bonus flag is still off from the step above, yet the function returns 1000 for both:
    // here it is the row step, not the function, that honours the flag.
    EXPECT_EQ(amounts(h, 5), QStringLiteral("1000.00000000|1000.00000000"));
}

// A tediye payment pays in a month without instalment, even with the
// file's flag off; the bonus stays 0.
TEST_F(P01AidsTest, TediyePaymentPaysWithoutInstalment)
{
    // January to May give 5 * 30 = 150 worked days, and 2000 * 150 / 365 = 821.92, the amount
    // expected at the end.
    const int h = payment(5, 3);
    for (int month = 1; month <= 5; ++month)
        record(month, 0, 30);
    sql(QStringLiteral("UPDATE SOSYAL_YARDIMLAR SET S_FLG_TEDIYE = 0 WHERE DOSYA_ID = :d"),
        {{QStringLiteral(":d"), dosya}});
    // Neither aid has an instalment in May and the payment is not yet marked as a tediye payment,
    // so the recorded days alone pay nothing.
    EXPECT_EQ(stepAmounts(h, 5), QStringLiteral("0|0"));
    sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET TEDIYE = 1 WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), h}});
    // The file's flag has not been switched on again; the payment's own TEDIYE mark is what brings
    // the amount.
    EXPECT_EQ(stepAmounts(h, 5), QStringLiteral("0|821.92"));
}

// The close records each person's counts of the month from the row; a
// month edited by hand keeps its counts, a second close no second record.
TEST_F(P01AidsTest, CloseRecordsTheMonthOnce)
{
    const int h = payment(6);
    // Three different numbers show which column feeds which: EKSIK_GUN keeps its name, TOPLAM goes
    // to SGK and TOPLAM_ to FIILI.
    sql(QStringLiteral("UPDATE PUANTAJ_1 SET EKSIK_GUN = 2, TOPLAM = 28, TOPLAM_ = 27 WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), h}});
    // Only 902 should be recorded from these rows: 903 stands on another item and the last row has
    // no person.
    sql(QStringLiteral("INSERT INTO PUANTAJ_1 (HAKEDIS_ID, DOSYA_POZ_ID, BORDRO_KISI_ID, EKSIK_GUN, "
                       "TOPLAM, TOPLAM_) VALUES (:h, :p, 902, 0, 30, 30), (:h, :p + 1, 903, 1, 29, 29), "
                       "(:h, :p, NULL, 5, 5, 5)"),
        {{QStringLiteral(":h"), h}, {QStringLiteral(":p"), kItem}});
    // The tediye month of 902 is marked as edited by hand and its counts of 9 differ from the
    // row's. There is no such bonus record, so the close is still expected to create that one.
    sql(QStringLiteral("INSERT INTO PERSONEL_TEDIYE (DOSYA_ID, YIL, AY, BORDRO_KISI_ID, EKSIK_GUN, SGK, "
                       "FIILI, TEDIYE_MIKTAR, MANUEL) VALUES (:d, 2024, 6, 902, 9, 9, 9, 50, 1)"),
        {{QStringLiteral(":d"), dosya}});
    // %1 serves as a printed label and as the table name. concat_ws leaves out NULLs, so a record
    // without HAK_ID and AYSTR, such as the one inserted by hand, prints two fields fewer.
    const QString records = QStringLiteral(
        "SELECT concat_ws('|', '%1', BORDRO_KISI_ID, HAK_ID = :h, AYSTR, EKSIK_GUN, SGK, FIILI, "
        "%2::numeric(18,2), MANUEL) FROM %1 WHERE DOSYA_ID = :d ORDER BY BORDRO_KISI_ID");
    const QVariantMap params{{QStringLiteral(":h"), h}, {QStringLiteral(":d"), dosya}};
    // The same expectations hold after both passes, so a second close may neither add a record nor
    // change one.
    for (int close = 0; close < 2; ++close) {
        RecordP01AidDays(kItem, h, end(6));
        EXPECT_THAT(rowsOf(records.arg(QStringLiteral("PERSONEL_TEDIYE"), QStringLiteral("TEDIYE_MIKTAR")),
                           params),
                    ElementsAre("PERSONEL_TEDIYE|901|t|Haziran|2|28|27|0.00|0",
                                "PERSONEL_TEDIYE|902|9|9|9|50.00|1"));
        EXPECT_THAT(rowsOf(records.arg(QStringLiteral("PERSONEL_IKRAMIYE"), QStringLiteral("IKRAMIYE_MIKTAR")),
                           params),
                    ElementsAre("PERSONEL_IKRAMIYE|901|t|Haziran|2|28|27|0.00|0",
                                "PERSONEL_IKRAMIYE|902|t|Haziran|0|30|30|0.00|0"));
    }
    // Refreshing writes a month edited by hand too.
    QSqlQuery call;
    // The call names person 902, whose record the close had left alone.
    ASSERT_TRUE(call.exec(
        QStringLiteral("CALL ZQS_PERSONEL_TEDIYE_PURSANTAJ(%1, %2, 2024, 6, 1, 902)").arg(kItem).arg(h)));
    // Records are sorted by person, so index 1 is 902. The counts now come from the sheet row (0,
    // 30, 30) and MANUEL drops to 0, while the paid 50 is kept.
    EXPECT_EQ(rowsOf(records.arg(QStringLiteral("PERSONEL_TEDIYE"), QStringLiteral("TEDIYE_MIKTAR")), params)
                  .value(1),
              QStringLiteral("PERSONEL_TEDIYE|902|0|30|30|50.00|0"));
}

// The method of the given rows only; the lock of one item and payment only.
TEST_F(P01AidsTest, MethodsOfRowsAndTheLockOfOneSheet)
{
    const int h = payment(6);
    sql(QStringLiteral("INSERT INTO PUANTAJ_1 (HAKEDIS_ID, DOSYA_POZ_ID, BORDRO_KISI_ID) "
                       "VALUES (:h, :p, 902), (:h, :p, 903), (:h, :p + 1, 904)"),
        {{QStringLiteral(":h"), h}, {QStringLiteral(":p"), kItem}});
    // 904 is put in the list on purpose although its row belongs to the other item.
    const QList<int> ids = [&] {
        QList<int> out;
        for (const QString &id : rowsOf(QStringLiteral("SELECT ID FROM PUANTAJ_1 WHERE HAKEDIS_ID = :h "
                                                       "AND BORDRO_KISI_ID IN (902, 904)"),
                                        {{QStringLiteral(":h"), h}}))
            out << id.toInt();
        return out;
    }();
    // Only 902 may change. 903 is on the item but not in the list, 904 is in the list but not on
    // the item, and the tediye method of 902 has to stay as it was.
    SetP01AidMethod(P01Aid::Ikramiye, h, kItem, ids, P01TamOde);
    EXPECT_THAT(rowsOf(QStringLiteral("SELECT concat_ws('|', BORDRO_KISI_ID, IKRAMIYE_YONTEM, TEDIYE_YONTEM) "
                                      "FROM PUANTAJ_1 WHERE HAKEDIS_ID = :h ORDER BY BORDRO_KISI_ID"),
                       {{QStringLiteral(":h"), h}}),
                ElementsAre("901|2|2", "902|1|2", "903|2|2", "904|2|2"));

    EXPECT_FALSE(P01SheetLockStored(kItem, h));
    StoreP01SheetLock(kItem, h, true);
    EXPECT_TRUE(P01SheetLockStored(kItem, h));
    // The neighbouring item on the same payment must stay open.
    EXPECT_FALSE(P01SheetLockStored(kItem + 1, h));
    // The stored row holds the payment id in PROJEID and the item id in USERID, whatever those
    // column names suggest. A query for locks has to use the same layout.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT concat_ws('|', DEGTIPI, DEGSCOPE, USERID, VALBOOLEAN6) "
                                    "FROM ZVARGENEL WHERE DEGADI = 'P1KILITLI' AND PROJEID = :h"),
                     {{QStringLiteral(":h"), h}}),
              QStringList{QStringLiteral("6|4|%1|1").arg(kItem)});
    StoreP01SheetLock(kItem, h, false);
    EXPECT_FALSE(P01SheetLockStored(kItem, h));
}

// The extra pay of the first period overlapping the payment, per month on a
// monthly item and per day on the others.
TEST_F(P01AidsTest, ExtraPayOfThePeriodOverlappingThePayment)
{
    struct Case
    {
        const char *name;
        int yontem, birim;
        const char *miktar, *unit, *expected;
    };
    // A month counts as 30 days either way: 1000 / 30 = 33.33 per day, and 50 * 30 = 1500 per
    // month. The percentage is taken of the 25000 passed as the last argument, so 10 gives 2500,
    // with no division by days on a daily item.
    const Case cases[] = {
        {"monthly amount on a daily item", 1, 1, "1000", "Gün", "33.33"},
        {"monthly amount on a monthly item", 1, 1, "1000", "Ay", "1000.00"},
        {"daily amount on a monthly item", 1, 2, "50", "Ay", "1500.00"},
        {"daily amount on a daily item", 1, 2, "50", "Gün", "50.00"},
        {"percentage of the raised wage", 2, 1, "10", "Gün", "2500.00"},
    };
    const QString amount = QStringLiteral(
        "SELECT FN_EKUCRET_ZAMMI(:k, :b, :e, :u, 25000)::numeric(18,2)::text");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TransactionGuard each;
        // Both periods touch June, the second from the 16th. Its amount of 7 would show up in the
        // result if it were chosen or added.
        sql(QStringLiteral("INSERT INTO EKUCRETZAMMI (BORDRO_KISI_ID, BAS_TARIH, BIT_TARIH, YONTEM, "
                           "BIRIM, MIKTAR) VALUES (:k, '2024-01-01', '2024-06-15', :y, :b, "
                           "CAST(:m AS numeric)), (:k, '2024-06-16', '2024-12-31', 1, 1, 7)"),
            {{QStringLiteral(":k"), kPerson},
             {QStringLiteral(":y"), c.yontem},
             {QStringLiteral(":b"), c.birim},
             {QStringLiteral(":m"), QString::fromLatin1(c.miktar)}});
        const QVariantMap june{{QStringLiteral(":k"), kPerson},
                               {QStringLiteral(":b"), QDate(2024, 6, 1)},
                               {QStringLiteral(":e"), QDate(2024, 6, 30)},
                               {QStringLiteral(":u"), QString::fromUtf8(c.unit)}};
        EXPECT_EQ(scalar(amount, june).toString(), QString::fromLatin1(c.expected));
        // January 2025 lies after both periods, so the same person gets 0.00 and not NULL.
        QVariantMap later = june;
        later[QStringLiteral(":b")] = QDate(2025, 1, 1);
        later[QStringLiteral(":e")] = QDate(2025, 1, 31);
        EXPECT_EQ(scalar(amount, later).toString(), QStringLiteral("0.00"));
    }
}

} // namespace
