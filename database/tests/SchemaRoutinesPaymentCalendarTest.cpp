/*
 * Checks the routines that fill new timesheet rows and work with dates and durations, against a
 * small holiday calendar in March 2024. SetUp replaces the holiday table and opens a file; item
 * adds an item with its holiday choices and ties it to a payment. fragments calls the procedure
 * and joins its three texts, and firstDays cuts the leading day assignments out of that result. A
 * test must create the payment before the item, because the item's quantity row needs the
 * payment's number.
 */
#include "SchemaRoutinesPaymentFixture.h"

namespace {

class SchemaRoutinesCalendar : public SchemaRoutinesPaymentTest
{
protected:
    void SetUp() override
    {
        SchemaRoutinesPaymentTest::SetUp();
        // Rows already in the calendar would mark further days, so the table holds only the three
        // days below.
        sql(QStringLiteral("DELETE FROM TATIL_GUN"));
        // Friday 1 March 2024: Saturday 2, Sunday 3, an official holiday on
        // Tuesday 5.
        sql(QStringLiteral(
            "INSERT INTO TATIL_GUN (TATIL_TIP_ID, YIL, TARIH) VALUES "
            "(1, 2024, '2024-03-02'), (2, 2024, '2024-03-03'), (3, 2024, '2024-03-05')"));
        file = newFile(QStringLiteral("TK-1"));
    }

    // An item with its holiday choices ("kind:SECILI") and a quantity row in
    // the payment, so that the payment's period bounds its holidays.
    int item(const QString &code, const QString &columns, const QString &values,
             const QStringList &kinds, int payment) const
    {
        const int id = newItem(file, code, 1, columns, values);
        // Choices the item may have received on creation are removed, so that exactly the listed
        // kinds apply.
        sql(QStringLiteral("DELETE FROM DOSYA_POZ_TATIL_SEC WHERE DOSYA_POZ_ID = :p"),
            {{QStringLiteral(":p"), id}});
        // "2:1" means holiday kind 2 with SECILI = 1, and "1:0" means kind 1 explicitly not
        // chosen, which is different from leaving the kind out of the list.
        for (const QString &kind : kinds)
            sql(QStringLiteral("INSERT INTO DOSYA_POZ_TATIL_SEC (DOSYA_POZ_ID, TATIL_TIP_ID, "
                               "SECILI) VALUES (:p, :t, :s)"),
                {{QStringLiteral(":p"), id},
                 {QStringLiteral(":t"), kind.section(QLatin1Char(':'), 0, 0).toInt()},
                 {QStringLiteral(":s"), kind.section(QLatin1Char(':'), 1).toInt()}});
        setQuantity(payment, id, QStringLiteral("TOPLAM_MIKTAR = 1"));
        return id;
    }

    // The three fragments for a new row of the table, joined by " # ".
    static std::string fragments(int payment, int item, const char *table)
    {
        // The three NULLs stand in for the output parameters, which CALL returns as one row:
        // column names (G_1, G_2), assignments (G_1='x') and bare values (1, 'T'). Any of them can
        // be empty.
        QSqlQuery q =
            call(QStringLiteral("CALL SP_PUANTAJ_KAYIT_G_VALUES(%1, %2, '%3', NULL, NULL, NULL)")
                     .arg(payment)
                     .arg(item)
                     .arg(QLatin1String(table)));
        if (!q.next())
            return "(no row)";
        return QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()}
            .join(QStringLiteral(" # "))
            .toStdString();
    }

    // The first `days` assignments of the values fragment.
    static std::string firstDays(const std::string &all, int days)
    {
        // Section 1 is the middle fragment. With days = 2, "G_1=8, G_2=4.5, G_3=8" becomes "G_1=8,
        // G_2=4.5".
        const QString values = QString::fromStdString(all).section(QStringLiteral(" # "), 1, 1);
        return values.split(QStringLiteral(", "))
            .mid(0, days)
            .join(QStringLiteral(", "))
            .toStdString();
    }

    int file = 0;
};

TEST_F(SchemaRoutinesCalendar, DayColumnsFollowThePaymentLength)
{
    struct Case
    {
        const char *start;
        const char *end;
        // With 1 the sheet has 30 day columns whatever the month's length; with 0 it follows the
        // days of the payment, up to 31.
        int gunSayisi;
        const char *lastColumns;
    };
    int number = 0;
    // February 2023 gives G_30 with the flag and G_28 without it. 1 March to 4 April is 35 days,
    // but the columns stop at G_31.
    for (const Case &c : {Case{"2023-02-01", "2023-02-28", 1, "G_29, G_30"},
                          Case{"2024-02-01", "2024-02-29", 1, "G_29, G_30"},
                          Case{"2023-02-01", "2023-02-28", 0, "G_27, G_28"},
                          Case{"2024-03-01", "2024-04-04", 0, "G_30, G_31"},
                          Case{"2024-04-01", "2024-04-30", 1, "G_29, G_30"}}) {
        const QString name = QStringLiteral("%1/%2").arg(QLatin1String(c.start)).arg(c.gunSayisi);
        const int payment = newPayment(file, QString::number(++number), QLatin1String(c.start),
                                       QLatin1String(c.end));
        const int id =
            newItem(file, name, 1, QStringLiteral("GUN_SAYISI"), QString::number(c.gunSayisi));
        const QString columns = QString::fromStdString(fragments(payment, id, "PUANTAJ_22"))
                                    .section(QStringLiteral(" # "), 0, 0);
        EXPECT_TRUE(columns.startsWith(QStringLiteral("G_1, G_2, "))) << c.start;
        EXPECT_TRUE(columns.endsWith(QLatin1String(c.lastColumns)))
            << c.start << " " << columns.toStdString();
        // This table gets column names only, so the separators stand around two empty fragments.
        EXPECT_EQ(fragments(payment, id, "PUANTAJ_22"), columns.toStdString() + " #  # ")
            << c.start;
    }
}

TEST_F(SchemaRoutinesCalendar, StaffSheetDefaultsByTheItemsHolidays)
{
    const int payment = newPayment(file, QStringLiteral("3"), QStringLiteral("2024-03-01"),
                                   QStringLiteral("2024-03-31"));
    // Only Saturdays are chosen: the 2nd becomes 'T', while Sunday the 3rd stays 'x'. Tuesday the
    // 5th becomes 'RT' although kind 3 isn't in the item's list.
    const int saturdayOnly = item(QStringLiteral("P1"), QStringLiteral("YARIM_GUN"),
                                  QStringLiteral("0"), {QStringLiteral("1:1")}, payment);
    // With YARIM_GUN set, a Saturday that isn't chosen becomes the half day 'YM' instead of 'x';
    // the chosen Sunday is 'T'.
    const int halfDays =
        item(QStringLiteral("P2"), QStringLiteral("YARIM_GUN"), QStringLiteral("1"),
             {QStringLiteral("1:0"), QStringLiteral("2:1")}, payment);
    // An item measured in hours gets NULL on each checked day, even on its chosen Saturday.
    const int hourly = item(QStringLiteral("P3"), QStringLiteral("BIRIM"), QStringLiteral("'Saat'"),
                            {QStringLiteral("1:1")}, payment);

    EXPECT_EQ(firstDays(fragments(payment, saturdayOnly, "PUANTAJ_1"), 6),
              "G_1='x', G_2='T', G_3='x', G_4='x', G_5='RT', G_6='x'");
    EXPECT_EQ(firstDays(fragments(payment, halfDays, "PUANTAJ_1"), 5),
              "G_1='x', G_2='YM', G_3='T', G_4='x', G_5='RT'");
    // The lower-case table name must be recognised too; the next check shows that a table without
    // defaults gives three empty fragments.
    EXPECT_EQ(firstDays(fragments(payment, hourly, "puantaj_1"), 3),
              "G_1=NULL, G_2=NULL, G_3=NULL");
    EXPECT_EQ(fragments(payment, hourly, "PUANTAJ_5"), " #  # ");

    // Outside every payment of the item no day is a holiday.
    sql(QStringLiteral(
        "INSERT INTO TATIL_GUN (TATIL_TIP_ID, YIL, TARIH) VALUES (3, 2024, '2024-04-23')"));
    // The function returns the holiday's kind. 5 March lies within the item's payment and gives 3;
    // 23 April has the same kind but lies outside it and gives 0.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT FN_PUANTAJ_TATIL_GUN_MU(:p, 'PUANTAJ_1', '2024-03-05')"),
               {{QStringLiteral(":p"), saturdayOnly}})
            .toInt(),
        3);
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT FN_PUANTAJ_TATIL_GUN_MU(:p, 'PUANTAJ_1', '2024-04-23')"),
               {{QStringLiteral(":p"), saturdayOnly}})
            .toInt(),
        0);
}

TEST_F(SchemaRoutinesCalendar, OtherSheetsDefaultsByTable)
{
    const int payment = newPayment(file, QStringLiteral("3"), QStringLiteral("2024-03-01"),
                                   QStringLiteral("2024-03-31"));
    // The values are 8 for a full day and 4.5 for a half day, with both weekend kinds chosen, so
    // each table shows how it treats Saturday the 2nd and Sunday the 3rd.
    const int id =
        item(QStringLiteral("H1"), QStringLiteral("YARIM_GUN, TAM_MESAI, YARIM_MESAI"),
             QStringLiteral("1, 8, 4.5"), {QStringLiteral("1:1"), QStringLiteral("2:1")}, payment);
    struct Case
    {
        const char *table;
        const char *firstFiveDays;
    };
    // PUANTAJ_2 and PUANTAJ_13 both put 4.5 on Saturday but differ on Sunday, 8 against 0.
    // PUANTAJ_4 and PUANTAJ_12 write 2 on the chosen days and 1 otherwise, and PUANTAJ_19 writes
    // 'T'. The official holiday on the 5th is an ordinary day in all of them.
    for (const Case &c : {Case{"PUANTAJ_2", "G_1=8, G_2=4.5, G_3=8, G_4=8, G_5=8"},
                          Case{"PUANTAJ_4", "G_1=1, G_2=2, G_3=2, G_4=1, G_5=1"},
                          Case{"PUANTAJ_12", "G_1=1, G_2=2, G_3=2, G_4=1, G_5=1"},
                          Case{"PUANTAJ_13", "G_1=8, G_2=4.5, G_3=0, G_4=8, G_5=8"},
                          Case{"PUANTAJ_19", "G_1=1, G_2='T', G_3='T', G_4=1, G_5=1"}})
        EXPECT_EQ(firstDays(fragments(payment, id, c.table), 5), c.firstFiveDays) << c.table;

    // PUANTAJ_19 also fills the third fragment, with the same values but no column names; for
    // PUANTAJ_4 it is empty, so the joined text ends with the separator.
    const QString sheet19 = QString::fromStdString(fragments(payment, id, "PUANTAJ_19"));
    EXPECT_TRUE(sheet19.section(QStringLiteral(" # "), 2, 2)
                    .startsWith(QStringLiteral("1, 'T', 'T', 1, 1, 1")));
    EXPECT_TRUE(QString::fromStdString(fragments(payment, id, "PUANTAJ_4"))
                    .endsWith(QStringLiteral(" # ")));
}

TEST_F(SchemaRoutinesCalendar, RestartDateAfterTheLastTaskEnd)
{
    const int payment = newPayment(file, QStringLiteral("3"), QStringLiteral("2024-03-01"),
                                   QStringLiteral("2024-03-31"));
    // Person 7 has two finished tasks; person 8 has a finished one and one from 20 March without
    // an end.
    sql(QStringLiteral(
            "INSERT INTO PUANTAJ_1 (HAKEDIS_ID, BORDRO_KISI_ID, GOREVBASLAMA, GOREVBITIS) VALUES "
            "(:h, 7, '2024-03-01', '2024-03-15'), (:h, 7, '2024-02-01', '2024-02-10'), "
            "(:h, 8, '2024-03-01', '2024-03-15'), (:h, 8, '2024-03-20', NULL)"),
        {{QStringLiteral(":h"), payment}});
    struct Case
    {
        int person;
        const char *date;
        const char *restart;
    };
    // For person 7 on 31 March the last end is 15 March, so the restart is the 16th. On 12 March
    // the later task is still running, and the earlier end of 10 February must not be used
    // instead. On 31 January nothing has ended yet. The open task of person 8 rules out a restart
    // date.
    for (const Case &c :
         {Case{7, "2024-03-31", "2024-03-16 00:00:00"}, Case{7, "2024-03-12", "NULL"},
          Case{7, "2024-01-31", "NULL"}, Case{8, "2024-03-31", "NULL"}})
        EXPECT_EQ(
            text(QStringLiteral("SELECT to_char(FN_PUANTAJ_GOREV_BASLAMA_TARIHI(:d, :k), "
                                "'YYYY-MM-DD HH24:MI:SS')"),
                 {{QStringLiteral(":d"), QLatin1String(c.date)}, {QStringLiteral(":k"), c.person}}),
            c.restart)
            << c.person << " " << c.date;
}

TEST_F(SchemaRoutinesCalendar, LastDayOfMonthAndDurations)
{
    EXPECT_EQ(
        text(QStringLiteral(
            "SELECT to_char(ZQF_GETLASTDAY('2024-02-10 14:00'), 'YYYY-MM-DD HH24:MI:SS.MS')")),
        "2024-02-29 00:00:00.000");
    // A time late on the last day must not push the result into the next month; it is the same day
    // at midnight.
    EXPECT_EQ(text(QStringLiteral("SELECT ZQF_GETLASTDAY('2023-12-31 23:59')::text")),
              "2023-12-31 00:00:00");
    struct Case
    {
        const char *duration;
        const char *minutes;
    };
    // The digits after the point are minutes, not a fraction of an hour: 2.30 is 2 × 60 + 30 =
    // 150, and 1.05 is 65. A minus sign covers both parts, so -1.30 is −90 and not −30.
    for (const Case &c : {Case{"2.30", "150.00"}, Case{"1.05", "65.00"}, Case{"0.45", "45.00"},
                          Case{"3", "180.00"}, Case{"-1.30", "-90.00"}})
        EXPECT_EQ(
            text(QStringLiteral("SELECT FN_SUREYI_DKYA_CEVIR(:s::numeric)::numeric(18,2)::text"),
                 {{QStringLiteral(":s"), QLatin1String(c.duration)}}),
            c.minutes)
            << c.duration;
}

} // namespace
