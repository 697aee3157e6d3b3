#include "LabourRateRows.h"

#include "DatabaseTest.h"

#include <QSqlDatabase>

namespace {

class LabourRateRows : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        ASSERT_TRUE(QSqlDatabase::database().transaction());
    }
    void TearDown() override { QSqlDatabase::database().rollback(); }

    static int insert(const QString &statement)
    {
        return scalar(statement).toInt();
    }
};

TEST_F(LabourRateRows, EmptyTenderRatesTakeThePaymentDatesOfAnOpenPaymentOnly)
{
    sql(QStringLiteral(
        "INSERT INTO POZ_GUNCEL_ISVEREN_ORANI (DOSYA_ID, HAKEDIS_ID, DOSYA_POZ_ID, "
        "T_ISVEREN_ISSIZLIK_PRIM, T_KISA_VADELI_S_PRIM, T_MAL_YAS_OLUM_PRIM, T_GENEL_SAGLIK_S_PRIM, "
        "G_ISVEREN_ISSIZLIK_PRIM, G_KISA_VADELI_S_PRIM, G_MAL_YAS_OLUM_PRIM, G_GENEL_SAGLIK_S_PRIM) "
        "VALUES (1, 2, 10, NULL, 0, -1, 7.5, 2, 2.25, 11, 9), (1, 3, 10, NULL, 0, 0, 0, 2, 2, 2, 2)"));
    FillEmptyTenderRates(1, 2, false);
    FillEmptyTenderRates(1, 3, true);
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
    sql(QStringLiteral("DELETE FROM HAKEDIS_METRAJ WHERE HAKEDIS_ID = %1").arg(payment));
    sql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, MIKTAR) VALUES (%1, %2, 7)")
            .arg(payment)
            .arg(counted));
    const QList<LabourListItem> items{{holiday, 19, 4}, {counted, 19, 9}, {monthly, 1, 3}};

    EXPECT_EQ(AddMissingHolidayQuantityRows(payment, items, true), 0);
    EXPECT_EQ(AddMissingHolidayQuantityRows(payment, items, false), 1);
    EXPECT_EQ(AddMissingHolidayQuantityRows(payment, items, false), 0);
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT concat_ws('|', p.KODU, m.MIKTAR) FROM HAKEDIS_METRAJ m "
                                    "JOIN DOSYA_POZ p USING (DOSYA_POZ_ID) WHERE m.HAKEDIS_ID = %1 "
                                    "ORDER BY KODU")
                          .arg(payment)),
              (QStringList{QStringLiteral("R01|4"), QStringLiteral("R02|7")}));
}

} // namespace
