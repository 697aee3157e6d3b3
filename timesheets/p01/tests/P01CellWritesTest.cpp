/*
 * Checks the writes that the sheet's cells cause in the database, along with two figures read back
 * for a person: yearly overtime and overdrawn annual leave. The fixture opens a transaction guard
 * and creates a file, a June payment and person 911. Tests add rows with row(), call one of the
 * write functions and compare the tables directly. Some queries read PUANTAJ_1 without a filter,
 * so they count on the table holding only the rows of the running test.
 */
#include "P01CellWrites.h"
#include "AppError.h"
#include "P01Fixture.h"
#include "TransactionGuard.h"

#include <gmock/gmock.h>

namespace {

using testing::Each;
using testing::ElementsAre;

constexpr int kItem = 78;

// A June payment of a file with one person; rows are never committed.
class P01CellWritesTest : public P01Test
{
protected:
    void SetUp() override
    {
        // The base set-up comes first and the guard second, so the inserts below belong to the
        // transaction that TearDown ends.
        P01Test::SetUp();
        outer.emplace();
        dosya = scalar(QStringLiteral("INSERT INTO DOSYA (DOSYA_NO) VALUES ('P01-GIRIS') "
                                      "RETURNING DOSYA_ID"))
                    .toInt();
        hakedis = payment(QStringLiteral("2024-06-01"));
        sql(QStringLiteral("INSERT INTO BORDRO_KISI_BILGILERI (ID, TCKIMLIKNO, ADISOYADI) "
                           "VALUES (911, '12345678901', 'Ayşe Kaya')"));
    }
    void TearDown() override { outer.reset(); }

    // The one text serves as the payment's number and, cast to a timestamp, as its start.
    int payment(const QString &start)
    {
        return scalar(QStringLiteral("INSERT INTO DOSYA_HAKEDIS (DOSYA_ID, HAKEDIS_NO, BAS_TARIHI) "
                                     "VALUES (:d, :s, CAST(:s AS timestamp)) RETURNING HAKEDIS_ID"),
                      {{QStringLiteral(":d"), dosya}, {QStringLiteral(":s"), start}})
            .toInt();
    }
    // The row starts with its flags at 1 and a task date filled in, so that a test can see which
    // of them a write takes away.
    int row(int onPayment, const QString &g1 = QStringLiteral("x"), QVariant person = 911)
    {
        return scalar(QStringLiteral("INSERT INTO PUANTAJ_1 (HAKEDIS_ID, DOSYA_POZ_ID, "
                                     "BORDRO_KISI_ID, G_1, AYEMEK_1, AYOL_1, GERCEK_GUN_HESABI, "
                                     "GOREVBASLAMA, CIKTI, ISEBASLAMABITISVAR) VALUES (:h, :p, "
                                     "CAST(:k AS integer), :g, 1, 1, 1, '2024-06-03', 1, 1) "
                                     "RETURNING ID"),
                      {{QStringLiteral(":h"), onPayment},
                       {QStringLiteral(":p"), kItem},
                       {QStringLiteral(":k"), person},
                       {QStringLiteral(":g"), g1}})
            .toInt();
    }

    std::optional<TransactionGuard> outer;
    int dosya = 0;
    int hakedis = 0;
};

TEST_F(P01CellWritesTest, ValueOverSelectedRowsAndDays)
{
    QList<int> ids;
    for (int i = 0; i < 5; ++i)
        ids << row(hakedis);
    // A sixth row on the same payment and item that is left out of the selection, to show that
    // neighbours stay untouched.
    const int other = row(hakedis);
    QStringList days;
    for (int day = 1; day <= 10; ++day)
        days << QStringLiteral("G_%1").arg(day);
    // The selection mixes ten day fields with AD_SOYAD, which is not a day. The callback answers
    // true for days 2 and 9.
    P01SelectionEdit edit{hakedis, kItem, ids, days + QStringList{QStringLiteral("AD_SOYAD")},
                          QStringLiteral("YI"), true, [](int day) { return day == 2 || day == 9; }};
    const P01SelectionResult result = P01ApplyToSelection(edit);
    EXPECT_TRUE(result.dayTouched);
    // 5 rows times 10 days make the 50 cells counted below, so the leave is also written on days 2
    // and 9; the flag reports that it met such days.
    EXPECT_TRUE(result.holidayLeave);
    EXPECT_EQ(scalar(QStringLiteral(
                         "SELECT count(*) FROM PUANTAJ_1 p CROSS JOIN LATERAL (VALUES (G_1), (G_2), "
                         "(G_3), (G_4), (G_5), (G_6), (G_7), (G_8), (G_9), (G_10)) g(c) "
                         "WHERE g.c = 'YI'"))
                  .toInt(),
              50);
    // Writing YI also sets AYEMEK_1 and AYOL_1 to 0 in the selected rows; the sixth keeps its 1|1.
    EXPECT_THAT(rowsOf(QStringLiteral("SELECT AYEMEK_1, AYOL_1 FROM PUANTAJ_1 ORDER BY ID")),
                ElementsAre("0|0", "0|0", "0|0", "0|0", "0|0", "1|1"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT G_1 FROM PUANTAJ_1 WHERE ID = :id"),
                     {{QStringLiteral(":id"), other}})
                  .toString(),
              "x");

    // Now three rows and one total field. No day is touched, and the rows outside the selection
    // keep their NULL, read here as -1.
    edit.rowIds = ids.mid(0, 3);
    edit.fields = {QStringLiteral("TOPLAM")};
    edit.value = QStringLiteral("20");
    edit.annualLeave = false;
    EXPECT_FALSE(P01ApplyToSelection(edit).dayTouched);
    EXPECT_THAT(rowsOf(QStringLiteral("SELECT coalesce(TOPLAM, -1) FROM PUANTAJ_1 ORDER BY ID")),
                ElementsAre("20", "20", "20", "-1", "-1", "-1"));

    // x suits a day but not a total, so the mixed edit has to throw. The last check of this test
    // finds YI still in G_1, so the refused edit left that cell alone.
    edit.fields = {QStringLiteral("TOPLAM"), QStringLiteral("G_1")};
    edit.value = QStringLiteral("x");
    EXPECT_THROW(P01ApplyToSelection(edit), AppError);
    edit.fields = {QStringLiteral("FAZLA")};
    // The value is typed with a decimal comma and stored as the number 2.5.
    edit.value = QStringLiteral("2,5");
    P01ApplyToSelection(edit);
    EXPECT_THAT(rowsOf(QStringLiteral("SELECT G_1, FAZLA FROM PUANTAJ_1 WHERE ID = ANY "
                                      "(SELECT ID FROM PUANTAJ_1 ORDER BY ID LIMIT 1)")),
                ElementsAre("YI|2.5"));
}

TEST_F(P01CellWritesTest, SwitchesAndRowDates)
{
    QList<int> ids;
    for (int i = 0; i < 5; ++i)
        ids << row(hakedis);
    P01SetRowFlag(P01RowFlag::SabitGun, ids, true);
    EXPECT_THAT(rowsOf(QStringLiteral("SELECT SABIT_GUN_HESABI FROM PUANTAJ_1")), Each("1"));
    // Clearing two of the five flags has to leave a sum of 3.
    P01SetRowFlag(P01RowFlag::SabitGun, ids.mid(0, 2), false);
    EXPECT_EQ(scalar(QStringLiteral("SELECT sum(SABIT_GUN_HESABI) FROM PUANTAJ_1")).toInt(), 3);

    // Drops the task date and resets the three flags to 0, but the day cell keeps its x.
    P01ClearRowDates(ids[0]);
    EXPECT_THAT(rowsOf(QStringLiteral("SELECT GOREVBASLAMA IS NULL, CIKTI, ISEBASLAMABITISVAR, "
                                      "GERCEK_GUN_HESABI, G_1 FROM PUANTAJ_1 WHERE ID = :id"),
                       {{QStringLiteral(":id"), ids[0]}}),
                ElementsAre("true|0|0|0|x"));
}

TEST_F(P01CellWritesTest, EmploymentsOfCancelledExitAndEntry)
{
    const int id = row(hakedis);
    // The two employments differ only in PUANTAJ_ID, so both calls below must pick theirs by the
    // sheet row and not by person and file alone.
    sql(QStringLiteral("INSERT INTO BORDRO_KISI_ISE_GIRIS_CIKIS (BORDRO_KISI_ID, DOSYA_ID, "
                       "PUANTAJ_ID, ISEGIRISTARIHI, ISTENAYRILMATARIHI, ISTENAYRILMANEDENI) "
                       "VALUES (911, :d, :r, '2024-01-01', '2024-06-20', 'İstifa'), "
                       "(911, :d, :r + 1000, '2024-01-01', '2024-06-20', 'İstifa')"),
        {{QStringLiteral(":d"), dosya}, {QStringLiteral(":r"), id}});
    P01ClearEmploymentExit(dosya, id, 911);
    EXPECT_THAT(rowsOf(QStringLiteral("SELECT ISTENAYRILMATARIHI IS NULL, "
                                      "coalesce(ISTENAYRILMANEDENI, '') FROM "
                                      "BORDRO_KISI_ISE_GIRIS_CIKIS ORDER BY PUANTAJ_ID")),
                ElementsAre("true|", "false|İstifa"));
    P01DeleteEmployments(dosya, id, 911);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM BORDRO_KISI_ISE_GIRIS_CIKIS")).toInt(),
              1);
}

TEST_F(P01CellWritesTest, YearlyOvertimeCountsPaymentsStartingInTheYear)
{
    // 90 + 90 + 90 = 270 in 2024's payments; December 2023 does not count.
    const int may = payment(QStringLiteral("2024-05-01"));
    const int lastYear = payment(QStringLiteral("2023-12-01"));
    row(hakedis, QStringLiteral("x+90"));
    row(may, QStringLiteral("x+90"));
    // This row moves to another item and still counts, because the hours are summed for the person
    // across items.
    const int third = row(may, QStringLiteral("x+90"));
    sql(QStringLiteral("UPDATE PUANTAJ_1 SET DOSYA_POZ_ID = DOSYA_POZ_ID + 1 WHERE ID = :id"),
        {{QStringLiteral(":id"), third}});
    row(lastYear, QStringLiteral("x+50"));
    EXPECT_EQ(P01YearlyOvertimeHours(911, 2024), Decimal(270));
    row(hakedis, QStringLiteral("x+1,5"));
    EXPECT_EQ(P01YearlyOvertimeHours(911, 2024), dec("271.5"));
    // Person 0 yields 0 hours, not an error or a NULL.
    EXPECT_EQ(P01YearlyOvertimeHours(0, 2024), Decimal(0));
}

TEST_F(P01CellWritesTest, AnnualLeaveOverdrawByTheLatestLedgerRow)
{
    // Rows 1 and 2 share a date, and the higher SATIR_NO is the one used; row 3 starts after June
    // and is passed over. Row 2 gives 10 + 2 + 1 = 13 earned and 8 + 2 = 10 used, so 3 days
    // remain.
    sql(QStringLiteral(
            "INSERT INTO BORDRO_KISI_YI (BORDRO_KISI_ID, DOSYA_ID, SATIR_NO, IZIN_BAS_TARIH, "
            "YI_YASAL, YI_ONCEKI_DEVIR, YI_TIS, YI_KULLAN_PUANTAJ, YI_KULLAN_EL) VALUES "
            "(911, :d, 1, '2024-03-01', 14, 0, 0, 0, 0), "
            "(911, :d, 2, '2024-03-01', 10, 2, 1, 8, 2), "
            "(911, :d, 3, '2024-07-01', 30, 0, 0, 0, 0)"),
        {{QStringLiteral(":d"), dosya}});
    const QDate june(2024, 6, 1);
    // Asking for exactly the 3 remaining days is no overdraw; the fourth day is. Had row 1 been
    // used, with 14 days left, neither request would overdraw.
    EXPECT_FALSE(P01AnnualLeaveOverdraw(911, june, 3));
    const std::optional<P01LeaveOverdraw> o = P01AnnualLeaveOverdraw(911, june, 4);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->tcKimlikNo, "12345678901");
    EXPECT_EQ(o->adiSoyadi, "Ayşe Kaya");
    EXPECT_EQ(o->hakedilen, Decimal(13));
    EXPECT_EQ(o->kullanilan, Decimal(10));
    EXPECT_EQ(o->kalan, Decimal(3));
    // No ledger row before the period: nothing remains.
    EXPECT_TRUE(P01AnnualLeaveOverdraw(911, QDate(2024, 1, 1), 1));
}

} // namespace
