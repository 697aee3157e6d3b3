/*
 * Compares the attendance rows written by the trigger on PUANTAJ_1 with the same rows computed by
 * one independent query. The test runs a chain of inserts, updates and deletes on one sheet, and
 * after each of them reads both row lists and expects them to be equal. Both queries return the
 * same seven columns ordered by sheet row and day, which the comparison depends on. Everything
 * happens in a transaction that TearDown rolls back.
 */
#include "DatabaseTest.h"

#include <QStringList>

namespace {

// The attendance rows the staff sheet should have, unfolded in plain SQL one
// cell at a time: every filled day of a row with a person whose text before
// "+" is a code (with the Turkish case folding), with the overtime hours
// after "+".
QString expectedRows()
{
    // Lists the columns in day order, because WITH ORDINALITY numbers the array from 1 and that
    // position is taken as the day.
    QStringList cells;
    for (int day = 1; day <= 31; ++day)
        cells << QStringLiteral("p.G_%1").arg(day);
    // Traced for 'x+12,75': the part before the plus is looked up as a code, the rest becomes
    // 12.75. 'x' and 'x+' both give 0.00. A NULL cell matches no code and drops out in the join,
    // like an unknown one. Should two codes fold to the same text, the lowest MESAI_ID wins, so a
    // cell never yields two rows.
    return QStringLiteral(
               "SELECT p.ID, g.N, t.MESAI_ID, "
               "       CASE WHEN position('+' IN g.HUCRE) = 0 THEN 0.00 "
               "            ELSE coalesce(nullif(replace(substring(g.HUCRE FROM position('+' IN "
               "g.HUCRE) + 1), "
               "                                         ',', '.'), '')::numeric(4,2), 0.00) END, "
               "       p.BORDRO_KISI_ID, p.HAKEDIS_ID, p.DOSYA_POZ_ID "
               "FROM PUANTAJ_1 p "
               "CROSS JOIN LATERAL unnest(ARRAY[%1]) WITH ORDINALITY AS g (HUCRE, N) "
               "JOIN LATERAL (SELECT k.MESAI_ID FROM MESAI_TUR k "
               "              WHERE upper(k.KOD COLLATE \"tr-TR-x-icu\") = "
               "                    upper(split_part(g.HUCRE, '+', 1) COLLATE \"tr-TR-x-icu\") "
               "              ORDER BY k.MESAI_ID LIMIT 1) t ON true "
               "WHERE p.BORDRO_KISI_ID IS NOT NULL "
               "ORDER BY 1, 2")
        .arg(cells.join(QStringLiteral(", ")));
}

// Columns and order must stay in step with expectedRows; a column added to one query has to be
// added to the other.
const char *const kWrittenRows =
    "SELECT m.PUANTAJ_ID, m.G_NO, m.G_MESAI, m.G_FM, m.BORDRO_KISI_ID, "
    "m.HAKEDIS_ID, m.DOSYA_POZ_ID FROM PUANTAJ_1_MESAI m ORDER BY 1, 2";

class SchemaTimesheetsPersonnelUnfold : public DatabaseTest
{
protected:
    void SetUp() override
    {
        // The transaction is opened after the base setup and before the first insert, so all
        // sample rows fall under the rollback.
        DatabaseTest::SetUp();
        ASSERT_TRUE(QSqlDatabase::database().transaction());
        // QZ is the one code added here; the other codes in the statements are looked up in
        // MESAI_TUR as the suite holds it.
        sql(QStringLiteral("INSERT INTO MESAI_TUR (KOD, ACIKLAMA) VALUES ('QZ', 'Deneme')"));
        sql(QStringLiteral("INSERT INTO DOSYA (DOSYA_NO) VALUES ('TP-UNFOLD')"));
        sql(QStringLiteral(
            "INSERT INTO DOSYA_HAKEDIS (DOSYA_ID, HAKEDIS_NO, BAS_TARIHI, BIT_TARIHI) "
            "SELECT max(DOSYA_ID), '1', '2024-03-01', '2024-03-31' FROM DOSYA"));
        hakedis = QString::number(
            scalar(QStringLiteral("SELECT max(HAKEDIS_ID) FROM DOSYA_HAKEDIS")).toInt());
    }
    void TearDown() override { QSqlDatabase::database().rollback(); }

    // Kept as text, since it is put into the statements in place of {h}.
    QString hakedis;
};

struct SheetStatement
{
    // Names the step in a failure message.
    const char *what;
    const char *statement; // {h} is the payment
};

// Each statement runs on the sheet the ones before it left; after each the
// trigger's rows must equal the plain unfold, row for row.
TEST_F(SchemaTimesheetsPersonnelUnfold, TriggerRowsEqualThePlainUnfoldAfterEveryStatement)
{
    // The order matters, as later steps build on earlier ones: row 2 loses its person and gets one
    // back, and row 3 starts without one. The generated block fills SIRA_NO 11 to 50 for persons
    // 101 to 140; k = 4 gives 'x+4,5' on day 2. In the swap, SQL reads the old values on the right
    // side, so the cells really trade places.
    const SheetStatement statements[] = {
        {"a multi-row insert of codes, overtime, leave codes, empty cells and a row without person",
         "INSERT INTO PUANTAJ_1 (HAKEDIS_ID, DOSYA_POZ_ID, SIRA_NO, BORDRO_KISI_ID, G_1, G_2, G_3, "
         "G_4, G_5, G_6, "
         "G_7, G_8, G_9, G_10, G_31) VALUES "
         "({h}, 900, 1, 11, 'x', 'x+1,5', 'X+2', 'YI', 'RU', 'TDI', 'Dıa', 'dia', '', NULL, 'x+'), "
         "({h}, 900, 2, 12, 'T', 'ZZ', 'ZZ+1,5', 'x+12,75', 'qz', 'QZ+0,5', 'yı', 'Rx', 'x', 'Tx', "
         "'RT'), "
         "({h}, 901, 3, NULL, 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x'), "
         "({h}, 901, 4, 14, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)"},
        {"a generated block of rows in one statement",
         "INSERT INTO PUANTAJ_1 (HAKEDIS_ID, DOSYA_POZ_ID, SIRA_NO, BORDRO_KISI_ID, G_1, G_2, G_3, "
         "G_15, G_28, G_29, "
         "G_30) SELECT {h}, 902, 10 + k, 100 + k, CASE WHEN k % 3 = 0 THEN 'YI' ELSE 'x' END, "
         "CASE WHEN k % 4 = 0 THEN 'x+' || (k % 9) || ',5' ELSE 'T' END, CASE WHEN k % 5 = 0 THEN "
         "'' END, "
         "'R', 'x', 'xa', 'xb' FROM generate_series(1, 40) k"},
        {"cleared, emptied and replaced cells on several rows",
         "UPDATE PUANTAJ_1 SET G_2 = NULL, G_3 = '', G_4 = 'ZZ', G_9 = 'YI', G_10 = 'x+0,5' "
         "WHERE SIRA_NO IN (1, 2, 12, 15)"},
        {"only the overtime of a cell changes",
         "UPDATE PUANTAJ_1 SET G_1 = 'x+3' WHERE SIRA_NO BETWEEN 11 AND 20"},
        {"cells swap days", "UPDATE PUANTAJ_1 SET G_5 = G_6, G_6 = G_5, G_30 = G_29, G_29 = G_30"},
        {"a change of everything but the day cells",
         "UPDATE PUANTAJ_1 SET AD_SOYAD = 'Ad', BIRIM = 'Gün'"},
        {"persons change, lose their person or get one",
         "UPDATE PUANTAJ_1 SET BORDRO_KISI_ID = CASE SIRA_NO WHEN 1 THEN 21 WHEN 2 THEN NULL WHEN "
         "3 THEN 23 "
         "ELSE BORDRO_KISI_ID END WHERE SIRA_NO IN (1, 2, 3, 4)"},
        {"different cells of different rows in one statement",
         "UPDATE PUANTAJ_1 p SET G_7 = v.a, G_8 = v.b FROM (VALUES (1::smallint, 'RU', NULL), (3, "
         "'', 'x+1,25'), "
         "(13, 'QZ', 'qz+2'), (14, NULL, NULL)) AS v (s, a, b) WHERE p.SIRA_NO = v.s"},
        {"a person comes back to a row",
         "UPDATE PUANTAJ_1 SET BORDRO_KISI_ID = 22 WHERE SIRA_NO = 2"},
        {"rows leave the sheet", "DELETE FROM PUANTAJ_1 WHERE SIRA_NO IN (4, 17, 33)"},
    };
    // This is the query text, not its result, so it can be built once and run again after each
    // statement.
    const QString expected = expectedRows();
    for (const SheetStatement &s : statements) {
        SCOPED_TRACE(s.what);
        sql(QString::fromUtf8(s.statement).replace(QStringLiteral("{h}"), hakedis));
        // Read after the statement, so the expectation follows the sheet as it is now.
        const QStringList want = rowsOf(expected);
        EXPECT_EQ(rowsOf(QString::fromLatin1(kWrittenRows)), want);
        // Equal but empty lists would pass the comparison without checking anything.
        EXPECT_FALSE(want.isEmpty());
    }
}

} // namespace
