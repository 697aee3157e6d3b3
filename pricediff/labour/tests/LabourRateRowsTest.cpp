/*
 * Checks against a real database how labour items get their missing employer rates and quantities.
 * A test writes its own rows, calls one of the functions under test and compares the table
 * contents, joined into text lines, with the expected ones. SetUp opens a transaction on the
 * default connection and TearDown rolls it back, so the rows a test writes there do not reach the
 * next one. The tests therefore have to stay on that connection and must not commit.
 */
#include "LabourRateRows.h"

#include "DatabaseTest.h"
#include "ServicePriceDifference.h"

#include <QSqlDatabase>

namespace {

class LabourRateRows : public DatabaseTest
{
protected:
    // The base set-up comes first, and the transaction starts on the connection it leaves as the
    // default. If the transaction cannot start, the fatal assertion keeps the test body from
    // running, so nothing is written that a rollback could not undo.
    void SetUp() override
    {
        DatabaseTest::SetUp();
        ASSERT_TRUE(QSqlDatabase::database().transaction());
    }
    void TearDown() override { QSqlDatabase::database().rollback(); }

    // The statement must end in a RETURNING clause for the key, because the single value it yields
    // is what becomes the new row's id.
    static int insert(const QString &statement)
    {
        return scalar(statement).toInt();
    }
};

// The opener's fill-in, before the rate procedure sets the rates again.
TEST_F(LabourRateRows, EmptyTenderRatesTakeThePaymentDatesOfThePaymentOnly)
{
    // Payment 2 holds the three forms of an empty tender rate (NULL, 0 and -1) and one real rate,
    // 7.5. Payment 3 has the same file and item with empty rates too, so it would change if the
    // fill-in ignored the payment.
    sql(QStringLiteral(
        "INSERT INTO POZ_GUNCEL_ISVEREN_ORANI (DOSYA_ID, HAKEDIS_ID, DOSYA_POZ_ID, "
        "T_ISVEREN_ISSIZLIK_PRIM, T_KISA_VADELI_S_PRIM, T_MAL_YAS_OLUM_PRIM, T_GENEL_SAGLIK_S_PRIM, "
        "G_ISVEREN_ISSIZLIK_PRIM, G_KISA_VADELI_S_PRIM, G_MAL_YAS_OLUM_PRIM, G_GENEL_SAGLIK_S_PRIM) "
        "VALUES (1, 2, 10, NULL, 0, -1, 7.5, 2, 2.25, 11, 9), (1, 3, 10, NULL, 0, 0, 0, 2, 2, 2, 2)"));
    FillBaseRates(1, 2);
    // NULL is spelled out because concat_ws skips NULL arguments, which would shift the later
    // values to the left. For payment 2 the empty rates become 2, 2.25 and 11 from the G_ columns,
    // while 7.5 stays although its G_ rate is 9. There is no WHERE, so the table must hold no
    // other rows.
    EXPECT_EQ(rowsOf(QStringLiteral(
                  "SELECT concat_ws('|', HAKEDIS_ID, coalesce(T_ISVEREN_ISSIZLIK_PRIM::text, 'NULL'), "
                  "T_KISA_VADELI_S_PRIM, T_MAL_YAS_OLUM_PRIM, T_GENEL_SAGLIK_S_PRIM) "
                  "FROM POZ_GUNCEL_ISVEREN_ORANI ORDER BY HAKEDIS_ID")),
              (QStringList{QStringLiteral("2|2|2.25|11|7.5"), QStringLiteral("3|NULL|0|0|0")}));
}

TEST_F(LabourRateRows, HolidayItemsGetTheirMissingQuantityRow)
{
    const int file = insert(QStringLiteral("INSERT INTO DOSYA (DOSYA_NO, BIRIM_ID, TEMIN_TURU) "
                                           "VALUES ('RT', 1, 3) RETURNING DOSYA_ID"));
    const int payment = insert(QStringLiteral("INSERT INTO DOSYA_HAKEDIS (DOSYA_ID, HAKEDIS_NO, "
                                              "BAS_TARIHI, BIT_TARIHI) VALUES (%1, '1', '2025-02-01', "
                                              "'2025-02-28') RETURNING HAKEDIS_ID")
                                   .arg(file));
    auto item = [&](const char *code, int kind) {
        return insert(QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_ID, KODU, PUANTAJ_CETVEL_ID) "
                                     "VALUES (%1, '%2', %3) RETURNING DOSYA_POZ_ID")
                          .arg(file)
                          .arg(QLatin1String(code))
                          .arg(kind));
    };
    const int holiday = item("R01", 19);
    const int counted = item("R02", 19);
    const int monthly = item("P01", 1);
    // The payment starts without quantity rows, so the only one present before the calls is the
    // row inserted next.
    sql(QStringLiteral("DELETE FROM HAKEDIS_METRAJ WHERE HAKEDIS_ID = %1").arg(payment));
    // The stored 7 differs from the 9 listed for the same item below, so overwriting an existing
    // quantity would show in the result.
    sql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, MIKTAR) VALUES (%1, %2, 7)")
            .arg(payment)
            .arg(counted));
    const QList<LabourListItem> items{{holiday, 19, 4}, {counted, 19, 9}, {monthly, 1, 3}};

    // The order of the three calls matters. With true nothing is added, which the second call
    // confirms by still finding one row to add. The third finds that row in place and adds none,
    // so repeating the call is harmless.
    EXPECT_EQ(AddMissingHolidayQuantityRows(payment, items, true), 0);
    EXPECT_EQ(AddMissingHolidayQuantityRows(payment, items, false), 1);
    EXPECT_EQ(AddMissingHolidayQuantityRows(payment, items, false), 0);
    // R01 gets the listed 4 and R02 keeps its 7. P01 is of kind 1, not 19, and has no line because
    // no row was made for it.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT concat_ws('|', p.KODU, m.MIKTAR) FROM HAKEDIS_METRAJ m "
                                    "JOIN DOSYA_POZ p USING (DOSYA_POZ_ID) WHERE m.HAKEDIS_ID = %1 "
                                    "ORDER BY KODU")
                          .arg(payment)),
              (QStringList{QStringLiteral("R01|4"), QStringLiteral("R02|7")}));
}

// Tender 2024-03-15, payment from 2025-02-01. Normal staff's rates changed
// on 2024-06-01, so the tender takes the rates of 2000 (2, 2, 7.5, 11, 22.5)
// and the payment the new ones (not those of March 2025); retired staff have
// no dated rates at all.
TEST_F(LabourRateRows, AnItemWithoutARateRowGetsTheRatesOfItsStaffKindAtBothDates)
{
    const int file = insert(QStringLiteral("INSERT INTO DOSYA (DOSYA_NO, BIRIM_ID, TEMIN_TURU, "
                                           "IHALE_TARIHI) VALUES ('PR', 1, 3, '2024-03-15') "
                                           "RETURNING DOSYA_ID"));
    const int payment = insert(QStringLiteral("INSERT INTO DOSYA_HAKEDIS (DOSYA_ID, HAKEDIS_NO, "
                                              "BAS_TARIHI, BIT_TARIHI) VALUES (%1, '1', '2025-02-01', "
                                              "'2025-02-28') RETURNING HAKEDIS_ID")
                                   .arg(file));
    sql(QStringLiteral("DELETE FROM ISVEREN_PRIM_FARKLARI"));
    // The row in force is the latest one dated on or before the day asked for: 2000-01-01 for the
    // tender, 2024-06-01 for the payment. The 9s start a month after the payment does, so a 9 in a
    // new row would mean a later rate was taken.
    sql(QStringLiteral("INSERT INTO ISVEREN_PRIM_FARKLARI (SIGORTA_RISK_PRIM_ORAN, ISVEREN_ISSIZ_PRIM, "
                       "GSS_PRIM, MAL_YAS_OLUM_PRIM, SSK_ISVEREN_ORANI, EMEKLI_PRIM_KESINTI_ORAN, TARIH, "
                       "PERSONEL_TIP) VALUES (2, 2, 7.5, 11, 22.5, 0, '2000-01-01', 0), "
                       "(2.25, 2, 7.5, 11, 22.75, 0, '2024-06-01', 0), "
                       "(9, 9, 9, 9, 9, 0, '2025-03-01', 0)"));
    auto item = [&](const char *code) {
        return insert(QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_ID, KODU, PUANTAJ_CETVEL_ID) "
                                     "VALUES (%1, '%2', 1) RETURNING DOSYA_POZ_ID")
                          .arg(file)
                          .arg(QLatin1String(code)));
    };
    const Decimal share = *Decimal::parse(QStringLiteral("10.5"));
    const Decimal later = *Decimal::parse(QStringLiteral("12.25"));
    const int normal = item("P01"), retired = item("P02"), hourly = item("P03"),
              pooled = item("P04"), kept = item("P05"), locked = item("P06");
    // The item's insert made rows with no rates; only the kept one stays.
    sql(QStringLiteral("DELETE FROM POZ_GUNCEL_ISVEREN_ORANI WHERE HAKEDIS_ID = %1").arg(payment));
    // The 9 and 77 occur in no rate or share expected for the other items, so they show whether an
    // existing row is left untouched.
    sql(QStringLiteral("INSERT INTO POZ_GUNCEL_ISVEREN_ORANI (DOSYA_ID, HAKEDIS_ID, DOSYA_POZ_ID, "
                       "T_KISA_VADELI_S_PRIM, TOPLAMFF) VALUES (%1, %2, %3, 9, 77)")
            .arg(file)
            .arg(payment)
            .arg(kept));
    struct Case
    {
        const char *what;
        LabourRateItem item;
        bool closed;
        bool added;
    };
    // Units are given in both spellings, "saat" and "Saat". An hourly item gets a row only as a
    // sub-item, marked here by the non-zero second value; the staff kind is the fourth value, 2
    // for retired.
    const Case cases[] = {
        {"normal monthly", {normal, 0, QStringLiteral("Ay"), 0, share, later}, false, true},
        {"retired", {retired, 0, QStringLiteral("Ay"), 2, share, later}, false, true},
        {"hourly main item", {hourly, 0, QStringLiteral("saat"), 0, share, later}, false, false},
        {"hourly sub-item", {pooled, 7, QStringLiteral("Saat"), 0, share, later}, false, true},
        {"row exists", {kept, 0, QStringLiteral("Ay"), 0, share, later}, false, false},
        {"locked payment", {locked, 0, QStringLiteral("Ay"), 0, share, later}, true, false},
        {"no item", {0, 0, QStringLiteral("Ay"), 0, share, later}, false, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PrepareItemRateRow(file, payment, c.item, c.closed), c.added) << c.what;

    // concat_ws drops NULLs, so a short line means empty columns. P02 shows "-" for its first rate
    // and then only the two shares, its other rates being NULL. P01 and P04 end at 12.25 because
    // their TOPLAMFF is still NULL. P03 and P06 are absent, as no row was added for them.
    EXPECT_EQ(rowsOf(QStringLiteral(
                  "SELECT concat_ws('|', p.KODU, coalesce(T_KISA_VADELI_S_PRIM::text, '-'), "
                  "T_ISVEREN_ISSIZLIK_PRIM, T_GENEL_SAGLIK_S_PRIM, T_MAL_YAS_OLUM_PRIM, "
                  "T_SSK_ISVEREN_ORANI, G_KISA_VADELI_S_PRIM, G_ISVEREN_ISSIZLIK_PRIM, "
                  "G_GENEL_SAGLIK_S_PRIM, G_MAL_YAS_OLUM_PRIM, G_SSK_ISVEREN_ORANI, "
                  "T_ASGARI_UCRET_F_ORAN, G_ASGARI_UCRET_F_ORAN, TOPLAMFF) "
                  "FROM POZ_GUNCEL_ISVEREN_ORANI o JOIN DOSYA_POZ p USING (DOSYA_POZ_ID) "
                  "WHERE o.HAKEDIS_ID = %1 ORDER BY p.KODU")
                         .arg(payment)),
              (QStringList{QStringLiteral("P01|2|2|7.5|11|22.5|2.25|2|7.5|11|22.75|10.5|12.25"),
                           QStringLiteral("P02|-|10.5|12.25"),
                           QStringLiteral("P04|2|2|7.5|11|22.5|2.25|2|7.5|11|22.75|10.5|12.25"),
                           QStringLiteral("P05|9|77")}));
}

} // namespace
