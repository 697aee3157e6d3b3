/*
 * Prepares the data a labour calculation starts from: the query listing a file's labour items, the
 * quantity rows of holiday items and the premium-rate row of an item for one payment. The inserts
 * add only what is absent, so repeating them keeps values already stored. Both do nothing for a
 * closed payment, and their return values tell the caller whether anything was added.
 */
#include "LabourRateRows.h"

#include "DbHelpers.h"
#include "TurkishText.h"

QString LabourItemListSql(bool variant3)
{
    // Variant 2 knows its sub-items by their code, the later ones by their
    // kind; the later ones also leave out items of other work contracts.
    const QString subItems = variant3 ? QStringLiteral("P.ALT_KALEM_TIP IN (2, 3, 6, 7, 8, 9)")
                                      : QStringLiteral("(P.KODU LIKE '%/2' OR P.KODU LIKE '%/3')");
    // An item without a contract type counts as type 0 and therefore stays in the list.
    const QString contract =
        variant3 ? QStringLiteral(" AND coalesce(P.IS_SOZLESMESI_TIPI, 0) IN (0, 1)") : QString();
    // PREV is the latest earlier payment that has a rate row for the item: with payments starting
    // in January, February and March and a row only in January, March takes January's shares.
    // Without one, the item's own share is used, then 0. LEFT JOINs keep items that have no rate
    // row yet. Main items (POZ_ID NULL) are listed unless hourly; the coalesce on BIRIM keeps
    // those without a unit, as NULL <> 'SAAT' would drop them. Sub-items must pass the variant's
    // filter.
    return QStringLiteral(
               "SELECT P.DOSYA_ID, coalesce(P.ASGARI_UCRET_F_ORAN, 0) AS ASGARI_UCRET_F_ORAN, "
               "coalesce(PREV.T_ASGARI_UCRET_F_ORAN, P.ASGARI_UCRET_F_ORAN, 0) AS "
               "SON_T_ASGARI_UCRET_F_ORAN, "
               "coalesce(PREV.G_ASGARI_UCRET_F_ORAN, P.ASGARI_UCRET_F_ORAN, 0) AS "
               "SON_G_ASGARI_UCRET_F_ORAN, "
               "P.KODU, P.TANIMI, P.ISCISAY, P.DOSYA_POZ_ID, P.POZ_ID, P.BIRIM, "
               "P.PUANTAJ_CETVEL_ID, "
               "CASE upper(P.BIRIM COLLATE \"tr-TR-x-icu\") WHEN 'AY' THEN 1 WHEN 'GÜN' THEN 2 "
               "WHEN 'SAAT' THEN 3 END AS BIRIMTIP, R.TOPLAMFF, "
               "coalesce(P.PERSONELTIP, 0) AS PERSONELTIP, coalesce(P.ALT_KALEM_TIP, 0) AS "
               "ALT_KALEM_TIP, "
               "R.TOPLAM_EMEKLI_KESINTI, 0.00 AS FF_TIS "
               "FROM DOSYA_POZ P "
               "LEFT JOIN POZ_GUNCEL_ISVEREN_ORANI R ON R.DOSYA_POZ_ID = P.DOSYA_POZ_ID "
               "AND R.HAKEDIS_ID = :PrmHakedisID "
               "LEFT JOIN LATERAL (SELECT O.T_ASGARI_UCRET_F_ORAN, O.G_ASGARI_UCRET_F_ORAN "
               "FROM POZ_GUNCEL_ISVEREN_ORANI O JOIN DOSYA_HAKEDIS H ON H.HAKEDIS_ID = "
               "O.HAKEDIS_ID "
               "WHERE O.DOSYA_POZ_ID = P.DOSYA_POZ_ID AND H.DOSYA_ID = P.DOSYA_ID "
               "AND H.BAS_TARIHI < (SELECT BAS_TARIHI FROM DOSYA_HAKEDIS WHERE HAKEDIS_ID = "
               ":PrmHakedisID) "
               "ORDER BY H.BAS_TARIHI DESC LIMIT 1) PREV ON true "
               "WHERE P.DOSYA_ID = :PrmDosyaID AND P.PUANTAJ_CETVEL_ID IN (1, 2, 19) "
               "AND ((P.POZ_ID IS NULL AND upper(coalesce(P.BIRIM, '') COLLATE \"tr-TR-x-icu\") <> "
               "'SAAT') "
               "OR (P.POZ_ID IS NOT NULL AND %1))%2 "
               "ORDER BY P.KODU")
        .arg(subItems, contract);
}

int AddMissingHolidayQuantityRows(int paymentId, const QList<LabourListItem> &items, bool closed)
{
    if (closed)
        return 0;
    int added = 0;
    for (const LabourListItem &item : items) {
        // Only items of timesheet kind 19 get a quantity row here; the others are left alone.
        if (item.timesheetKind != 19)
            continue;
        // The worker count serves as the starting quantity. On conflict the existing row wins, so
        // an already entered quantity survives and adds 0 to the count returned.
        added += ExecSqlRowsAffected(
            QStringLiteral("INSERT INTO HAKEDIS_METRAJ (DOSYA_POZ_ID, HAKEDIS_ID, MIKTAR) "
                           "VALUES (:PrmDosyaPozID, :PrmHakedisID, :PrmMiktar) "
                           "ON CONFLICT (HAKEDIS_ID, DOSYA_POZ_ID) DO NOTHING"),
            {{QStringLiteral(":PrmDosyaPozID"), item.itemId},
             {QStringLiteral(":PrmHakedisID"), paymentId},
             {QStringLiteral(":PrmMiktar"), item.workers}});
    }
    return added;
}

bool PrepareItemRateRow(int fileId, int paymentId, const LabourRateItem &item, bool closed)
{
    // Same rule as in LabourItemListSql: an hourly item without a pool item is not calculated
    // itself, so it gets no rate row.
    const bool hourlyMainItem =
        item.poolItemId == 0 && TrUpperCase(item.unit.trimmed()) == QStringLiteral("SAAT");
    if (closed || item.itemId == 0 || hourlyMainItem)
        return false;
    // The T_ rates come from the newest premium row dated on or before the tender date, the G_
    // rates from the newest on or before the payment's start, both for the item's staff kind; on
    // equal dates the higher ID wins. With rows dated January and July, a March tender and an
    // August payment give January for T_ and July for G_. If no premium row qualifies, the LEFT
    // JOIN still inserts the row with NULL rates. NOT EXISTS leaves an existing row as it is, and
    // the result is then false.
    return ExecSqlRowsAffected(
               QStringLiteral(
                   "INSERT INTO POZ_GUNCEL_ISVEREN_ORANI (DOSYA_ID, HAKEDIS_ID, DOSYA_POZ_ID, "
                   "T_KISA_VADELI_S_PRIM, T_ISVEREN_ISSIZLIK_PRIM, T_GENEL_SAGLIK_S_PRIM, "
                   "T_MAL_YAS_OLUM_PRIM, T_SSK_ISVEREN_ORANI, "
                   "G_KISA_VADELI_S_PRIM, G_ISVEREN_ISSIZLIK_PRIM, G_GENEL_SAGLIK_S_PRIM, "
                   "G_MAL_YAS_OLUM_PRIM, G_SSK_ISVEREN_ORANI, "
                   "T_ASGARI_UCRET_F_ORAN, G_ASGARI_UCRET_F_ORAN) "
                   "SELECT :PrmDosyaID, :PrmHakedisID, :PrmDosyaPozID, "
                   "t.SIGORTA_RISK_PRIM_ORAN, t.ISVEREN_ISSIZ_PRIM, t.GSS_PRIM, t.MAL_YAS_OLUM_PRIM, "
                   "t.SSK_ISVEREN_ORANI, "
                   "g.SIGORTA_RISK_PRIM_ORAN, g.ISVEREN_ISSIZ_PRIM, g.GSS_PRIM, g.MAL_YAS_OLUM_PRIM, "
                   "g.SSK_ISVEREN_ORANI, "
                   "CAST(:PrmSonT AS double precision), CAST(:PrmSonG AS double precision) "
                   "FROM DOSYA f JOIN DOSYA_HAKEDIS h ON h.HAKEDIS_ID = :PrmHakedisID "
                   "LEFT JOIN LATERAL (SELECT x.* FROM ISVEREN_PRIM_FARKLARI x "
                   "WHERE x.TARIH <= f.IHALE_TARIHI AND x.PERSONEL_TIP = :PrmPersonelTip "
                   "ORDER BY x.TARIH DESC, x.ID DESC LIMIT 1) t ON true "
                   "LEFT JOIN LATERAL (SELECT x.* FROM ISVEREN_PRIM_FARKLARI x "
                   "WHERE x.TARIH <= h.BAS_TARIHI AND x.PERSONEL_TIP = :PrmPersonelTip "
                   "ORDER BY x.TARIH DESC, x.ID DESC LIMIT 1) g ON true "
                   "WHERE f.DOSYA_ID = :PrmDosyaID AND NOT EXISTS (SELECT 1 FROM "
                   "POZ_GUNCEL_ISVEREN_ORANI o WHERE o.DOSYA_ID = :PrmDosyaID "
                   "AND o.HAKEDIS_ID = :PrmHakedisID AND o.DOSYA_POZ_ID = :PrmDosyaPozID)"),
               {{QStringLiteral(":PrmDosyaID"), fileId},
                {QStringLiteral(":PrmHakedisID"), paymentId},
                {QStringLiteral(":PrmDosyaPozID"), item.itemId},
                {QStringLiteral(":PrmPersonelTip"), item.staffKind},
                {QStringLiteral(":PrmSonT"), item.previousTenderShare.toString()},
                {QStringLiteral(":PrmSonG"), item.previousPaymentShare.toString()}}) > 0;
}
