/*
 * Keeps a payment's rows in HAKEDIS_ICMAL so that its own row, marked SAHIP 1, holds what the
 * other rows leave of the cover's work. PrepareSummaryRows builds or refreshes the set, while the
 * add, set and delete functions touch a single row and don't recalculate that remainder. After
 * such a change the own row is right again once UpdateOwnIcmalRow has run with the current record.
 * A null SAHIP is read as 0, an ordinary row.
 */
#include "CoverSummaryRows.h"

#include "DbHelpers.h"
#include "SqlRunner.h"

namespace {

SqlParams paymentParam(int hakedisId)
{
    return {{QStringLiteral(":PrmHakedisID"), hakedisId}};
}

} // namespace

void PrepareSummaryRows(const CoverContext &context, const CoverRecord &record)
{
    const SqlParams payment = paymentParam(context.hakedisId);
    if (QueryScalar(QStringLiteral("SELECT count(*) FROM HAKEDIS_ICMAL WHERE HAKEDIS_ID = "
                                   ":PrmHakedisID"),
                    payment)
            .toInt() > 0) {
        // Existing rows are kept and nothing is copied from the previous payment a second time, so
        // carried rows the user has deleted don't come back.
        UpdateOwnIcmalRow(context.hakedisId, record);
        return;
    }
    // A copy, because the insert of the carried rows further down binds the payment number alone.
    SqlParams own = payment;
    own.insert(QStringLiteral(":PrmCinsi"), record.isinCinsi);
    own.insert(QStringLiteral(":PrmTutar"), QVariant::fromValue(record.isinTutari));
    own.insert(QStringLiteral(":PrmHizmet"), QVariant::fromValue(record.hizmetToplam));
    own.insert(QStringLiteral(":PrmFiyatFarki"), QVariant::fromValue(record.toplamFiyatFarki));
    ExecSql(QStringLiteral(
                "INSERT INTO HAKEDIS_ICMAL (ISIN_CINSI, ISIN_TUTARI, HIZMET_TOPLAM, "
                "TOPLAM_FIYAT_FARKI, HAKEDIS_ID, DOSYA_ID, SIRA_NO, BAS_TARIHI, SAHIP) "
                "SELECT :PrmCinsi, CAST(:PrmTutar AS numeric), CAST(:PrmHizmet AS numeric), "
                "CAST(:PrmFiyatFarki AS numeric), h.HAKEDIS_ID, h.DOSYA_ID, 1, h.BAS_TARIHI, 1 "
                "FROM DOSYA_HAKEDIS h WHERE h.HAKEDIS_ID = :PrmHakedisID"),
            own);
    // The previous payment: the file's latest by start among those ending
    // before this one ends.
    ExecSql(QStringLiteral(
                "INSERT INTO HAKEDIS_ICMAL (ISIN_CINSI, ISIN_TUTARI, HIZMET_TOPLAM, "
                "TOPLAM_FIYAT_FARKI, HAKEDIS_ID, DOSYA_ID, SIRA_NO, BAS_TARIHI, SAHIP) "
                "SELECT i.ISIN_CINSI, i.ISIN_TUTARI, i.HIZMET_TOPLAM, i.TOPLAM_FIYAT_FARKI, "
                "h.HAKEDIS_ID, h.DOSYA_ID, i.SIRA_NO, h.BAS_TARIHI, 0 FROM DOSYA_HAKEDIS h "
                "JOIN HAKEDIS_ICMAL i ON i.HAKEDIS_ID = (SELECT p.HAKEDIS_ID FROM DOSYA_HAKEDIS p "
                "WHERE p.DOSYA_ID = h.DOSYA_ID AND p.BIT_TARIHI < h.BIT_TARIHI "
                "ORDER BY p.BAS_TARIHI DESC, p.HAKEDIS_ID DESC LIMIT 1) "
                "WHERE h.HAKEDIS_ID = :PrmHakedisID AND coalesce(i.SAHIP, 0) = 0 "
                "ORDER BY i.SIRA_NO, i.ID"),
            payment);
    // Runs after the carried rows are in, since their sum is what it subtracts. It also replaces
    // the work and service amounts that the first insert wrote.
    UpdateOwnIcmalRow(context.hakedisId, record);
}

// With work of 1000.00 and other rows of 300.00 and 200.00, ISIN_TUTARI and HIZMET_TOPLAM both
// become 500.00. Without other rows the sum is null, coalesce turns it into 0 and the own row
// takes the full 1000.00. Nothing clamps the result, so other rows above the work make it
// negative.
void UpdateOwnIcmalRow(int hakedisId, const CoverRecord &record)
{
    SqlParams params = paymentParam(hakedisId);
    params.insert(QStringLiteral(":PrmCinsi"), record.isinCinsi);
    params.insert(QStringLiteral(":PrmTutar"), QVariant::fromValue(record.isinTutari));
    params.insert(QStringLiteral(":PrmFiyatFarki"), QVariant::fromValue(record.toplamFiyatFarki));
    ExecSql(QStringLiteral(
                "UPDATE HAKEDIS_ICMAL o SET ISIN_CINSI = :PrmCinsi, TOPLAM_FIYAT_FARKI = "
                "CAST(:PrmFiyatFarki AS numeric), ISIN_TUTARI = x.KALAN, HIZMET_TOPLAM = x.KALAN "
                "FROM (SELECT CAST(:PrmTutar AS numeric) - coalesce(sum(i.ISIN_TUTARI::numeric), 0) "
                "AS KALAN FROM HAKEDIS_ICMAL i WHERE i.HAKEDIS_ID = :PrmHakedisID AND "
                "coalesce(i.SAHIP, 0) = 0) x WHERE o.HAKEDIS_ID = :PrmHakedisID AND o.SAHIP = 1"),
            params);
}

// An empty string means the row may go. DeleteSummaryRow doesn't check this itself, so ask here
// first.
QString SummaryRowDeleteRefusal(int rowId)
{
    return QueryScalar(QStringLiteral("SELECT coalesce(SAHIP, 0) FROM HAKEDIS_ICMAL WHERE ID = "
                                      ":PrmID"),
                       {{QStringLiteral(":PrmID"), rowId}})
                       .toInt() == 1
               ? QStringLiteral("Bu İcmali Silemezsiniz!..")
               : QString();
}

void DeleteSummaryRow(int rowId)
{
    ExecSql(QStringLiteral("DELETE FROM HAKEDIS_ICMAL WHERE ID = :PrmID"),
            {{QStringLiteral(":PrmID"), rowId}});
}

// The order number is the row count plus one: with three rows the new one gets 4 and SAHIP 0. On a
// payment without rows it gets 1 and SAHIP 1, becoming the own row. The amounts start at 0, so an
// added ordinary row leaves the remainder as it was.
int AddSummaryRow(const CoverContext &context)
{
    return QueryScalar(
               QStringLiteral(
                   "INSERT INTO HAKEDIS_ICMAL (HAKEDIS_ID, DOSYA_ID, BAS_TARIHI, SIRA_NO, SAHIP, "
                   "ISIN_TUTARI, HIZMET_TOPLAM) SELECT h.HAKEDIS_ID, h.DOSYA_ID, h.BAS_TARIHI, "
                   "(SELECT count(*) + 1 FROM HAKEDIS_ICMAL i WHERE i.HAKEDIS_ID = h.HAKEDIS_ID), "
                   "CASE WHEN EXISTS (SELECT 1 FROM HAKEDIS_ICMAL i WHERE i.HAKEDIS_ID = "
                   "h.HAKEDIS_ID) THEN 0 ELSE 1 END, 0, 0 FROM DOSYA_HAKEDIS h "
                   "WHERE h.HAKEDIS_ID = :PrmHakedisID RETURNING ID"),
               paymentParam(context.hakedisId))
        .toInt();
}

// HIZMET_TOPLAM stays as it is; only the caption and the work amount are written.
void SetSummaryRow(int rowId, const QString &text, const Decimal &amount)
{
    ExecSql(QStringLiteral("UPDATE HAKEDIS_ICMAL SET ISIN_CINSI = :PrmCinsi, ISIN_TUTARI = "
                           "CAST(:PrmTutar AS numeric) WHERE ID = :PrmID"),
            {{QStringLiteral(":PrmCinsi"), text},
             {QStringLiteral(":PrmTutar"), QVariant::fromValue(amount)},
             {QStringLiteral(":PrmID"), rowId}});
}
