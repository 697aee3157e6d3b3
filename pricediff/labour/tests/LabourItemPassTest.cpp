/*
 * Tests how a labour item's unit and kind lead to its result page and column, the captions and the
 * formula text built for it, and how its result is stored. The first two tests call plain
 * functions; the storing test works on a database inside a transaction that is rolled back.
 */
#include "LabourItemPass.h"

#include "DatabaseTest.h"

#include <QSqlDatabase>

namespace {

Decimal D(const char *text)
{
    // The parsed value is dereferenced unchecked, so the text has to be a valid number with a
    // decimal point.
    return *Decimal::parse(QString::fromLatin1(text));
}

TEST(LabourItemPass, TheUnitChoosesThePageAndItsResultColumn)
{
    struct Case
    {
        const char *unit;
        int subItemKind;
        bool variant3;
        LabourPage page;
        const char *column;
    };
    // Upper or lower case and outer spaces of the unit don't matter, and an unknown unit such as
    // "Adet" counts as hourly. Kinds 8 and 9 get their own pages only with variant3; without it
    // they fall back to the daily and hourly page.
    const Case cases[] = {
        {"Ay", 0, false, LabourPage::Monthly, "TOPLAM_FIYAT_FARKI"},
        {" ay ", 0, true, LabourPage::Monthly, "TOPLAM_FIYAT_FARKI"},
        {"Gün", 7, true, LabourPage::Daily, "MADDE6POZGUN"},
        {"gün", 8, true, LabourPage::SurplusDay, "MADDE6POZGUN"},
        {"Gün", 8, false, LabourPage::Daily, "MADDE6POZGUN"},
        {"Saat", 9, true, LabourPage::HolidayHourly, "MADDE6POZSAAT"},
        {"Saat", 9, false, LabourPage::Hourly, "MADDE6POZSAAT"},
        {"Adet", 0, true, LabourPage::Hourly, "MADDE6POZSAAT"},
    };
    for (const Case &c : cases) {
        // Read as UTF-8 because "Gün" has a letter outside ASCII.
        const LabourPage page = LabourPageFor(QString::fromUtf8(c.unit), c.subItemKind, c.variant3);
        EXPECT_EQ(page, c.page) << c.unit << " " << c.subItemKind;
        EXPECT_EQ(LabourResultColumn(page), QLatin1String(c.column)) << c.unit;
    }
}

TEST(LabourItemPass, CaptionsAndFormulaLine)
{
    // The "+ D" part appears once the amount isn't zero, here from 0.01 on.
    EXPECT_EQ(LabourTotalCaption(Decimal(0)), QStringLiteral("Toplam Fiyat Farkı = A - B"));
    EXPECT_EQ(LabourTotalCaption(D("0.01")), QStringLiteral("Toplam Fiyat Farkı = A - B + D"));
    EXPECT_EQ(LabourFormulaLine({D("22931.55"), D("0"), D("1200.5")}),
              QStringLiteral("F   = 22.931,55 TL+0,00 TL+1.200,50 TL"));
    EXPECT_EQ(LabourFormulaLine({D("12")}), QStringLiteral("F   = 12,00 TL"));

    // Of these, the values below 1 warn, a negative one included, and exactly 1 doesn't.
    EXPECT_TRUE(LabourDeductionDaysWarn(D("0.99")));
    EXPECT_TRUE(LabourDeductionDaysWarn(D("-2")));
    EXPECT_FALSE(LabourDeductionDaysWarn(D("1")));

    // The spaces around the name are ignored, and the spelling "Sürelerde" below counts as the
    // longer hours too. The short caption is the caption without its "d- ".
    const HourlyOvertimeKind longer =
        HourlyOvertimeKindFor(QStringLiteral("  Fazla Sürelerle Çalışma Ücreti "));
    EXPECT_TRUE(longer.longerHours);
    EXPECT_EQ(longer.caption, QStringLiteral("d- Saatlik Fazla Sürelerle Çalışma Ücreti"));
    EXPECT_EQ(longer.shortCaption, QStringLiteral("Saatlik Fazla Sürelerle Çalışma Ücreti"));
    EXPECT_TRUE(HourlyOvertimeKindFor(QStringLiteral("Fazla Sürelerde Çalışma")).longerHours);
    const HourlyOvertimeKind normal = HourlyOvertimeKindFor(QStringLiteral("Fazla Mesai"));
    EXPECT_FALSE(normal.longerHours);
    EXPECT_EQ(normal.caption, QStringLiteral("d- Saatlik Fazla Mesai Ücreti"));
    EXPECT_EQ(normal.shortCaption, QStringLiteral("Saatlik Fazla Mesai Ücreti"));
}

class LabourItemStore : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // If no transaction starts, the fatal assertion keeps the test body from running, so its
        // rows can't be left in the database.
        ASSERT_TRUE(QSqlDatabase::database().transaction());
    }
    void TearDown() override { QSqlDatabase::database().rollback(); }
};

TEST_F(LabourItemStore, ResultsAreStoredRoundedForOpenPaymentsOnly)
{
    // Two items of payment 2 and one of payment 3, so a write that reached the wrong item or
    // payment would show.
    sql(QStringLiteral("INSERT INTO POZ_GUNCEL_ISVEREN_ORANI (DOSYA_ID, HAKEDIS_ID, DOSYA_POZ_ID, "
                       "TOPLAMFF, TOPLAM_EMEKLI_KESINTI) VALUES (1, 2, 10, 0, 0), (1, 2, 11, 7.25, 1), "
                       "(1, 3, 10, 99, 99)"));
    // Stored with two decimals: 22931.554 becomes 22931.55 and the half in 3705.005 goes up to
    // 3705.01.
    StoreLabourItemResult(1, 2, 10, {D("22931.554"), D("3705.005"), Decimal(0)}, false);
    StoreLabourItemResult(1, 2, 12, {D("5"), D("5"), Decimal(0)}, false); // no rate row
    // The last argument marks the payment as closed, so the 99s have to stay.
    StoreLabourItemResult(1, 3, 10, {D("1"), D("1"), Decimal(0)}, true);

    // concat_ws skips nulls, so rows that weren't written end without an FF_TIS field. Item 12 is
    // missing because storing doesn't insert a row.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT concat_ws('|', HAKEDIS_ID, DOSYA_POZ_ID, TOPLAMFF, "
                                    "TOPLAM_EMEKLI_KESINTI, FF_TIS) FROM POZ_GUNCEL_ISVEREN_ORANI "
                                    "ORDER BY 1")),
              (QStringList{QStringLiteral("2|10|22931.55|3705.01|0"), QStringLiteral("2|11|7.25|1"),
                           QStringLiteral("3|10|99|99")}));
}

} // namespace
