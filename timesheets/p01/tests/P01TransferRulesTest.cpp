/*
 * Checks the transfer's calculations on plain values, with no database or window. One test runs
 * the plan for writing deduction and exemption days back, including when a question is due and
 * when a stored value is kept. The others feed fixed sums of the transferred rows into the
 * differences against the whole sheet, then feed sums, flags and differences into the values to
 * transfer. The differences have to be worked out first, because the missing days and meals are
 * the sheet's totals less what stays out.
 */
#include "P01Fixture.h"
#include "P01Transfer.h"

#include <gtest/gtest.h>

namespace {

// The write-back of the deduction days: typed "/1" lines lower them; a value
// the user set on the price-difference screen is asked about, or kept when
// nobody can be asked.
TEST(P01WriteBack, DeductionDaysAndTheQuestion)
{
    struct Case
    {
        const char *name;
        P01WriteBackFacts facts;
        const char *ff;
        // Kept apart from the value: in a silent run the plan still works out 3 but says not to
        // write it over the user's 4.
        bool writeFf;
        const char *istisna; // nullptr: not written
        QString question;
    };
    const auto facts = [](bool priceDifference, std::optional<Decimal> ff, bool ffHand,
                          std::optional<Decimal> istisna, bool istisnaHand, bool meals,
                          bool silent) {
        P01WriteBackFacts f;
        // In each case below the deduction days are 5 - 2 = 3; only the stored values and the
        // flags change.
        f.deductionTotal = dec("5");
        f.typedMissingDays = dec("2");
        f.missingMealQuantity = dec("-3");
        f.priceDifference = priceDifference;
        f.mealsPaid = meals;
        f.monthly = true;
        f.silent = silent;
        f.stored = {ff, istisna, ffHand, istisnaHand};
        return f;
    };
    // The start of the question shared by two cases. The stored 4.00000000 is shown as 4, and 9.5
    // further down as 9,5.
    const QString ffAsked = QStringLiteral("Fiyat Farkı Hesabındaki Mevcut Kesintiye Esas Gün Sayısı 4");
    // A question needs three things together: price difference on, a value set by hand, and that
    // value differing from the new one. An equal or empty one has nothing to lose and is
    // overwritten without asking.
    const Case cases[] = {
        {"no price difference", facts(false, dec("4"), true, {}, false, true, false), "3", true,
         nullptr, {}},
        {"hand-set 4 asked", facts(true, dec("4.00000000"), true, {}, false, false, false), "3",
         true, nullptr, ffAsked},
        {"hand-set equal", facts(true, dec("3"), true, {}, false, false, false), "3", true,
         nullptr, {}},
        {"hand-set empty", facts(true, {}, true, {}, false, false, false), "3", true, nullptr, {}},
        {"not hand-set", facts(true, dec("4"), false, {}, false, false, false), "3", true, nullptr,
         {}},
        {"silent keeps", facts(true, dec("4"), true, {}, false, false, true), "3", false, nullptr,
         {}},
        {"both asked", facts(true, dec("4"), true, dec("9.5"), true, true, false), "3", true, "0",
         ffAsked + QStringLiteral("\r ve İstisnaya Esas Gün Sayısı 9,5")},
        {"exemption asked", facts(true, dec("3"), true, dec("9"), true, true, false), "3", true,
         "0", QStringLiteral("Fiyat Farkı Hesabındaki Mevcut İstisnaya Esas Gün Sayısı 9")},
        {"silent keeps exemption", facts(true, dec("3"), false, dec("9"), true, true, true), "3",
         true, nullptr, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const P01WriteBackPlan plan = PlanP01WriteBack(c.facts);
        EXPECT_EQ(plan.ffKesintiGun, dec(c.ff));
        EXPECT_EQ(plan.writeFfKesinti, c.writeFf);
        EXPECT_EQ(plan.istisnayaEsasGun.has_value(), c.istisna != nullptr);
        // The line above reports a plan with no value; this test keeps the dereference away from
        // it.
        if (c.istisna && plan.istisnayaEsasGun)
            EXPECT_EQ(*plan.istisnayaEsasGun, dec(c.istisna));
        EXPECT_EQ(plan.question, c.question);
    }
}

P01TransferSums twelveRows()
{
    P01TransferSums sums;
    // Ten rows take part, against the 12 persons on the sheet in the first test below.
    sums.rows = 10;
    sums.toplam = dec("287.456");
    sums.fazla = dec("12");
    sums.fazlaTatil = dec("4");
    sums.htCalismasi = dec("3");
    sums.eksikGun = dec("5.4");
    sums.yemekGun = dec("3");
    sums.yolGun = dec("2");
    return sums;
}

// The sheet's totals hold the rows left out of the transfer as well; their
// days come back as the differences.
TEST(P01TransferValues, MissingDaysLessTheRowsLeftOut)
{
    P01DayTotals sheet{12, dec("35.4"), dec("3"), dec("2"), dec("0")};
    const P01Differences d = P01DifferencesOf(sheet, 12, twelveRows());
    // The whole sheet less the transferred rows: 35.4 - 5.4 = 30 days, 3 - 3 = 0 meals, 12 - 10 =
    // 2 persons. In the second call 10 persons meet 10 rows, nobody stays out and no link is
    // shown.
    EXPECT_EQ(d.gun, 30);
    EXPECT_EQ(d.yemek, 0);
    EXPECT_EQ(d.kisi, 2);
    EXPECT_TRUE(d.linkShown());
    EXPECT_FALSE(P01DifferencesOf({10, dec("5"), {}, {}, {}}, 10, twelveRows()).linkShown());

    P01TransferFlags flags;
    flags.monthly = true;
    flags.mealOrTransport = true;
    flags.haftaTatiliCalisma = true;
    flags.fazlaMesai = true;
    const PuantajTransferValues v = P01TransferValuesOf({}, flags, twelveRows(), sheet, d);
    // A monthly item transfers the number of rows, 10, not the 287.456 days. The missing days are
    // the sheet's 35.4 less the 30 that stay out.
    EXPECT_EQ(v.total, dec("10"));
    EXPECT_EQ(v.missingDays, dec("5.4"));
    EXPECT_EQ(v.missingMeals, dec("3"));
    EXPECT_TRUE(v.overtime && v.holidayOvertime);
    EXPECT_EQ(v.normalOvertimeText,
              QStringLiteral(" Kaleminden Gelen Normal Gün Fazla Mesai/Çalışma Miktarı"));
    ASSERT_EQ(v.workLines.size(), 1);
    EXPECT_EQ(v.workLines[0].suffix, QStringLiteral("/7"));
    EXPECT_EQ(v.workLines[0].amount, dec("3"));
    EXPECT_TRUE(v.itemLine && v.retotal);
}

TEST(P01TransferValues, DailyTotalSurplusDaysAndTediye)
{
    P01TransferFlags flags;
    flags.totalDecimals = 2;
    flags.mealOrTransport = true;
    PuantajTransferValues v = P01TransferValuesOf({}, flags, twelveRows(), {}, {});
    // Without the monthly flag the total is the day sum, rounded here to two decimals.
    EXPECT_EQ(v.total, dec("287.46"));

    flags.artikGunCalisma = true;
    v = P01TransferValuesOf({}, flags, twelveRows(), {}, {});
    EXPECT_FALSE(v.mealOrTransport);
    EXPECT_FALSE(v.itemLine);
    EXPECT_TRUE(v.retotal);
    ASSERT_EQ(v.workLines.size(), 1);
    EXPECT_EQ(v.workLines[0].suffix, QStringLiteral("/8"));
    EXPECT_EQ(v.workLines[0].label, QStringLiteral("Artık Gün Çalışması"));
    // The surplus line takes the sum unrounded, though the decimals flag is still 2.
    EXPECT_EQ(v.workLines[0].amount, dec("287.456"));

    // The flags object is reused, so the surplus flag has to be cleared for the next values to
    // show the effect of tediye alone.
    flags.artikGunCalisma = false;
    flags.tediye = true;
    v = P01TransferValuesOf({}, flags, twelveRows(), {}, {});
    EXPECT_TRUE(v.mealOrTransport);
    EXPECT_FALSE(v.itemLine);
    EXPECT_FALSE(v.retotal);
}

} // namespace
