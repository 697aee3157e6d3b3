/*
 * Checks what the database does by itself when contract items are inserted, changed or deleted:
 * refusing a repeated fuel kind, filling in employer rates and timesheet headings, and clearing
 * dependent rows. A last test covers the procedure that fills a grouped timesheet. The tests build
 * files, payments and items with the fixture's helpers, act through plain SQL and read the
 * dependent tables back. Creation order is part of the setup: where rates are checked, payments
 * are made before the items, so it is the item insert that has to produce a row per payment.
 */
#include "SchemaItemsPaymentsFixture.h"

namespace {

using SchemaItems = SchemaItemsPaymentsTest;

// The cases run in order within one transaction. refusal() rolls a refused insert back but keeps
// an accepted one, so the rows of accepted cases stay for the cases after them and for the final
// count.
TEST_F(SchemaItems, SecondItemOfAFuelKindInAFileIsRefused)
{
    const int file = newFile(QStringLiteral("AK-1"));
    const int other = newFile(QStringLiteral("AK-2"));
    newItem(file, QStringLiteral("Y1"), 10, QStringLiteral("AKARYAKIT_ID"), QStringLiteral("3"));

    const QString insert = QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_ID, KODU, PUANTAJ_CETVEL_ID, AKARYAKIT_ID) "
                                          "VALUES %1");
    struct Case
    {
        const char *name;
        QString values;
        // Empty when the insert must succeed, since refusal() returns an empty text for success.
        std::string error;
    };
    // Compared in full with the first line of the server's message, after refusal() has cut off
    // the leading ERROR: mark.
    const std::string refused = "Tekrarlanan Akaryakıt Tipi";
    // Kind 5 is not in the file beforehand, so that pair clashes only within its own statement; a
    // check against rows stored earlier would miss it. Null and 0 both count as no fuel, which is
    // why two such items may share a file.
    const Case cases[] = {
        {"same kind, same file", QStringLiteral("(%1, 'Y2', 10, 3)").arg(file), refused},
        {"two new items of one kind in one statement",
         QStringLiteral("(%1, 'Y3', 10, 5), (%1, 'Y4', 10, 5)").arg(file), refused},
        {"same kind in another file", QStringLiteral("(%1, 'Y1', 10, 3)").arg(other), ""},
        {"another kind", QStringLiteral("(%1, 'Y5', 10, 4)").arg(file), ""},
        {"no fuel kind", QStringLiteral("(%1, 'A1', 3, NULL), (%1, 'A2', 3, NULL)").arg(file), ""},
        {"fuel kind 0", QStringLiteral("(%1, 'A3', 3, 0), (%1, 'A4', 3, 0)").arg(file), ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(refusal(insert.arg(c.values)), c.error);
    }
    // The first item and the one accepted in the other file. A refused insert that left its row
    // behind would raise the count.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM DOSYA_POZ WHERE AKARYAKIT_ID = 3")), 2);
}

TEST_F(SchemaItems, LabourMainItemGetsTheEmployerRatesOfEachPayment)
{
    // Own rates only: worker rates change on 2023-07-01, retired rates do not.
    sql(QStringLiteral("DELETE FROM BORDRO_SG_PRIM_ORANLARI"));
    // The rows differ in value wherever the source of a result must be told apart: TUR 1 has 7.5
    // under 'G' and 11 under 'M', and TUR 4 and 5 each have one row up to 2023-06-30 and another
    // from 2023-07-01. Status 1 has no TUR 4 row and no 'G' or 'M' split, so an absent rate is
    // covered as well.
    sql(QStringLiteral(
        "INSERT INTO BORDRO_SG_PRIM_ORANLARI (SGKSTATUSU, TUR, ALTTUR, ISCI, ISVEREN, TARIH_BASLANGIC, TARIH_BITIS) "
        "VALUES (0, 2, NULL, 0, 2, '2000-01-01', '2099-12-31'), "
        "(0, 4, NULL, 1, 2, '2000-01-01', '2023-06-30'), (0, 4, NULL, 1, 3, '2023-07-01', '2099-12-31'), "
        "(0, 1, 'G', 5, 7.5, '2000-01-01', '2099-12-31'), (0, 1, 'M', 9, 11, '2000-01-01', '2099-12-31'), "
        "(0, 5, NULL, 15, 22.5, '2000-01-01', '2023-06-30'), (0, 5, NULL, 15, 23.5, '2023-07-01', '2099-12-31'), "
        "(1, 1, NULL, 7.5, 24.5, '2000-01-01', '2099-12-31'), (1, 2, NULL, 0, 2, '2000-01-01', '2099-12-31'), "
        "(1, 5, NULL, 7.5, 26.5, '2000-01-01', '2099-12-31')"));
    // newFile sets the tender date to 2023-01-10. One payment lies before the rate change of
    // 2023-07-01 and one after it, so rates by tender date and rates by payment period come apart
    // in the second.
    const int file = newFile(QStringLiteral("PR-1"));
    newPayment(file, QStringLiteral("1"), QStringLiteral("2023-02-01"), QStringLiteral("2023-02-28"));
    newPayment(file, QStringLiteral("2"), QStringLiteral("2023-08-01"), QStringLiteral("2023-08-31"));

    const int worker = newItem(file, QStringLiteral("İ1"), 1, QStringLiteral("PERSONELTIP, ASGARI_UCRET_F_ORAN"),
                               QStringLiteral("0, 1.25"));
    const int retired = newItem(file, QStringLiteral("İ2"), 19, QStringLiteral("PERSONELTIP"), QStringLiteral("2"));
    // Two sub-items of the same worker item, alike but for ALT_KALEM_TIP, show that this value
    // decides whether rates are kept.
    const int missingMeal = newItem(file, QStringLiteral("İ1/4"), 1, QStringLiteral("POZ_ID, ALT_KALEM_TIP"),
                                    QStringLiteral("%1, 4").arg(worker));
    const int overtime = newItem(file, QStringLiteral("İ1/2"), 1, QStringLiteral("POZ_ID, ALT_KALEM_TIP"),
                                 QStringLiteral("%1, 2").arg(worker));
    const int vehicle = newItem(file, QStringLiteral("A1"), 3);

    // The last column compares the file id stored in the rate row with that of its payment, so it
    // reads true when the two agree.
    const QString rates = QStringLiteral(
        "SELECT h.HAKEDIS_NO, r.T_KISA_VADELI_S_PRIM, r.T_ISVEREN_ISSIZLIK_PRIM, r.T_GENEL_SAGLIK_S_PRIM, "
        "r.T_MAL_YAS_OLUM_PRIM, r.T_SSK_ISVEREN_ORANI, r.G_KISA_VADELI_S_PRIM, r.G_ISVEREN_ISSIZLIK_PRIM, "
        "r.G_GENEL_SAGLIK_S_PRIM, r.G_MAL_YAS_OLUM_PRIM, r.G_SSK_ISVEREN_ORANI, r.T_ASGARI_UCRET_F_ORAN, "
        "r.G_ASGARI_UCRET_F_ORAN, r.TOPLAMFF, r.TOPLAM_EMEKLI_KESINTI, r.FF_TIS, r.DOSYA_ID = h.DOSYA_ID "
        "FROM POZ_GUNCEL_ISVEREN_ORANI r JOIN DOSYA_HAKEDIS h ON h.HAKEDIS_ID = r.HAKEDIS_ID "
        "WHERE r.DOSYA_POZ_ID = :p ORDER BY h.HAKEDIS_NO");
    // The T_ columns match the rates valid on the tender date and the G_ columns those of the
    // payment's period. In payment 2 the T_ side therefore stays at 2 and 22.5, while the G_ side
    // moves to 3 and 23.5. The item's own 1.25 appears on both sides.
    EXPECT_EQ(rowsOf(rates, {{QStringLiteral(":p"), worker}}),
              QStringList({QStringLiteral("1|2|2|7.5|11|22.5|2|2|7.5|11|22.5|1.25|1.25|0|0|0|true"),
                           QStringLiteral("2|2|2|7.5|11|22.5|2|3|7.5|11|23.5|1.25|1.25|0|0|0|true")}));
    // PERSONELTIP 2 draws on the rows with SGKSTATUSU 1: 24.5 from TUR 1 and 26.5 from TUR 5. The
    // missing TUR 4 rate and the missing 'M' rate come out as 0, not as a missing row. Those rates
    // do not change in July, so both payments read alike.
    EXPECT_EQ(rowsOf(rates, {{QStringLiteral(":p"), retired}}),
              QStringList({QStringLiteral("1|2|0|24.5|0|26.5|2|0|24.5|0|26.5|-|-|0|0|0|true"),
                           QStringLiteral("2|2|0|24.5|0|26.5|2|0|24.5|0|26.5|-|-|0|0|0|true")}));

    const QString rowsOfItem = QStringLiteral("SELECT count(*) FROM POZ_GUNCEL_ISVEREN_ORANI WHERE DOSYA_POZ_ID = :p");
    // Two rows, one for each payment, although this sub-item was given no PERSONELTIP.
    EXPECT_EQ(count(rowsOfItem, {{QStringLiteral(":p"), overtime}}), 2);
    EXPECT_EQ(count(rowsOfItem, {{QStringLiteral(":p"), missingMeal}}), 0);
    EXPECT_EQ(count(rowsOfItem, {{QStringLiteral(":p"), vehicle}}), 0);
}

TEST_F(SchemaItems, ItemGetsTheHeadingsOfItsTimesheetUnlessAStaffSubItem)
{
    // Five items cover the choice: a staff item, a staff sub-item of type 4, an item of kind 24, a
    // sub-item of that kind, and an item of kind 19. The sub-item of kind 24 does get headings, so
    // having a parent is not enough to be left out.
    const int file = newFile(QStringLiteral("BA-1"));
    const int staff = newItem(file, QStringLiteral("P1"), 1);
    const int missingMeal = newItem(file, QStringLiteral("P1/4"), 1, QStringLiteral("POZ_ID, ALT_KALEM_TIP"),
                                    QStringLiteral("%1, 4").arg(staff));
    const int irrigation = newItem(file, QStringLiteral("S1"), 24);
    const int irrigationSub = newItem(file, QStringLiteral("S1/1"), 24, QStringLiteral("POZ_ID"),
                                      QString::number(irrigation));
    const int noSheet = newItem(file, QStringLiteral("F1"), 19);

    // Ordered by ID, so the text shows the headings in the order they were added. string_agg gives
    // null when there are no rows, and the checks for items without headings rely on that.
    const QString headings = QStringLiteral(
        "SELECT string_agg(PUANTAJ_TABLO || '.' || F_ADI || '=' || F_BASLIK, ',' ORDER BY ID) "
        "FROM DOSYA_POZ_PUANTAJ_BASLIK WHERE DOSYA_POZ_ID = :p");
    // The sheet's number is not the item's kind: kind 24 uses PUANTAJ_22.
    const QString irrigationHeadings = QStringLiteral(
        "PUANTAJ_22.PLAKA=Plaka,PUANTAJ_22.TONAJ=Tonaj,PUANTAJ_22.PUANTAJ_TOPLAMI=Puantaj Toplamı,"
        "PUANTAJ_22.TOPLAM=Toplam");
    EXPECT_EQ(scalar(headings, {{QStringLiteral(":p"), irrigation}}).toString(), irrigationHeadings);
    EXPECT_EQ(scalar(headings, {{QStringLiteral(":p"), irrigationSub}}).toString(), irrigationHeadings);
    // Compared with the sheet's own list rather than a fixed number, so the test holds when the
    // schema gains or loses a heading of PUANTAJ_1.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM DOSYA_POZ_PUANTAJ_BASLIK WHERE DOSYA_POZ_ID = :p"),
                    {{QStringLiteral(":p"), staff}}),
              count(QStringLiteral("SELECT count(*) FROM PUANTAJ_BASLIK WHERE PUANTAJ_TABLO = 'PUANTAJ_1'")));
    for (const int item : {missingMeal, noSheet})
        EXPECT_TRUE(scalar(headings, {{QStringLiteral(":p"), item}}).isNull()) << item;

    // A heading added to the sheet later reaches the item with its next save;
    // a heading the user renamed stays renamed.
    sql(QStringLiteral("UPDATE DOSYA_POZ_PUANTAJ_BASLIK SET F_BASLIK = 'Araç' WHERE DOSYA_POZ_ID = :p "
                       "AND F_ADI = 'PLAKA'"),
        {{QStringLiteral(":p"), irrigation}});
    sql(QStringLiteral("INSERT INTO PUANTAJ_BASLIK (PUANTAJ_TABLO, F_ADI, F_BASLIK, GORUNSUN) "
                       "VALUES ('PUANTAJ_22', 'NOT', 'Not', 1)"));
    // Changes a column that has nothing to do with headings, and does so for all items of the file
    // in one statement. Any save is thus shown to bring in what is missing, including for items
    // that must go on having none.
    sql(QStringLiteral("UPDATE DOSYA_POZ SET TANIMI = 'Sulama' WHERE DOSYA_ID = :f"), {{QStringLiteral(":f"), file}});
    // The new heading comes last because its ID is the newest. 'Araç' survives, so the save adds
    // what is missing without writing the sheet's texts over the item's.
    EXPECT_EQ(scalar(headings, {{QStringLiteral(":p"), irrigation}}).toString(),
              QStringLiteral("PUANTAJ_22.PLAKA=Araç,PUANTAJ_22.TONAJ=Tonaj,PUANTAJ_22.PUANTAJ_TOPLAMI=Puantaj Toplamı,"
                             "PUANTAJ_22.TOPLAM=Toplam,PUANTAJ_22.NOT=Not"));
    // The same update touched this sub-item too, and it still has no headings.
    EXPECT_TRUE(scalar(headings, {{QStringLiteral(":p"), missingMeal}}).isNull());
}

// The steps build on each other: the type goes from 0 to null, back to 0 and then to 2. Only the
// last swaps one known type for a different one, and only there do the rates go. Passing through
// null keeps them. The payment is needed, as without one there would be no rate row to lose.
TEST_F(SchemaItems, ChangedStaffTypeDropsTheKeptRates)
{
    const int file = newFile(QStringLiteral("PT-1"));
    newPayment(file, QStringLiteral("1"), QStringLiteral("2023-02-01"), QStringLiteral("2023-02-28"));
    const int item = newItem(file, QStringLiteral("P1"), 1, QStringLiteral("PERSONELTIP"), QStringLiteral("0"));
    const QString kept = QStringLiteral("SELECT count(*) FROM POZ_GUNCEL_ISVEREN_ORANI WHERE DOSYA_POZ_ID = :p");
    const QVariantMap p = {{QStringLiteral(":p"), item}};

    struct Step
    {
        // The SET part of the update. It is put into the text, while the item id stays a bound
        // parameter.
        const char *change;
        // The count after this step, with all earlier steps still in force.
        int rowsAfter;
    };
    const Step steps[] = {
        {"TANIMI = 'Temizlik'", 1},
        {"PERSONELTIP = NULL", 1},
        {"PERSONELTIP = 0", 1},
        {"PERSONELTIP = 2", 0},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.change);
        sql(QStringLiteral("UPDATE DOSYA_POZ SET %1 WHERE DOSYA_POZ_ID = :p").arg(QString::fromLatin1(s.change)), p);
        EXPECT_EQ(count(kept, p), s.rowsAfter);
    }
}

// Each deleted row has a neighbour that must survive: a second staff item, another fuel kind in
// the same file, and the same fuel kind in another file. A delete that reaches too far therefore
// fails the test just as one that leaves rows behind does.
TEST_F(SchemaItems, DeletedItemTakesItsDependentRows)
{
    const int file = newFile(QStringLiteral("SI-1"));
    const int other = newFile(QStringLiteral("SI-2"));
    const int first = newPayment(file, QStringLiteral("1"), QStringLiteral("2023-02-01"), QStringLiteral("2023-02-28"));
    const int second = newPayment(file, QStringLiteral("2"), QStringLiteral("2023-03-01"), QStringLiteral("2023-03-31"));
    const int elsewhere = newPayment(other, QStringLiteral("1"), QStringLiteral("2023-02-01"),
                                     QStringLiteral("2023-02-28"));
    const int staff = newItem(file, QStringLiteral("P1"), 1);
    const int kept = newItem(file, QStringLiteral("P2"), 1);
    const int fuel = newItem(file, QStringLiteral("Y1"), 10, QStringLiteral("AKARYAKIT_ID"), QStringLiteral("3"));
    newItem(other, QStringLiteral("Y1"), 10, QStringLiteral("AKARYAKIT_ID"), QStringLiteral("3"));
    const QString ids = QStringLiteral("%1,%2").arg(staff).arg(fuel);

    sql(QStringLiteral("INSERT INTO DOSYA_POZ_TATIL_SEC (DOSYA_POZ_ID, SECILI) VALUES (%1, 1), (%2, 1)")
            .arg(staff)
            .arg(kept));
    sql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID) VALUES (%1, %2), (%1, %3), (%1, %4)")
            .arg(first)
            .arg(staff)
            .arg(kept)
            .arg(fuel));
    // The deleted item has rows in both payments, so the clearing must cover all payments of the
    // file and not just one.
    sql(QStringLiteral("INSERT INTO PUANTAJ_1 (HAKEDIS_ID, DOSYA_POZ_ID, SIRA_NO) VALUES (%1, %3, 1), (%2, %3, 1), "
                       "(%1, %4, 2)")
            .arg(first)
            .arg(second)
            .arg(staff)
            .arg(kept));
    // These rows carry a fuel kind and no item id, so they can be tied to an item only through the
    // payment's file together with the kind. The four amounts differ, which lets the final check
    // tell the rows apart by amount alone.
    sql(QStringLiteral("INSERT INTO PUANTAJ_10 (HAKEDIS_ID, AKARYAKIT_ID, SIRA_NO, MIKTAR) VALUES "
                       "(%1, 3, 1, 10), (%2, 3, 1, 20), (%2, 4, 2, 30), (%3, 3, 1, 40)")
            .arg(first)
            .arg(second)
            .arg(elsewhere));

    // One statement removes a staff item and a fuel item, so both ways of finding dependent rows
    // are needed at once.
    sql(QStringLiteral("DELETE FROM DOSYA_POZ WHERE DOSYA_POZ_ID IN (%1)").arg(ids));

    // The test fills the last three tables itself, while the rates and headings come from the item
    // inserts. The check on the kept item also proves that a table had rows at all, since a zero
    // count for the deleted items would mean little in an empty one.
    for (const char *table : {"POZ_GUNCEL_ISVEREN_ORANI", "DOSYA_POZ_PUANTAJ_BASLIK", "DOSYA_POZ_TATIL_SEC",
                              "HAKEDIS_METRAJ", "PUANTAJ_1"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1 WHERE DOSYA_POZ_ID IN (%2)")
                            .arg(QString::fromLatin1(table), ids)),
                  0);
        EXPECT_GT(count(QStringLiteral("SELECT count(*) FROM %1 WHERE DOSYA_POZ_ID = %2")
                            .arg(QString::fromLatin1(table))
                            .arg(kept)),
                  0);
    }
    // 10 and 20 were kind 3 in the two payments of the file and are gone. 30 is kind 4, and 40
    // belongs to the other file, which still has its own item of kind 3.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT MIKTAR FROM PUANTAJ_10 ORDER BY MIKTAR")),
              QStringList({QStringLiteral("30"), QStringLiteral("40")}));
}

TEST_F(SchemaItems, GroupedSheetRowsAreMadeOncePerSubRowAndPayment)
{
    const int file = newFile(QStringLiteral("GP-1"));
    const int payment = newPayment(file, QStringLiteral("1"), QStringLiteral("2023-02-01"),
                                   QStringLiteral("2023-02-28"));
    const int group = newItem(file, QStringLiteral("G1"), 21);
    const int first = newItem(file, QStringLiteral("G1/B"), 21, QStringLiteral("POZ_ID, SIRA_NO, BIRIM, DOSYA_IS_GRUP_ID"),
                              QStringLiteral("%1, 21, 'Sefer', 4").arg(group));
    const int second = newItem(file, QStringLiteral("G1/A"), 21, QStringLiteral("POZ_ID, SIRA_NO, BIRIM"),
                               QStringLiteral("%1, 21, 'Gün'").arg(group));
    // A sub-row of another kind is not the sheet's.
    newItem(file, QStringLiteral("G1/C"), 1, QStringLiteral("POZ_ID"), QString::number(group));
    // One sub-row already has a sheet row, with a value of its own in G_1, before the procedure
    // runs.
    sql(QStringLiteral("INSERT INTO PUANTAJ_19 (HAKEDIS_ID, DOSYA_POZ_ID, POZ_ID, G_1) VALUES (:h, :p, :g, '7')"),
        {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), second}, {QStringLiteral(":g"), group}});

    // The arguments are the payment, the parent item and the kind whose sub-rows are wanted.
    const QString call = QStringLiteral("CALL SP_PUANTAJ_OLUSTUR(%1, %2, 21)").arg(payment).arg(group);
    QSqlQuery q(QSqlDatabase::database());
    ASSERT_SQL(q, exec(call));
    // The second call must add nothing, which is what makes it possible to repeat the procedure
    // for a payment.
    ASSERT_SQL(q, exec(call));

    // Two rows after two calls. The one entered by hand comes first by ID and keeps its 7 and its
    // unfilled columns, so existing rows are left as they are. The other is new and takes group 4
    // and unit 'Sefer' from its item, with 1 in the day columns read here. The sub-row of kind 1
    // has no row.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT DOSYA_POZ_ID, POZ_ID, GRUP_ID, SIRA_NO, BIRIM, G_1, G_28 FROM PUANTAJ_19 "
                                    "WHERE HAKEDIS_ID = :h ORDER BY ID"),
                     {{QStringLiteral(":h"), payment}}),
              QStringList({QStringLiteral("%1|%2|-|-|-|7|-").arg(second).arg(group),
                           QStringLiteral("%1|%2|4|21|Sefer|1|1").arg(first).arg(group)}));
}

} // namespace
