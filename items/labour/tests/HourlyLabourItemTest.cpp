/*
 * Checks the pricing, wizard paging and database rules of hourly labour items with fixed inputs
 * and worked results. The first group of tests calls free functions on plain values and loops over
 * case tables. The second group works on database rows: a labour file is created, an item row is
 * filled field by field, one rule function is run on it, and the changed fields are read back. The
 * last two tests go through stored items, overtime sub-items and payments, where the order of
 * inserts, locks and calls decides the outcome.
 */
#include "HourlyLabourItem.h"
#include "LabourTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Takes text rather than a number so that fractions such as 10.01 or 931.03 never pass through a
// double. The parse result is unwrapped unchecked, so callers must pass a valid number.
Decimal dec(const char *text)
{
    return Decimal::parse(QString::fromLatin1(text)).value();
}

TEST(HourlyLabourItem, OvertimePricesFollowTheUnitTheHoursAndTheSurcharge)
{
    // The price is hourly rate times factor. A day of 800 over 8 hours and a month of 22500 over
    // 225 hours both give 100 an hour. A normal surcharge adds to 1, so 50 % gives 100 x 1.5 =
    // 150. A holiday surcharge adds to one half, so 100 % also gives 1.5, and 25 % gives 0.75,
    // hence 75. Half of 10.01 is 5.005 and must come out as 5.01, so an exact half cent rounds up,
    // not to even.
    const struct
    {
        const char *name;
        // Decides which of the two percentages below counts; the other one must not change the
        // result.
        HourlyOvertime kind;
        const char *birim;
        const char *fiyat;
        // Hours of a full day, the divisor for a daily price. With 0 there is nothing to divide by
        // and the daily price itself is taken as the rate: 800 x 1.5 = 1200.
        const char *tamMesai;
        int normal;
        int tatil;
        const char *expected; // nullptr: no price
    } cases[] = {
        {"/2 day 800, 8 h, 50 %", HourlyOvertime::Normal, "Gün", "800", "8", 50, 100, "150"},
        {"/2 month 22500, 225 h", HourlyOvertime::Normal, "Ay", "22500", "8", 50, 100, "150"},
        {"/3 month 22500, 225 h, 100 %", HourlyOvertime::Holiday, "Ay", "22500", "8", 50, 100, "150"},
        {"/3 day 800, 8 h, 25 %", HourlyOvertime::Holiday, "Gün", "800", "8", 50, 25, "75"},
        {"/2 hour 120", HourlyOvertime::Normal, "Saat", "120", "8", 50, 100, "180"},
        {"/2 factor rounded to 2 decimals", HourlyOvertime::Normal, "Saat", "100", "8", 33, 100, "133"},
        {"/3 hour 10.01, 0 %: half of it", HourlyOvertime::Holiday, "Saat", "10.01", "8", 50, 0, "5.01"},
        {"/2 day without full-day hours prices the unit price", HourlyOvertime::Normal, "Gün", "800", "0", 50,
         100, "1200"},
        {"/2 no unit price", HourlyOvertime::Normal, "Saat", "0", "8", 50, 100, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        OvertimeSettings settings;
        settings.normalFazlaMesai = c.normal;
        settings.tatilFazlaMesai = c.tatil;
        // Set for every case, though it is the divisor for monthly prices alone.
        settings.aylikCalismaSaati = 225;
        // The unit goes through fromUtf8 because "Gün" is not ASCII; read as Latin-1 it would no
        // longer match the unit name.
        const QVariant price = HourlyOvertimePrice(
            c.kind, {QString::fromUtf8(c.birim), dec(c.fiyat), dec(c.tamMesai), 2}, settings);
        // A missing price is a null QVariant, not a zero, so callers can tell "no price" from a
        // price of 0. The continue keeps the null text away from dec().
        if (!c.expected) {
            EXPECT_TRUE(price.isNull());
            continue;
        }
        // Must stop here on a null, since value<Decimal>() would quietly yield a default value.
        // ASSERT leaves the whole test, so the cases after a failing one do not run.
        ASSERT_FALSE(price.isNull());
        EXPECT_EQ(price.value<Decimal>(), dec(c.expected));
    }
}

// The monthly hours are left at their default here. Unlike a day without full-day hours, which
// falls back to the unit price, a month has no fallback and yields null.
TEST(HourlyLabourItem, AMonthWithoutMonthlyHoursHasNoOvertimePrice)
{
    OvertimeSettings settings;
    settings.normalFazlaMesai = 50;
    EXPECT_TRUE(HourlyOvertimePrice(HourlyOvertime::Normal, {QStringLiteral("Ay"), Decimal(22500), Decimal(8), 2},
                                    settings)
                    .isNull());
}

TEST(HourlyLabourItem, TheNoticeAndTheSettingsWarningsNameTheirSettings)
{
    EXPECT_EQ(HourlyPriceNotice(QStringLiteral("Ay"), 225, Decimal(8)),
              QStringLiteral("Birim Fiyatlar Aylık 225 Çalışma Saati Üzerinden Hesaplanmıştır."));
    EXPECT_EQ(HourlyPriceNotice(QStringLiteral("Gün"), 225, dec("7.5")),
              QStringLiteral("Birim Fiyatlar Günlük 7.5 Saat Üzerinden Hesaplanmıştır."));
    EXPECT_EQ(HourlyPriceNotice(QStringLiteral("Saat"), 225, Decimal(8)),
              QStringLiteral("Birim Fiyatlar Çalışma Saati Üzerinden Hesaplanmıştır."));
    OvertimeSettings settings;
    // Only the holiday percentage is filled, so the normal kind must give its warning while the
    // holiday kind returns an empty string, which stands for "nothing to warn about".
    settings.tatilFazlaMesai = 100;
    EXPECT_EQ(HourlyOvertimeWarning(HourlyOvertime::Normal, settings),
              QStringLiteral("Ayarlar -> Proje Ayarları bölümünden \" Çalışma Günü Fazla Mesai Ücreti (%) \" "
                             "bölümünü doldurunuz..! "));
    EXPECT_TRUE(HourlyOvertimeWarning(HourlyOvertime::Holiday, settings).isEmpty());
    // Joins three helpers into one string: the code suffix "/3", the row number 10 and the name
    // suffix. That is why the expected text reads "/310".
    EXPECT_EQ(HourlyOvertimeSuffix(HourlyOvertime::Holiday) + QString::number(HourlyOvertimeSiraNo(HourlyOvertime::Holiday)) +
                  HourlyOvertimeNameSuffix(HourlyOvertime::Holiday),
              QStringLiteral("/310 (Tatil Fazla Mesai)"));
}

TEST(HourlyLabourItem, ATickedOptionNeedsItsPriceThenItsQuantity)
{
    // Both values are missing, yet only the price message comes back: the price is checked first.
    // An empty result means the option may stay ticked.
    EXPECT_EQ(HourlyOvertimeCheck(HourlyOvertime::Holiday, QVariant(), QVariant()),
              QStringLiteral("Bu Kalem İçin Fazla Mesai/Tatil Günü Kalemi Birim Fiyatını Giriniz!"));
    EXPECT_EQ(HourlyOvertimeCheck(HourlyOvertime::Normal, QVariant::fromValue(Decimal(150)), QVariant()),
              QStringLiteral("Bu Kalem İçin Fazla Mesai/Çalışma Kalemi Miktarını Giriniz!"));
    EXPECT_TRUE(HourlyOvertimeCheck(HourlyOvertime::Normal, QVariant::fromValue(Decimal(150)), QVariant(1)).isEmpty());
}

TEST(HourlyLabourItem, ThePagesFollowTheHolidayOptionOvertimeAndTheMadde6Page)
{
    // The state holds, in order: holiday item, overtime, Madde 6. Page 0 is the item, 1 the
    // holidays, 2 overtime and 3 Madde 6. A holiday item skips page 1, and pages 2 and 3 are
    // visited only when their flag is set. With nothing left to visit the page stays: a holiday
    // item with neither flag goes from 0 to 0.
    const struct
    {
        const char *name;
        HourlyPageState state;
        int from;
        int to;
        // Whether another page follows the one just reached. From 0 with overtime, a non-holiday
        // item lands on 1 and page 2 is still to come, so it is true; with neither flag, page 1 is
        // the last and it is false.
        bool ileri;
    } cases[] = {
        {"holiday item, overtime", {true, true, false}, 0, 2, false},
        {"holiday item, overtime, Madde 6", {true, true, true}, 0, 2, true},
        {"holiday item, Madde 6 only", {true, false, true}, 0, 3, false},
        {"holiday item, neither", {true, false, false}, 0, 0, false},
        {"other item, neither", {false, false, false}, 0, 1, false},
        {"other item, overtime", {false, true, false}, 0, 1, true},
        {"other item, Madde 6", {false, false, true}, 0, 1, true},
        {"holidays, overtime, Madde 6", {false, true, true}, 1, 2, true},
        {"holidays, overtime", {false, true, false}, 1, 2, false},
        {"holidays, Madde 6 only", {false, false, true}, 1, 3, false},
        {"overtime, Madde 6", {false, true, true}, 2, 3, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Starts with the opposite of the expected value, so a call that leaves the output
        // parameter untouched fails.
        bool ileri = !c.ileri;
        EXPECT_EQ(NextHourlyPage(c.from, c.state, ileri), c.to);
        EXPECT_EQ(ileri, c.ileri);
    }
    // On the first page the flag is false only if no page follows. An item that is not a holiday
    // item has page 1 ahead even with both flags off, hence true in the third check.
    EXPECT_FALSE(HourlyIleriOnRefresh({true, false, false}));
    EXPECT_TRUE(HourlyIleriOnRefresh({true, false, true}));
    EXPECT_TRUE(HourlyIleriOnRefresh({false, false, false}));
    // Going back takes the nearest earlier page that applies: from 3 to overtime if it is on,
    // otherwise to the holidays, and to the item when it is a holiday item.
    EXPECT_EQ(PreviousHourlyPage(3, {false, true, true}), 2);
    EXPECT_EQ(PreviousHourlyPage(3, {false, false, true}), 1);
    EXPECT_EQ(PreviousHourlyPage(3, {true, false, true}), 0);
    EXPECT_EQ(PreviousHourlyPage(2, {true, true, false}), 0);
    EXPECT_EQ(PreviousHourlyPage(2, {false, true, false}), 1);
    EXPECT_EQ(PreviousHourlyPage(1, {false, true, false}), 0);
}

// Adds nothing to its base but a separate suite name. GoogleTest requires all tests of a suite to
// share one fixture class, so these TEST_F cases cannot join the plain HourlyLabourItem suite.
class HourlyLabourRow : public LabourTest
{
};

TEST_F(HourlyLabourRow, ANewRowHasNoUnitHalfDaySaturdaysTheSettingsHoursAndTheFilesMealAndTransport)
{
    const int file = labourFile(QStringLiteral("H-0"));
    const LabourFile labour = LoadLabourFile(file, 2, Decimal(8), Decimal(4));
    auto q = itemRow(file);
    // The base defaults: the file works from 2024-01-15 to 2024-12-20.
    q->setValue(QStringLiteral("BASLANGIC_TARIH"), QDate(2024, 1, 15));
    q->setValue(QStringLiteral("BITIS_TARIH"), QDate(2024, 12, 20));
    // The dates must already be in the row, as in the lines above. They are widened to whole
    // months, 1 January to 31 December, and the duration counts both end days: 366 in the leap
    // year 2024.
    ApplyHourlyNewRow(*q, labour);
    EXPECT_TRUE(q->asString(QStringLiteral("BIRIM")).isEmpty());
    EXPECT_EQ(q->asInt(QStringLiteral("YARIM_GUN")), 1);
    EXPECT_EQ(q->asInt(QStringLiteral("PUANTAJ_CETVEL_ID")), 2);
    EXPECT_EQ(q->asDecimal(QStringLiteral("TAM_MESAI")), Decimal(8));
    EXPECT_EQ(q->asDecimal(QStringLiteral("YARIM_MESAI")), Decimal(4));
    EXPECT_EQ(q->asDecimal(QStringLiteral("YEMBEDEL")), Decimal(150));
    EXPECT_EQ(q->asInt(QStringLiteral("YEMEK_GUN_SAYISI")), 22);
    EXPECT_EQ(q->asDecimal(QStringLiteral("YOLBEDEL")), Decimal(80));
    EXPECT_EQ(q->asInt(QStringLiteral("YOL_GUN_SAYISI")), 22);
    EXPECT_EQ(q->asDate(QStringLiteral("BASLANGIC_TARIH")), QDate(2024, 1, 1));
    EXPECT_EQ(q->asDate(QStringLiteral("BITIS_TARIH")), QDate(2024, 12, 31));
    EXPECT_EQ(q->asString(QStringLiteral("ISIN_SURESI")), QStringLiteral("366 Gün"));
}

TEST_F(HourlyLabourRow, AnAllowanceWithoutADeductionKeepsNoDaysOrAmount)
{
    auto q = itemRow(labourFile(QStringLiteral("H-7")));
    q->setValue(QStringLiteral("YEMEK_GUN_SAYISI"), 22);
    q->setValue(QStringLiteral("YEMBEDEL"), 150);
    q->setValue(QStringLiteral("YEMEK_KESINTI_TUTARI"), 0);
    q->setValue(QStringLiteral("YOL_GUN_SAYISI"), 22);
    q->setValue(QStringLiteral("YOLBEDEL"), 80);
    q->setValue(QStringLiteral("YOL_KESINTI_TUTARI"), 75);
    // Meals have a deduction of 0, so their days and amount are reset. Transport keeps both: its
    // deduction of 75 differs from the amount of 80, which shows that it need not match, only be
    // present.
    ClearUndeductedAllowances(*q);
    EXPECT_EQ(q->asInt(QStringLiteral("YEMEK_GUN_SAYISI")), 0);
    EXPECT_EQ(q->asDecimal(QStringLiteral("YEMBEDEL")), Decimal(0));
    EXPECT_EQ(q->asInt(QStringLiteral("YOL_GUN_SAYISI")), 22);
    EXPECT_EQ(q->asDecimal(QStringLiteral("YOLBEDEL")), Decimal(80));
}

TEST_F(HourlyLabourRow, DurationAndDatesSetThePeriodOfAMonthlyItem)
{
    const int file = labourFile(QStringLiteral("H-1"));
    auto q = itemRow(file);
    q->setValue(QStringLiteral("BIRIM"), QStringLiteral("Ay"));
    q->setValue(QStringLiteral("ISCISAY"), 2);
    q->setValue(QStringLiteral("BASLANGIC_TARIH"), QDate(2024, 2, 1));
    q->setValue(QStringLiteral("ISCISURE"), 3);
    // The start is valid, so the date passed in is not used. Three months from 1 February end on
    // 30 April, which is 29 + 31 + 30 = 90 days, and the quantity is 2 workers x 3 months = 6.
    ApplyHourlyDuration(*q, QDate(2024, 1, 15));
    EXPECT_EQ(q->asDate(QStringLiteral("BITIS_TARIH")), QDate(2024, 4, 30));
    EXPECT_EQ(q->asString(QStringLiteral("ISIN_SURESI")), QStringLiteral("90 Gün"));
    EXPECT_EQ(q->asDecimal(QStringLiteral("MIKTAR")), Decimal(6));

    // No valid start: the first day of the work start month.
    q->setValue(QStringLiteral("BASLANGIC_TARIH"), QVariant());
    q->setValue(QStringLiteral("ISCISURE"), 1);
    ApplyHourlyDuration(*q, QDate(2024, 1, 15));
    EXPECT_EQ(q->asDate(QStringLiteral("BASLANGIC_TARIH")), QDate(2024, 1, 1));
    EXPECT_EQ(q->asDate(QStringLiteral("BITIS_TARIH")), QDate(2024, 1, 31));
    EXPECT_EQ(q->asString(QStringLiteral("ISIN_SURESI")), QStringLiteral("31 Gün"));

    // Typed dates snap to their months and give the month count.
    q->setValue(QStringLiteral("BASLANGIC_TARIH"), QDate(2024, 1, 15));
    q->setValue(QStringLiteral("BITIS_TARIH"), QDate(2024, 12, 20));
    ApplyHourlyPeriod(*q);
    EXPECT_EQ(q->asDate(QStringLiteral("BASLANGIC_TARIH")), QDate(2024, 1, 1));
    EXPECT_EQ(q->asDate(QStringLiteral("BITIS_TARIH")), QDate(2024, 12, 31));
    EXPECT_EQ(q->asInt(QStringLiteral("ISCISURE")), 12);
    EXPECT_EQ(q->asString(QStringLiteral("ISIN_SURESI")), QStringLiteral("366 Gün"));

    // Only an end: the start and the duration go.
    q->setValue(QStringLiteral("BASLANGIC_TARIH"), QVariant());
    // The duration becomes null rather than 0, the end date is kept, and the text still reads "0
    // Gün".
    ApplyHourlyPeriod(*q);
    EXPECT_TRUE(q->value(QStringLiteral("ISCISURE")).isNull());
    EXPECT_EQ(q->asDate(QStringLiteral("BITIS_TARIH")), QDate(2024, 12, 31));
    EXPECT_EQ(q->asString(QStringLiteral("ISIN_SURESI")), QStringLiteral("0 Gün"));
}

TEST_F(HourlyLabourRow, WageFiguresOfAUnitPriceAndALumpSumItem)
{
    const int unitPrice = labourFile(QStringLiteral("H-2"));
    const int lumpSum = labourFile(QStringLiteral("H-3"), 1, QStringLiteral("120000"));
    // Net is the monthly wage less deductions: 30000 - 20 x 150 = 27000. The lump sum gives 10 %
    // of 120000 = 12000, over 2 workers and 1 month 6000, less 3000 = 3000. Daily is net x months
    // / days: 27000 x 3 / 90 = 900, and 3000 / 29 = 103.45.
    const struct
    {
        const char *name;
        int file;
        // 0 counts the calendar days between the dates, 1 takes 30 days a month. With 1, a
        // duration of 2.5 rounds to 2 months and 60 days although the dates span 90, while the
        // wage still uses 2.5: 27000 x 2.5 / 60 = 1125.
        int method;
        const char *sure;
        QDate bitis;
        int dayCount;
        const char *net;
        const char *daily;
    } cases[] = {
        {"unit price, real days", unitPrice, 0, "3", QDate(2024, 4, 30), 90, "27000", "900"},
        {"unit price, fixed days", unitPrice, 1, "3", QDate(2024, 4, 30), 90, "27000", "900"},
        {"fixed days round half to even", unitPrice, 1, "2.5", QDate(2024, 4, 30), 60, "27000", "1125"},
        {"real days of a leap February", unitPrice, 0, "1", QDate(2024, 2, 29), 29, "27000", "931.03"},
        {"lump sum 10 % of 120000, 2 workers, one month", lumpSum, 0, "1", QDate(2024, 2, 29), 29, "3000",
         "103.45"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const LabourFile labour = LoadLabourFile(c.file, 2, Decimal(8), Decimal(4));
        auto q = itemRow(c.file);
        q->setValue(QStringLiteral("BIRIM"), QStringLiteral("Ay"));
        // Each kind of file gets only the input it is priced from: a unit price, or a percentage
        // of the contract sum. The other is set to 0.
        q->setValue(QStringLiteral("BIRIM_FIYATI"), c.file == unitPrice ? 30000 : 0);
        q->setValue(QStringLiteral("PURSANTAJ"), c.file == lumpSum ? 10 : 0);
        q->setValue(QStringLiteral("ISCISAY"), 2);
        q->setValue(QStringLiteral("ISCISURE"), QVariant::fromValue(dec(c.sure)));
        q->setValue(QStringLiteral("BASLANGIC_TARIH"), QDate(2024, 2, 1));
        q->setValue(QStringLiteral("BITIS_TARIH"), c.bitis);
        q->setValue(QStringLiteral("GUNLUK_UCRET_KESINTI_YONTEMI"), c.method);
        // 20 meal days at 150: 3000 a month.
        q->setValue(QStringLiteral("YEMEK_GUN_SAYISI"), 20);
        q->setValue(QStringLiteral("YEMEK_KESINTI_TUTARI"), 150);
        // No transport days, so the meal deduction alone accounts for the difference between gross
        // and net.
        q->setValue(QStringLiteral("YOL_GUN_SAYISI"), 0);
        EXPECT_EQ(HourlyDayCount(*q), c.dayCount);
        ApplyHourlyWageFigures(*q, labour);
        EXPECT_EQ(q->asDecimal(QStringLiteral("NETMAAS")), dec(c.net));
        EXPECT_EQ(q->asDecimal(QStringLiteral("GUNLUKUCRET")), dec(c.daily));
    }
}

TEST_F(HourlyLabourRow, NoPriceOrNoValidDateGivesZeroFigures)
{
    const int file = labourFile(QStringLiteral("H-4"));
    const LabourFile labour = LoadLabourFile(file, 2, Decimal(8), Decimal(4));
    auto q = itemRow(file);
    q->setValue(QStringLiteral("BIRIM"), QStringLiteral("Ay"));
    q->setValue(QStringLiteral("BIRIM_FIYATI"), 30000);
    q->setValue(QStringLiteral("ISCISURE"), 3);
    // Price and duration are present but no end date is set. Without a valid period there is no
    // day count to divide by, so both figures must read as 0.
    q->setValue(QStringLiteral("BASLANGIC_TARIH"), QDate(2024, 2, 1));
    ApplyHourlyWageFigures(*q, labour);
    EXPECT_EQ(q->asDecimal(QStringLiteral("NETMAAS")), Decimal(0));
    EXPECT_EQ(q->asDecimal(QStringLiteral("GUNLUKUCRET")), Decimal(0));
}

TEST_F(HourlyLabourRow, OvertimeSubItemsAreStoredByNumberAndKeepTheirPrice)
{
    const int file = labourFile(QStringLiteral("H-5"));
    const int item = newItem(file, QStringLiteral("P2"), 2,
                             QStringLiteral("BIRIM, BIRIM_FIYATI, KDV, PERSONELTIP, ASGARI_UCRET_F_ORAN"),
                             QStringLiteral("'Gün', 800, 20, 1, 5"));
    SqlDataSet parent(QStringLiteral("SELECT * FROM DOSYA_POZ WHERE DOSYA_POZ_ID = :id"));
    parent.setParam(QStringLiteral("id"), item);
    parent.open();
    OvertimeSettings settings;
    settings.normalFazlaMesai = 50;
    settings.tatilFazlaMesai = 100;
    settings.aylikCalismaSaati = 225;
    for (HourlyOvertime kind : {HourlyOvertime::Normal, HourlyOvertime::Holiday}) {
        // Built without a query, because OpenHourlyOvertime supplies the one that finds the
        // sub-item of this kind.
        SqlDataSet sub(QString{});
        OpenHourlyOvertime(sub, item, QStringLiteral("P2"), kind);
        // On the second pass the normal sub-item is already stored, so this also shows that the
        // holiday kind does not pick it up.
        ASSERT_TRUE(sub.isEmpty());
        sub.append();
        // The order matters: open, append, fill, then store. The fill step needs the appended row
        // to write to and the opened parent to copy from.
        FillNewHourlyOvertime(sub, parent, kind, {QStringLiteral("Gün"), Decimal(800), Decimal(8), 2}, settings);
        StoreHourlyOvertime(sub, parent, kind);
    }
    // Sub-items are hourly with quantity 1 whatever the parent's unit, and carry the parent's VAT
    // rate 20 and personnel type 1. COALESCE is needed because || with a NULL gives NULL, and
    // string_agg would then drop the whole row. Both prices are 150: 800 / 8 = 100, times 1.5 for
    // either kind.
    EXPECT_EQ(scalar(QStringLiteral("SELECT string_agg(KODU || '|' || TANIMI || '|' || SIRA_NO || '|' || BIRIM || '|' "
                                    "|| BIRIM_FIYATI::numeric(18,2) || '|' || MIKTAR::int || '|' || "
                                    "COALESCE(ALT_KALEM_TIP::text, '-') || '|' || KDV::int || '|' || PERSONELTIP, ';' "
                                    "ORDER BY KODU) FROM DOSYA_POZ WHERE POZ_ID = :i"),
                     {{QStringLiteral(":i"), item}})
                  .toString(),
              QStringLiteral("P2/2|Kalem P2 (Fazla Mesai)|9|Saat|150.00|1|-|20|1;"
                             "P2/3|Kalem P2 (Tatil Fazla Mesai)|10|Saat|150.00|1|-|20|1"));

    // A stored sub-item is opened as it is: its price does not follow a new unit price.
    sql(QStringLiteral("UPDATE DOSYA_POZ SET BIRIM_FIYATI = 1600 WHERE DOSYA_POZ_ID = :i"), {{QStringLiteral(":i"), item}});
    SqlDataSet stored(QString{});
    OpenHourlyOvertime(stored, item, QStringLiteral("P2"), HourlyOvertime::Normal);
    ASSERT_FALSE(stored.isEmpty());
    // Worked out afresh from 1600 it would be 1600 / 8 x 1.5 = 300.
    EXPECT_EQ(stored.asDecimal(QStringLiteral("BIRIM_FIYATI")), Decimal(150));
}

TEST_F(HourlyLabourRow, DeletingAnOvertimeSubItemRespectsALockedPaymentAndTheUnitReachesOnlyTheActivePayment)
{
    const int file = labourFile(QStringLiteral("H-6"));
    const int item = newItem(file, QStringLiteral("P3"), 2, QStringLiteral("BIRIM"), QStringLiteral("'Saat'"));
    // Built by hand in the form the store step gives a normal overtime row: the "/2" code, the
    // parent's id in POZ_ID and row number 9.
    const int sub = newItem(file, QStringLiteral("P3/2"), 2, QStringLiteral("POZ_ID, SIRA_NO"),
                            QString::number(item) + QStringLiteral(", 9"));
    const int earlier = newPayment(file, QStringLiteral("2024-01-01"));
    const int active = newPayment(file, QStringLiteral("2024-02-01"));
    for (int payment : {earlier, active})
        sql(QStringLiteral("INSERT INTO PUANTAJ_2 (HAKEDIS_ID, DOSYA_POZ_ID, BIRIM) VALUES (:h, :i, 'Saat')"),
            {{QStringLiteral(":h"), payment}, {QStringLiteral(":i"), item}});
    // Both payments have a timesheet row for the item. Only the row of the payment passed in may
    // change, so the earlier one keeps "Saat".
    ApplyTimesheetUnit(item, active, QStringLiteral("Gün"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT string_agg(BIRIM, ',' ORDER BY HAKEDIS_ID) FROM PUANTAJ_2 "
                                    "WHERE DOSYA_POZ_ID = :i"),
                     {{QStringLiteral(":i"), item}})
                  .toString(),
              QStringLiteral("Saat,Gün"));
    sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET KILITLI = 1 WHERE HAKEDIS_ID = :h"), {{QStringLiteral(":h"), active}});
    // A locked payment makes this call do nothing, without an exception, whereas the deletion
    // below throws.
    ApplyTimesheetUnit(item, active, QStringLiteral("Ay"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT BIRIM FROM PUANTAJ_2 WHERE DOSYA_POZ_ID = :i AND HAKEDIS_ID = :h"),
                     {{QStringLiteral(":i"), item}, {QStringLiteral(":h"), active}})
                  .toString(),
              QStringLiteral("Gün"))
        << "a locked payment keeps its timesheet";
    // Unlocked again so that the deletion below meets just one lock, that of the earlier payment.
    sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET KILITLI = 0 WHERE HAKEDIS_ID = :h"), {{QStringLiteral(":h"), active}});

    // Gives the sub-item a quantity in the earlier payment. Once that payment is locked, removing
    // the sub-item would change locked figures.
    sql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, MIKTAR) VALUES (:h, :s, 4)"),
        {{QStringLiteral(":h"), earlier}, {QStringLiteral(":s"), sub}});
    sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET KILITLI = 1 WHERE HAKEDIS_ID = :h"), {{QStringLiteral(":h"), earlier}});
    // The refusal must leave the sub-item in place, which the count after it confirms.
    EXPECT_ANY_THROW(DeleteHourlyOvertime(item, HourlyOvertime::Normal));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM DOSYA_POZ WHERE DOSYA_POZ_ID = :s"),
                     {{QStringLiteral(":s"), sub}})
                  .toInt(),
              1);

    sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET KILITLI = 0 WHERE HAKEDIS_ID = :h"), {{QStringLiteral(":h"), earlier}});
    // Takes the parent's id and the kind, not the sub-item's own id. With the lock gone, the
    // sub-item and its quantity rows in the payments are both removed, so no orphans stay in
    // HAKEDIS_METRAJ.
    DeleteHourlyOvertime(item, HourlyOvertime::Normal);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM DOSYA_POZ WHERE POZ_ID = :i"), {{QStringLiteral(":i"), item}})
                  .toInt(),
              0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM HAKEDIS_METRAJ WHERE DOSYA_POZ_ID = :s"),
                     {{QStringLiteral(":s"), sub}})
                  .toInt(),
              0);
}

} // namespace
