/*
 * Runs against a real database and checks what the schema fills in when a payment is created and
 * what it clears when a payment, quantity row or item is deleted. A test builds a file with items,
 * puts the source data in place, then calls newPayment(), because what a payment inherits is taken
 * at its creation. A first payment draws on the shipped lists and the file's stamps, a later one
 * on the payment before it. Results are read back as text rows and compared whole, so a wrong
 * column, order or extra row shows up. The last withholding test reads only rate tables that the
 * schema itself ships.
 */
#include "SchemaItemsPaymentsFixture.h"

namespace {

// Fixture that swaps the shipped enclosure and deduction lists for small known ones and adds
// readers for a payment's rows. The kShipped constants below mirror the rows inserted here, so the
// two must change together.
class SchemaPayments : public SchemaItemsPaymentsTest
{
protected:
    void SetUp() override
    {
        SchemaItemsPaymentsTest::SetUp();
        // The tests' own shipped lists, so that rows the database ships never
        // blur what a payment copied.
        sql(QStringLiteral("DELETE FROM DIZI_PUSULASI"));
        sql(QStringLiteral("DELETE FROM KESINTI_LISTESI"));
        // Only the two rows with TEMIN_TURU 3 are expected in a payment. The row with type 2 is
        // there to show that the copy filters by type and does not take the whole list.
        sql(QStringLiteral("INSERT INTO DIZI_PUSULASI (TEMIN_TURU, SIRA_NO, ORNEK_NO, BELGENIN_CINSI, ADET, SAYFA_NO) "
                           "VALUES (3, 1, 'Örnek 1', 'Hakediş Kapağı', 1, '1'), "
                           "(3, 2, NULL, 'Yapılan İşler Listesi', 2, '2-3'), (2, 1, NULL, 'Muayene Kabul', 1, '1')"));
        // The order numbers jump from 2 to 6, so a copy that renumbers the rows would fail. Row 2
        // fills the amount, formula and rates, while rows 1 and 6 leave them NULL, which covers
        // both forms of each column.
        sql(QStringLiteral("INSERT INTO KESINTI_LISTESI (SIRA_NO, ACIKLAMA, TUTAR, FORMUL, DEGISKEN_ADI, SILINMEZ, "
                           "SAHIBI, ORAN1, ORAN2) VALUES (1, 'Gelir Vergisi', NULL, NULL, 'a', 1, 0, NULL, NULL), "
                           "(2, 'Damga Vergisi', 12.5, 'a*2', 'b', 1, 0, 9, 10), "
                           "(6, 'Gecikme Cezası', NULL, NULL, 'f', 0, 0, NULL, NULL)"));
    }

    // The quantity rows of a payment by item code: period, previous and
    // cumulative quantity, percentage and amount.
    static QStringList quantities(int payment)
    {
        // Each row becomes one string with its columns joined by "|" and NULL shown as "-". The
        // join yields the item's code in place of its generated id, so expected values can be
        // written as constants.
        return rowsOf(QStringLiteral("SELECT p.KODU, m.SIRA_NO, m.MIKTAR, m.ONCEKI_MIKTAR, m.TOPLAM_MIKTAR, "
                                     "m.ONCEKI_YUZDE, m.TOPLAM_YUZDE, m.ONCEKI_TUTAR, m.TOPLAM_TUTAR "
                                     "FROM HAKEDIS_METRAJ m JOIN DOSYA_POZ p ON p.DOSYA_POZ_ID = m.DOSYA_POZ_ID "
                                     "WHERE m.HAKEDIS_ID = :h ORDER BY m.SIRA_NO"),
                      {{QStringLiteral(":h"), payment}});
    }

    static QStringList deductions(int payment)
    {
        return rowsOf(QStringLiteral("SELECT SIRA_NO, ACIKLAMA, TUTAR, FORMUL, DEGISKEN_ADI, SILINMEZ, SAHIBI, "
                                     "ORAN1, ORAN2 FROM HAKEDIS_KESINTI WHERE HAKEDIS_ID = :h ORDER BY SIRA_NO"),
                      {{QStringLiteral(":h"), payment}});
    }

    static QStringList enclosures(int payment)
    {
        return rowsOf(QStringLiteral("SELECT SIRA_NO, ORNEK_NO, BELGENIN_CINSI, ADET, SAYFA_NO "
                                     "FROM HAKEDIS_DIZI_PUSULASI WHERE HAKEDIS_ID = :h ORDER BY SIRA_NO"),
                      {{QStringLiteral(":h"), payment}});
    }

    static void setQuantity(int payment, int item, int order, double total)
    {
        // An upsert, because a later payment may already hold a row for the item, copied from the
        // previous payment. On conflict only the three cumulative columns change; SIRA_NO and
        // MIKTAR keep what the row had, and the order argument has no effect. A total of 30 gives
        // percentage 3 and amount 3000. The casts give the one parameter a definite type in each
        // place it is used.
        sql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, SIRA_NO, MIKTAR, TOPLAM_MIKTAR, "
                           "TOPLAM_YUZDE, TOPLAM_TUTAR) VALUES (:h, :p, :s, 1, :t::float8, :t::float8 / 10, :t::numeric * 100) "
                           "ON CONFLICT (HAKEDIS_ID, DOSYA_POZ_ID) DO UPDATE SET TOPLAM_MIKTAR = EXCLUDED.TOPLAM_MIKTAR, "
                           "TOPLAM_YUZDE = EXCLUDED.TOPLAM_YUZDE, TOPLAM_TUTAR = EXCLUDED.TOPLAM_TUTAR"),
            {{QStringLiteral(":h"), payment},
             {QStringLiteral(":p"), item},
             {QStringLiteral(":s"), order},
             {QStringLiteral(":t"), total}});
    }
};

// What enclosures() returns for a payment filled from the list in SetUp(): SIRA_NO, ORNEK_NO,
// BELGENIN_CINSI, ADET, SAYFA_NO. The "-" in the second row is its NULL ORNEK_NO.
const QStringList kShippedEnclosures = {QStringLiteral("1|Örnek 1|Hakediş Kapağı|1|1"),
                                        QStringLiteral("2|-|Yapılan İşler Listesi|2|2-3")};
// What deductions() returns for a first payment. SILINMEZ and SAHIBI are the sixth and seventh
// columns; a later payment does not carry SILINMEZ over, so this list fits first payments only.
const QStringList kShippedDeductions = {QStringLiteral("1|Gelir Vergisi|-|-|a|1|0|-|-"),
                                        QStringLiteral("2|Damga Vergisi|12.5|a*2|b|1|0|9|10"),
                                        QStringLiteral("6|Gecikme Cezası|-|-|f|0|0|-|-")};

TEST_F(SchemaPayments, FirstPaymentStartsFromTheShippedListsAndTheFileStamps)
{
    // The unit number 1 given here is the one whose stamps the payment is expected to receive
    // further down.
    const int file = newFile(QStringLiteral("HK-1"), 1);
    const int labour = newItem(file, QStringLiteral("P1"), 1, QStringLiteral("PERSONELTIP, ASGARI_UCRET_F_ORAN"),
                               QStringLiteral("NULL, 0.5"));
    // This item and the next hang on P1 through POZ_ID and differ only in their code. P1/7 gets a
    // rate row and P1/1 does not, so the code's suffix decides.
    newItem(file, QStringLiteral("P1/7"), 1, QStringLiteral("POZ_ID"), QString::number(labour));
    const int missingDays = newItem(file, QStringLiteral("P1/1"), 1, QStringLiteral("POZ_ID"),
                                    QString::number(labour));
    // The first row supplies the T_ rates and the second the G_ rates, which are those valid on
    // the payment's start, 2023-02-01. The other two are decoys: one begins on 2023-02-15, inside
    // the period but after its start, and one is for staff type 2. P1 has a NULL PERSONELTIP and
    // still gets the rates of type 0.
    sql(QStringLiteral("INSERT INTO ISVEREN_PRIM_FARKLARI (SIGORTA_RISK_PRIM_ORAN, ISVEREN_ISSIZ_PRIM, GSS_PRIM, "
                       "MAL_YAS_OLUM_PRIM, SSK_ISVEREN_ORANI, TARIH, PERSONEL_TIP) VALUES "
                       "(1, 2, 3, 4, 10, '2022-01-01', 0), (1.5, 2.5, 3.5, 4.5, 12, '2023-02-01', 0), "
                       "(9, 9, 9, 9, 99, '2023-02-15', 0), (7, 7, 7, 7, 77, '2023-02-01', 2)"));
    // Two of the four stamps belong to both unit 1 and this file, and only those are copied. The
    // one without a file and the one of unit 2 must stay out. Number 2 is inserted before number
    // 1, so the result also shows that the copies are made in SIRA_NO order.
    sql(QStringLiteral("INSERT INTO BIRIM_KASE (BIRIM_ID, DOSYA_ID, HAKEDIS_ID, SIRA_NO, TIP, PERS_ADI_ASIL, USER_ID) "
                       "VALUES (1, :f, NULL, 2, 1, 'İkinci', 1), (1, :f, NULL, 1, 1, 'Birinci', 1), "
                       "(1, NULL, NULL, 1, 1, 'Birim Varsayılanı', 1), (2, :f, NULL, 1, 1, 'Başka Birim', 1)"),
        {{QStringLiteral(":f"), file}});

    const int payment = newPayment(file, QStringLiteral("1"), QStringLiteral("2023-02-01"),
                                   QStringLiteral("2023-02-28"));

    EXPECT_EQ(enclosures(payment), kShippedEnclosures);
    EXPECT_EQ(deductions(payment), kShippedDeductions);
    // The file has items, but a first payment has no earlier quantities to carry, so it starts
    // without quantity rows.
    EXPECT_TRUE(quantities(payment).isEmpty());
    // The item's own ASGARI_UCRET_F_ORAN of 0.5 lands in both the T_ and the G_ column. P1/7 has
    // none, hence the two "-" before its TOPLAMFF of 0.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT p.KODU, r.T_KISA_VADELI_S_PRIM, r.T_ISVEREN_ISSIZLIK_PRIM, "
                                    "r.T_GENEL_SAGLIK_S_PRIM, r.T_MAL_YAS_OLUM_PRIM, r.T_SSK_ISVEREN_ORANI, "
                                    "r.G_KISA_VADELI_S_PRIM, r.G_ISVEREN_ISSIZLIK_PRIM, r.G_GENEL_SAGLIK_S_PRIM, "
                                    "r.G_MAL_YAS_OLUM_PRIM, r.G_SSK_ISVEREN_ORANI, r.T_ASGARI_UCRET_F_ORAN, "
                                    "r.G_ASGARI_UCRET_F_ORAN, r.TOPLAMFF "
                                    "FROM POZ_GUNCEL_ISVEREN_ORANI r JOIN DOSYA_POZ p ON p.DOSYA_POZ_ID = r.DOSYA_POZ_ID "
                                    "WHERE r.HAKEDIS_ID = :h ORDER BY p.KODU"),
                     {{QStringLiteral(":h"), payment}}),
              QStringList({QStringLiteral("P1|1|2|3|4|10|1.5|2.5|3.5|4.5|12|0.5|0.5|0"),
                           QStringLiteral("P1/7|1|2|3|4|10|1.5|2.5|3.5|4.5|12|-|-|0")}));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM POZ_GUNCEL_ISVEREN_ORANI WHERE DOSYA_POZ_ID = :p"),
                    {{QStringLiteral(":p"), missingDays}}),
              0);
    // The source rows have USER_ID 1 but the copies have 7, so the user is set anew on copying.
    // Ordering by ID shows the order in which the copies were written.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT BIRIM_ID, DOSYA_ID = :f, SIRA_NO, PERS_ADI_ASIL, USER_ID, "
                                    "SON_KAYIT_TARIHI IS NOT NULL FROM BIRIM_KASE WHERE HAKEDIS_ID = :h ORDER BY ID"),
                     {{QStringLiteral(":f"), file}, {QStringLiteral(":h"), payment}}),
              QStringList({QStringLiteral("1|true|1|Birinci|7|true"), QStringLiteral("1|true|2|İkinci|7|true")}));
}

TEST_F(SchemaPayments, NextPaymentCarriesTheCumulativeValuesOfThePreviousOne)
{
    const int file = newFile(QStringLiteral("HK-2"), 1);
    const int labour = newItem(file, QStringLiteral("P1"), 1, QStringLiteral("MIKTAR"), QStringLiteral("10"));
    const int noSheet = newItem(file, QStringLiteral("P2"), 19, QStringLiteral("MIKTAR"), QStringLiteral("7"));
    const int vehicle = newItem(file, QStringLiteral("A1"), 3, QStringLiteral("MIKTAR"), QStringLiteral("5"));
    const int first = newPayment(file, QStringLiteral("1"), QStringLiteral("2023-01-01"), QStringLiteral("2023-01-31"));
    // The order numbers differ from the order in which the items were created, so the second
    // payment's rows show that SIRA_NO is carried over and not counted afresh.
    setQuantity(first, vehicle, 1, 4);
    setQuantity(first, labour, 2, 30);
    setQuantity(first, noSheet, 3, 7);
    // Values that the shipped list lacks. PARENT_ID 1 must turn up in the second payment, which
    // proves that its deductions come from the first payment; the amounts 99 and 98 must not.
    sql(QStringLiteral("UPDATE HAKEDIS_KESINTI SET TUTAR = 99, HESAPLANAN_TUTAR = 98, PARENT_ID = 1 "
                       "WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), first}});
    // Two marks with opposite outcomes: FF_TIS 3 is carried to the next payment, while TOPLAMFF 5
    // starts again at 0.
    sql(QStringLiteral("UPDATE POZ_GUNCEL_ISVEREN_ORANI SET TOPLAMFF = 5, FF_TIS = 3 WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), first}});
    // This stamp hangs on the first payment and the file has none of its own, so finding it on the
    // second payment means it was taken from the previous payment.
    sql(QStringLiteral("INSERT INTO BIRIM_KASE (BIRIM_ID, DOSYA_ID, HAKEDIS_ID, SIRA_NO, TIP, PERS_ADI_ASIL) "
                       "VALUES (1, :f, :h, 1, 2, 'Ödeme Kaşesi')"),
        {{QStringLiteral(":f"), file}, {QStringLiteral(":h"), first}});

    const int second = newPayment(file, QStringLiteral("2"), QStringLiteral("2023-02-01"),
                                  QStringLiteral("2023-02-28"));

    // The previous total fills both the ONCEKI_ and the TOPLAM_ columns, and MIKTAR stays NULL for
    // A1 and P1. P2, with sheet 19, gets MIKTAR 7 although its previous row held 1, and its total
    // remains 7 instead of growing to 14.
    EXPECT_EQ(quantities(second),
              QStringList({QStringLiteral("A1|1|-|4|4|0.4|0.4|400|400"),
                           QStringLiteral("P1|2|-|30|30|3|3|3000|3000"),
                           QStringLiteral("P2|3|7|7|7|0.7|0.7|700|700")}));
    EXPECT_EQ(enclosures(second), kShippedEnclosures);
    // Names, variables, formulas, rates and PARENT_ID are carried over. Both amounts and SILINMEZ
    // come out NULL, even for the rows that had SILINMEZ 1 in the first payment.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT SIRA_NO, ACIKLAMA, TUTAR, HESAPLANAN_TUTAR, DEGISKEN_ADI, SILINMEZ, "
                                    "FORMUL, ORAN1, ORAN2, PARENT_ID FROM HAKEDIS_KESINTI WHERE HAKEDIS_ID = :h "
                                    "ORDER BY SIRA_NO"),
                     {{QStringLiteral(":h"), second}}),
              QStringList({QStringLiteral("1|Gelir Vergisi|-|-|a|-|-|-|-|1"),
                           QStringLiteral("2|Damga Vergisi|-|-|b|-|a*2|9|10|1"),
                           QStringLiteral("6|Gecikme Cezası|-|-|f|-|-|-|-|1")}));
    // Only P1 and P2 have rate rows. The vehicle item with sheet 3 has none in either payment.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT DOSYA_POZ_ID, TOPLAMFF, FF_TIS FROM POZ_GUNCEL_ISVEREN_ORANI "
                                    "WHERE HAKEDIS_ID = :h ORDER BY DOSYA_POZ_ID"),
                     {{QStringLiteral(":h"), second}}),
              QStringList({QStringLiteral("%1|0|3").arg(labour), QStringLiteral("%1|0|3").arg(noSheet)}));
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT SIRA_NO, TIP, PERS_ADI_ASIL, USER_ID FROM BIRIM_KASE WHERE HAKEDIS_ID = :h"),
                     {{QStringLiteral(":h"), second}}),
              QStringList({QStringLiteral("1|2|Ödeme Kaşesi|7")}));
}

TEST_F(SchemaPayments, PreviousPaymentIsTheLatestStartingBeforeThePaymentStarts)
{
    // One payment to create. A tediye of 1 makes it a bonus payment, and total is the cumulative
    // quantity stored for an existing one, distinct within a case so that the result tells which
    // payment was chosen.
    struct Existing
    {
        const char *number;
        const char *start;
        const char *end;
        int tediye;
        double total;
    };
    struct Case
    {
        const char *name;
        QList<Existing> existing;
        Existing added;
        QString expected; // previous cumulative quantity, "-" for a first payment
    };
    // For a payment starting 2023-02-11, those ending 01-31 and 02-10 both qualify, and the later
    // start, 01-15, wins over 01-01. A bonus payment also counts when it covers the very same
    // period, but not when it ends on 02-15 and the new payment ends on 01-31.
    const Case cases[] = {
        {"payment for an earlier period than the newest",
         {{"1", "2023-01-01", "2023-01-31", 0, 1}, {"3", "2023-03-01", "2023-03-31", 0, 3}},
         {"2", "2023-02-01", "2023-02-28", 0, 0},
         QStringLiteral("1")},
        {"latest start among those ending before",
         {{"1", "2023-01-01", "2023-01-31", 0, 1}, {"2", "2023-01-15", "2023-02-10", 0, 2}},
         {"3", "2023-02-11", "2023-02-28", 0, 0},
         QStringLiteral("2")},
        {"bonus payment of the same period",
         {{"T", "2023-01-01", "2023-01-31", 1, 5}},
         {"1", "2023-01-01", "2023-01-31", 0, 0},
         QStringLiteral("5")},
        {"bonus payment ending later is no previous payment",
         {{"T", "2023-01-01", "2023-02-15", 1, 5}},
         {"1", "2023-01-01", "2023-01-31", 0, 0},
         QStringLiteral("-")},
        {"first bonus payment is prepared as a first payment", {}, {"T", "2023-01-01", "2023-01-31", 1, 0},
         QStringLiteral("-")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case creates a file with the same number, so its rows are undone before the next
        // one. Keep to EXPECT checks in this loop: a failing ASSERT would leave the test before
        // the rollback.
        savepoint("durum");
        const int file = newFile(QStringLiteral("ON-1"));
        const int item = newItem(file, QStringLiteral("A1"), 3);
        for (const Existing &e : c.existing) {
            const int payment = newPayment(file, QString::fromLatin1(e.number), QString::fromLatin1(e.start),
                                           QString::fromLatin1(e.end), e.tediye);
            // The total has to be stored before the next payment is created. In the first case
            // payment 3 may already hold a row carried from payment 1, which this call then
            // overwrites with 3.
            setQuantity(payment, item, 1, e.total);
        }
        const int added = newPayment(file, QString::fromLatin1(c.added.number), QString::fromLatin1(c.added.start),
                                     QString::fromLatin1(c.added.end), c.added.tediye);
        // A first payment has no quantity row, so the check relies on scalar() giving an invalid
        // QVariant when nothing is found, which is shown as "-".
        const QVariant previous = scalar(
            QStringLiteral("SELECT ONCEKI_MIKTAR FROM HAKEDIS_METRAJ WHERE HAKEDIS_ID = :h"),
            {{QStringLiteral(":h"), added}});
        EXPECT_EQ(previous.isValid() ? previous.toString() : QStringLiteral("-"), c.expected);
        if (c.expected == QLatin1String("-")) {
            EXPECT_EQ(enclosures(added), kShippedEnclosures);
            EXPECT_EQ(deductions(added), kShippedDeductions);
        }
        rollbackTo("durum");
    }
}

TEST_F(SchemaPayments, QuantityRowTakesThePreviousGroupsOnceOnly)
{
    const int file = newFile(QStringLiteral("GR-1"));
    const int item = newItem(file, QStringLiteral("A1"), 3);
    const int other = newItem(file, QStringLiteral("A2"), 3);
    const int first = newPayment(file, QStringLiteral("1"), QStringLiteral("2023-01-01"), QStringLiteral("2023-01-31"));
    setQuantity(first, item, 1, 1);
    // The first payment has a single quantity row, so the cross join with the two values gives it
    // exactly two groups, G1 and G2.
    sql(QStringLiteral("INSERT INTO METRAJ_GRUP (METRAJ_ID, GRUP_KODU, GRUP_ADI) "
                       "SELECT METRAJ_ID, v.K, v.A FROM HAKEDIS_METRAJ, (VALUES ('G1', 'Bina A'), ('G2', 'Bina B')) v (K, A) "
                       "WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), first}});
    const int second = newPayment(file, QStringLiteral("2"), QStringLiteral("2023-02-01"),
                                  QStringLiteral("2023-02-28"));

    // Groups are listed in the order of their ids, so a second copy would show as a longer string,
    // such as G1, G2, G1, G2. With no groups string_agg yields NULL, not an empty string.
    const QString groups = QStringLiteral(
        "SELECT string_agg(g.GRUP_KODU || '=' || g.GRUP_ADI, ',' ORDER BY g.GRUP_ID) FROM METRAJ_GRUP g "
        "JOIN HAKEDIS_METRAJ m ON m.METRAJ_ID = g.METRAJ_ID WHERE m.HAKEDIS_ID = :h AND m.DOSYA_POZ_ID = :p");
    const QVariantMap secondItem = {{QStringLiteral(":h"), second}, {QStringLiteral(":p"), item}};
    EXPECT_EQ(scalar(groups, secondItem).toString(), QStringLiteral("G1=Bina A,G2=Bina B"));

    // The carried row starts without a MIKTAR. The first update fills it and the second changes
    // it, and neither may add the groups again.
    sql(QStringLiteral("UPDATE HAKEDIS_METRAJ SET MIKTAR = 3 WHERE HAKEDIS_ID = :h"), {{QStringLiteral(":h"), second}});
    sql(QStringLiteral("UPDATE HAKEDIS_METRAJ SET MIKTAR = 4 WHERE HAKEDIS_ID = :h"), {{QStringLiteral(":h"), second}});
    EXPECT_EQ(scalar(groups, secondItem).toString(), QStringLiteral("G1=Bina A,G2=Bina B"));

    // A row added by hand to a later payment finds the groups of the item too.
    const int third = newPayment(file, QStringLiteral("3"), QStringLiteral("2023-03-01"), QStringLiteral("2023-03-31"));
    sql(QStringLiteral("DELETE FROM HAKEDIS_METRAJ WHERE HAKEDIS_ID = :h"), {{QStringLiteral(":h"), third}});
    // Only the keys are given, so the groups have to be found through the item in an earlier
    // payment. A2 has had no quantity row in any payment, which makes it the case with nothing to
    // find.
    sql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID) VALUES (:h, :p), (:h, :o)"),
        {{QStringLiteral(":h"), third}, {QStringLiteral(":p"), item}, {QStringLiteral(":o"), other}});
    EXPECT_EQ(scalar(groups, {{QStringLiteral(":h"), third}, {QStringLiteral(":p"), item}}).toString(),
              QStringLiteral("G1=Bina A,G2=Bina B"));
    EXPECT_TRUE(scalar(groups, {{QStringLiteral(":h"), third}, {QStringLiteral(":p"), other}}).isNull());
}

TEST_F(SchemaPayments, DeletedQuantityRowTakesItsTimesheetRows)
{
    const int file = newFile(QStringLiteral("SM-1"));
    const int staff = newItem(file, QStringLiteral("P1"), 1);
    // The fuel item is tied to its timesheet by AKARYAKIT_ID 3. PUANTAJ_10 has no item column, so
    // its rows are matched by payment, fuel and order number.
    const int fuel = newItem(file, QStringLiteral("Y1"), 10, QStringLiteral("AKARYAKIT_ID"), QStringLiteral("3"));
    const int first = newPayment(file, QStringLiteral("1"), QStringLiteral("2023-01-01"), QStringLiteral("2023-01-31"));
    // Created before any quantity is stored, so it inherits no rows. Otherwise the fuel row would
    // arrive with order 2, and setQuantity() would keep that order in place of the 0 needed below.
    const int second = newPayment(file, QStringLiteral("2"), QStringLiteral("2023-02-01"), QStringLiteral("2023-02-28"));
    setQuantity(first, staff, 1, 1);
    setQuantity(first, fuel, 2, 1);
    setQuantity(second, staff, 1, 1);
    setQuantity(second, fuel, 0, 1);
    sql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ_DETAY (METRAJ_ID, SIRA_NO, MIKTAR) "
                       "SELECT METRAJ_ID, 1, 1 FROM HAKEDIS_METRAJ"));
    sql(QStringLiteral("INSERT INTO PUANTAJ_1 (HAKEDIS_ID, DOSYA_POZ_ID, SIRA_NO) VALUES (:a, :p, 1), (:b, :p, 1)"),
        {{QStringLiteral(":a"), first}, {QStringLiteral(":b"), second}, {QStringLiteral(":p"), staff}});
    // MIKTAR numbers the rows 1 to 6, so the survivors can be named. The fuel row of the first
    // payment has order 2 and takes only row 1; row 2 has another order and row 3 another fuel.
    // The fuel row of the second payment has order 0 and takes both rows of fuel 3, rows 4 and 5,
    // leaving row 6.
    sql(QStringLiteral("INSERT INTO PUANTAJ_10 (HAKEDIS_ID, AKARYAKIT_ID, FIELDSIRA, MIKTAR) VALUES "
                       "(:a, 3, 2, 1), (:a, 3, 1, 2), (:a, 4, 2, 3), (:b, 3, 1, 4), (:b, 3, 2, 5), (:b, 4, 1, 6)"),
        {{QStringLiteral(":a"), first}, {QStringLiteral(":b"), second}});

    // Removes three of the four quantity rows: both of the first payment and the fuel row of the
    // second. The second payment's staff row stays, along with its timesheet row and its one
    // detail row.
    sql(QStringLiteral("DELETE FROM HAKEDIS_METRAJ WHERE HAKEDIS_ID = :a OR DOSYA_POZ_ID = :f"),
        {{QStringLiteral(":a"), first}, {QStringLiteral(":f"), fuel}});

    EXPECT_EQ(rowsOf(QStringLiteral("SELECT HAKEDIS_ID = :b FROM PUANTAJ_1"), {{QStringLiteral(":b"), second}}),
              QStringList({QStringLiteral("true")}));
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT MIKTAR FROM PUANTAJ_10 ORDER BY MIKTAR")),
              QStringList({QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("6")}));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM HAKEDIS_METRAJ_DETAY")), 1);
}

TEST_F(SchemaPayments, DeletedPaymentTakesTheRowsNoKeyRemoves)
{
    const int file = newFile(QStringLiteral("SH-1"), 1);
    newItem(file, QStringLiteral("P1"), 1);
    // The stamp must exist before the payments, since they get their BIRIM_KASE rows from it.
    // Without it the check for the kept payment would find none.
    sql(QStringLiteral("INSERT INTO BIRIM_KASE (BIRIM_ID, DOSYA_ID, SIRA_NO, PERS_ADI_ASIL) VALUES (1, :f, 1, 'Kaşe')"),
        {{QStringLiteral(":f"), file}});
    const int gone = newPayment(file, QStringLiteral("1"), QStringLiteral("2023-01-01"), QStringLiteral("2023-01-31"));
    const int kept = newPayment(file, QStringLiteral("2"), QStringLiteral("2023-02-01"), QStringLiteral("2023-02-28"));
    // These three tables are filled by hand. The other four checked below get their rows when the
    // payment is created.
    for (const int payment : {gone, kept}) {
        const QVariantMap p = {{QStringLiteral(":f"), file}, {QStringLiteral(":h"), payment}};
        sql(QStringLiteral("INSERT INTO GECIKME_CEZASI (DOSYA_ID, HAKEDIS_ID) VALUES (:f, :h)"), p);
        sql(QStringLiteral("INSERT INTO HAKEDIS_ICMAL (DOSYA_ID, HAKEDIS_ID) VALUES (:f, :h)"), p);
        sql(QStringLiteral("INSERT INTO PERSONEL_TEDIYE (DOSYA_ID, HAK_ID) VALUES (:f, :h)"), p);
    }

    sql(QStringLiteral("DELETE FROM DOSYA_HAKEDIS WHERE HAKEDIS_ID = :h"), {{QStringLiteral(":h"), gone}});

    // The column is part of the table's entry because PERSONEL_TEDIYE refers to the payment as
    // HAK_ID, not HAKEDIS_ID.
    struct Table
    {
        const char *name;
        const char *column;
    };
    const Table tables[] = {{"GECIKME_CEZASI", "HAKEDIS_ID"},   {"HAKEDIS_ICMAL", "HAKEDIS_ID"},
                            {"HAKEDIS_KESINTI", "HAKEDIS_ID"},  {"HAKEDIS_DIZI_PUSULASI", "HAKEDIS_ID"},
                            {"POZ_GUNCEL_ISVEREN_ORANI", "HAKEDIS_ID"}, {"BIRIM_KASE", "HAKEDIS_ID"},
                            {"PERSONEL_TEDIYE", "HAK_ID"}};
    for (const Table &t : tables) {
        SCOPED_TRACE(t.name);
        // Table and column names cannot be bound as parameters, so they are put into the text; the
        // payment's id is still bound.
        const QString rowsOfPayment = QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = :h")
                                          .arg(QString::fromLatin1(t.name), QString::fromLatin1(t.column));
        EXPECT_EQ(count(rowsOfPayment, {{QStringLiteral(":h"), gone}}), 0);
        // Rows left for the other payment show that the deletion is limited to one payment, and
        // that the zero above is not due to a table that was empty from the start.
        EXPECT_GT(count(rowsOfPayment, {{QStringLiteral(":h"), kept}}), 0);
    }
    // The file's own stamp, with no payment, is the source for later first payments and must
    // outlive the copies.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM BIRIM_KASE WHERE DOSYA_ID = :f AND HAKEDIS_ID IS NULL"),
                    {{QStringLiteral(":f"), file}}),
              1);
}

TEST_F(SchemaPayments, WithholdingRateAppliesFromItsDateUntilTheNext)
{
    // A rate holds from its date, that day included, until a newer one begins: the newest row
    // dated on or before :d wins. A date before the first rate gives no row.
    const QString rate = QStringLiteral(
        "SELECT o.ORAN1 || '/' || o.ORAN2 FROM TEVKIFAT_ORANLARI o JOIN TEVKIFAT_MAL_HIZMET_TANIMLARI d "
        "ON d.ID = o.TEVKIFAT_ID WHERE d.TANIM = :t AND o.TARIH <= :d ORDER BY o.TARIH DESC LIMIT 1");
    struct Case
    {
        const char *definition;
        const char *date;
        const char *expected;
    };
    // The construction entry is asked at three dates and moves from 2/10 to 3/10 to 4/10, so a
    // wrong choice among its rows cannot pass. The definitions must match TANIM letter for letter.
    const Case cases[] = {
        {"Yapım İşleri İle Bu İşlere İlişkin Mühendislik Mimarlık ve Etür Proje Hizmetleri", "2017-06-30", "2/10"},
        {"Yapım İşleri İle Bu İşlere İlişkin Mühendislik Mimarlık ve Etür Proje Hizmetleri", "2020-05-01", "3/10"},
        {"Yapım İşleri İle Bu İşlere İlişkin Mühendislik Mimarlık ve Etür Proje Hizmetleri", "2021-03-01", "4/10"},
        {"Temizlik, Çevre ve Bahçe Bakım Hizmetleri", "2021-02-28", "7/10"},
        {"Tevkifat Uygulanmıyor", "2024-01-01", "0/0"},
        {"Ticari Reklam Hizmetleri", "2013-03-01", "3/10"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.date);
        // The definitions contain Turkish letters and need fromUtf8(); fromLatin1() would garble
        // them and the query would find nothing. Dates and rates are plain ASCII.
        EXPECT_EQ(scalar(rate, {{QStringLiteral(":t"), QString::fromUtf8(c.definition)},
                                {QStringLiteral(":d"), QString::fromLatin1(c.date)}})
                      .toString(),
                  QString::fromLatin1(c.expected));
    }
    // Pins the ids of three definitions, so a change in the shipped list that shifts them fails
    // here. It also proves that 'Diğer' exists, which the next check depends on.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT ID FROM TEVKIFAT_MAL_HIZMET_TANIMLARI WHERE TANIM IN "
                                    "('Yapım İşleri İle Bu İşlere İlişkin Mühendislik Mimarlık ve Etür Proje Hizmetleri', "
                                    "'Diğer', 'Ticari Reklam Hizmetleri') ORDER BY ID")),
              QStringList({QStringLiteral("9"), QStringLiteral("18"), QStringLiteral("20")}));
    // The day before 2013-03-01 has no rate for this definition, so the result is NULL and not
    // some default.
    EXPECT_TRUE(scalar(rate, {{QStringLiteral(":t"), QStringLiteral("Diğer")},
                              {QStringLiteral(":d"), QStringLiteral("2013-02-28")}})
                    .isNull());
}

} // namespace

// Contract-file tables that hang on a payment or an item go with it.
TEST_F(SchemaPayments, FileTablesOfAPaymentOrItemGoWithIt)
{
    const int file = newFile(QStringLiteral("SH-2"));
    const int item = newItem(file, QStringLiteral("P1"), 1);
    const int payment = newPayment(file, QStringLiteral("1"), QStringLiteral("2023-01-01"),
                                   QStringLiteral("2023-01-31"));
    sql(QStringLiteral("INSERT INTO DOSYA_SURE_UZATIM (DOSYA_ID, HAKEDIS_ID) VALUES (:f, :h)"),
        {{QStringLiteral(":f"), file}, {QStringLiteral(":h"), payment}});
    sql(QStringLiteral("INSERT INTO DOSYA_SOZLESME_ARTIS (DOSYA_ID, HAKEDIS_ID) VALUES (:f, :h)"),
        {{QStringLiteral(":f"), file}, {QStringLiteral(":h"), payment}});
    // This row hangs on the item alone, so it is the item's deletion that has to remove it,
    // whereas the two rows above go with the payment.
    sql(QStringLiteral("INSERT INTO DOSYA_FAZLA_MESAI_POZ_LISTE (DOSYA_ID, DOSYA_POZ_ID) VALUES (:f, :p)"),
        {{QStringLiteral(":f"), file}, {QStringLiteral(":p"), item}});

    // The file itself is kept, so its own removal cannot be what clears the three tables.
    sql(QStringLiteral("DELETE FROM DOSYA_HAKEDIS WHERE HAKEDIS_ID = :h"), {{QStringLiteral(":h"), payment}});
    sql(QStringLiteral("DELETE FROM DOSYA_POZ WHERE DOSYA_POZ_ID = :p"), {{QStringLiteral(":p"), item}});

    // Counting by DOSYA_ID also catches a row that stayed behind with its payment or item
    // reference merely set to NULL.
    for (const char *table : {"DOSYA_SURE_UZATIM", "DOSYA_SOZLESME_ARTIS", "DOSYA_FAZLA_MESAI_POZ_LISTE"})
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1 WHERE DOSYA_ID = :f")
                            .arg(QString::fromLatin1(table)),
                        {{QStringLiteral(":f"), file}}),
                  0)
            << table;
}
