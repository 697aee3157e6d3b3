#include "LabourRateRows.h"

#include "DbHelpers.h"

void FillEmptyTenderRates(int fileId, int paymentId, bool closed)
{
    if (closed)
        return;
    ExecSql(QStringLiteral(
                "UPDATE POZ_GUNCEL_ISVEREN_ORANI SET "
                "T_ISVEREN_ISSIZLIK_PRIM = CASE WHEN coalesce(T_ISVEREN_ISSIZLIK_PRIM, 0) <= 0 "
                "THEN G_ISVEREN_ISSIZLIK_PRIM ELSE T_ISVEREN_ISSIZLIK_PRIM END, "
                "T_KISA_VADELI_S_PRIM = CASE WHEN coalesce(T_KISA_VADELI_S_PRIM, 0) <= 0 "
                "THEN G_KISA_VADELI_S_PRIM ELSE T_KISA_VADELI_S_PRIM END, "
                "T_MAL_YAS_OLUM_PRIM = CASE WHEN coalesce(T_MAL_YAS_OLUM_PRIM, 0) <= 0 "
                "THEN G_MAL_YAS_OLUM_PRIM ELSE T_MAL_YAS_OLUM_PRIM END, "
                "T_GENEL_SAGLIK_S_PRIM = CASE WHEN coalesce(T_GENEL_SAGLIK_S_PRIM, 0) <= 0 "
                "THEN G_GENEL_SAGLIK_S_PRIM ELSE T_GENEL_SAGLIK_S_PRIM END "
                "WHERE HAKEDIS_ID = :PrmHakedisID AND DOSYA_ID = :PrmDosyaID"),
            {{QStringLiteral(":PrmHakedisID"), paymentId}, {QStringLiteral(":PrmDosyaID"), fileId}});
}

int AddMissingHolidayQuantityRows(int paymentId, const QList<LabourListItem> &items, bool closed)
{
    if (closed)
        return 0;
    int added = 0;
    for (const LabourListItem &item : items) {
        if (item.timesheetKind != 19)
            continue;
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
