/*
 * Holds the database statements behind the payment list: locking, deleting, the check for later
 * payments, the 2022 extra payment offer and the carried tax base. The functions keep no state and
 * ask the user nothing, so rights and confirmations are up to the caller. Deleting and locking one
 * payment write their log row in the same transaction, while the other updates run as single
 * statements.
 */
#include "PaymentList.h"

#include "DbHelpers.h"
#include "Permissions.h"
#include "TransactionGuard.h"

// Leaves the active payment's own lock as it is. An id that matches no payment of the file would
// lock all of them.
void LockOtherPayments(int dosyaId, int activeHakedisId)
{
    ExecSql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET KILITLI = 1 WHERE DOSYA_ID = :PrmDosyaID "
                           "AND HAKEDIS_ID <> :PrmHakedisID"),
            {{QStringLiteral(":PrmDosyaID"), dosyaId},
             {QStringLiteral(":PrmHakedisID"), activeHakedisId}});
}

// The comparison is strict, so a payment with the same start, the asked one included, does not
// count as later.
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

bool EkFF2022Offered(int dosyaId)
{
    const SqlParams file{{QStringLiteral(":PrmDosyaID"), dosyaId}};
    // The query gives no row for a later or null tender date, and the default 0 then means "not
    // offered". With TEMIN_TURU = 2 and FIYAT_FARKI_VAR = 1 the CASE gives 0; a null
    // FIYAT_FARKI_VAR counts as 0 and gives 1.
    const bool oldTender =
        QueryScalarDefault(QStringLiteral("SELECT CASE WHEN TEMIN_TURU = 2 AND "
                                          "coalesce(FIYAT_FARKI_VAR, 0) = 1 THEN 0 ELSE 1 END "
                                          "FROM DOSYA WHERE IHALE_TARIHI <= DATE '2021-11-30' "
                                          "AND DOSYA_ID = :PrmDosyaID"),
                           0, file)
            .toInt() == 1;
    // The count runs only when the tender passes the first test.
    return oldTender &&
           CountRecords(QStringLiteral("DOSYA_HAKEDIS WHERE ACIKLAMA = 'Ek Fiyat Farkı' AND "
                                       "DOSYA_ID = :PrmDosyaID"),
                        file) == 0;
}

void DeletePayment(int hakedisId, const PaymentAudit &audit)
{
    TransactionGuard tx;
    ExecSql(QStringLiteral("DELETE FROM DOSYA_HAKEDIS WHERE HAKEDIS_ID = :PrmHakedisID"),
            {{QStringLiteral(":PrmHakedisID"), hakedisId}});
    // The log text uses the number from the audit data, since the payment's row is already deleted
    // at this point.
    AddLogTakip(LogDelete, hakedisId, audit.dosyaNo, audit.formName,
                QStringLiteral("DOSYA_HAKEDIS"),
                QStringLiteral("Hakediş Silme İşlemi:") + audit.hakedisNo);
    tx.commit();
}

void SetPaymentLocked(int hakedisId, bool locked, const PaymentAudit &audit)
{
    // The new state and its log row become final together at commit.
    TransactionGuard tx;
    ExecSql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET KILITLI = :PrmKilitli WHERE HAKEDIS_ID = "
                           ":PrmHakedisID"),
            {{QStringLiteral(":PrmKilitli"), locked ? 1 : 0},
             {QStringLiteral(":PrmHakedisID"), hakedisId}});
    AddLogTakip(LogOther, hakedisId, audit.dosyaNo, audit.formName,
                QStringLiteral("DOSYA_HAKEDIS"),
                (locked ? QStringLiteral("Hakediş Kilitleme İşlemi:")
                        : QStringLiteral("Hakediş Kilit Açma İşlemi:")) +
                    audit.hakedisNo);
    tx.commit();
}

// Adds to the carried base instead of replacing it, so each run raises it again. With 1000 carried
// and two payroll rows of 300 and 200 the person ends at 1500. Null amounts count as 0, and the
// date is the latest payroll start in the group. Persons without a payroll row in the payment are
// not touched.
void CarryTaxBaseToPersons(int hakedisId)
{
    // A person with several payroll rows in the payment gets each one added.
    ExecSql(QStringLiteral(
                "UPDATE BORDRO_KISI_BILGILERI k SET DEVGELIRVERGISIMATRAHI = "
                "coalesce(k.DEVGELIRVERGISIMATRAHI, 0) + b.MATRAH, "
                "DEVGELIRVERGISIMATRAHI_TARIH = b.TARIH FROM (SELECT BORDRO_KISI_ID, "
                "sum(coalesce(KUMULATIF_GV_MATRAHI, 0)) AS MATRAH, max(BAS_TARIHI) AS TARIH "
                "FROM BORDRO WHERE HAKEDIS_ID = :PrmHakedisID GROUP BY BORDRO_KISI_ID) b "
                "WHERE b.BORDRO_KISI_ID = k.ID"),
            {{QStringLiteral(":PrmHakedisID"), hakedisId}});
}
