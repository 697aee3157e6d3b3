/*
 * Checks the spare-parts calculations and database functions directly, without opening a window.
 * Two tests cover plain arithmetic; the others share a fixture of one file, two payments and three
 * items. A material row lives in PUANTAJ_23, its quantity per plate in PUANTAJ_23_ARAC, and the
 * transfer turns the row's total into a line of HAKEDIS_METRAJ_DETAY. The transfer tests write
 * that total with plain SQL, so they need no vehicle quantities. The February payment serves as a
 * control: work on the March payment must leave its rows alone.
 */
#include "SparePartsSheet.h"

#include "AppError.h"
#include "DatabaseTest.h"
#include "Decimal.h"
#include "SqlDataSet.h"

#include <gtest/gtest.h>

namespace {

// The parse result is dereferenced without a check, so the text must be a valid decimal number.
Decimal dec(const char *text)
{
    return *Decimal::parse(QString::fromLatin1(text));
}

} // namespace

// The result is total / contract * 100, rounded to the given decimals: 10 of 40 gives 25, 1 of 3
// gives 33.33, and 2 of 3 with no decimals rounds up to 67. A zero contract quantity yields 0
// instead of a division, and so does a file that is not lump sum.
TEST(SparePartPercentage, ShareOfTheContractQuantityOnLumpSumOnly)
{
    struct Case
    {
        bool lumpSum;
        const char *total, *contract;
        int decimals;
        const char *expected;
    };
    const QList<Case> cases = {
        {true, "10", "40", 2, "25"},
        {true, "10", "0", 2, "0"},
        {false, "10", "40", 2, "0"},
        {true, "1", "3", 2, "33.33"},
        {true, "2", "3", 0, "67"},
        {true, "1", "8", 2, "12.5"},
        // An empty row of an item with a negative contract quantity stays 0;
        // a positive total still takes its share.
        {true, "0", "-5", 2, "0"},
        {true, "5", "-10", 2, "-50"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SparePartPercentage(c.lumpSum, dec(c.total), dec(c.contract), c.decimals),
                  dec(c.expected))
            << c.total << " of " << c.contract;
}

// The cells may hold a Decimal, a double or nothing in the same list: 3, an empty cell and 2.5 add
// up to 5.5. A row without vehicles totals zero, not null.
TEST(VehicleTotal, EmptyCellsCountZero)
{
    EXPECT_EQ(VehicleTotal({QVariant::fromValue(dec("3")), QVariant(), QVariant(2.5)}), dec("5.5"));
    EXPECT_EQ(VehicleTotal({}), Decimal());
}

// A lump-sum goods file buying spare parts: two parts with quantity rows in
// the March payment (contract quantities 40 and 0), a third without one, and
// a February payment of its own.
class SparePartsSheet : public DatabaseTest
{
protected:
    // The order matters: payments and items store the file's id, and addItem writes its quantity
    // row against payment, so that must exist before the first item. The vehicle pool is emptied
    // because a later test reads the pool's only ID without a condition.
    void SetUp() override
    {
        DatabaseTest::SetUp();
        sql(QStringLiteral("DELETE FROM DOSYA"));
        sql(QStringLiteral("DELETE FROM ARAC_HAVUZU"));
        file = scalar(QStringLiteral("INSERT INTO DOSYA (USER_ID, BIRIM_ID, DOSYA_NO, ISIN_ADI, "
                                     "TEMIN_TURU, ARSIV) VALUES (1, 1, '2025/9', 'Yedek Parça', 1, "
                                     "0) RETURNING DOSYA_ID"))
                   .toInt();
        other = addPayment("1", "2025-02-01");
        payment = addPayment("2", "2025-03-01");
        filter = addItem("YP-1", "Yağ Filtresi", 40, true);
        brake = addItem("YP-2", "Fren Balatası", 0, true);
        unpaid = addItem("YP-3", "Silecek", 10, false);
    }

    // The start must be the first of a month for the period to cover that month: 2025-02-01 plus a
    // month less a day ends on 2025-02-28.
    int addPayment(const char *no, const char *from)
    {
        return scalar(QStringLiteral("INSERT INTO DOSYA_HAKEDIS (DOSYA_ID, HAKEDIS_NO, BAS_TARIHI, "
                                     "BIT_TARIHI, KILITLI) VALUES (:f, :n, :b, "
                                     "(:b::date + interval '1 month' - interval '1 day'), 0) "
                                     "RETURNING HAKEDIS_ID"),
                      {{QStringLiteral(":f"), file},
                       {QStringLiteral(":n"), QString::fromLatin1(no)},
                       {QStringLiteral(":b"), QString::fromLatin1(from)}})
            .toInt();
    }

    // The quantity row in HAKEDIS_METRAJ is what a transfer writes its line under. An item made
    // without one can still have material rows, but nothing of it is transferred.
    int addItem(const char *code, const char *name, int contract, bool quantityRow)
    {
        const int id = scalar(QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_ID, KODU, TANIMI, BIRIM, "
                                             "PUANTAJ_CETVEL_ID, MIKTAR) VALUES (:f, :c, :t, 'Adet', "
                                             "25, :m) RETURNING DOSYA_POZ_ID"),
                              {{QStringLiteral(":f"), file},
                               {QStringLiteral(":c"), QString::fromUtf8(code)},
                               {QStringLiteral(":t"), QString::fromUtf8(name)},
                               {QStringLiteral(":m"), contract}})
                           .toInt();
        if (quantityRow)
            sql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, SIRA_NO) "
                               "VALUES (:h, :p, 1)"),
                {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), id}});
        return id;
    }

    // A hakedisId of 0 means the March payment. An item of 0 makes a row with no material chosen
    // yet.
    int addRow(int item, int sNo, int hakedisId = 0)
    {
        return scalar(QStringLiteral("INSERT INTO PUANTAJ_23 (HAKEDIS_ID, DOSYA_POZ_ID, GRUP_ID, "
                                     "S_NO) VALUES (:h, :p, -1, :s) RETURNING ID"),
                      {{QStringLiteral(":h"), hakedisId ? hakedisId : payment},
                       {QStringLiteral(":p"), item},
                       {QStringLiteral(":s"), sNo}})
            .toInt();
    }

    // Sets the stored total directly, with no vehicle quantities behind it.
    void setTotal(int row, const char *total)
    {
        sql(QStringLiteral("UPDATE PUANTAJ_23 SET TOPLAM = :t WHERE ID = :id"),
            {{QStringLiteral(":t"), QString::fromLatin1(total)}, {QStringLiteral(":id"), row}});
    }

    // Reads the rows of both payments, so a change that strays into February shows up too. A null
    // quantity appears as "-".
    QStringList vehicleRows()
    {
        return rowsOf(QStringLiteral("SELECT PUANTAJ_ID, ARAC_ID, PLAKA, MIKTAR FROM "
                                     "PUANTAJ_23_ARAC ORDER BY PUANTAJ_ID, PLAKA, ID"));
    }

    // The item's quantity-row lines "text|quantity|percentage|type", then
    // the row's quantity.
    QStringList green(int item)
    {
        const QVariantMap key{{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), item}};
        QStringList lines = rowsOf(
            QStringLiteral("SELECT d.ACIKLAMA, d.MIKTAR, d.YUZDE, d.TIP FROM HAKEDIS_METRAJ_DETAY d "
                           "JOIN HAKEDIS_METRAJ m ON m.METRAJ_ID = d.METRAJ_ID WHERE "
                           "m.HAKEDIS_ID = :h AND m.DOSYA_POZ_ID = :p ORDER BY d.SIRA_NO"),
            key);
        // The quantity kept on the row itself comes last, so a single comparison covers the lines
        // and their sum, for example lines of 4 and 10 followed by 14.
        lines << scalar(QStringLiteral("SELECT MIKTAR FROM HAKEDIS_METRAJ WHERE HAKEDIS_ID = :h "
                                       "AND DOSYA_POZ_ID = :p"),
                        key)
                     .toString();
        return lines;
    }

    int file = 0, other = 0, payment = 0, filter = 0, brake = 0, unpaid = 0;
};

TEST_F(SparePartsSheet, QuantitiesAreKeptOnePerRowAndPlateAndPivotedByPlate)
{
    // Only this plate is in the pool, so its vehicle rows carry the pool's ID while the other
    // plates are stored with ARAC_ID 0.
    sql(QStringLiteral("INSERT INTO ARAC_HAVUZU (SIRA_NO, PLAKA) VALUES (1, '06 AB 123')"));
    const int pool = scalar(QStringLiteral("SELECT ID FROM ARAC_HAVUZU")).toInt();
    const int first = addRow(filter, 1);
    const int second = addRow(brake, 2);
    const int elsewhere = addRow(filter, 1, other);
    // Storing again for the same row and plate replaces the quantity, 3 by 3.5, instead of adding
    // a second row. The apostrophe in the second plate would break a statement that pasted the
    // text in unquoted.
    StoreVehicleQuantity(first, QStringLiteral("06 AB 123"), dec("3"));
    StoreVehicleQuantity(first, QStringLiteral("34 O'K 99"), dec("2"));
    StoreVehicleQuantity(first, QStringLiteral("06 AB 123"), dec("3.5"));
    // Storing no quantity still creates the vehicle row, which is how a plate can have a column
    // before anything is typed.
    StoreVehicleQuantity(second, QStringLiteral("06 AB 123"), std::nullopt);
    StoreVehicleQuantity(elsewhere, QStringLiteral("35 ZZ 1"), dec("9"));
    EXPECT_EQ(vehicleRows(),
              (QStringList{QStringLiteral("%1|%2|06 AB 123|3.5").arg(first).arg(pool),
                           QStringLiteral("%1|0|34 O'K 99|2").arg(first),
                           QStringLiteral("%1|%2|06 AB 123|-").arg(second).arg(pool),
                           QStringLiteral("%1|0|35 ZZ 1|9").arg(elsewhere)}));

    // The plate list has one entry per plate across the payment's rows, so 06 AB 123 appears once
    // although two rows have it, and February's 35 ZZ 1 is absent.
    const SparePartsPivot all = ReadSparePartsPivot(payment, SparePartsRows::All);
    EXPECT_EQ(all.plates, (QStringList{QStringLiteral("06 AB 123"), QStringLiteral("34 O'K 99")}));
    EXPECT_EQ(all.quantity(first, QStringLiteral("34 O'K 99")), dec("2"));
    // A vehicle row without a quantity and a missing vehicle row read the same through the pivot.
    EXPECT_EQ(all.quantity(second, QStringLiteral("06 AB 123")), std::nullopt);
    EXPECT_EQ(all.quantity(second, QStringLiteral("34 O'K 99")), std::nullopt);

    // Emptying a cell keeps its vehicle row without a quantity.
    StoreVehicleQuantity(first, QStringLiteral("34 O'K 99"), std::nullopt);
    // 34 O'K 99 now has no quantity on any row, so the filled view drops its column while the full
    // view keeps both.
    const SparePartsPivot filled = ReadSparePartsPivot(payment, SparePartsRows::Filled);
    EXPECT_EQ(filled.plates, QStringList{QStringLiteral("06 AB 123")});
    EXPECT_EQ(ReadSparePartsPivot(payment, SparePartsRows::All).plates.size(), 2);

    // "Araç Sil" takes the plate from every row of this payment only.
    EXPECT_EQ(RemoveVehicles(payment, {QStringLiteral("06 AB 123"), QStringLiteral("35 ZZ 1")}), 2);
    // Both rows of 06 AB 123 are gone, from first and from second. 35 ZZ 1 was named as well, but
    // it exists only under February, so its row stays.
    EXPECT_EQ(vehicleRows(), (QStringList{QStringLiteral("%1|0|34 O'K 99|-").arg(first),
                                          QStringLiteral("%1|0|35 ZZ 1|9").arg(elsewhere)}));
}

TEST_F(SparePartsSheet, RowVariantsChooseWhatTheSheetShows)
{
    const int first = addRow(filter, 1);
    const int second = addRow(brake, 2);
    // A row without a material is listed by All and left out by Materials.
    const int blank = addRow(0, 3);
    // A stored quantity of 0 does not make a row filled, so Filled shows only first.
    StoreVehicleQuantity(second, QStringLiteral("06 AB 123"), dec("0"));
    StoreVehicleQuantity(first, QStringLiteral("06 AB 123"), dec("1"));
    SqlDataSet rows;
    // The same dataset is prepared and reopened for each variant, so afterwards it holds the
    // result of the last call. Column 0 is the row's ID.
    const auto ids = [&](SparePartsRows which) {
        PrepareSparePartsRows(rows, which, payment);
        rows.open();
        QList<int> shown;
        for (int row = 0; row < rows.recordCount(); ++row)
            shown << rows.valueAt(row, 0).toInt();
        return shown;
    };
    EXPECT_EQ(ids(SparePartsRows::Materials), (QList<int>{first, second}));
    EXPECT_EQ(ids(SparePartsRows::All), (QList<int>{first, second, blank}));
    EXPECT_EQ(ids(SparePartsRows::Filled), QList<int>{first});
    // This reads the Filled result left open by the call above, whose only row is the oil
    // filter's. PostgreSQL folds unquoted names to lower case, hence the upper-casing before the
    // comparison.
    EXPECT_EQ(rows.fieldNames().join(u',').toUpper(), SparePartsFixedFields().join(u','));
    EXPECT_EQ(rows.asString(QStringLiteral("MALZEME")), QStringLiteral("Yağ Filtresi"));
}

// Two workstations add a row at the same moment: the identity gives each its
// own id, and a later insert does not collide with either.
TEST_F(SparePartsSheet, NewRowsFromTwoConnectionsTakeTheirIdsFromTheIdentity)
{
    QSqlDatabase b = openConnection(QStringLiteral("workstation-b"));
    SqlDataSet mine, theirs({}, nullptr, QStringLiteral("workstation-b"));
    QList<int> ids;
    // Both datasets append before either one posts, so two unsaved rows exist at once. An id
    // worked out from the highest stored one at this point would be the same for both.
    for (SqlDataSet *rows : {&mine, &theirs}) {
        PrepareSparePartsRows(*rows, SparePartsRows::All, payment);
        rows->open();
        rows->append();
        rows->setValue(QStringLiteral("HAKEDIS_ID"), payment);
        rows->setValue(QStringLiteral("DOSYA_POZ_ID"), filter);
    }
    // After the post the dataset must know the id given by the database and the material's name,
    // though only the item's id was set.
    for (SqlDataSet *rows : {&mine, &theirs}) {
        rows->post();
        ids << rows->asInt(QStringLiteral("ID"));
        EXPECT_EQ(rows->asString(QStringLiteral("MALZEME")), QStringLiteral("Yağ Filtresi"));
    }
    EXPECT_NE(ids[0], ids[1]);
    EXPECT_GT(addRow(brake, 3), qMax(ids[0], ids[1]));
}

TEST_F(SparePartsSheet, TransferWritesOneLinePerItemWithItsLumpSumPercentage)
{
    // A line of TIP 0, as typed by hand. The transfer writes TIP 1 and must leave this one as it
    // is.
    sql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ_DETAY (METRAJ_ID, SIRA_NO, ACIKLAMA, MIKTAR, "
                       "YUZDE, KILITLI, TIP) SELECT METRAJ_ID, 1, 'Elle', 4, 0, 0, 0 "
                       "FROM HAKEDIS_METRAJ WHERE HAKEDIS_ID = :h AND DOSYA_POZ_ID = :p"),
        {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), filter}});
    setTotal(addRow(filter, 1), "10");
    setTotal(addRow(brake, 2), "10");
    // This item has a total but no quantity row, so the transfer reports 2 items, not 3.
    setTotal(addRow(unpaid, 3), "7");
    const SparePartsTransferValues values{payment, true, 2};
    EXPECT_EQ(TransferSpareParts(values), 2);
    // A second transfer has to update the existing line. If it added another, the lists below
    // would be longer and the sum would be 24 instead of 14.
    EXPECT_EQ(TransferSpareParts(values), 2);
    EXPECT_EQ(green(filter), (QStringList{QStringLiteral("Elle|4|0|0"),
                                          QStringLiteral("Puantaj Cetvelinden Gelen Toplam|10|25|1"),
                                          QStringLiteral("14")}));
    // The contract quantity of 0 gives a percentage of 0, yet the quantity of 10 is still
    // transferred.
    EXPECT_EQ(green(brake), (QStringList{QStringLiteral("Puantaj Cetvelinden Gelen Toplam|10|0|1"),
                                         QStringLiteral("10")}));

    // Deleting the material row empties its transferred line only.
    sql(QStringLiteral("DELETE FROM PUANTAJ_23 WHERE DOSYA_POZ_ID = :p"),
        {{QStringLiteral(":p"), filter}});
    // No transfer runs in between, so the delete alone empties the quantity and brings the sum
    // from 14 back to 4. The percentage of 25 stays on the line until the next transfer.
    EXPECT_EQ(green(filter), (QStringList{QStringLiteral("Elle|4|0|0"),
                                          QStringLiteral("Puantaj Cetvelinden Gelen Toplam|-|25|1"),
                                          QStringLiteral("4")}));

    // Added again and transferred, the item's line is the same one.
    setTotal(addRow(filter, 4), "2");
    // With the lump-sum flag off, the old percentage of 25 is overwritten with 0, and the sum
    // becomes 4 + 2 = 6.
    TransferSpareParts({payment, false, 2});
    EXPECT_EQ(green(filter), (QStringList{QStringLiteral("Elle|4|0|0"),
                                          QStringLiteral("Puantaj Cetvelinden Gelen Toplam|2|0|1"),
                                          QStringLiteral("6")}));
}
