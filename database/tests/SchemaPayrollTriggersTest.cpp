/*
 * Runs each scenario twice, once as separate statements and once as a single one, and expects the
 * same month rows from both. monthsAfter clears the two tables, applies the setup and then the
 * statements, and lets bonusMonths read the month table back as one text. The statements write
 * only to DOSYA_SOSYAL_YARDIMLAR; the rows of DOSYA_SOSYAL_YARDIMLAR_IKRAMIYE are left to the
 * database to produce. Because the clearing comes first in each run, the cases can reuse the same
 * IDs and stand in any order.
 */
#include "DatabaseTest.h"

#include <QStringList>

namespace {

// Statements that change the bonus benefit rows of files, written once row by
// row and once as one statement; both must leave the same month rows.
struct BonusCase
{
    const char *name;
    QStringList setup;
    QStringList oneByOne;
    QString together;
    // Rows as file|year|month|date|amount, joined by ";" in file, year and month order; an empty
    // string means that no month row is left.
    QString expectedMonths;
};

class SchemaPayrollTriggersTest : public DatabaseTest
{
protected:
    static QString bonusMonths()
    {
        // string_agg over no rows gives NULL, which coalesce turns into an empty text. The ORDER
        // BY inside the aggregate makes the text independent of the order of insertion, and the
        // cast fixes two decimals, so 500 reads 500.00.
        return scalar(QStringLiteral(
                          "SELECT coalesce(string_agg(concat_ws('|', DOSYA_ID, YIL, AY, "
                          "to_char(TARIH, 'YYYY-MM-DD'), DEGER::numeric(18,2)), ';' "
                          "ORDER BY DOSYA_ID, YIL, AY), '') FROM DOSYA_SOSYAL_YARDIMLAR_IKRAMIYE"))
            .toString();
    }

    static QString monthsAfter(const QStringList &setup, const QStringList &statements)
    {
        // The month table is cleared second, so it starts empty whatever the first delete did to
        // it.
        sql(QStringLiteral("DELETE FROM DOSYA_SOSYAL_YARDIMLAR"));
        sql(QStringLiteral("DELETE FROM DOSYA_SOSYAL_YARDIMLAR_IKRAMIYE"));
        for (const QString &statement : setup)
            sql(statement);
        for (const QString &statement : statements)
            sql(statement);
        return bonusMonths();
    }
};

// Kind 21 is the one that yields months here; kinds 20 and NULL are tried below and yield none. M6
// is an explicit zero, so only March may appear.
const QString kBonus2024 =
    QStringLiteral("INSERT INTO DOSYA_SOSYAL_YARDIMLAR (ID, DOSYA_ID, YARDIM_TIP, YIL, M3, M6) "
                   "VALUES (1, 10, 21, 2024, 500, 0)");
// 2023 is no leap year, so M2 must be dated the 28th, while kOtherFile has its M2 in 2024 and must
// get the 29th.
const QString kBonus2023 =
    QStringLiteral("INSERT INTO DOSYA_SOSYAL_YARDIMLAR (ID, DOSYA_ID, YARDIM_TIP, YIL, M2, M12) "
                   "VALUES (2, 10, 21, 2023, 50, 7)");
const QString kOtherFile = QStringLiteral("INSERT INTO DOSYA_SOSYAL_YARDIMLAR (ID, DOSYA_ID, "
                                          "YARDIM_TIP, YIL, M2) VALUES (3, 11, 21, 2024, 100)");

TEST_F(SchemaPayrollTriggersTest, BonusMonthsFollowTheBonusBenefitRowByRowAndInOneStatement)
{
    // The single statement must leave the same benefit rows as the separate ones, or the
    // comparison means nothing. In the first update case each CASE without ELSE gives NULL for the
    // other row: M2 becomes NULL for ID 1 and M3 and M6 for ID 3, months the setup never filled
    // there. In the case of two rows for one file and year, row 7 has M1 = 0 and so removes the 10
    // that row 6 brought, and its M2 = 30 replaces 20.
    const std::vector<BonusCase> cases = {
        {"insert: only months above zero, dated on the month's last day",
         {},
         {kBonus2024},
         kBonus2024,
         QStringLiteral("10|2024|3|2024-03-31|500.00")},
        {"insert: several files and years; February ends on the 28th or, in a leap year, the 29th",
         {},
         {kBonus2024, kBonus2023, kOtherFile},
         QStringLiteral(
             "INSERT INTO DOSYA_SOSYAL_YARDIMLAR (ID, DOSYA_ID, YARDIM_TIP, YIL, M2, M3, M6, M12) "
             "VALUES (1, 10, 21, 2024, NULL, 500, 0, NULL), (2, 10, 21, 2023, 50, NULL, NULL, 7), "
             "(3, 11, 21, 2024, 100, NULL, NULL, NULL)"),
         QStringLiteral(
             "10|2023|2|2023-02-28|50.00;10|2023|12|2023-12-31|7.00;10|2024|3|2024-03-31|500.00;"
             "11|2024|2|2024-02-29|100.00")},
        {"insert: benefits of other kinds keep no months",
         {},
         {QStringLiteral("INSERT INTO DOSYA_SOSYAL_YARDIMLAR (ID, DOSYA_ID, YARDIM_TIP, YIL, M1) "
                         "VALUES (4, 10, 20, 2024, 90)"),
          QStringLiteral("INSERT INTO DOSYA_SOSYAL_YARDIMLAR (ID, DOSYA_ID, YARDIM_TIP, YIL, M1) "
                         "VALUES (5, 10, NULL, 2024, 90)")},
         QStringLiteral("INSERT INTO DOSYA_SOSYAL_YARDIMLAR (ID, DOSYA_ID, YARDIM_TIP, YIL, M1) "
                        "VALUES (4, 10, 20, 2024, 90), (5, 10, NULL, 2024, 90)"),
         QString()},
        {"insert: two bonus rows of one file and year, the later row decides each month",
         {},
         {QStringLiteral("INSERT INTO DOSYA_SOSYAL_YARDIMLAR (ID, DOSYA_ID, YARDIM_TIP, YIL, M1, "
                         "M2) VALUES (6, 10, 21, 2024, 10, 20)"),
          QStringLiteral("INSERT INTO DOSYA_SOSYAL_YARDIMLAR (ID, DOSYA_ID, YARDIM_TIP, YIL, M1, "
                         "M2) VALUES (7, 10, 21, 2024, 0, 30)")},
         QStringLiteral(
             "INSERT INTO DOSYA_SOSYAL_YARDIMLAR (ID, DOSYA_ID, YARDIM_TIP, YIL, M1, M2) "
             "VALUES (6, 10, 21, 2024, 10, 20), (7, 10, 21, 2024, 0, 30)"),
         QStringLiteral("10|2024|2|2024-02-29|30.00")},
        {"update: a month set above zero is added, a changed month rewritten, a month set to zero "
         "removed",
         {kBonus2024, kOtherFile},
         {QStringLiteral("UPDATE DOSYA_SOSYAL_YARDIMLAR SET M6 = 200, M3 = 450 WHERE ID = 1"),
          QStringLiteral("UPDATE DOSYA_SOSYAL_YARDIMLAR SET M2 = 0 WHERE ID = 3")},
         QStringLiteral("UPDATE DOSYA_SOSYAL_YARDIMLAR SET M6 = CASE ID WHEN 1 THEN 200 END, "
                        "M3 = CASE ID WHEN 1 THEN 450 END, M2 = CASE ID WHEN 3 THEN 0 END "
                        "WHERE ID IN (1, 3)"),
         QStringLiteral("10|2024|3|2024-03-31|450.00;10|2024|6|2024-06-30|200.00")},
        {"update: emptying a month (NULL) removes it",
         {kBonus2024},
         {QStringLiteral("UPDATE DOSYA_SOSYAL_YARDIMLAR SET M3 = NULL WHERE ID = 1")},
         QStringLiteral("UPDATE DOSYA_SOSYAL_YARDIMLAR SET M3 = NULL"),
         QString()},
        {"delete: the file's bonus months of that year go, other years and files stay",
         {kBonus2024, kBonus2023, kOtherFile},
         {QStringLiteral("DELETE FROM DOSYA_SOSYAL_YARDIMLAR WHERE ID = 1"),
          QStringLiteral("DELETE FROM DOSYA_SOSYAL_YARDIMLAR WHERE ID = 3")},
         QStringLiteral("DELETE FROM DOSYA_SOSYAL_YARDIMLAR WHERE ID IN (1, 3)"),
         QStringLiteral("10|2023|2|2023-02-28|50.00;10|2023|12|2023-12-31|7.00")},
    };
    for (const BonusCase &c : cases) {
        SCOPED_TRACE(c.name);
        // EXPECT_EQ lets the second form and the remaining cases run after a mismatch, and
        // std::string makes the differing texts readable in the failure message.
        EXPECT_EQ(monthsAfter(c.setup, c.oneByOne).toStdString(), c.expectedMonths.toStdString());
        EXPECT_EQ(monthsAfter(c.setup, {c.together}).toStdString(), c.expectedMonths.toStdString());
    }
}

} // namespace
