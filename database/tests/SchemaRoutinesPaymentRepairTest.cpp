/*
 * Tests three repair and copy procedures by bringing the data into a damaged or half-filled state,
 * running the procedure and comparing readable rows. The first test cleans items with lost
 * parents, the second rebuilds employer rates and compares them with a copy read before the
 * damage, and the third carries timesheet rows from one payment to the next. Each procedure is
 * called twice on the same data, because a further run must neither add nor change anything.
 */
#include "SchemaRoutinesPaymentFixture.h"

namespace {

class SchemaRoutinesRepair : public SchemaRoutinesPaymentTest
{
protected:
    // What the item repair may touch, as text that compares across runs.
    static QStringList ItemsAndQuantities(int file);
};

// The items are limited to `file`, but the quantity and detail rows are read from the whole
// tables, so a caller has to empty those two tables first. The left joins keep rows whose
// counterpart is gone: a quantity of a missing item would show as `metraj|?|7` and a detail
// without a quantity as `detay|?|sahipsiz`. An item whose parent does not exist shows a dash, the
// same as a main item.
QStringList SchemaRoutinesRepair::ItemsAndQuantities(int file)
{
    const QVariantMap f{{QStringLiteral(":f"), file}};
    return rowsOf(QStringLiteral("SELECT s.KODU, coalesce(m.KODU, '-') FROM DOSYA_POZ s "
                                 "LEFT JOIN DOSYA_POZ m ON m.DOSYA_POZ_ID = s.POZ_ID "
                                 "WHERE s.DOSYA_ID = :f ORDER BY s.KODU"),
                  f) +
           rowsOf(QStringLiteral(
               "SELECT 'metraj', coalesce(p.KODU, '?'), q.MIKTAR FROM HAKEDIS_METRAJ q "
               "LEFT JOIN DOSYA_POZ p ON p.DOSYA_POZ_ID = q.DOSYA_POZ_ID "
               "ORDER BY 2, q.METRAJ_ID")) +
           rowsOf(QStringLiteral("SELECT 'detay', coalesce(q.METRAJ_ID::text, '?'), d.ACIKLAMA "
                                 "FROM HAKEDIS_METRAJ_DETAY d LEFT JOIN HAKEDIS_METRAJ q ON "
                                 "q.METRAJ_ID = d.METRAJ_ID "
                                 "ORDER BY d.ACIKLAMA"));
}

TEST_F(SchemaRoutinesRepair, CleaningItemsRelinksSubItemsAndDropsWhatLostItsParent)
{
    // ItemsAndQuantities reads these two tables across all files, so rows that were there before
    // would end up in the expected list. Details go first, as they refer to quantity rows.
    sql(QStringLiteral("DELETE FROM HAKEDIS_METRAJ_DETAY"));
    sql(QStringLiteral("DELETE FROM HAKEDIS_METRAJ"));
    const int file = newFile(QStringLiteral("TMZ-1"));
    const int payment = newPayment(file, QStringLiteral("1"), QStringLiteral("2023-02-01"),
                                   QStringLiteral("2023-02-28"));
    const int main = newItem(file, QStringLiteral("P1"), 3);
    // Has a sub-item type but no POZ_ID, so after the cleaning its parent can only have been found
    // through the code: P1/1 belongs under P1.
    const int relinked = newItem(file, QStringLiteral("P1/1"), 3, QStringLiteral("ALT_KALEM_TIP"),
                                 QStringLiteral("1"));
    // Already linked to P1; the cleaning must leave this link as it is. It gets no quantity, which
    // is why no `metraj` line for it is expected.
    newItem(file, QStringLiteral("P1/2"), 3, QStringLiteral("ALT_KALEM_TIP, POZ_ID"),
            QStringLiteral("2, %1").arg(main));
    // Neither the parent id 987654 nor an item with the code X exists, so there is nothing to link
    // it to. The item and its quantity of 4 are both expected to go.
    const int orphan =
        newItem(file, QStringLiteral("X/4"), 3, QStringLiteral("ALT_KALEM_TIP, POZ_ID"),
                QStringLiteral("4, 987654"));
    setQuantity(payment, main, QStringLiteral("MIKTAR = 10"));
    setQuantity(payment, relinked, QStringLiteral("MIKTAR = 2"));
    setQuantity(payment, orphan, QStringLiteral("MIKTAR = 4"));
    // A quantity row of an item deleted behind the key's back, and a detail
    // without its quantity row.
    sql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, MIKTAR) "
                       "VALUES (:h, 876543, 7)"),
        {{QStringLiteral(":h"), payment}});
    // The lookup finds a single row, since the table was emptied above and P1 received one
    // quantity in one payment. The id is needed twice: for the detail row to keep and for the
    // expected text.
    const int kept = scalar(QStringLiteral("SELECT METRAJ_ID FROM HAKEDIS_METRAJ "
                                           "WHERE DOSYA_POZ_ID = :p"),
                            {{QStringLiteral(":p"), main}})
                         .toInt();
    sql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ_DETAY (METRAJ_ID, ACIKLAMA) VALUES "
                       "(:m, 'kalan'), (NULL, 'sahipsiz')"),
        {{QStringLiteral(":m"), kept}});

    call(QStringLiteral("CALL SP_DOSYA_POZ_TEMIZLE()"));
    const QStringList cleaned = ItemsAndQuantities(file);
    // Of four quantities two remain: the 4 of X/4 and the 7 of the unknown item are gone. Of the
    // two details only the one with a quantity row is left.
    EXPECT_EQ(cleaned, (QStringList{QStringLiteral("P1|-"), QStringLiteral("P1/1|P1"),
                                    QStringLiteral("P1/2|P1"), QStringLiteral("metraj|P1|10"),
                                    QStringLiteral("metraj|P1/1|2"),
                                    QStringLiteral("detay|%1|kalan").arg(kept)}));
    // The second run meets data that is already clean, and its result is compared with the first
    // run's result.
    call(QStringLiteral("CALL SP_DOSYA_POZ_TEMIZLE()"));
    EXPECT_EQ(ItemsAndQuantities(file), cleaned) << "a second run changes nothing";
}

TEST_F(SchemaRoutinesRepair, RebuiltEmployerRatesMatchWhatTheItemTriggerWrote)
{
    const int file = newFile(QStringLiteral("PRM-1"));
    // Both payments exist before the items do, so inserting an item has two payments to write
    // rates for.
    newPayment(file, QStringLiteral("1"), QStringLiteral("2023-02-01"),
               QStringLiteral("2023-02-28"));
    newPayment(file, QStringLiteral("2"), QStringLiteral("2024-03-01"),
               QStringLiteral("2024-03-31"));
    // The last two arguments of newItem are a column list and the matching value list, so their
    // order has to agree. This item is the parent of both sub-items below.
    const int retired =
        newItem(file, QStringLiteral("P2"), 1, QStringLiteral("PERSONELTIP, ASGARI_UCRET_F_ORAN"),
                QStringLiteral("2, 0.25"));
    newItem(file, QStringLiteral("P1"), 1, QStringLiteral("PERSONELTIP"), QStringLiteral("0"));
    newItem(file, QStringLiteral("P2/2"), 1, QStringLiteral("ALT_KALEM_TIP, POZ_ID, PERSONELTIP"),
            QStringLiteral("2, %1, 2").arg(retired));
    // Differs from P2/2 in its sub-item type and has no rate rows in the expected count; neither
    // has P5.
    newItem(file, QStringLiteral("P2/1"), 1, QStringLiteral("ALT_KALEM_TIP, POZ_ID"),
            QStringLiteral("1, %1").arg(retired));
    newItem(file, QStringLiteral("P5"), 5);
    newItem(file, QStringLiteral("P3"), 1, QStringLiteral("PERSONELTIP"), QStringLiteral("1"));
    // The marker takes a further condition on the item code. rowsOf joins the columns with the
    // same bar that concat_ws uses, so a row can later be split into cells: 0 is the code, 1 the
    // payment number, and the rates start at 2.
    const QString rates = QStringLiteral(
        "SELECT p.KODU, h.HAKEDIS_NO, concat_ws('|', o.T_KISA_VADELI_S_PRIM, "
        "o.T_ISVEREN_ISSIZLIK_PRIM, o.T_GENEL_SAGLIK_S_PRIM, o.T_MAL_YAS_OLUM_PRIM, "
        "o.T_SSK_ISVEREN_ORANI, o.G_KISA_VADELI_S_PRIM, o.G_ISVEREN_ISSIZLIK_PRIM, "
        "o.G_GENEL_SAGLIK_S_PRIM, o.G_MAL_YAS_OLUM_PRIM, o.G_SSK_ISVEREN_ORANI, "
        "o.T_ASGARI_UCRET_F_ORAN, o.G_ASGARI_UCRET_F_ORAN, o.TOPLAMFF, o.TOPLAM_EMEKLI_KESINTI, "
        "o.FF_TIS) "
        "FROM POZ_GUNCEL_ISVEREN_ORANI o JOIN DOSYA_POZ p ON p.DOSYA_POZ_ID = o.DOSYA_POZ_ID "
        "JOIN DOSYA_HAKEDIS h ON h.HAKEDIS_ID = o.HAKEDIS_ID WHERE o.DOSYA_ID = :f %1 "
        "ORDER BY 1, 2");
    const QVariantMap f{{QStringLiteral(":f"), file}};
    // Read before anything is damaged, so this is the reference the rebuilt rows have to meet. P3
    // is left out and checked on its own at the end.
    const QStringList written = rowsOf(rates.arg(QStringLiteral("AND p.KODU <> 'P3'")), f);
    // Three items in two payments give 6 rows. The test stops here if the count is wrong, as the
    // later comparisons would mean little against an incomplete reference.
    ASSERT_EQ(written.size(), 6) << "P1, P2 and P2/2 in both payments";
    // The code P2 is rewritten to P1 first, since otherwise the rows would differ by their code
    // alone and the check would hold without any difference in the rates.
    EXPECT_NE(rowsOf(rates.arg(QStringLiteral("AND p.KODU = 'P1'")), f),
              rowsOf(rates.arg(QStringLiteral("AND p.KODU = 'P2'")), f)
                  .replaceInStrings(QStringLiteral("P2"), QStringLiteral("P1")))
        << "workers and retired staff pay different rates";

    // Two kinds of damage are set up: the rows of P2 are missing in both payments, and the rows
    // that remain hold wrong figures. To match the reference again, the procedure has to add the
    // former and correct the latter.
    sql(QStringLiteral("DELETE FROM POZ_GUNCEL_ISVEREN_ORANI WHERE DOSYA_ID = :f AND "
                       "DOSYA_POZ_ID = :p"),
        {{QStringLiteral(":f"), file}, {QStringLiteral(":p"), retired}});
    sql(QStringLiteral("UPDATE POZ_GUNCEL_ISVEREN_ORANI SET TOPLAMFF = 99, T_SSK_ISVEREN_ORANI = 1 "
                       "WHERE DOSYA_ID = :f"),
        f);
    // The second run would show up as doubled rows or changed figures in the comparison below.
    for (int run = 0; run < 2; ++run)
        call(QStringLiteral("CALL SP_POZ_GUNCEL_ISVEREN_ORANI_EKSIK_TAMAMLA()"));
    EXPECT_EQ(rowsOf(rates.arg(QStringLiteral("AND p.KODU <> 'P3'")), f), written);
    // Disabled staff keep every rate of a worker but the unemployment premium.
    const QStringList disabled = rowsOf(rates.arg(QStringLiteral("AND p.KODU = 'P3'")), f);
    ASSERT_EQ(disabled.size(), 2);
    // The expected rows for P3 are derived from P1's rebuilt rows, one for each payment. Both
    // lists are sorted by payment number, so they line up.
    QStringList asWorker = rowsOf(rates.arg(QStringLiteral("AND p.KODU = 'P1'")), f);
    for (QString &row : asWorker) {
        QStringList cells = row.split(QLatin1Char('|'));
        cells[0] = QStringLiteral("P3");
        // Cells 3 and 8 are T_ISVEREN_ISSIZLIK_PRIM and G_ISVEREN_ISSIZLIK_PRIM, counted after the
        // code and the payment number. The positions follow the column order in `rates` and have
        // to be changed along with it. concat_ws drops a NULL, which would also shift the cells
        // after it.
        cells[3] = cells[8] = QStringLiteral("0");
        row = cells.join(QLatin1Char('|'));
    }
    EXPECT_EQ(disabled, asWorker);
}

TEST_F(SchemaRoutinesRepair, AGoodsPaymentTakesThePreviousTimesheetRowsOnce)
{
    const int goods = newFile(QStringLiteral("MAL-1"));
    // TEMIN_TURU = 2 is what sets this file apart from the service file further down, which does
    // not get this update and whose rows are not copied.
    sql(QStringLiteral("UPDATE DOSYA SET TEMIN_TURU = 2 WHERE DOSYA_ID = :f"),
        {{QStringLiteral(":f"), goods}});
    // The number given to newItem is not the number of the timesheet table: this item is created
    // with 23 and its rows stand in PUANTAJ_21, the next one with 25 and its rows in PUANTAJ_23.
    const int meter = newItem(goods, QStringLiteral("E1"), 23);
    const int parts = newItem(goods, QStringLiteral("Y1"), 25);
    const int before = newPayment(goods, QStringLiteral("1"), QStringLiteral("2023-02-01"),
                                  QStringLiteral("2023-02-28"));
    const int next = newPayment(goods, QStringLiteral("2"), QStringLiteral("2023-03-01"),
                                QStringLiteral("2023-03-31"));
    sql(QStringLiteral("INSERT INTO PUANTAJ_21 (HAKEDIS_ID, DOSYA_POZ_ID, ELK_FON_ID, SIRA_NO, "
                       "ABONE_NO, AYLIK_TUKETIM) VALUES (:h, :p, 6, 1, 'A-1', 120), "
                       "(:h, :p, 6, 2, 'A-2', 80)"),
        {{QStringLiteral(":h"), before}, {QStringLiteral(":p"), meter}});
    // The generated id is read back because the vehicle rows refer to their timesheet row by it.
    const int partRow =
        scalar(QStringLiteral("INSERT INTO PUANTAJ_23 (HAKEDIS_ID, DOSYA_POZ_ID, S_NO, TOPLAM) "
                              "VALUES (:h, :p, 1, 5) RETURNING ID"),
               {{QStringLiteral(":h"), before}, {QStringLiteral(":p"), parts}})
            .toInt();
    sql(QStringLiteral("INSERT INTO PUANTAJ_23_ARAC (PUANTAJ_ID, ARAC_ID, PLAKA, MIKTAR) VALUES "
                       "(:r, 1, '06 AB 1', 2), (:r, 2, '06 AB 2', 3)"),
        {{QStringLiteral(":r"), partRow}});

    // The payment to fill comes first and the one to copy from second. On the second run the rows
    // are already there, and a copy without a check would leave four meter rows instead of two.
    for (int run = 0; run < 2; ++run)
        call(QStringLiteral("CALL SP_PUANTAJ_KAYIT_EKLE_MAL(%1, %2)").arg(next).arg(before));
    const QVariantMap h{{QStringLiteral(":h"), next}};
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT SIRA_NO, ABONE_NO, AYLIK_TUKETIM FROM PUANTAJ_21 "
                                    "WHERE HAKEDIS_ID = :h ORDER BY SIRA_NO"),
                     h),
              (QStringList{QStringLiteral("1|A-1|120"), QStringLiteral("2|A-2|80")}));
    // The join goes through the id of the new payment's own row, so it finds the vehicles only if
    // their copies were attached to the copied row. Vehicles still pointing at the old row would
    // give an empty list.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT t.S_NO, t.TOPLAM, v.PLAKA, v.MIKTAR FROM PUANTAJ_23 t "
                                    "JOIN PUANTAJ_23_ARAC v ON v.PUANTAJ_ID = t.ID "
                                    "WHERE t.HAKEDIS_ID = :h ORDER BY v.PLAKA"),
                     h),
              (QStringList{QStringLiteral("1|5|06 AB 1|2"), QStringLiteral("1|5|06 AB 2|3")}));

    // A service file's payments are left alone.
    const int service = newFile(QStringLiteral("HZM-1"));
    const int first = newPayment(service, QStringLiteral("1"), QStringLiteral("2023-02-01"),
                                 QStringLiteral("2023-02-28"));
    const int second = newPayment(service, QStringLiteral("2"), QStringLiteral("2023-03-01"),
                                  QStringLiteral("2023-03-31"));
    // The row borrows the goods file's item so that there is something to copy. The zero expected
    // below then comes from the kind of file and not from an empty source.
    sql(QStringLiteral("INSERT INTO PUANTAJ_21 (HAKEDIS_ID, DOSYA_POZ_ID, SIRA_NO) "
                       "VALUES (:h, :p, 1)"),
        {{QStringLiteral(":h"), first}, {QStringLiteral(":p"), meter}});
    call(QStringLiteral("CALL SP_PUANTAJ_KAYIT_EKLE_MAL(%1, %2)").arg(second).arg(first));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM PUANTAJ_21 WHERE HAKEDIS_ID = :h"),
                     {{QStringLiteral(":h"), second}})
                  .toInt(),
              0);
}

} // namespace
