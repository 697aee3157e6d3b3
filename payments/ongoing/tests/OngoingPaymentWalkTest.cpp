#include "AppError.h"
#include "OngoingPaymentWalk.h"
#include "OngoingWorkRows.h"
#include "PaymentRecompute.h"
#include "QuantityFixture.h"

namespace {

// The file's first payment and two more, one of them without VAT, each with
// a quantity row of one item typed through the wizard; the recompute steps
// are recorded only.
class OngoingPaymentWalk : public QuantityFixture
{
protected:
    void SetUp() override
    {
        QuantityFixture::SetUp();
        payments = {payment,
                    addPayment(QStringLiteral("02"), QStringLiteral("2024-02-01"),
                               QStringLiteral("2024-02-29"), 0, 0),
                    addPayment(QStringLiteral("03"), QStringLiteral("2024-03-01"),
                               QStringLiteral("2024-03-31"))};
        sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET FF_KATSAYI = 1.25 WHERE DOSYA_ID = :f"),
            {{QStringLiteral(":f"), file}});
        const int a1 = item(QStringLiteral("A1"), 11, QStringLiteral("BIRIM_FIYATI, MIKTAR"),
                            QStringLiteral("10, 100"));
        const QList<int> typed{12, 5, 7};
        for (int i = 0; i < payments.size(); ++i) {
            const int metraj = row(payments[i], a1);
            ReplaceOngoingLine(metraj, QStringLiteral("0%1").arg(i + 1), QStringLiteral("A1"),
                               false, typed[i]);
        }
        PaymentRecomputeSteps steps;
        steps.covers = [this] {
            ++coverRuns;
            if (coverRuns == failingCoverRun)
                throw AppError(QStringLiteral("kapak hesaplanamadı"));
        };
        SetPaymentRecomputeSteps(steps);
    }
    void TearDown() override
    {
        SetPaymentRecomputeSteps({});
        QuantityFixture::TearDown();
    }

    // HAKEDIS_NO|KILITLI|DEVAM_EDEN_IS|KDV_ORANI|FF_KATSAYI|ONCEKI|TOPLAM of A1.
    QStringList walked() const
    {
        return rowsOf(QStringLiteral(
                          "SELECT h.HAKEDIS_NO, h.KILITLI, h.DEVAM_EDEN_IS, h.KDV_ORANI, "
                          "h.FF_KATSAYI, m.ONCEKI_MIKTAR, m.TOPLAM_MIKTAR FROM DOSYA_HAKEDIS h "
                          "JOIN HAKEDIS_METRAJ m USING (HAKEDIS_ID) WHERE h.DOSYA_ID = :f "
                          "ORDER BY h.BAS_TARIHI"),
                      {{QStringLiteral(":f"), file}});
    }

    QList<int> payments;
    int coverRuns = 0;
    int failingCoverRun = 0;
};

TEST_F(OngoingPaymentWalk, EveryPaymentIsCumulatedRecomputedAndLocked)
{
    EXPECT_EQ(OngoingWalkSteps(file), 12);
    int steps = 0;
    WalkOngoingPayments(file, [&] { ++steps; });
    EXPECT_EQ(steps, 12);
    EXPECT_EQ(coverRuns, 3);
    EXPECT_EQ(walked(), (QStringList{QStringLiteral("01|1|1|20|0|0|12"),
                                     QStringLiteral("02|1|1|20|0|12|17"),
                                     QStringLiteral("03|1|1|20|0|17|24")}));
    // Locked payments are not written again.
    EXPECT_EQ(OngoingWalkSteps(file), 0);
    WalkOngoingPayments(file);
    EXPECT_EQ(coverRuns, 3);
}

// A payment whose recompute fails is left as it was; the ones before stay done.
TEST_F(OngoingPaymentWalk, FailureStopsTheWalkAfterTheEarlierPayments)
{
    failingCoverRun = 2;
    EXPECT_THROW(WalkOngoingPayments(file), AppError);
    const QStringList rows = walked();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0], QStringLiteral("01|1|1|20|0|0|12"));
    EXPECT_EQ(rows[1], QStringLiteral("02|0|-|0|1.25|-|-"));
    EXPECT_TRUE(rows[2].startsWith(QStringLiteral("03|0|-|20|1.25|")));
}

} // namespace
