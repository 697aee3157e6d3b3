/*
 * Checks the arithmetic, entry checks and limit warning of penalty deductions as pure functions,
 * then their effect on the database. The database tests start from a payment whose cover sheet has
 * two spare lines, insert deduction rows directly, and call the functions that write to or free
 * those lines. They read the lines back as text and the penalty total through a database function.
 * Lines and deductions are tied together by the deduction's ID, so the IDs returned by the inserts
 * are part of the expected values.
 */
#include "PenaltyDeductions.h"
#include "PaymentDelayPenalty.h"
#include "SupplementaryTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Meant for literals that parse, because the result is dereferenced directly.
Decimal dec(const char *text)
{
    return *Decimal::parse(QString::fromLatin1(text));
}

TEST(PenaltyDeductionArithmetic, RateAmountAndTotalKeepKurus)
{
    // Row one: 2,000,000 × 0.5 / 100 = 10,000, times 3 is 30,000. Row two: the exact amount is
    // 0.002, which rounds to 0. Row three: 3.333 rounds to 3.33, and the coefficient -2 leaves it
    // unchanged, so a negative coefficient counts as one.
    struct Case
    {
        const char *price, *rate, *amount;
        int coefficient;
        const char *total;
    } cases[] = {
        {"2000000", "0.5", "10000", 3, "30000"},
        {"2000000", "0.0000001", "0", 1, "0"},
        {"1000", "0.3333", "3.33", -2, "3.33"},
    };
    for (const Case &c : cases) {
        const Decimal amount = PenaltyRateAmount(dec(c.price), dec(c.rate));
        EXPECT_EQ(amount, dec(c.amount)) << c.rate;
        EXPECT_EQ(PenaltyDeductionTotal(amount, c.coefficient), dec(c.total)) << c.rate;
    }
    // A coefficient of 0 also counts as one, and the total is rounded to two places even when the
    // amount had three.
    EXPECT_EQ(PenaltyDeductionTotal(dec("1234.567"), 0), dec("1234.57"));
    EXPECT_EQ(PenaltyAmountRate(dec("10000"), dec("2000000")), dec("0.5"));
    // A contract price of zero gives a rate of zero instead of a division by zero.
    EXPECT_EQ(PenaltyAmountRate(dec("10000"), Decimal()), Decimal());
}

TEST(PenaltyDeductionArithmetic, ChecksRunInOrderAndAMissingCoefficientBecomesOne)
{
    // Valid as an amount-based entry although its rate is empty and its coefficient is 0. The
    // other entries are copies with something broken.
    const PenaltyDeductionEntry good{
        QStringLiteral("Eksik personel"), true, {}, dec("100"), 0, QDate(2024, 8, 1)};
    struct Case
    {
        PenaltyDeductionEntry entry;
        PenaltyDeductionField field;
        const char *message;
    };
    // Both the reason and the date are missing here, so getting the reason's message proves that
    // it is checked before the date. A reason made of whitespace counts as missing.
    PenaltyDeductionEntry blank = good;
    blank.reason = QStringLiteral("  \n");
    blank.date = QDate();
    // Switching to a rate makes the empty rate matter; the amount of 100 that is still present
    // does not help.
    PenaltyDeductionEntry rate = good;
    rate.byAmount = false;
    PenaltyDeductionEntry amount = good;
    amount.amount = dec("-1");
    PenaltyDeductionEntry undated = good;
    undated.date = QDate();
    const Case cases[] = {
        {blank, PenaltyDeductionField::Reason, "Ceza Gerekçesini Girmelisiniz..!"},
        {rate, PenaltyDeductionField::Rate, "Ceza Oranını Girmelisiniz..!"},
        {amount, PenaltyDeductionField::Amount, "Ceza Tutarını Girmelisiniz..!"},
        {undated, PenaltyDeductionField::Date, "Tarihi Girmelisiniz..!"},
        {good, PenaltyDeductionField::None, ""},
    };
    for (const Case &c : cases) {
        const PenaltyDeductionCheck check = CheckPenaltyDeduction(c.entry);
        EXPECT_EQ(check.field, c.field) << c.message;
        EXPECT_EQ(check.message, QString::fromUtf8(c.message));
    }
    // The entry holds 0; the check hands back the coefficient to use, which is 1.
    EXPECT_EQ(CheckPenaltyDeduction(good).coefficient, 1);
}

TEST(PenaltyDeductionArithmetic, DeductionWarningHasItsOwnSixLines)
{
    // The total is one kurus above 30% of 1,000,000, which is 300,000.00. The whole text is
    // compared, so the leading line break and the spaces before the breaks count too.
    EXPECT_EQ(PenaltyLimitWarning(false, dec("300000.01"), dec("1000000"),
                                  PenaltyWarningLines::PenaltyDeduction),
              QStringLiteral("\n!!!UYARI!!!\nGecikme Cezası ve Ceza Kesintilerinin Toplam \n"
                             "Tutarı Sözleşme Bedelinin %30unu geçmiştir. \nEn Fazla Olabilecek "
                             "Tutar 300.000,00 TL  dir. \nHakediş Kapağına 300.000,00 TL "
                             "Yansıtılabilir."));
}

class PenaltyDeductionsTest : public SupplementaryFixture
{
protected:
    void SetUp() override
    {
        SupplementaryFixture::SetUp();
        // Removes whatever lines the payment has after the delay line, so that the line numbers in
        // the tests depend on the two rows added below.
        sql(QStringLiteral("DELETE FROM HAKEDIS_KESINTI WHERE HAKEDIS_ID = :h AND SIRA_NO > 6"),
            {{QStringLiteral(":h"), payment}});
        // A line is spare when it carries the placeholder text. TUTAR and the penalty ID are left
        // NULL, and with 10 as the highest number the next appended line is 11.
        for (int line : {9, 10})
            sql(QStringLiteral("INSERT INTO HAKEDIS_KESINTI (HAKEDIS_ID, SIRA_NO, ACIKLAMA) "
                               "VALUES (:h, :s, :a)"),
                {{QStringLiteral(":h"), payment},
                 {QStringLiteral(":s"), line},
                 {QStringLiteral(":a"), kSpareLinePlaceholder}});
    }

    int addDeduction(int byAmount, const char *amount, const char *rate, int coefficient)
    {
        // Amount and rate travel as text and are cast in SQL, so a value such as 1234.567 reaches
        // the database without passing through a binary floating-point number.
        return scalar(QStringLiteral("INSERT INTO DOSYA_CEZA_KESINTISI (DOSYA_ID, HAKEDIS_ID, "
                                     "CEZA_GEREKCESI, CEZABIRIMI, CEZATUTAR, CEZAYUZDE, KATSAYI) "
                                     "VALUES (:f, :h, 'x', :b, :a::numeric, :r::numeric, :k) "
                                     "RETURNING ID"),
                      {{QStringLiteral(":f"), file},
                       {QStringLiteral(":h"), payment},
                       {QStringLiteral(":b"), byAmount},
                       {QStringLiteral(":a"), QString::fromLatin1(amount)},
                       {QStringLiteral(":r"), QString::fromLatin1(rate)},
                       {QStringLiteral(":k"), coefficient}})
            .toInt();
    }

    // "SIRA_NO|ACIKLAMA|TUTAR|penalty" of the payment's lines after 6.
    QStringList coverLines() const
    {
        // trim_scale drops trailing zeros, so a stored 100.00 reads as "100". The empty last
        // argument makes NULL columns print as nothing, which is why a spare line ends in "||".
        return rowsOf(QStringLiteral("SELECT SIRA_NO, ACIKLAMA, trim_scale(TUTAR), "
                                     "DOSYA_CEZA_KESINTI_ID FROM HAKEDIS_KESINTI WHERE HAKEDIS_ID "
                                     "= :h AND SIRA_NO > 6 ORDER BY SIRA_NO"),
                      {{QStringLiteral(":h"), payment}}, QString());
    }

    Decimal penaltiesTotal() const
    {
        return *Decimal::fromVariant(
            scalar(QStringLiteral("SELECT FN_CEZALARTOPLAMI(:f, :h)"),
                   {{QStringLiteral(":f"), file}, {QStringLiteral(":h"), payment}}));
    }
};

TEST_F(PenaltyDeductionsTest, CarriedPenaltiesFillTheSpareLinesThenAppendAndFreeThemAgain)
{
    // The %1 is filled with the line number when the expected list is built.
    const QString free = QStringLiteral("%1|") + kSpareLinePlaceholder + QStringLiteral("||");
    ASSERT_EQ(kSpareLinePlaceholder, QStringLiteral("……………………………..")); // eleven "…"
    const int a = addDeduction(1, "100", "0", 1);
    const int b = addDeduction(1, "200", "0", 1);
    const int c = addDeduction(1, "300", "0", 1);
    CarryPenaltyToCover(payment, a, QStringLiteral("Ceza A"), dec("100"));
    CarryPenaltyToCover(payment, b, QStringLiteral("Ceza B"), dec("200"));
    CarryPenaltyToCover(payment, c, QStringLiteral("Ceza C"), dec("300"));
    const QString ids[] = {QString::number(a), QString::number(b), QString::number(c)};
    EXPECT_EQ(coverLines(), (QStringList{QStringLiteral("9|Ceza A|100|") + ids[0],
                                         QStringLiteral("10|Ceza B|200|") + ids[1],
                                         QStringLiteral("11|Ceza C|300|") + ids[2]}));

    // Carrying the same deduction again finds its line by ID and rewrites text and amount in
    // place, with no second line.
    CarryPenaltyToCover(payment, c, QStringLiteral("Ceza C2"), dec("350"));
    EXPECT_EQ(coverLines().last(), QStringLiteral("11|Ceza C2|350|") + ids[2]);

    ClearPenaltyFromCover(payment, a);
    ClearPenaltyFromCover(payment, c);
    EXPECT_EQ(coverLines(), (QStringList{free.arg(9), QStringLiteral("10|Ceza B|200|") + ids[1]}));
    CarryPenaltyToCover(payment, c, QStringLiteral("Ceza C"), dec("300"));
    EXPECT_EQ(coverLines().first(), QStringLiteral("9|Ceza C|300|") + ids[2]);
}

TEST_F(PenaltyDeductionsTest, PenaltiesTotalIsTheListsTotalsPlusTheDelayLine)
{
    // Sets both a daily amount and a rate, so the unit alone decides which of them counts. Three
    // days give 3 × 250 = 750 by amount, or 3 × 2,000,000 × 0.06 / 100 = 3,600 by rate.
    sql(QStringLiteral("UPDATE DOSYA SET SOZLESME_BEDELI = 2000000, CEZA_BIRIMI = 'Tutar', "
                       "GECIKME_CEZASI_TUTARI = 250, GECIKME_CEZASI_ORANI = 0.06"));
    // With no penalty rows yet the function yields zero, not NULL.
    EXPECT_EQ(penaltiesTotal(), Decimal());
    // 10,000 × 3 = 30,000; the next row has coefficient 0 and adds 1,234.57 once.
    addDeduction(0, "10000", "0.5", 3);
    addDeduction(1, "1234.567", "0", 0);
    sql(QStringLiteral("INSERT INTO GECIKME_CEZASI (DOSYA_ID, HAKEDIS_ID, DUZENLEME_TARIHI, "
                       "CEZALI_GUN_SAYISI) VALUES (:f, :h, '2024-08-01', 3)"),
        {{QStringLiteral(":f"), file}, {QStringLiteral(":h"), payment}});
    // A fixed daily amount counts as it is, whatever the rate says.
    EXPECT_EQ(penaltiesTotal(), dec("30000") + dec("1234.57") + dec("750"));
    sql(QStringLiteral("UPDATE DOSYA SET CEZA_BIRIMI = '%'"));
    EXPECT_EQ(penaltiesTotal(), dec("30000") + dec("1234.57") + dec("3600"));
    // The lowest ID is the 30,000 row. Its stored total is replaced by the 1 being entered, giving
    // 1 + 1,234.57 + 3,600 = 4,835.57.
    const int edited = scalar(QStringLiteral("SELECT min(ID) FROM DOSYA_CEZA_KESINTISI")).toInt();
    EXPECT_EQ(PenaltiesTotalWith(file, payment, edited, dec("1")),
              dec("1") + dec("1234.57") + dec("3600"));
    // ID 0 matches no stored row, as for a deduction not yet saved, so the new total is added on
    // top.
    EXPECT_EQ(PenaltiesTotalWith(file, payment, 0, dec("1")), penaltiesTotal() + dec("1"));
}

} // namespace
