/*
 * Brings the unlocked payments of a file up to date one by one and later locks them.
 * paymentsToWalk picks the ids for the step count and for the walk alike, so the progress total
 * fits as long as the walked set and the table stay the same between the two calls. walkOne does
 * the database work of one payment, and the caller's walked set carries the result over to
 * LockWalkedPayments.
 */
#include "OngoingPaymentWalk.h"

#include "DbHelpers.h"
#include "DmDosya.h"
#include "PaymentList.h"
#include "PaymentRecompute.h"
#include "QuantityRows.h"
#include "Session.h"
#include "SqlDataSet.h"
#include "TransactionGuard.h"

#include <algorithm>

namespace {

constexpr int kStepsPerPayment = 4;
constexpr int kVatRate = 20;
constexpr int kMethodWithoutCoefficient = 2;

QList<int> paymentsToWalk(int dosyaId, const QSet<int> &walked)
{
    const auto rows = CreateParamQuery(
        QStringLiteral("SELECT HAKEDIS_ID FROM DOSYA_HAKEDIS WHERE DOSYA_ID = :f AND "
                       "coalesce(KILITLI, 0) = 0 ORDER BY BAS_TARIHI, HAKEDIS_ID"),
        {{QStringLiteral(":f"), dosyaId}}, true);
    QList<int> ids;
    for (int row = 0; row < rows->recordCount(); ++row)
        if (const int id = rows->valueAt(row, 0).toInt(); !walked.contains(id))
            ids.append(id);
    return ids;
}

void walkOne(int dosyaId, int hakedisId, const std::function<void()> &step)
{
    TransactionGuard tx;
    // Comes first because RecomputePayment below is given no payment id.
    TdmDosya::instance()->SelectHakedis(hakedisId);
    step();
    const SqlParams payment{{QStringLiteral(":h"), hakedisId}};
    ExecSql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET DEVAM_EDEN_IS = 1, KDV_ORANI = CASE WHEN "
                           "coalesce(KDV_ORANI, 0) = 0 THEN %1 ELSE KDV_ORANI END "
                           "WHERE HAKEDIS_ID = :h")
                .arg(kVatRate),
            payment);
    step();
    ZeroQuantitiesOfTediye(hakedisId);
    RefreshPreviousQuantities(dosyaId, hakedisId);
    RecomputePayment(PaymentRecomputeStepsInUse(), gFiyatFarkiVar);
    step();
    // Follows the recompute, so that the zero is the value that stands at the commit.
    if (gFFMadde == kMethodWithoutCoefficient)
        ExecSql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET FF_KATSAYI = 0 WHERE HAKEDIS_ID = :h"),
                payment);
    tx.commit();
    step();
}

} // namespace

int OngoingWalkSteps(int dosyaId, const QSet<int> &walked)
{
    // With three unlocked payments of which one is in walked, two remain and the result is 4 * 2 =
    // 8.
    return kStepsPerPayment * int(paymentsToWalk(dosyaId, walked).size());
}

void WalkOngoingPayments(int dosyaId, QSet<int> &walked, const std::function<void()> &step)
{
    // Calling an empty std::function throws, so a missing step becomes one that does nothing.
    const std::function<void()> stepOrNothing = step ? step : [] {};
    for (const int hakedisId : paymentsToWalk(dosyaId, walked)) {
        walkOne(dosyaId, hakedisId, stepOrNothing);
        walked.insert(hakedisId);
    }
}

void LockWalkedPayments(const QSet<int> &walked, const QString &formName)
{
    QList<int> ids = walked.values();
    // QSet has no fixed order; sorting makes the payments lock by ascending id.
    std::sort(ids.begin(), ids.end());
    TransactionGuard tx;
    for (const int hakedisId : ids) {
        // A payment locked since the walk gives no row and is skipped, so it is not locked a
        // second time.
        const auto payment = CreateParamQuery(
            QStringLiteral("SELECT h.HAKEDIS_NO, f.DOSYA_NO FROM DOSYA_HAKEDIS h JOIN DOSYA f "
                           "USING (DOSYA_ID) WHERE h.HAKEDIS_ID = :h AND coalesce(h.KILITLI, 0) = 0"),
            {{QStringLiteral(":h"), hakedisId}}, true);
        if (!payment->isEmpty())
            SetPaymentLocked(hakedisId, true,
                             {payment->asString(QStringLiteral("DOSYA_NO")),
                              payment->asString(QStringLiteral("HAKEDIS_NO")), formName});
    }
    tx.commit();
}
