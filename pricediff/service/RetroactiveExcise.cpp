/*
 * Lists the payments a retroactive excise run covers and sets the flag of the payment that carries
 * it. The two are independent queries; the caller checks that the list is not empty before it
 * changes the flag.
 */
#include "RetroactiveExcise.h"

#include "DbHelpers.h"

#include <QSqlQuery>

QDate RetroactiveExciseFrom()
{
    return QDate(2018, 5, 1);
}

QList<RetroactiveExcisePayment> OTVHakedisHesap(int dosyaId, const QDate &tarih1,
                                                const QDate &tarih2, int hakedisId)
{
    // Both date limits are inclusive, and the casts drop the time of day, so a payment starting
    // during the last day still counts. The given payment skips only the amount test; it must
    // still belong to the file and start within the range.
    QSqlQuery q =
        runSql(QStringLiteral("SELECT HAKEDIS_ID, HAKEDIS_NO, BAS_TARIHI::date, BIT_TARIHI::date "
                              "FROM DOSYA_HAKEDIS WHERE DOSYA_ID = :PrmDosyaID "
                              "AND BAS_TARIHI::date BETWEEN :PrmTarih1 AND :PrmTarih2 "
                              "AND (coalesce(OTV_TUTAR, 0) = 0 OR HAKEDIS_ID = :PrmHakedisID) "
                              "ORDER BY BAS_TARIHI, HAKEDIS_ID"),
               {{QStringLiteral(":PrmDosyaID"), dosyaId},
                {QStringLiteral(":PrmTarih1"), tarih1},
                {QStringLiteral(":PrmTarih2"), tarih2},
                {QStringLiteral(":PrmHakedisID"), hakedisId}});
    QList<RetroactiveExcisePayment> payments;
    while (q.next())
        payments.append(
            {q.value(0).toInt(), q.value(1).toString(), q.value(2).toDate(), q.value(3).toDate()});
    return payments;
}

void SetRetroactiveExciseFlag(int hakedisId, bool carriesRun)
{
    // Touches this payment alone; a flag on another payment stays as it is.
    ExecSql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET OTV_GERIYEDONUK_ISLEMYAPILDI = :PrmFlag "
                           "WHERE HAKEDIS_ID = :PrmHakedisID"),
            {{QStringLiteral(":PrmFlag"), carriesRun ? 1 : 0},
             {QStringLiteral(":PrmHakedisID"), hakedisId}});
}
