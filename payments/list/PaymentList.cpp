#include "PaymentList.h"

#include "DbHelpers.h"

void LockOtherPayments(int dosyaId, int activeHakedisId)
{
    ExecSql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET KILITLI = 1 WHERE DOSYA_ID = :PrmDosyaID "
                           "AND HAKEDIS_ID <> :PrmHakedisID"),
            {{QStringLiteral(":PrmDosyaID"), dosyaId},
             {QStringLiteral(":PrmHakedisID"), activeHakedisId}});
}

bool LaterPaymentsExist(int dosyaId, const QDateTime &start)
{
    return CountRecords(
               QStringLiteral(
                   "DOSYA_HAKEDIS WHERE DOSYA_ID = :PrmDosyaID AND BAS_TARIHI > :PrmBasTarihi"),
               {{QStringLiteral(":PrmDosyaID"), dosyaId},
                {QStringLiteral(":PrmBasTarihi"), start}}) > 0;
}

void StorePaymentScreenNumber(int hakedisId, int screenNumber)
{
    ExecSql(
        QStringLiteral(
            "UPDATE DOSYA_HAKEDIS SET FF_EKRAN_NO = :PrmEkranNo WHERE HAKEDIS_ID = :PrmHakedisID"),
        {{QStringLiteral(":PrmEkranNo"), screenNumber},
         {QStringLiteral(":PrmHakedisID"), hakedisId}});
}
