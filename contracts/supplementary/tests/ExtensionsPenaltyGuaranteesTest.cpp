/*
 * Checks the date, penalty and guarantee rules against rows in the database. Helpers insert rows
 * for the fixture's file and payment, and the tests then run the list queries or call the
 * calculating functions and compare exact decimals. Penalty amounts flow from a daily figure
 * through a number of days to a payment total, which is measured against 30 % of the contract
 * price. Several tests change the same rows step by step, so the order of statements within them
 * matters.
 */
#include "Guarantees.h"
#include "PaymentDelayPenalty.h"
#include "SupplementaryTestSupport.h"
#include "TimeExtensions.h"

#include <gtest/gtest.h>

namespace {

// The helpers insert directly, without the screens' checks, and leave unnamed columns to the
// table's defaults.
class ExtensionsPenaltyGuaranteesTest : public SupplementaryFixture
{
protected:
    void addExtension(const QString &number, const QString &approved, int days)
    {
        sql(QStringLiteral("INSERT INTO DOSYA_SURE_UZATIM (DOSYA_ID, EK_SURE_NO, OLURUN_TARIHI, "
                           "VERILEN_SURE) VALUES (:f, :n, :o, :d)"),
            {{QStringLiteral(":f"), file},
             {QStringLiteral(":n"), number},
             {QStringLiteral(":o"), approved},
             {QStringLiteral(":d"), days}});
    }

    void addPenalty(const QString &drawn, int days)
    {
        sql(QStringLiteral("INSERT INTO GECIKME_CEZASI (DOSYA_ID, HAKEDIS_ID, DUZENLEME_TARIHI, "
                           "CEZALI_GUN_SAYISI) VALUES (:f, :h, :d, :g)"),
            {{QStringLiteral(":f"), file},
             {QStringLiteral(":h"), payment},
             {QStringLiteral(":d"), drawn},
             {QStringLiteral(":g"), days}});
    }

    // The amount travels as text and is cast to numeric in SQL, so 74074.06 is stored to the last
    // kuruş without passing through a double.
    void addGuarantee(int type, const char *amount)
    {
        sql(QStringLiteral("INSERT INTO DOSYA_TEMINAT_TEMINATLAR (DOSYA_ID, TIPI, TURU, "
                           "VERILIS_TARIHI, TUTAR) VALUES (:f, :t, 1, '2024-01-05', :a::numeric)"),
            {{QStringLiteral(":f"), file},
             {QStringLiteral(":t"), type},
             {QStringLiteral(":a"), QString::fromLatin1(amount)}});
    }
};

TEST_F(ExtensionsPenaltyGuaranteesTest, ExtensionsAddTheirDaysToTheContractEnd)
{
    addExtension(QStringLiteral("1"), QStringLiteral("2024-06-01"), 30);
    addExtension(QStringLiteral("2"), QStringLiteral("2024-06-20"), 15);
    // Each row starts where the one before it ends: 30 June plus 30 days is 30 July, plus 15 is 14
    // August. The total of 45 is that of the whole file and stands on both rows.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT EK_SURE_NO, BIRONCEKITARIH::date, YENITARIH::date, "
                                    "TOPLAM_VERILEN_SURE FROM (%1) L")
                         .arg(TimeExtensionListSql()),
                     {{QStringLiteral(":PrmDosyaID"), file}}),
              (QStringList{QStringLiteral("1|2024-06-30|2024-07-30|45"),
                           QStringLiteral("2|2024-07-30|2024-08-14|45")}));
    // The proposal counts on from all stored extensions: number 2 is followed by 3, and 30 June
    // plus 45 days gives 14 August.
    const NewExtension next = PrepareNewExtension(file, QDate(2024, 6, 30));
    EXPECT_TRUE(next.hasEarlier);
    EXPECT_EQ(next.ekSureNo, QStringLiteral("3"));
    EXPECT_EQ(next.previousEnd, QDate(2024, 8, 14));
    EXPECT_EQ(ExtendedEnd(next.previousEnd, 10), QDate(2024, 8, 24));
    // Without a contract end there is no date to count from, so the result stays null although
    // extensions exist.
    EXPECT_EQ(PrepareNewExtension(file, QDate()).previousEnd, QDate());
}

// The numbers are passed as text, where 9 sorts after 10; a text maximum would propose 10 a second
// time. Ten one-day extensions move 30 June to 10 July.
TEST_F(ExtensionsPenaltyGuaranteesTest, TenExtensionsProposeTheEleventh)
{
    for (int i = 1; i <= 10; ++i)
        addExtension(QString::number(i),
                     QStringLiteral("2024-07-%1").arg(i, 2, 10, QLatin1Char('0')), 1);
    EXPECT_EQ(PrepareNewExtension(file, QDate(2024, 6, 30)).ekSureNo, QStringLiteral("11"));
    EXPECT_EQ(EndWithExtensions(file, QDate(2024, 6, 30)), QDate(2024, 7, 10));
}

TEST_F(ExtensionsPenaltyGuaranteesTest, ExtensionChecksNameTheFirstMissingField)
{
    ExtensionValues v{QStringLiteral("1"),    QDate(2024, 5, 1),          true,
                      QDate(2024, 6, 1),      QStringLiteral("Ali Veli"), QStringLiteral("Müdür"),
                      QStringLiteral("Yağış")};
    EXPECT_EQ(CheckExtension(v).field, ExtensionField::None);
    // Fields are emptied from the last checked to the first and not filled again, so each new
    // message also proves that its field is checked before those already empty.
    v.gerekce.clear();
    EXPECT_EQ(CheckExtension(v).message,
              QStringLiteral("Süre Verilme Gerekçesini Girmelisiniz..!"));
    v.hasDays = false;
    EXPECT_EQ(CheckExtension(v).message, QStringLiteral("Verilen Süreyi Girmelisiniz..!"));
    v.ekSureNo = QStringLiteral(" ");
    EXPECT_EQ(CheckExtension(v).message, QStringLiteral("Ek Süre Noyu Girmelisiniz..!"));
}

// A "%" rate is a percentage of the price: 1,000,000 x 0.06 / 100 = 600 a day. "Tutar" takes the
// fixed 250 and ignores the rate and price that are also given. The last value is 1,234,567.89 x
// 0.00333 / 100 = 41.11111..., rounded to 41.1111.
TEST_F(ExtensionsPenaltyGuaranteesTest, DailyPenaltyIsARateOfThePriceOrAFixedAmount)
{
    const Decimal daily =
        DailyPenalty({QStringLiteral("%"), dec("0.06"), Decimal(), dec("1000000")});
    EXPECT_EQ(daily, dec("600"));
    EXPECT_EQ(PenaltyForDays(daily, 10), dec("6000"));
    const Decimal fixed =
        DailyPenalty({QStringLiteral("Tutar"), dec("0.06"), dec("250"), dec("1000000")});
    EXPECT_EQ(PenaltyForDays(fixed, 3), dec("750"));
    // Four places are kept, not two.
    EXPECT_EQ(DailyPenalty({QStringLiteral("%"), dec("0.00333"), Decimal(), dec("1234567.89")}),
              dec("41.1111"));
}

TEST_F(ExtensionsPenaltyGuaranteesTest, PenaltyRowsCountTheDaysUpToTheirDate)
{
    // The later date goes in first, so the running total has to follow the dates: 5 on 1 March,
    // then 5 + 7 = 12 on 15 March.
    addPenalty(QStringLiteral("2024-03-15"), 7);
    addPenalty(QStringLiteral("2024-03-01"), 5);
    EXPECT_EQ(
        rowsOf(QStringLiteral("SELECT DUZENLEME_TARIHI::date, TOPLAM_CEZALI_GUN_SAYISI, "
                              "L_HAKEDISNO, ISIN_SON_BITIM_TARIHI::date FROM (%1) L")
                   .arg(DelayPenaltyListSql()),
               {{QStringLiteral(":PrmDosyaID"), file}, {QStringLiteral(":PrmHakedisID"), payment}}),
        (QStringList{QStringLiteral("2024-03-01|5|01|2024-06-30"),
                     QStringLiteral("2024-03-15|12|01|2024-06-30")}));
}

TEST_F(ExtensionsPenaltyGuaranteesTest, TransferWritesLineSixOnlyWhenAutomaticAndNotLocked)
{
    const int other = addPayment(QStringLiteral("02"), QStringLiteral("2024-08-01"),
                                 QStringLiteral("2024-08-31"), 1);
    const struct
    {
        // The first flag must be set and the second clear. The last flag blocks the write just
        // when both ids name the same payment, which the final two cases tell apart.
        DelayTransferContext context;
        bool written;
    } cases[] = {
        {{true, false, payment, payment, false}, true},
        {{false, false, payment, payment, false}, false},
        {{true, true, payment, payment, false}, false},
        {{true, false, payment, payment, true}, false},
        {{true, false, payment, other, true}, true},
    };
    for (const auto &c : cases) {
        // Each case starts from zero; otherwise an amount written by an earlier case would still
        // be there when a later one is refused.
        sql(QStringLiteral("UPDATE HAKEDIS_KESINTI SET TUTAR = 0 WHERE HAKEDIS_ID = :h"),
            {{QStringLiteral(":h"), payment}});
        EXPECT_EQ(TransferDelayPenalty(c.context, dec("1234.5678")), c.written);
        EXPECT_EQ(coverDelayLine(), c.written ? QStringLiteral("1234.5678") : QStringLiteral("0"));
    }
    sql(QStringLiteral("DELETE FROM HAKEDIS_KESINTI WHERE HAKEDIS_ID = :h AND SIRA_NO = 6"),
        {{QStringLiteral(":h"), other}});
    TransferDelayPenalty({true, false, other, payment, false}, dec("5"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM HAKEDIS_KESINTI WHERE HAKEDIS_ID = :h "
                                    "AND SIRA_NO = 6"),
                     {{QStringLiteral(":h"), other}})
                  .toInt(),
              0);
}

TEST_F(ExtensionsPenaltyGuaranteesTest, LimitWarningCountsOtherPenaltiesAndDeductions)
{
    addPenalty(QStringLiteral("2024-03-01"), 100);
    // Read before the second penalty is added, while the highest ID is still the row meant as
    // edited.
    const int edited = scalar(QStringLiteral("SELECT max(ID) FROM GECIKME_CEZASI")).toInt();
    addPenalty(QStringLiteral("2024-03-15"), 200);
    sql(QStringLiteral("INSERT INTO DOSYA_CEZA_KESINTISI (DOSYA_ID, HAKEDIS_ID, CEZABIRIMI, "
                       "CEZATUTAR, KATSAYI) VALUES (:f, :h, 1, 50000, 2)"),
        {{QStringLiteral(":f"), file}, {QStringLiteral(":h"), payment}});
    // 200 other days at 600.00, the edited row now 50 days, 100,000.00 of deductions.
    const Decimal total =
        PaymentPenaltyTotal(payment, edited, dec("30000"), dec("600"), dec("1000000"));
    // The edited row's stored 100 days are left out and the passed 30,000 stands in for them: 200
    // x 600 + 30,000 + 50,000 x 2 = 250,000, below the limit of 300,000.
    EXPECT_EQ(total, dec("250000"));
    EXPECT_EQ(PenaltyLimitWarning(false, total, dec("1000000")), std::nullopt);
    const Decimal over =
        PaymentPenaltyTotal(payment, edited, dec("90000"), dec("600"), dec("1000000"));
    EXPECT_EQ(
        PenaltyLimitWarning(false, over, dec("1000000")),
        QStringLiteral("!!!UYARI!!!\nGecikme Cezası ve Ceza Kesintilerinin Toplam Tutarı \n"
                       "Sözleşme Bedelinin %30unu geçmiştir. \nEn Fazla Olabilecek Tutar "
                       "300.000,00 TL  dir. \nHakediş Kapağına 300.000,00 TL Yansıtılabilir."));
    // A true first argument silences the warning even for the 310,000 that just raised it.
    EXPECT_EQ(PenaltyLimitWarning(true, over, dec("1000000")), std::nullopt);

    // Exactly 30 % of the price passes; one kuruş more warns.
    const struct
    {
        const char *price;
        const char *total;
        bool warns;
    } edges[] = {
        {"1000000", "300000", false},
        {"1000000", "300000.01", true},
        {"1234567.89", "370370.367", false},
        {"1234567.89", "370370.377", true},
    };
    // For the uneven price the limit is 1,234,567.89 x 0.3 = 370,370.367, so its first total
    // equals it to the last digit.
    for (const auto &c : edges)
        EXPECT_EQ(PenaltyLimitWarning(false, dec(c.total), dec(c.price)).has_value(), c.warns)
            << c.price << " " << c.total;
}

TEST_F(ExtensionsPenaltyGuaranteesTest, FinalGuaranteeIsSixPercentAndItsRowsMustReachIt)
{
    // 1,234,567.89 x 0.06 = 74,074.0734, rounded to two places.
    const Decimal calculated = DefaultGuaranteeAmount(dec("1234567.89"));
    EXPECT_EQ(calculated, dec("74074.07"));
    EXPECT_EQ(FinalGuaranteeTotalWarning(file, calculated), std::nullopt);
    // Types 2 and 3 do not count towards the total: their 160,000 would otherwise hide the
    // shortfall of the 74,074.06 added next. Until a row of type 1 exists there is no warning.
    addGuarantee(2, "80000");
    addGuarantee(3, "80000");
    EXPECT_EQ(FinalGuaranteeTotalWarning(file, calculated), std::nullopt);
    addGuarantee(1, "74074.06");
    EXPECT_EQ(FinalGuaranteeTotalWarning(file, calculated),
              QStringLiteral("Sözleşme Kesin Teminatı Tutarları toplamı hesaplanan tutardan "
                             "düşük olamaz !"));
    // One kuruş more reaches the calculated amount exactly, and equality is enough.
    sql(QStringLiteral("UPDATE DOSYA_TEMINAT_TEMINATLAR SET TUTAR = 74074.07 WHERE TIPI = 1"));
    EXPECT_EQ(FinalGuaranteeTotalWarning(file, calculated), std::nullopt);
    EXPECT_EQ(FinalGuaranteeRowWarning(calculated, dec("74074.06")),
              QStringLiteral("Sözleşme Kesin Teminatı Tutarı hesaplanan tutardan düşük olamaz !"));
    EXPECT_EQ(FinalGuaranteeRowWarning(calculated, dec("74074.07")), std::nullopt);
}

// The date is checked before the amount, and the last flag selects which date the message asks
// for. A zero amount and a missing one are refused alike.
TEST(GuaranteeRowTest, DateThenAPositiveAmountAreRequired)
{
    const Decimal zero;
    EXPECT_EQ(CheckGuaranteeRow(false, zero, false),
              QStringLiteral("Veriliş Tarihini Girmelisiniz..!"));
    EXPECT_EQ(CheckGuaranteeRow(false, zero, true),
              QStringLiteral("Kesinti Tarihini Girmelisiniz..!"));
    EXPECT_EQ(CheckGuaranteeRow(true, zero, false), QStringLiteral("Tutarı Girmelisiniz..!"));
    EXPECT_EQ(CheckGuaranteeRow(true, std::nullopt, true),
              QStringLiteral("Tutarı Girmelisiniz..!"));
    EXPECT_EQ(CheckGuaranteeRow(true, Decimal(1), false), std::nullopt);
}

} // namespace
