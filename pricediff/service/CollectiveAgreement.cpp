/*
 * Computes the contractor's profit and overhead on the TİS amount and keeps the payment's inputs
 * for it. Rates come from the file and switches from the payment; ComputeProfitOverhead joins them
 * without touching the database. The typed amount and the payroll period are written straight to
 * their tables, and the period's premium rate is read separately to build the captions.
 */
#include "CollectiveAgreement.h"

#include "DbHelpers.h"
#include "NumberFormat.h"
#include "TransactionGuard.h"

namespace {

SqlParams payment(int hakedisId)
{
    return {{QStringLiteral(":PrmHakedisID"), hakedisId}};
}

// The rate is a percentage, hence the division by 100: 1000 at 7.5 gives 75.00.
Decimal share(const Decimal &tis, const Decimal &rate, bool on)
{
    if (!on)
        return Decimal();
    return (tis * rate / Decimal(100)).rounded(2);
}

} // namespace

// Rounding comes before adding, so the sum always matches the two amounts shown. For 10.10 with
// both rates at 3.3, each share is 0.3333, rounded to 0.33; the sum is 0.66, not the 0.67 that
// rounding once at the end would give, and the total is 10.76.
ProfitOverhead ComputeProfitOverhead(const Decimal &tis, const ProfitOverheadRates &rates,
                                     const ProfitOverheadSwitches &on)
{
    ProfitOverhead p;
    p.profit = share(tis, rates.profit, on.profit);
    p.overhead = share(tis, rates.overhead, on.overhead);
    p.sum = p.profit + p.overhead;
    p.total = tis + p.sum;
    return p;
}

ProfitOverheadRates ReadProfitOverheadRates(int dosyaId)
{
    auto q = CreateParamQuery(QStringLiteral("SELECT coalesce(YUKLENICI_KAR_ORANI, 0) AS KAR, "
                                             "coalesce(SOZLESME_GIDERI, 0) AS GIDER FROM DOSYA "
                                             "WHERE DOSYA_ID = :PrmDosyaID"),
                              {{QStringLiteral(":PrmDosyaID"), dosyaId}}, true);
    if (q->isEmpty())
        return {};
    return {q->asDecimal(QStringLiteral("KAR")), q->asDecimal(QStringLiteral("GIDER"))};
}

ProfitOverheadSwitches ReadProfitOverheadSwitches(int hakedisId)
{
    auto q = CreateParamQuery(QStringLiteral("SELECT coalesce(FF_KAR_EKLE, 0) AS KAR, "
                                             "coalesce(FF_GENEL_GIDER_EKLE, 0) AS GIDER FROM "
                                             "DOSYA_HAKEDIS WHERE HAKEDIS_ID = :PrmHakedisID"),
                              payment(hakedisId), true);
    if (q->isEmpty())
        return {};
    // Only a stored 1 switches an amount on; NULL, 0 or any other number leaves it off.
    return {q->asInt(QStringLiteral("KAR")) == 1, q->asInt(QStringLiteral("GIDER")) == 1};
}

void StoreProfitOverheadSwitches(int hakedisId, const ProfitOverheadSwitches &on)
{
    ExecSql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET FF_KAR_EKLE = :PrmKar, FF_GENEL_GIDER_EKLE "
                           "= :PrmGider WHERE HAKEDIS_ID = :PrmHakedisID"),
            {{QStringLiteral(":PrmKar"), on.profit ? 1 : 0},
             {QStringLiteral(":PrmGider"), on.overhead ? 1 : 0},
             {QStringLiteral(":PrmHakedisID"), hakedisId}});
}

void StoreTypedTis(int hakedisId, const Decimal &typed)
{
    // The amount and its typed mark change in one statement, so neither can be stored without the
    // other.
    ExecSql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET TIS = :PrmTis, TIS_ELLE_GIRIS = 1 WHERE "
                           "HAKEDIS_ID = :PrmHakedisID"),
            {{QStringLiteral(":PrmTis"), QVariant::fromValue(typed.rounded(2))},
             {QStringLiteral(":PrmHakedisID"), hakedisId}});
}

void StorePayrollPeriod(int hakedisId, const QDate &period)
{
    // The update and the insert that may follow it share one transaction.
    TransactionGuard tx;
    const int updated = ExecSqlRowsAffected(
        QStringLiteral("UPDATE BRUT_UCRET_DONEMI SET DONEM = :PrmDonem WHERE HAKEDISID = "
                       ":PrmHakedisID"),
        {{QStringLiteral(":PrmDonem"), period}, {QStringLiteral(":PrmHakedisID"), hakedisId}});
    // The count is of matched rows, so storing the same period again still gives 1 and adds no
    // second row.
    if (updated == 0)
        ExecSql(
            QStringLiteral("INSERT INTO BRUT_UCRET_DONEMI (HAKEDISID, DONEM) VALUES "
                           "(:PrmHakedisID, :PrmDonem)"),
            {{QStringLiteral(":PrmHakedisID"), hakedisId}, {QStringLiteral(":PrmDonem"), period}});
    tx.commit();
}

Decimal ReadPremiumBaseRate(const QDate &period)
{
    // Without a valid period there is nothing to look up, so the query is skipped.
    if (!period.isValid())
        return Decimal();
    return Decimal::fromVariant(
               QueryScalar(QStringLiteral("SELECT FN_GET_BORDRO_SG_PRIM_ORANLARI(CAST(:PrmDonem "
                                          "AS timestamp), 0, 5, 1, NULL)"),
                           {{QStringLiteral(":PrmDonem"), period}}))
        .value_or(Decimal());
}

PremiumBaseCaptions PremiumBaseCaptionsFor(const Decimal &rate)
{
    // A negative rate is treated like a missing one, and both captions stay empty.
    if (rate <= Decimal())
        return {};
    const QString base = QLatin1Char('%') + FormatNumber(QStringLiteral("0,.00"), rate) +
                         QStringLiteral(" Prime Esas Toplam Kazanç");
    return {QStringLiteral("h- ") + base, QStringLiteral("h2- ") + base};
}
