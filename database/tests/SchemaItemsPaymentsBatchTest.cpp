/*
 * Runs the same data change twice, once row by row and once as a single statement, and compares
 * what the database's triggers leave behind. The shared statement lists build contract file 7001
 * with its items and payments, and the query constants turn the dependent tables into ordered
 * text. A case table names the setup, the statements and the queries to use. For each case both
 * ways start from the same savepoint and are rolled back afterwards, so neither run sees the
 * other's rows. Payments are addressed by number through a subselect, because their ids are not
 * known when the statements are written.
 */
#include "SchemaItemsPaymentsFixture.h"

namespace {

using SchemaItemsPaymentsBatch = SchemaItemsPaymentsTest;

// The payment of file 7001 with the given number.
QString payment(const char *number)
{
    // Gives SQL text, not an id: the server looks the payment up when the enclosing statement
    // runs, so the text can be built before the payment exists. The outer parentheses let it stand
    // wherever a single value may. The number must match one row at most, since PostgreSQL refuses
    // a scalar subselect that returns more, and with no match it yields null.
    return QStringLiteral("(SELECT HAKEDIS_ID FROM DOSYA_HAKEDIS WHERE DOSYA_ID = 7001 AND HAKEDIS_NO = '%1')")
        .arg(QString::fromLatin1(number));
}

// Each entry of rows is a complete parenthesised tuple in the column order below. However many are
// passed, the result is one INSERT, so a statement-level trigger fires once for all of them. The
// list must not be empty, or nothing would follow VALUES.
QString newPayments(const QStringList &rows)
{
    return QStringLiteral("INSERT INTO DOSYA_HAKEDIS (DOSYA_ID, HAKEDIS_NO, BAS_TARIHI, BIT_TARIHI, TEDIYE, USER_ID) "
                          "VALUES ") +
           rows.join(QStringLiteral(", "));
}

// Dependent rows as text, keyed by payment number and item code, since the
// ids of rows made by the triggers differ from run to run.
const QString kRates = QStringLiteral(
    "SELECT coalesce(string_agg(concat_ws('|', h.HAKEDIS_NO, p.KODU, r.T_SSK_ISVEREN_ORANI, r.G_SSK_ISVEREN_ORANI, "
    "r.G_ISVEREN_ISSIZLIK_PRIM, r.G_ASGARI_UCRET_F_ORAN, r.TOPLAMFF, r.FF_TIS), ';' ORDER BY h.HAKEDIS_NO, p.KODU), '') "
    "FROM POZ_GUNCEL_ISVEREN_ORANI r JOIN DOSYA_POZ p ON p.DOSYA_POZ_ID = r.DOSYA_POZ_ID "
    "JOIN DOSYA_HAKEDIS h ON h.HAKEDIS_ID = r.HAKEDIS_ID");
// The item code replaces the item id in the text, and the ORDER BY inside string_agg makes the
// text independent of the order in which the rows were written. With no rows string_agg gives
// null, which coalesce turns into an empty text.
const QString kHeadings = QStringLiteral(
    "SELECT coalesce(string_agg(concat_ws('|', p.KODU, b.PUANTAJ_TABLO, b.F_ADI, b.F_BASLIK), ';' "
    "ORDER BY p.KODU, b.PUANTAJ_TABLO, b.F_ADI), '') "
    "FROM DOSYA_POZ_PUANTAJ_BASLIK b JOIN DOSYA_POZ p ON p.DOSYA_POZ_ID = b.DOSYA_POZ_ID");
// The file id is part of the key because payment number 1 exists in both 7001 and 7002 in the
// payment insert case. The inner select folds a quantity row's groups into the same entry, ordered
// by GRUP_ID, so a group that is lost, doubled or put in another order changes the text. concat_ws
// skips nulls, so a quantity row without groups simply has a shorter entry.
const QString kQuantities = QStringLiteral(
    "SELECT coalesce(string_agg(concat_ws('|', h.DOSYA_ID, h.HAKEDIS_NO, p.KODU, m.SIRA_NO, m.MIKTAR, "
    "m.ONCEKI_MIKTAR, m.TOPLAM_MIKTAR, m.ONCEKI_TUTAR, "
    "(SELECT string_agg(g.GRUP_KODU || '=' || g.GRUP_ADI, ',' ORDER BY g.GRUP_ID) FROM METRAJ_GRUP g "
    "WHERE g.METRAJ_ID = m.METRAJ_ID)), ';' ORDER BY h.DOSYA_ID, h.HAKEDIS_NO, p.KODU), '') "
    "FROM HAKEDIS_METRAJ m JOIN DOSYA_POZ p ON p.DOSYA_POZ_ID = m.DOSYA_POZ_ID "
    "JOIN DOSYA_HAKEDIS h ON h.HAKEDIS_ID = m.HAKEDIS_ID");
// Three lists in one text, parted by '#'. Each has its own coalesce because || with a null operand
// gives null, and one empty list would otherwise wipe out the other two. The inner joins keep just
// the rows that belong to a payment, so a BIRIM_KASE row held by the file alone is not listed.
const QString kPaymentLists = QStringLiteral(
    "SELECT (SELECT coalesce(string_agg(concat_ws('|', h.DOSYA_ID, h.HAKEDIS_NO, k.SIRA_NO, k.ACIKLAMA, k.TUTAR, "
    "k.DEGISKEN_ADI), ';' ORDER BY h.DOSYA_ID, h.HAKEDIS_NO, k.SIRA_NO), '') "
    "FROM HAKEDIS_KESINTI k JOIN DOSYA_HAKEDIS h ON h.HAKEDIS_ID = k.HAKEDIS_ID) || '#' || "
    "(SELECT coalesce(string_agg(concat_ws('|', h.DOSYA_ID, h.HAKEDIS_NO, z.SIRA_NO, z.BELGENIN_CINSI), ';' "
    "ORDER BY h.DOSYA_ID, h.HAKEDIS_NO, z.SIRA_NO), '') "
    "FROM HAKEDIS_DIZI_PUSULASI z JOIN DOSYA_HAKEDIS h ON h.HAKEDIS_ID = z.HAKEDIS_ID) || '#' || "
    "(SELECT coalesce(string_agg(concat_ws('|', h.DOSYA_ID, h.HAKEDIS_NO, s.SIRA_NO, s.PERS_ADI_ASIL, s.USER_ID), ';' "
    "ORDER BY h.DOSYA_ID, h.HAKEDIS_NO, s.SIRA_NO), '') "
    "FROM BIRIM_KASE s JOIN DOSYA_HAKEDIS h ON h.HAKEDIS_ID = s.HAKEDIS_ID)");
// Counts whole tables rather than the rows of one file, so a row left behind under any key shows
// up. For the two timesheet tables a count would not tell which rows survived, so their rows are
// named by payment number with item id, or with fuel kind and FIELDSIRA. The item ids are fixed by
// the setup and can therefore appear in the text.
const QString kLeftovers = QStringLiteral(
    "SELECT concat_ws('#', (SELECT count(*) FROM POZ_GUNCEL_ISVEREN_ORANI), "
    "(SELECT count(*) FROM DOSYA_POZ_PUANTAJ_BASLIK), (SELECT count(*) FROM DOSYA_POZ_TATIL_SEC), "
    "(SELECT count(*) FROM HAKEDIS_METRAJ), (SELECT count(*) FROM HAKEDIS_METRAJ_DETAY), "
    "(SELECT count(*) FROM METRAJ_GRUP), (SELECT count(*) FROM HAKEDIS_KESINTI), "
    "(SELECT count(*) FROM HAKEDIS_DIZI_PUSULASI), (SELECT count(*) FROM BIRIM_KASE), "
    "(SELECT count(*) FROM GECIKME_CEZASI), (SELECT count(*) FROM PERSONEL_TEDIYE), "
    "(SELECT string_agg(h.HAKEDIS_NO || '/' || t.DOSYA_POZ_ID, ',' ORDER BY h.HAKEDIS_NO, t.DOSYA_POZ_ID) "
    "FROM PUANTAJ_1 t JOIN DOSYA_HAKEDIS h ON h.HAKEDIS_ID = t.HAKEDIS_ID), "
    "(SELECT string_agg(h.HAKEDIS_NO || '/' || t.AKARYAKIT_ID || '/' || t.FIELDSIRA, ',' "
    "ORDER BY h.HAKEDIS_NO, t.AKARYAKIT_ID, t.FIELDSIRA) "
    "FROM PUANTAJ_10 t JOIN DOSYA_HAKEDIS h ON h.HAKEDIS_ID = t.HAKEDIS_ID))");

// A file (7001, with stamps) with a labour item, a no-timesheet labour item,
// a vehicle item and a fuel item, and its January payment with quantities,
// groups, amounts and timesheet rows; premium rates of the tests' own.
const QStringList kFileWithJanuary = {
    QStringLiteral("DELETE FROM BORDRO_SG_PRIM_ORANLARI"),
    QStringLiteral("DELETE FROM KESINTI_LISTESI"),
    QStringLiteral("DELETE FROM DIZI_PUSULASI"),
    QStringLiteral("INSERT INTO BORDRO_SG_PRIM_ORANLARI (SGKSTATUSU, TUR, ISCI, ISVEREN, TARIH_BASLANGIC, TARIH_BITIS) "
                   "VALUES (0, 5, 15, 20.5, '2000-01-01', '2023-01-31'), (0, 5, 15, 21.5, '2023-02-01', '2099-12-31'), "
                   "(0, 4, 1, 2, '2000-01-01', '2099-12-31'), (1, 5, 7.5, 24.5, '2000-01-01', '2099-12-31')"),
    QStringLiteral("INSERT INTO KESINTI_LISTESI (SIRA_NO, ACIKLAMA, TUTAR, DEGISKEN_ADI) VALUES "
                   "(1, 'Gelir Vergisi', NULL, 'a'), (2, 'Damga Vergisi', 3, 'b')"),
    QStringLiteral("INSERT INTO DIZI_PUSULASI (TEMIN_TURU, SIRA_NO, BELGENIN_CINSI) VALUES (3, 1, 'Kapak')"),
    QStringLiteral("INSERT INTO DOSYA (DOSYA_ID, DOSYA_NO, BIRIM_ID, TEMIN_TURU, IHALE_TARIHI, KASE_VAR) VALUES "
                   "(7001, 'TOPLU-1', 1, 3, '2022-12-01', 1), (7002, 'TOPLU-2', 1, 3, '2022-12-01', 0)"),
    QStringLiteral("INSERT INTO BIRIM_KASE (BIRIM_ID, DOSYA_ID, SIRA_NO, PERS_ADI_ASIL) VALUES (1, 7001, 1, 'Kaşe')"),
    QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_POZ_ID, DOSYA_ID, KODU, PUANTAJ_CETVEL_ID, PERSONELTIP, MIKTAR, "
                   "ASGARI_UCRET_F_ORAN, AKARYAKIT_ID) VALUES "
                   "(7101, 7001, 'A', 1, 0, 10, 1.5, NULL), (7102, 7001, 'B', 19, 2, 7, NULL, NULL), "
                   "(7103, 7001, 'C', 3, NULL, 5, NULL, NULL), (7104, 7001, 'D', 10, NULL, 100, NULL, 3)"),
    newPayments({QStringLiteral("(7001, '1', '2023-01-01', '2023-01-31', 0, 5)")}),
    QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, SIRA_NO, MIKTAR, TOPLAM_MIKTAR, TOPLAM_TUTAR) "
                   "SELECT %1, DOSYA_POZ_ID, DOSYA_POZ_ID - 7100, 2, DOSYA_POZ_ID - 7098, 10 FROM DOSYA_POZ "
                   "WHERE DOSYA_ID = 7001")
        .arg(payment("1")),
    QStringLiteral("INSERT INTO METRAJ_GRUP (METRAJ_ID, GRUP_KODU, GRUP_ADI) SELECT METRAJ_ID, 'G', 'Grup' "
                   "FROM HAKEDIS_METRAJ WHERE DOSYA_POZ_ID IN (7101, 7103)"),
    QStringLiteral("UPDATE HAKEDIS_KESINTI SET TUTAR = 40 WHERE HAKEDIS_ID = %1").arg(payment("1")),
};

// February and March payments added to the file above, their quantity rows
// with detail lines and timesheet rows.
QStringList withFebruaryAndMarch()
{
    // The order matters: the payments come first, because the later statements select from the
    // payments and quantity rows present at that moment. In the SIRA_NO update %1 is March and %2
    // is February, so item 7104 gets 2 in March and 0 in February, against 7104 - 7100 = 4 set in
    // January. PUANTAJ_10 gets three rows per payment: two of fuel kind 3, which item 7104 uses,
    // and one of kind 4, which no item of the file uses.
    return kFileWithJanuary +
           QStringList{newPayments({QStringLiteral("(7001, '2', '2023-02-01', '2023-02-28', 0, 6)"),
                                    QStringLiteral("(7001, '3', '2023-03-01', '2023-03-31', 0, 6)")}),
                       QStringLiteral("INSERT INTO HAKEDIS_METRAJ_DETAY (METRAJ_ID, SIRA_NO, MIKTAR) "
                                      "SELECT METRAJ_ID, 1, 1 FROM HAKEDIS_METRAJ"),
                       QStringLiteral("UPDATE HAKEDIS_METRAJ SET SIRA_NO = CASE HAKEDIS_ID WHEN %1 THEN 2 "
                                      "ELSE 0 END WHERE DOSYA_POZ_ID = 7104 AND HAKEDIS_ID IN (%1, %2)")
                           .arg(payment("3"), payment("2")),
                       QStringLiteral("INSERT INTO PUANTAJ_1 (HAKEDIS_ID, DOSYA_POZ_ID, SIRA_NO) "
                                      "SELECT HAKEDIS_ID, 7101, 1 FROM DOSYA_HAKEDIS WHERE DOSYA_ID = 7001"),
                       QStringLiteral("INSERT INTO PUANTAJ_10 (HAKEDIS_ID, AKARYAKIT_ID, FIELDSIRA, MIKTAR) "
                                      "SELECT HAKEDIS_ID, k.A, k.F, 1 FROM DOSYA_HAKEDIS, "
                                      "(VALUES (3, 1), (3, 2), (4, 1)) k (A, F) WHERE DOSYA_ID = 7001"),
                       QStringLiteral("INSERT INTO GECIKME_CEZASI (DOSYA_ID, HAKEDIS_ID) "
                                      "SELECT 7001, HAKEDIS_ID FROM DOSYA_HAKEDIS WHERE DOSYA_ID = 7001"),
                       QStringLiteral("INSERT INTO PERSONEL_TEDIYE (DOSYA_ID, HAK_ID) "
                                      "SELECT 7001, HAKEDIS_ID FROM DOSYA_HAKEDIS WHERE DOSYA_ID = 7001"),
                       QStringLiteral("INSERT INTO DOSYA_POZ_TATIL_SEC (DOSYA_POZ_ID, SECILI) "
                                      "SELECT DOSYA_POZ_ID, 1 FROM DOSYA_POZ WHERE DOSYA_ID = 7001")};
}

// One trigger family: the same change made by one statement over many rows
// and by one statement per row must leave the same dependent rows.
struct BatchCase
{
    // Shown with a failure, so it should tell the cases apart.
    const char *name;
    // Run again before each of the two ways, since the rollback removes it too.
    QStringList setup;
    // Run in this order. Unless a joined statement is given, all must be of one kind and share the
    // text up to VALUES or WHERE, because only the first one's head is kept.
    QStringList oneByOne;
    // Queries giving one text value each; their answers, joined by line breaks, are what is
    // compared.
    QStringList snapshots;
    QString together; // empty: made from the one-by-one statements
};

// The one-by-one statements of a case share their head; together they are
// the head with all value lists, or with the conditions joined.
QString together(const QStringList &oneByOne)
{
    // The first statement decides the form for the whole list, so the list must not be empty.
    const QString first = oneByOne.first();
    if (first.startsWith(QLatin1String("INSERT"))) {
        // The 8 is the length of " VALUES " with both spaces, so the head is cut just after it and
        // the tuples just behind it. Two inserts ending in (7111, ...) and (7112, ...) become one
        // head followed by (7111, ...), (7112, ...).
        const int values = first.indexOf(QLatin1String(" VALUES ")) + 8;
        QStringList rows;
        for (const QString &statement : oneByOne)
            rows << statement.mid(statement.indexOf(QLatin1String(" VALUES ")) + 8);
        return first.left(values) + rows.join(QStringLiteral(", "));
    }
    // The 7 is the length of " WHERE " with both spaces. indexOf finds the first one, which is the
    // statement's own; those inside a payment() subselect come later and stay part of the
    // condition. An UPDATE would keep only the first statement's SET part, so updates that set
    // different values need their own joined statement.
    const int where = first.indexOf(QLatin1String(" WHERE ")) + 7;
    QStringList conditions;
    // The parentheses keep each condition whole whatever operators it holds, so a condition made
    // of two parts with AND still picks the same rows after the OR join.
    for (const QString &statement : oneByOne)
        conditions << QLatin1Char('(') + statement.mid(statement.indexOf(QLatin1String(" WHERE ")) + 7) +
                          QLatin1Char(')');
    return first.left(where) + conditions.join(QStringLiteral(" OR "));
}

// To add a case, give a setup that leaves dependent rows to change and queries that show them
// without generated ids. PostgreSQL sequences are not rewound by a rollback, so a generated id in
// a snapshot would differ between the two runs even when the triggers did the same work.
TEST_F(SchemaItemsPaymentsBatch, ManyRowsAtOnceEqualTheSameRowsOneAtATime)
{
    // Ends right after VALUES so that each case row can be appended, which also gives all the
    // inserts the same head for joining.
    const QString itemInsert = QStringLiteral(
        "INSERT INTO DOSYA_POZ (DOSYA_POZ_ID, DOSYA_ID, KODU, PUANTAJ_CETVEL_ID, PERSONELTIP, POZ_ID, ALT_KALEM_TIP, "
        "AKARYAKIT_ID, ASGARI_UCRET_F_ORAN) VALUES ");
    // Added once the items exist, so their headings lack it until an item is saved again; the
    // update case thereby has a heading to bring in.
    const QString newHeading = QStringLiteral(
        "INSERT INTO PUANTAJ_BASLIK (PUANTAJ_TABLO, F_ADI, F_BASLIK, GORUNSUN) VALUES ('PUANTAJ_1', 'YENI', 'Yeni', 1)");
    const QString feb = payment("2");
    const QString mar = payment("3");

    // The rows are picked to depend on each other within one statement. Sub-items 7112 and 7113
    // name 7111, which the joined insert creates beside them, and 7116 uses fuel kind 3 in file
    // 7002 while 7001 already has it. The update takes 7101 from 0 to 2, leaves 7102 at 2 and
    // takes 7103 from null to 0, so real, empty and first-time changes meet. Payments arrive with
    // March ahead of February, and the quantity cases touch February and March of one item
    // together.
    const BatchCase cases[] = {
        {"item insert",
         kFileWithJanuary + QStringList{newPayments({QStringLiteral("(7001, '2', '2023-02-01', '2023-02-28', 0, 5)")})},
         {itemInsert + QStringLiteral("(7111, 7001, 'E', 1, 0, NULL, NULL, NULL, 2.5)"),
          itemInsert + QStringLiteral("(7112, 7001, 'E/2', 1, 0, 7111, 2, NULL, NULL)"),
          itemInsert + QStringLiteral("(7113, 7001, 'E/4', 1, 0, 7111, 4, NULL, NULL)"),
          itemInsert + QStringLiteral("(7114, 7001, 'F', 2, 3, NULL, NULL, NULL, NULL)"),
          itemInsert + QStringLiteral("(7115, 7001, 'G', 24, NULL, NULL, NULL, 4, NULL)"),
          itemInsert + QStringLiteral("(7116, 7002, 'G', 10, NULL, NULL, NULL, 3, NULL)")},
         {kRates, kHeadings}, {}},
        {"item update",
         kFileWithJanuary + QStringList{newHeading},
         {QStringLiteral("UPDATE DOSYA_POZ SET PERSONELTIP = 2 WHERE DOSYA_POZ_ID = 7101"),
          QStringLiteral("UPDATE DOSYA_POZ SET PERSONELTIP = 2 WHERE DOSYA_POZ_ID = 7102"),
          QStringLiteral("UPDATE DOSYA_POZ SET PERSONELTIP = 0 WHERE DOSYA_POZ_ID = 7103")},
         {kRates, kHeadings},
         QStringLiteral("UPDATE DOSYA_POZ SET PERSONELTIP = CASE DOSYA_POZ_ID WHEN 7103 THEN 0 ELSE 2 END "
                        "WHERE DOSYA_POZ_ID IN (7101, 7102, 7103)")},
        {"item delete",
         withFebruaryAndMarch(),
         {QStringLiteral("DELETE FROM DOSYA_POZ WHERE DOSYA_POZ_ID = 7101"),
          QStringLiteral("DELETE FROM DOSYA_POZ WHERE DOSYA_POZ_ID = 7104"),
          QStringLiteral("DELETE FROM DOSYA_POZ WHERE DOSYA_POZ_ID = 7103")},
         {kLeftovers, kRates, kHeadings, kQuantities}, {}},
        {"payment insert, later period first",
         kFileWithJanuary,
         {newPayments({QStringLiteral("(7001, '3', '2023-03-01', '2023-03-31', 0, 8)")}),
          newPayments({QStringLiteral("(7001, '2', '2023-02-01', '2023-02-28', 0, 9)")}),
          newPayments({QStringLiteral("(7001, 'T', '2023-02-01', '2023-02-28', 1, 9)")}),
          newPayments({QStringLiteral("(7002, '1', '2023-01-01', '2023-01-31', 1, 9)")})},
         {kQuantities, kPaymentLists, kRates}, {}},
        {"payment delete",
         withFebruaryAndMarch(),
         {QStringLiteral("DELETE FROM DOSYA_HAKEDIS WHERE HAKEDIS_ID = ") + feb,
          QStringLiteral("DELETE FROM DOSYA_HAKEDIS WHERE HAKEDIS_ID = ") + payment("1")},
         {kLeftovers, kQuantities, kPaymentLists}, {}},
        {"quantity insert",
         withFebruaryAndMarch() +
             QStringList{QStringLiteral("DELETE FROM HAKEDIS_METRAJ WHERE HAKEDIS_ID IN (%1, %2)").arg(feb, mar)},
         {QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, TOPLAM_MIKTAR) VALUES (%1, 7101, 1)")
              .arg(feb),
          QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, TOPLAM_MIKTAR) VALUES (%1, 7101, 2)")
              .arg(mar),
          QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, TOPLAM_MIKTAR) VALUES (%1, 7102, 3)")
              .arg(feb)},
         {kQuantities}, {}},
        {"quantity delete",
         withFebruaryAndMarch(),
         {QStringLiteral("DELETE FROM HAKEDIS_METRAJ WHERE HAKEDIS_ID = %1 AND DOSYA_POZ_ID = 7101").arg(feb),
          QStringLiteral("DELETE FROM HAKEDIS_METRAJ WHERE HAKEDIS_ID = %1 AND DOSYA_POZ_ID = 7104").arg(mar),
          QStringLiteral("DELETE FROM HAKEDIS_METRAJ WHERE HAKEDIS_ID = %1 AND DOSYA_POZ_ID = 7104").arg(feb)},
         {kLeftovers, kQuantities}, {}},
    };

    for (const BatchCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The first run holds the separate statements, the second a list of just one. The bare
        // name together is the function above, while c.together is the case's own text, which wins
        // when it is not empty.
        const QList<QStringList> runs = {c.oneByOne,
                                         {c.together.isEmpty() ? together(c.oneByOne) : c.together}};
        QStringList results;
        for (const QStringList &statements : runs) {
            // Both runs insert the same fixed ids, such as 7001 and 7101, so the second would
            // clash with the first without a return to this point.
            savepoint("toplu");
            for (const QString &statement : c.setup + statements)
                sql(statement);
            QStringList snapshot;
            // Taken before the rollback, while the triggers' rows still exist.
            for (const QString &query : c.snapshots)
                snapshot << scalar(query).toString();
            results << snapshot.join(QStringLiteral("\n"));
            // ROLLBACK TO undoes the run but keeps the savepoint. The next SAVEPOINT of the same
            // name hides the older one, and the rollback in TearDown ends them all.
            rollbackTo("toplu");
        }
        EXPECT_FALSE(results[0].isEmpty());
        // Index 0 is the row-by-row run and index 1 the joined one, in the order of runs.
        EXPECT_EQ(results[0], results[1]);
    }
}

} // namespace
