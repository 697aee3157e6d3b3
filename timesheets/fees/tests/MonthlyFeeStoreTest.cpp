/*
 * Checks the storage of monthly fees without a screen: preparing the years of a period, keeping
 * fees with different keys apart and telling archived files. PrepareFeeYears is called repeatedly
 * on the same key, so each expectation builds on the rows left by the call before it.
 */
#include "MonthlyFeeStore.h"

#include "DatabaseTest.h"
#include "DbHelpers.h"
#include "QStringPrinter.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

class MonthlyFeeStore : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        sql(QStringLiteral("DELETE FROM DONEMSEL_YEMEK_YOL"));
    }

    // Each stored row of the fee as "year|M1|...|M12".
    static QStringList storedRows(const FeeScreenKey &key)
    {
        // Selects by all four parts of the key, so a row stored under a neighbouring fee can't
        // slip into the result.
        return rowsOf(QStringLiteral("SELECT YIL, M1, M2, M3, M4, M5, M6, M7, M8, M9, M10, M11, "
                                     "M12 FROM DONEMSEL_YEMEK_YOL WHERE DOSYA_ID = "
                                     ":f AND EKRAN_TIP = :e AND YARDIM_TIP = :y AND DOSYA_POZ_ID "
                                     "= :p ORDER BY YIL"),
                      {{QStringLiteral(":f"), key.dosyaId},
                       {QStringLiteral(":e"), key.ekranTip},
                       {QStringLiteral(":y"), key.yardimTip},
                       {QStringLiteral(":p"), key.dosyaPozId}});
    }
};

TEST_F(MonthlyFeeStore, OpeningStoresTheYearsOfThePeriodAndAReopenKeepsWhatWasTyped)
{
    const FeeScreenKey meal{7, -1, 1, 1};
    PrepareFeeYears(meal, {QDate(2024, 3, 15), QDate(2026, 2, 10)}, Decimal(100),
                    FeeFill::KeepEntered);
    EXPECT_THAT(storedRows(meal),
                ElementsAre("2024|-|-|100|100|100|100|100|100|100|100|100|100",
                            "2025|100|100|100|100|100|100|100|100|100|100|100|100",
                            "2026|100|100|-|-|-|-|-|-|-|-|-|-"));
    sql(QStringLiteral("UPDATE DONEMSEL_YEMEK_YOL SET M6 = 80.25 WHERE YIL = 2025"));
    // The id is noted to show later that a reopening updates the year's row in place and doesn't
    // delete and insert it.
    const int id2025 =
        scalar(QStringLiteral("SELECT ID FROM DONEMSEL_YEMEK_YOL WHERE YIL = 2025")).toInt();

    // The shorter period removes 2026 and clears December 2025. The new default of 90 appears
    // nowhere, because the remaining months already hold amounts and KeepEntered leaves them.
    PrepareFeeYears(meal, {QDate(2024, 3, 15), QDate(2025, 11, 30)}, Decimal(90),
                    FeeFill::KeepEntered);
    EXPECT_THAT(storedRows(meal),
                ElementsAre("2024|-|-|100|100|100|100|100|100|100|100|100|100",
                            "2025|100|100|100|100|100|80.25|100|100|100|100|100|-"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT ID FROM DONEMSEL_YEMEK_YOL WHERE YIL = 2025")).toInt(),
              id2025);

    // DefaultAmount overwrites the typed 80.25 as well, but months outside the period stay without
    // an amount.
    PrepareFeeYears(meal, {QDate(2024, 3, 15), QDate(2025, 11, 30)}, Decimal(90),
                    FeeFill::DefaultAmount);
    EXPECT_THAT(storedRows(meal), ElementsAre("2024|-|-|90|90|90|90|90|90|90|90|90|90",
                                              "2025|90|90|90|90|90|90|90|90|90|90|90|-"));
}

// The screen's four parameters pick its rows from among those of the
// neighbouring fees, and preparing one fee leaves the others alone.
TEST_F(MonthlyFeeStore, EachFeeKeepsItsOwnRows)
{
    // The second value is the item. Items 31 and 32 differ in nothing else, and the last key
    // differs from the first only in its file, so ignoring any one part would mix up rows.
    const FeeScreenKey fees[] = {
        {7, -1, 1, 1}, {7, -1, 1, 2}, {7, -1, 2, 1}, {7, 31, 3, 1}, {7, 32, 3, 1}, {8, -1, 1, 1},
    };
    // The amount is derived from the item, so rows can be recognised: item 32 gets 132, and item
    // -1 gets 99.
    for (const FeeScreenKey &key : fees)
        PrepareFeeYears(key, {QDate(2024, 1, 1), QDate(2024, 12, 31)},
                        Decimal(key.dosyaPozId + 100), FeeFill::KeepEntered);
    // Moving item 31 from 2024 to 2025 drops its old year and adds a new one, which is why the
    // total below is still six.
    PrepareFeeYears(fees[3], {QDate(2025, 1, 1), QDate(2025, 6, 30)}, Decimal(5),
                    FeeFill::KeepEntered);

    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM DONEMSEL_YEMEK_YOL")).toInt(), 6);
    EXPECT_THAT(storedRows(fees[3]), ElementsAre("2025|5|5|5|5|5|5|-|-|-|-|-|-"));
    EXPECT_THAT(storedRows(fees[4]),
                ElementsAre("2024|132|132|132|132|132|132|132|132|132|132|132|132"));
    for (const FeeScreenKey &key : fees) {
        const auto query = CreateParamQuery(FeeScreenQueryText(), FeeScreenParams(key), true);
        // Stops the test unless there is exactly one row, as the field checks below would have no
        // row to read from an empty result.
        ASSERT_EQ(query->recordCount(), 1);
        EXPECT_EQ(query->asInt(QStringLiteral("DOSYA_ID")), key.dosyaId);
        EXPECT_EQ(query->asInt(QStringLiteral("EKRAN_TIP")), key.ekranTip);
        EXPECT_EQ(query->asInt(QStringLiteral("YARDIM_TIP")), key.yardimTip);
        EXPECT_EQ(query->asInt(QStringLiteral("DOSYA_POZ_ID")), key.dosyaPozId);
        EXPECT_EQ(ReadFeeYears(key).size(), 1);
    }
}

TEST_F(MonthlyFeeStore, AnArchivedFileIsKnownByItsFlag)
{
    const int file =
        scalar(QStringLiteral("INSERT INTO DOSYA (DOSYA_NO, ARSIV) VALUES ('2024/9', 1) "
                              "RETURNING DOSYA_ID"))
            .toInt();
    EXPECT_TRUE(FeeFileArchived(file));
    sql(QStringLiteral("UPDATE DOSYA SET ARSIV = 0"));
    EXPECT_FALSE(FeeFileArchived(file));
    // No file has the id -1, under which the fees of a new file wait until it is saved. It must
    // count as not archived, or those fees could not be entered.
    EXPECT_FALSE(FeeFileArchived(-1));
}
