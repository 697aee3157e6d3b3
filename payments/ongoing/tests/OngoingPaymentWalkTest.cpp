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

// The walk does everything but the lock; the lock comes after, with the
// payment list's audit row for each payment.
TEST_F(OngoingPaymentWalk, EveryPaymentIsCumulatedAndRecomputedThenLocked)
{
    QSet<int> done;
    EXPECT_EQ(OngoingWalkSteps(file, done), 12);
    int steps = 0;
    WalkOngoingPayments(file, done, [&] { ++steps; });
    EXPECT_EQ(steps, 12);
    EXPECT_EQ(coverRuns, 3);
    EXPECT_EQ(done, QSet<int>(payments.begin(), payments.end()));
    EXPECT_EQ(walked(), (QStringList{QStringLiteral("01|0|1|20|0|0|12"),
                                     QStringLiteral("02|0|1|20|0|12|17"),
                                     QStringLiteral("03|0|1|20|0|17|24")}));
    // The payments walked already are not walked again.
    EXPECT_EQ(OngoingWalkSteps(file, done), 0);
    WalkOngoingPayments(file, done);
    EXPECT_EQ(coverRuns, 3);

    LockWalkedPayments(done, QStringLiteral("FrmDevamEden"));
    EXPECT_EQ(walked(), (QStringList{QStringLiteral("01|1|1|20|0|0|12"),
                                     QStringLiteral("02|1|1|20|0|12|17"),
                                     QStringLiteral("03|1|1|20|0|17|24")}));
    const QString audit = QStringLiteral(
        "SELECT TABLOID, FORMADI, ACIKLAMA FROM LOGTAKIP WHERE TABLOADI = 'DOSYA_HAKEDIS' "
        "ORDER BY TABLOID");
    const QStringList expected{
        QStringLiteral("%1|FrmDevamEden|Hakediş Kilitleme İşlemi:01").arg(payments[0]),
        QStringLiteral("%1|FrmDevamEden|Hakediş Kilitleme İşlemi:02").arg(payments[1]),
        QStringLiteral("%1|FrmDevamEden|Hakediş Kilitleme İşlemi:03").arg(payments[2])};
    EXPECT_EQ(rowsOf(audit), expected);
    // A locked payment is not locked (nor audited) again, nor walked.
    LockWalkedPayments(done, QStringLiteral("FrmDevamEden"));
    EXPECT_EQ(rowsOf(audit), expected);
    QSet<int> none;
    EXPECT_EQ(OngoingWalkSteps(file, none), 0);
}

// A payment whose recompute fails is left as it was; the ones before stay
// done and are named walked, to be locked.
TEST_F(OngoingPaymentWalk, FailureStopsTheWalkAfterTheEarlierPayments)
{
    failingCoverRun = 2;
    QSet<int> done;
    EXPECT_THROW(WalkOngoingPayments(file, done), AppError);
    EXPECT_EQ(done, QSet<int>{payments[0]});
    const QStringList rows = walked();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0], QStringLiteral("01|0|1|20|0|0|12"));
    EXPECT_EQ(rows[1], QStringLiteral("02|0|-|0|1.25|-|-"));
    EXPECT_TRUE(rows[2].startsWith(QStringLiteral("03|0|-|20|1.25|")));
}

} // namespace
