/*
 * Decides whether a picked item's sub-items come along, and supplies the SQL and the caption of
 * the pick list. It opens no data set and keeps no state, so the caller binds the named parameters
 * before opening a query.
 */
#include "ItemPick.h"

namespace {

// Values of PUANTAJ_CETVEL_ID. The pick list form has its own constant for 21, so a change must be
// made in both places.
constexpr int kLabour = 1;
constexpr int kHourlyLabour = 2;
constexpr int kGroupedSheet = 21;
constexpr int kDailyVehicleMaximum = 22;

} // namespace

bool TransferBringsSubItems(const PickFile &file, const PickItem &item, PickTarget target)
{
    // Holds for every target, but needs both flags: an overtime item in a file that pays none does
    // not pass here.
    if (file.fazlaMesai && item.fazlaMesai)
        return true;
    // Meal or transport pay brings the sub-items of an item of any kind: with yemek set, kind 11
    // gives true for GreenBook but false for Wizard.
    if (target == PickTarget::GreenBook &&
        (file.yemek || file.yol || item.kind == kLabour || item.kind == kHourlyLabour))
        return true;
    return item.kind == kGroupedSheet ||
           (item.kind == kDailyVehicleMaximum && item.akaryakitKesinti);
}

QString PickListSql()
{
    // IS DISTINCT FROM keeps items whose kind is null, which a plain <> 19 would drop. The IS NOT
    // NULL in the subquery matters as well: a single null in a NOT IN list would leave the result
    // empty.
    return QStringLiteral("SELECT * FROM DOSYA_POZ WHERE DOSYA_ID = :PrmDosyaID AND POZ_ID IS NULL "
                          "AND PUANTAJ_CETVEL_ID IS DISTINCT FROM 19 "
                          "AND DOSYA_POZ_ID NOT IN (SELECT m.DOSYA_POZ_ID FROM HAKEDIS_METRAJ m "
                          "WHERE m.HAKEDIS_ID = :PrmHakedisID AND m.DOSYA_POZ_ID IS NOT NULL) "
                          "ORDER BY KODU DESC, DOSYA_POZ_ID DESC");
}

QString SparePartsPickListSql()
{
    return QStringLiteral("SELECT * FROM DOSYA_POZ d WHERE d.DOSYA_ID = :PrmDosyaID "
                          "AND d.POZ_ID IS NULL AND d.PUANTAJ_CETVEL_ID = 25 "
                          "AND EXISTS (SELECT 1 FROM HAKEDIS_METRAJ m WHERE m.HAKEDIS_ID = "
                          ":PrmHakedisID AND m.DOSYA_POZ_ID = d.DOSYA_POZ_ID) "
                          "AND NOT EXISTS (SELECT 1 FROM PUANTAJ_23 p WHERE p.HAKEDIS_ID = "
                          ":PrmHakedisID AND p.DOSYA_POZ_ID = d.DOSYA_POZ_ID) "
                          "ORDER BY d.KODU DESC, d.DOSYA_POZ_ID DESC");
}

QString SubItemsSql()
{
    return QStringLiteral("SELECT * FROM DOSYA_POZ WHERE DOSYA_ID = :PrmDosyaID AND POZ_ID = "
                          ":PrmPOZ_ID ORDER BY SIRA_NO, DOSYA_POZ_ID");
}

QString PickListCaption(bool lumpSum)
{
    return lumpSum ? QStringLiteral("Sözleşme Pozları ve Pursantajları")
                   : QStringLiteral("Sözleşme Pozları ve Birim Fiyatları");
}
