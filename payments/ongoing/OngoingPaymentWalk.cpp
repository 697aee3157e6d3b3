#include "OngoingPaymentWalk.h"

#include "DbHelpers.h"
#include "DmDosya.h"
#include "PaymentRecompute.h"
#include "QuantityRows.h"
#include "Session.h"
#include "SqlDataSet.h"
#include "TransactionGuard.h"

namespace {

constexpr int kStepsPerPayment = 4;
constexpr int kVatRate = 20;
constexpr int kMethodWithoutCoefficient = 2;

QList<int> openPayments(int dosyaId)
{
    const auto rows = CreateParamQuery(
        QStringLiteral("SELECT HAKEDIS_ID FROM DOSYA_HAKEDIS WHERE DOSYA_ID = :f AND "
                       "coalesce(KILITLI, 0) = 0 ORDER BY BAS_TARIHI, HAKEDIS_ID"),
        {{QStringLiteral(":f"), dosyaId}}, true);
    QList<int> ids;
    for (int row = 0; row < rows->recordCount(); ++row)
        ids.append(rows->valueAt(row, 0).toInt());
    return ids;
}

void walkOne(int dosyaId, int hakedisId, const std::function<void()> &step)
{
    TransactionGuard tx;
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
    ExecSql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET KILITLI = 1%1 WHERE HAKEDIS_ID = :h")
                .arg(gFFMadde == kMethodWithoutCoefficient ? QStringLiteral(", FF_KATSAYI = 0")
                                                           : QString()),
            payment);
    tx.commit();
    step();
}

} // namespace

int OngoingWalkSteps(int dosyaId)
{
    return kStepsPerPayment * int(openPayments(dosyaId).size());
}

void WalkOngoingPayments(int dosyaId, const std::function<void()> &step)
{
    const std::function<void()> stepOrNothing = step ? step : [] {};
    for (const int hakedisId : openPayments(dosyaId))
        walkOne(dosyaId, hakedisId, stepOrNothing);
}
