/*
 * Exercises contract increases from the pure arithmetic up to the database. The first tests cover
 * the ceiling, the rate and the numbering without the fixture. The others create increases and
 * item quantities through the fixture, then total, transfer or delete them and read the tables
 * back. Order matters there: quantities are set before a total is stored or transferred, and a
 * transfer changes the item quantities that a later increase starts from and that a delete must
 * put back.
 */
#include "ApprovalNumbers.h"
#include "ContractIncreases.h"
#include "IncreaseCeiling.h"
#include "SupplementaryTestSupport.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

Decimal dec(const char *text)
{
    return *Decimal::parse(QString::fromLatin1(text));
}

TEST(IncreaseCeilingTest, CeilingIsTakenInWholeKurusAndClampsToWhatIsLeft)
{
    // Kind 1 allows 10 percent of the price and kind 2 below allows 20, each with its own message.
    const IncreaseCeiling lumpSum(1, dec("1000000.00"));
    EXPECT_EQ(lumpSum.amount(), dec("100000"));
    EXPECT_EQ(lumpSum.message(),
              QStringLiteral("Anahtar Teslim işlerde oran %10'dan fazla olamaz."));
    // The second argument is the price including earlier increases: 1,000,000 + 100,000 -
    // 1,060,000 leaves 40,000, so a request for 50,000 is refused and clamped to that.
    const CeilingCheck clamped =
        CheckIncreaseCeiling(lumpSum, dec("1060000.00"), dec("50000.00"), false);
    EXPECT_FALSE(clamped.passed);
    EXPECT_EQ(clamped.clampedAmount, dec("40000.00"));
    // With the last argument true the 5 is a percentage of the contract price, that is 50,000. The
    // clamped value still comes back as an amount, not as a rate.
    const CeilingCheck byRate = CheckIncreaseCeiling(lumpSum, dec("1060000.00"), dec("5"), true);
    EXPECT_FALSE(byRate.passed);
    EXPECT_EQ(byRate.clampedAmount, dec("40000.00"));
    // Using up exactly what is left passes, and so does a request with no value at all.
    EXPECT_TRUE(CheckIncreaseCeiling(lumpSum, dec("1060000.00"), dec("40000.00"), false).passed);
    EXPECT_TRUE(CheckIncreaseCeiling(lumpSum, dec("1060000.00"), std::nullopt, false).passed);

    const IncreaseCeiling unitPrice(2, dec("1000000.00"));
    EXPECT_EQ(unitPrice.amount(), dec("200000"));
    EXPECT_EQ(unitPrice.message(),
              QStringLiteral("Teklif Birim Fiyat işlerde oran %20'den fazla olamaz."));

    // 20 percent of 333.33 is 66.666. It is cut to 66.66, not rounded up to 66.67, so the ceiling
    // never goes above the true percentage.
    const IncreaseCeiling small(2, dec("333.33"));
    EXPECT_EQ(small.amount(), dec("66.66"));
    EXPECT_FALSE(small.exceededBy(dec("66.66")));
    EXPECT_TRUE(small.exceededBy(dec("66.67")));
    // Earlier increases beyond the ceiling leave nothing, never a negative amount.
    EXPECT_EQ(CheckIncreaseCeiling(small, dec("500"), dec("1"), false).clampedAmount, Decimal());
}

TEST(IncreaseCeilingTest, RateOfAnAmountIsRoundedToTwoPlacesAndZeroWithoutAPrice)
{
    EXPECT_EQ(RateOf(dec("40000"), dec("1000000")), dec("4"));
    EXPECT_EQ(RateOf(dec("66.66"), dec("333.33")), dec("20"));
    EXPECT_EQ(RateOf(dec("1"), dec("3")), dec("33.33"));
    // A price of 0.004 is below one kuruş and counts as no price, so the result is zero instead of
    // a huge percentage.
    EXPECT_EQ(RateOf(dec("10"), dec("0.004")), Decimal());
}

TEST(ApprovalNumbersTest, NextNumberFollowsTheGreatestTrailingNumber)
{
    QStringList upToTen;
    for (int i = 1; i <= 10; ++i)
        upToTen << QString::number(i);
    // Numbers are compared by value: as text, "9" would beat "10". The part before the number is
    // kept, leading zeros included, so "009" gives "00" followed by 10. Entries without a trailing
    // number are skipped, and if none has one the result is empty.
    const struct
    {
        QStringList numbers;
        QString next;
    } cases[] = {
        {upToTen, QStringLiteral("11")},
        {{QStringLiteral("EK-9"), QStringLiteral("EK-10")}, QStringLiteral("EK-11")},
        {{QStringLiteral("009"), QStringLiteral("2")}, QStringLiteral("0010")},
        {{QStringLiteral("Olur"), QStringLiteral("3")}, QStringLiteral("4")},
        {{QStringLiteral("Olur")}, QString()},
        {{}, QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NextApprovalNumber(c.numbers), c.next)
            << c.numbers.join(QLatin1Char(',')).toStdString();
}

class IncreasesTest : public SupplementaryFixture
{
protected:
    // Statements that cannot be prepared.
    static void ddl(const QString &statement)
    {
        QSqlQuery query(QSqlDatabase::database());
        ASSERT_SQL(query, exec(statement));
    }

    QStringList listed()
    {
        SqlDataSet q(IncreaseListSql());
        q.setParam(QStringLiteral("PrmDosyaID"), file);
        q.open();
        QStringList rows;
        // The end test comes after the row has been read, so the row on which eof() turns true is
        // still listed.
        for (q.first(); q.currentRow() >= 0; q.next()) {
            rows << QStringLiteral("%1 %2 %3")
                        .arg(q.asString(QStringLiteral("ONAY_NO")),
                             q.asDecimal(QStringLiteral("ONCEKI_TOPLAM_ARTISLAR")).toString(),
                             q.asDecimal(QStringLiteral("TOPLAM_SOZLESME_BEDELI")).toString());
            if (q.eof())
                break;
        }
        return rows;
    }
};

TEST_F(IncreasesTest, RunningTotalsCountUndatedFirstThenByDateWithTheSmallerIdFirst)
{
    // Inserted out of date order on purpose. The running total includes the row's own amount: 5,
    // then 5 + 100 = 105, then 125, then 425. The two increases of 1 February share a date, so the
    // one inserted first, with the smaller ID, is counted first.
    addIncrease(QStringLiteral("3"), QStringLiteral("2024-03-01"), QStringLiteral("300"));
    addIncrease(QStringLiteral("1"), QStringLiteral("2024-02-01"), QStringLiteral("100"));
    addIncrease(QStringLiteral("2"), QStringLiteral("2024-02-01"), QStringLiteral("20"));
    addIncrease(QStringLiteral("0"), QVariant(), QStringLiteral("5"));
    EXPECT_EQ(listed(),
              (QStringList{QStringLiteral("0 5 1000005"), QStringLiteral("1 105 1000105"),
                           QStringLiteral("2 125 1000125"), QStringLiteral("3 425 1000425")}));
}

TEST_F(IncreasesTest, EveryIncreaseListsTheItemsExceptGeneratedSubItemsAndAddedItemsStartFull)
{
    const int first =
        addIncrease(QStringLiteral("1"), QStringLiteral("2024-02-01"), QStringLiteral("0"));
    const int added = addItem(QStringLiteral("EK1"), 20, 7, 1);
    FillIncreaseDetails(file);
    // The second call must add no duplicate rows, since the list below holds each item once.
    FillIncreaseDetails(file);
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT P.KODU, D.MIKTAR_ARTAN::numeric::text FROM "
                                    "DOSYA_SOZLESME_ARTIS_DETAY D JOIN DOSYA_POZ P ON "
                                    "P.DOSYA_POZ_ID = D.DOSYA_POZ_ID WHERE "
                                    "D.DOSYA_SOZLESME_ARTIS_ID = :a ORDER BY P.KODU"),
                     {{QStringLiteral(":a"), first}}),
              (QStringList{QStringLiteral("A|0.00000000"), QStringLiteral("B|0.00000000"),
                           QStringLiteral("EK1|7.00000000")}));
    Q_UNUSED(added)
}

TEST_F(IncreasesTest, TransferSetsQuantitiesOnceAndDeleteRestoresThem)
{
    const IncreaseCeiling ceiling(2, gSozlesmeBedeli);
    const int first =
        addIncrease(QStringLiteral("1"), QStringLiteral("2024-02-01"), QStringLiteral("0"));
    // The last two arguments are the increased and the decreased quantity: A gains 5 and B loses
    // 1.5.
    setQuantities(first, itemA, QStringLiteral("5"), QStringLiteral("0"));
    setQuantities(first, itemB, QStringLiteral("0"), QStringLiteral("1.5"));
    // While an increase has not been transferred, a new one is refused with this text.
    EXPECT_EQ(NewIncreaseRefusal(file, first), kUntransferredIncreaseText);

    IncreaseTotalResult result = TransferIncrease(file, first, ceiling);
    ASSERT_EQ(result.outcome, IncreaseTotalResult::Stored);
    // A costs 100 and B costs 50 per unit, so 5 * 100 - 1.5 * 50 = 425.
    EXPECT_EQ(result.amount, dec("425"));
    EXPECT_EQ(quantity(itemA), QStringLiteral("15"));
    EXPECT_EQ(quantity(itemB), QStringLiteral("2.5"));
    // Repeating the transfer reports Stored again but must not add the quantities a second time: A
    // stays at 15 and B at 2.5.
    EXPECT_EQ(TransferIncrease(file, first, ceiling).outcome, IncreaseTotalResult::Stored);
    EXPECT_EQ(quantity(itemA), QStringLiteral("15"));
    EXPECT_EQ(quantity(itemB), QStringLiteral("2.5"));
    EXPECT_EQ(NewIncreaseRefusal(file, first), std::nullopt);

    // A later increase starts from the carried-over quantity.
    const int second =
        addIncrease(QStringLiteral("2"), QStringLiteral("2024-03-01"), QStringLiteral("0"));
    setQuantities(second, itemA, QStringLiteral("1"), QStringLiteral("0"));
    ASSERT_EQ(TransferIncrease(file, second, ceiling).outcome, IncreaseTotalResult::Stored);
    EXPECT_EQ(quantity(itemA), QStringLiteral("16"));

    // Deleting undoes just this increase's own changes: A goes from 16 to 11, which keeps the 1
    // added by the second increase, and B returns from 2.5 to 4.
    DeleteIncrease(first);
    EXPECT_EQ(quantity(itemA), QStringLiteral("11"));
    EXPECT_EQ(quantity(itemB), QStringLiteral("4"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM DOSYA_SOZLESME_ARTIS WHERE ID = :a"),
                     {{QStringLiteral(":a"), first}})
                  .toInt(),
              0);
}

TEST_F(IncreasesTest, TotalRefusesNothingAndTheCeilingWithoutStoring)
{
    const IncreaseCeiling ceiling(2, gSozlesmeBedeli);
    // The ceiling is 20 percent of 1,000,000, that is 200,000. This increase, already marked as
    // transferred, uses 199,900 and leaves room for 100.
    addIncrease(QStringLiteral("1"), QStringLiteral("2024-02-01"), QStringLiteral("199900"), 1);
    const int second =
        addIncrease(QStringLiteral("2"), QStringLiteral("2024-03-01"), QStringLiteral("0"));
    EXPECT_EQ(StoreIncreaseTotal(file, second, ceiling).outcome,
              IncreaseTotalResult::NothingToTransfer);
    // Two units of A cost 200, more than the 100 left. Both the total and the transfer are
    // refused, and the item keeps its quantity of 10.
    setQuantities(second, itemA, QStringLiteral("2"), QStringLiteral("0"));
    EXPECT_EQ(StoreIncreaseTotal(file, second, ceiling).outcome,
              IncreaseTotalResult::CeilingExceeded);
    EXPECT_EQ(TransferIncrease(file, second, ceiling).outcome,
              IncreaseTotalResult::CeilingExceeded);
    EXPECT_EQ(quantity(itemA), QStringLiteral("10"));
    // One unit costs 100 and fits exactly. Storing the total writes the amount and its rate of
    // 0.01 percent but leaves AKTARILDI at 0, because marking an increase as carried over belongs
    // to the transfer.
    setQuantities(second, itemA, QStringLiteral("1"), QStringLiteral("0"));
    const IncreaseTotalResult stored = StoreIncreaseTotal(file, second, ceiling);
    EXPECT_EQ(stored.outcome, IncreaseTotalResult::Stored);
    EXPECT_EQ(
        rowsOf(QStringLiteral("SELECT EK_SOZLESME_BEDELI::numeric(19,2), EK_SOZLESME_ORANI, "
                              "coalesce(AKTARILDI, 0) FROM DOSYA_SOZLESME_ARTIS WHERE ID = :a"),
               {{QStringLiteral(":a"), second}}),
        QStringList{QStringLiteral("100|0.01|0")});
}

TEST_F(IncreasesTest, AFailedRestoreKeepsTheIncrease)
{
    const int first =
        addIncrease(QStringLiteral("1"), QStringLiteral("2024-02-01"), QStringLiteral("0"));
    setQuantities(first, itemA, QStringLiteral("5"), QStringLiteral("0"));
    ASSERT_EQ(TransferIncrease(file, first, IncreaseCeiling(2, gSozlesmeBedeli)).outcome,
              IncreaseTotalResult::Stored);
    // The trigger makes each update of an item row fail. It is created after the transfer, which
    // has to update those rows itself, so the failure hits the restore inside DeleteIncrease.
    ddl(QStringLiteral("CREATE FUNCTION TEST_POZ_RED() RETURNS trigger LANGUAGE plpgsql AS "
                       "$$ BEGIN RAISE EXCEPTION 'kalem kilitli'; END $$"));
    ddl(QStringLiteral("CREATE TRIGGER TEST_POZ_RED BEFORE UPDATE ON DOSYA_POZ FOR EACH ROW "
                       "EXECUTE FUNCTION TEST_POZ_RED()"));
    EXPECT_THROW(DeleteIncrease(first), AppError);
    // The trigger goes first, since PostgreSQL refuses to drop a function that a trigger still
    // depends on.
    ddl(QStringLiteral("DROP TRIGGER TEST_POZ_RED ON DOSYA_POZ"));
    ddl(QStringLiteral("DROP FUNCTION TEST_POZ_RED()"));
    // Neither half of the delete may remain: the item still has its transferred quantity and the
    // increase row is still there.
    EXPECT_EQ(quantity(itemA), QStringLiteral("15"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM DOSYA_SOZLESME_ARTIS WHERE ID = :a"),
                     {{QStringLiteral(":a"), first}})
                  .toInt(),
              1);
}

TEST_F(IncreasesTest, EarlierQuantitiesCountOnlyCarriedOverIncreasesApprovedBefore)
{
    const int undated = addIncrease(QStringLiteral("0"), QVariant(), QStringLiteral("0"), 1);
    const int early =
        addIncrease(QStringLiteral("1"), QStringLiteral("2024-02-01"), QStringLiteral("0"), 1);
    const int pending =
        addIncrease(QStringLiteral("2"), QStringLiteral("2024-02-15"), QStringLiteral("0"));
    const int late =
        addIncrease(QStringLiteral("3"), QStringLiteral("2024-03-01"), QStringLiteral("0"));
    setQuantities(undated, itemA, QStringLiteral("9"), QStringLiteral("0"));
    setQuantities(early, itemA, QStringLiteral("2"), QStringLiteral("0.5"));
    setQuantities(pending, itemA, QStringLiteral("100"), QStringLiteral("0"));
    // Type 1 returns the quantity added by earlier increases, type 2 the quantity taken off, and
    // type 3 the item quantity that results from both.
    const auto fn = [&](int increase, int type) {
        return Decimal::fromVariant(
                   scalar(QStringLiteral("SELECT FN_SOZLESME_ARTAN_AZALAN(:f, :p, :a, :t)"),
                          {{QStringLiteral(":f"), file},
                           {QStringLiteral(":p"), itemA},
                           {QStringLiteral(":a"), increase},
                           {QStringLiteral(":t"), type}}))
            ->toString();
    };
    // The undated increase is not "before" anything by date, and has nothing before it.
    EXPECT_EQ(fn(undated, 3), QStringLiteral("10"));
    EXPECT_EQ(fn(late, 1), QStringLiteral("2"));
    EXPECT_EQ(fn(late, 2), QStringLiteral("0.5"));
    // 10 + 2 - 0.5 = 11.5. The 9 of the undated increase and the 100 of the pending one are left
    // out, the latter because it was not carried over although its date is earlier.
    EXPECT_EQ(fn(late, 3), QStringLiteral("11.5"));
}

} // namespace
