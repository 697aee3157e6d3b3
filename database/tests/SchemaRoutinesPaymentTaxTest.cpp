/*
 * Checks the database routines that break a payment into the amounts taxed at each VAT or
 * withholding rate. Each test builds a file, its items and a payment, writes the payment's
 * quantities, then queries a set-returning function and compares its rows as text, with columns
 * joined by "|". Items and payment come first because setQuantity needs the ids of both. Amounts
 * are cast to two decimals in SQL, so the expectations also pin down the rounding.
 */
#include "SchemaRoutinesPaymentFixture.h"

namespace {

class SchemaRoutinesTax : public SchemaRoutinesPaymentTest
{
protected:
    // Joins each result row back to its item, so expectations can use the item code instead of a
    // generated id. Sorting by code and then by the numeric amount fixes the order of two rows of
    // one item, as with 3.00 and 8.00 for E. Group 0 returns the rows of both TUR values, 5 or 6
    // only the matching ones.
    static QStringList itemRows(int payment, int group)
    {
        return rowsOf(
            QStringLiteral("SELECT p.KODU, r.PUANTAJ_CETVEL_ID, r.KDV::text, "
                           "r.TUTAR::numeric(18,2)::text, r.TUR "
                           "FROM FN_KDVORANLARI_VE_KESINTILER_1(:h, 2, :t) r "
                           "JOIN DOSYA_POZ p ON p.DOSYA_POZ_ID = r.POZID ORDER BY p.KODU, r.TUTAR"),
            {{QStringLiteral(":h"), payment}, {QStringLiteral(":t"), group}});
    }
};

TEST_F(SchemaRoutinesTax, VehicleHireSplitsIntoVehicleAndDriverRows)
{
    // The payment covers January 2024, so the 5/10 in force since 2023 applies and the 9/10
    // starting on 1 February must not show up.
    const int vehicleRate =
        newWithholding(QStringLiteral("Deneme araç"),
                       {QStringLiteral("5/10@2023-01-01"), QStringLiteral("9/10@2024-02-01")});
    const int driverRate =
        newWithholding(QStringLiteral("Deneme şoför"), {QStringLiteral("7/10@2020-01-01")});
    // Starts one day after the payment's first day, yet inside its period. Item A3 uses it and is
    // absent from the expected rows, so a rate that begins during the period does not count.
    const int lateRate =
        newWithholding(QStringLiteral("Deneme geç"), {QStringLiteral("2/10@2024-01-02")});
    const int file = newFile(QStringLiteral("TV-1"));
    const QString columns =
        QStringLiteral("TANIMI, BIRIM_FIYATI, BFARAC, BFSOFOR, TEVKIFAT_ORAN_ID, "
                       "TEVKIFAT_ORAN_ID_SOFOR, KDV, RESMITATILCALISMA");
    // The last argument is SQL text: strings carry their own quotes and the values must follow the
    // order of the column list. The price of 1000 is split into 600 for the vehicle and 400 for
    // the driver, each with its own rate id, which yields two rows.
    const int both = newItem(
        file, QStringLiteral("A1"), 12, columns,
        QStringLiteral("'Kamyon', 1000, 600, 400, %1, %2, 20, 0").arg(vehicleRate).arg(driverRate));
    const int hours =
        newItem(file, QStringLiteral("A2"), 13, columns,
                QStringLiteral("'Vinç', 60, 60, NULL, %1, NULL, 10, 1").arg(vehicleRate));
    const int late =
        newItem(file, QStringLiteral("A3"), 12, columns,
                QStringLiteral("'Otobüs', 100, 100, NULL, %1, NULL, 20, 0").arg(lateRate));
    const int payment = newPayment(file, QStringLiteral("1"), QStringLiteral("2024-01-01"),
                                   QStringLiteral("2024-01-31"),
                                   QStringLiteral("MADDE7, KDV_ORANI"), QStringLiteral("100, 20"));
    setQuantity(payment, both, QStringLiteral("TOPLAM_MIKTAR = 1, ONCEKI_MIKTAR = 0"));
    // For this item the decimals are minutes: 2 h 30 less 1 h 15 is 1.25 hours, and at 60 an hour
    // that gives 75.00. Plain decimal arithmetic would give 69.00.
    setQuantity(payment, hours, QStringLiteral("TOPLAM_MIKTAR = 2.30, ONCEKI_MIKTAR = 1.15"));
    setQuantity(payment, late, QStringLiteral("TOPLAM_MIKTAR = 1"));

    // The payment's price difference of 100 is spread over the 3000 passed in, not over the sum of
    // the rows: 600/3000 gives 20.00, 400/3000 gives 13.33 and 75/3000 gives 2.50. DURUM is SON on
    // the last row of an item, whether that is the driver row or a lone vehicle row.
    EXPECT_EQ(
        rowsOf(QStringLiteral(
                   "SELECT ORAN1, ORAN2, DURUM, KODU, SIRA_NO, TANIMI, KDV::text, "
                   "HAKEDIS_TUTARI::numeric(18,2)::text, FF_TUTARI::numeric(18,2)::text, FF_TIS, "
                   "PUANTAJ_CETVEL_ID FROM FN_TEVKIFAT_ICIN_ARAC_SOFOR(:h, 3000)"),
               {{QStringLiteral(":h"), payment}}),
        (QStringList{QStringLiteral("5|10||A1|2|Kamyon - Araç|20.00|600.00|20.00|0|12"),
                     QStringLiteral("7|10|SON|A1|3|Kamyon - Şoför|20.00|400.00|13.33|0|12"),
                     QStringLiteral("5|10|SON|A2|2|Vinç - Araç|10.00|75.00|2.50|0|13")}));
}

TEST_F(SchemaRoutinesTax, ItemAmountsByArticleGroupAndVatRate)
{
    const int file = newFile(QStringLiteral("TV-2"));
    const QString columns = QStringLiteral("BIRIM, BIRIM_FIYATI, KDV");
    const int works =
        newItem(file, QStringLiteral("K"), 3, columns, QStringLiteral("'Adet', 10, 20"));
    const int staff =
        newItem(file, QStringLiteral("P"), 1, columns, QStringLiteral("'Gün', 100, 20"));
    const int overtime =
        newItem(file, QStringLiteral("P/2"), 1, QStringLiteral("POZ_ID, ") + columns,
                QStringLiteral("%1, 'Saat', 1.5, 20").arg(staff));
    const int electricity =
        newItem(file, QStringLiteral("E"), 21, columns, QStringLiteral("'kWh', 1, 10"));
    const int meterA =
        newItem(file, QStringLiteral("E/1"), 21, QStringLiteral("POZ_ID, ") + columns,
                QStringLiteral("%1, 'kWh', 2, 10").arg(electricity));
    const int meterB =
        newItem(file, QStringLiteral("E/2"), 21, QStringLiteral("POZ_ID, ") + columns,
                QStringLiteral("%1, 'kWh', 3, 10").arg(electricity));
    const int fuel =
        newItem(file, QStringLiteral("Y"), 22, QStringLiteral("KDV"), QStringLiteral("20"));
    const int fuelDeduction =
        newItem(file, QStringLiteral("Y/1"), 22, QStringLiteral("POZ_ID"), QString::number(fuel));
    const int hourly =
        newItem(file, QStringLiteral("S"), 1, columns, QStringLiteral("'Saat', 10, 0"));
    // The payment's own rate of 18 appears in no expected row: each item's KDV is used, including
    // the explicit 0 of item S.
    const int payment =
        newPayment(file, QStringLiteral("1"), QStringLiteral("2024-01-01"),
                   QStringLiteral("2024-01-31"), QStringLiteral("KDV_ORANI"), QStringLiteral("18"));
    setQuantity(payment, works, QStringLiteral("TOPLAM_MIKTAR = 5, ONCEKI_MIKTAR = 2"));
    setQuantity(payment, staff, QStringLiteral("TOPLAM_MIKTAR = 3, ONCEKI_MIKTAR = 1"));
    // 10 x 1.5 is 15.00, added to the staff item's (3 - 1) x 100 for the 215.00 of row P.
    setQuantity(payment, overtime, QStringLiteral("TOPLAM_MIKTAR = 10"));
    setQuantity(payment, electricity, QStringLiteral("TOPLAM_MIKTAR = 1000"));
    setQuantity(payment, meterA, QStringLiteral("TOPLAM_MIKTAR = 4"));
    setQuantity(payment, meterB, QStringLiteral("TOPLAM_MIKTAR = 1"));
    setQuantity(payment, fuel, QStringLiteral("TOPLAM_MIKTAR = 0"));
    // Each total is rounded before the subtraction: 30.00 less 10.01 is 19.99, while rounding the
    // raw 19.999 would give 20.00.
    setQuantity(payment, fuelDeduction,
                QStringLiteral("TOPLAM_TUTAR = 30.004, ONCEKI_TUTAR = 10.005"));
    setQuantity(payment, hourly, QStringLiteral("TOPLAM_MIKTAR = 1"));

    // Meter sub-items stand for their parent; the overtime joins its staff
    // item; the fuel deductions are subtracted.
    EXPECT_EQ(
        itemRows(payment, 0),
        (QStringList{QStringLiteral("E|21|10.00|3.00|5"), QStringLiteral("E|21|10.00|8.00|5"),
                     QStringLiteral("K|3|20.00|30.00|5"), QStringLiteral("P|1|20.00|215.00|6"),
                     QStringLiteral("S|1|0.00|10.00|5"), QStringLiteral("Y|22|20.00|-19.99|5")}));
    EXPECT_EQ(itemRows(payment, 6), QStringList{QStringLiteral("P|1|20.00|215.00|6")});
    EXPECT_EQ(itemRows(payment, 5).size(), 5);

    // This function returns one row per item, so the two meter rows of E merge into 3.00 + 8.00 =
    // 11.00.
    EXPECT_EQ(
        rowsOf(QStringLiteral(
                   "SELECT r.KDV::numeric(5,2)::text, p.KODU, r.TUR, r.TUTAR::numeric(18,2)::text "
                   "FROM FN_KDVORANLARI_VE_KESINTILER_2(:h, 2, 0) r "
                   "JOIN DOSYA_POZ p ON p.DOSYA_POZ_ID = r.POZID ORDER BY p.KODU"),
               {{QStringLiteral(":h"), payment}}),
        (QStringList{QStringLiteral("10.00|E|5|11.00"), QStringLiteral("20.00|K|5|30.00"),
                     QStringLiteral("20.00|P|6|215.00"), QStringLiteral("0.00|S|5|10.00"),
                     QStringLiteral("20.00|Y|5|-19.99")}));
}

TEST_F(SchemaRoutinesTax, ElectricityPurchaseAddsTheDistributionChargeToEveryRow)
{
    const int file =
        newFile(QStringLiteral("TV-3"), QStringLiteral("FIYAT_FARKI_MADDE"), QStringLiteral("2"));
    sql(QStringLiteral("UPDATE DOSYA SET TEMIN_TURU = 2 WHERE DOSYA_ID = :f"),
        {{QStringLiteral(":f"), file}});
    const int first =
        newItem(file, QStringLiteral("A"), 11, QStringLiteral("BIRIM_FIYATI"), QStringLiteral("2"));
    const int second =
        newItem(file, QStringLiteral("B"), 11, QStringLiteral("BIRIM_FIYATI"), QStringLiteral("3"));
    const int payment = newPayment(file, QStringLiteral("1"), QStringLiteral("2024-01-01"),
                                   QStringLiteral("2024-01-31"));
    setQuantity(payment, first, QStringLiteral("TOPLAM_MIKTAR = 10"));
    setQuantity(payment, second, QStringLiteral("TOPLAM_MIKTAR = 0"));
    // The charge of 7 goes in full to each row and is not shared out: A is 10 x 2 + 7 = 27.00, and
    // B still gets a row of 7.00 although its quantity is 0.
    sql(QStringLiteral("INSERT INTO HAKEDIS_ELK_ARKA_KAPAK (HAKEDIS_ID, TOPLAM) VALUES (:h, 7)"),
        {{QStringLiteral(":h"), payment}});
    EXPECT_EQ(itemRows(payment, 0), (QStringList{QStringLiteral("A|11|0.00|27.00|5"),
                                                 QStringLiteral("B|11|0.00|7.00|5")}));
}

} // namespace
