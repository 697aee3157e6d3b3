/*
 * Keeps the rules that tie a sub-group row of DOSYA_POZ to its main group through POZ_ID. The
 * group's number, unit, VAT and withholding reach sub-groups by three paths: ApplyGroupValues() on
 * a data set row, InsertSubGroup() for a new row and UpdateSubGroupsFromGroup() for all rows of a
 * group at once. The three must agree, so a change to one belongs in the others.
 * SubGroupDeleteRefusal() has to be asked before DeleteSubGroup(), because the delete itself
 * checks no quantities.
 */
#include "GroupedItemRules.h"

#include "AppError.h"
#include "DbHelpers.h"
#include "DmDosyaServices.h"
#include "ItemListRules.h"
#include "SqlDataSet.h"
#include "TransactionGuard.h"

namespace {

const QString kPrmDosyaPozID = QStringLiteral(":PrmDosyaPozID");

} // namespace

// Group "3" and plain number "2" give "3/2"; UpdateSubGroupsFromGroup() builds the same form in
// SQL.
QString SubGroupNumber(const QString &groupNumber, const QString &sadeKodu)
{
    return groupNumber + QLatin1Char('/') + sadeKodu;
}

// Reads the table and not the form, so edits of the group that are not yet written do not show
// here. A missing row throws instead of giving an empty group.
GroupValues StoredGroupValues(int dosyaPozId)
{
    const auto row = CreateParamQuery(
        QStringLiteral("SELECT DOSYA_ID, KODU, BIRIM, KDV, TEVKIFAT_ORAN_ID FROM DOSYA_POZ "
                       "WHERE DOSYA_POZ_ID = :PrmDosyaPozID"),
        {{kPrmDosyaPozID, dosyaPozId}}, true);
    if (row->isEmpty())
        throw AppError(QStringLiteral("Ana grup bulunamadı."));
    return {row->asInt(QStringLiteral("DOSYA_ID")), dosyaPozId, row->asString(QStringLiteral("KODU")),
            row->value(QStringLiteral("BIRIM")), row->value(QStringLiteral("KDV")),
            row->value(QStringLiteral("TEVKIFAT_ORAN_ID"))};
}

// SADE_KODU and MIKTAR must be set already, since KODU and ORJ_MIKTAR are worked out from them.
void ApplyGroupValues(SqlDataSet &subGroup, const GroupValues &group)
{
    subGroup.setValue(QStringLiteral("DOSYA_ID"), group.dosyaId);
    subGroup.setValue(QStringLiteral("POZ_ID"), group.dosyaPozId);
    subGroup.setValue(QStringLiteral("SIRA_NO"), kGroupedKind);
    subGroup.setValue(QStringLiteral("PUANTAJ_CETVEL_ID"), kGroupedKind);
    subGroup.setValue(QStringLiteral("DOSYA_IS_GRUP_ID"), -1);
    subGroup.setValue(QStringLiteral("BIRIM"), group.birim);
    subGroup.setValue(QStringLiteral("KODU"),
                      SubGroupNumber(group.kodu, subGroup.asString(QStringLiteral("SADE_KODU"))));
    subGroup.setValue(QStringLiteral("ORJ_MIKTAR"), subGroup.value(QStringLiteral("MIKTAR")));
    subGroup.setValue(QStringLiteral("KDV"), group.kdv.isNull() ? QVariant(0) : group.kdv);
    subGroup.setValue(QStringLiteral("TEVKIFAT_ORAN_ID"), group.tevkifatOranId);
}

void InsertSubGroup(const GroupValues &group, const SubGroupValues &subGroup)
{
    // The literals 21 stand for kGroupedKind and have to change with it. The casts give a type to
    // parameters that may be null, and a null VAT is stored as 0.
    ExecSql(QStringLiteral(
                "INSERT INTO DOSYA_POZ (DOSYA_ID, POZ_ID, SIRA_NO, PUANTAJ_CETVEL_ID, "
                "DOSYA_IS_GRUP_ID, BIRIM, KODU, SADE_KODU, TANIMI, MIKTAR, ORJ_MIKTAR, BIRIM_FIYATI, "
                "KDV, TEVKIFAT_ORAN_ID) VALUES (:PrmDosyaID, :PrmDosyaPozID, 21, 21, -1, :PrmBirim, "
                ":PrmKodu, :PrmSadeKodu, :PrmTanimi, CAST(:PrmMiktar AS numeric), "
                "CAST(:PrmMiktar AS numeric), CAST(:PrmBirimFiyati AS numeric), "
                "coalesce(CAST(:PrmKdv AS numeric), 0), CAST(:PrmTevkifat AS integer))"),
            {{QStringLiteral(":PrmDosyaID"), group.dosyaId},
             {kPrmDosyaPozID, group.dosyaPozId},
             {QStringLiteral(":PrmBirim"), group.birim},
             {QStringLiteral(":PrmKodu"), SubGroupNumber(group.kodu, subGroup.sadeKodu)},
             {QStringLiteral(":PrmSadeKodu"), subGroup.sadeKodu},
             {QStringLiteral(":PrmTanimi"), subGroup.tanimi},
             {QStringLiteral(":PrmMiktar"), subGroup.miktar},
             {QStringLiteral(":PrmBirimFiyati"), subGroup.birimFiyati},
             {QStringLiteral(":PrmKdv"), group.kdv},
             {QStringLiteral(":PrmTevkifat"), group.tevkifatOranId}});
}

void UpdateSubGroupsFromGroup(const GroupValues &group)
{
    // KODU is rebuilt from the untouched SADE_KODU: renumbering group 3 to 5 turns 3/2 into 5/2.
    // Joining text with null gives null in SQL, hence the coalesce.
    ExecSql(QStringLiteral("UPDATE DOSYA_POZ SET BIRIM = :PrmBirim, KODU = CAST(:PrmKodu AS "
                           "varchar) || '/' || coalesce(SADE_KODU, ''), KDV = "
                           "coalesce(CAST(:PrmKdv AS numeric), 0), TEVKIFAT_ORAN_ID = "
                           "CAST(:PrmTevkifat AS integer) WHERE POZ_ID = :PrmDosyaPozID"),
            {{kPrmDosyaPozID, group.dosyaPozId},
             {QStringLiteral(":PrmBirim"), group.birim},
             {QStringLiteral(":PrmKodu"), group.kodu},
             {QStringLiteral(":PrmKdv"), group.kdv},
             {QStringLiteral(":PrmTevkifat"), group.tevkifatOranId}});
}

bool FileNumberTaken(int dosyaId, const QString &kodu)
{
    // Upper case follows Turkish rules on both sides: i becomes İ and ı becomes I, so 3/i matches
    // 3/İ but not 3/I.
    return CountRecords(QStringLiteral("DOSYA_POZ WHERE DOSYA_ID = :PrmDosyaID AND "
                                       "upper(KODU COLLATE \"tr-TR-x-icu\") = "
                                       "upper(CAST(:PrmKodu AS varchar) COLLATE \"tr-TR-x-icu\")"),
                        {{QStringLiteral(":PrmDosyaID"), dosyaId},
                         {QStringLiteral(":PrmKodu"), kodu.trimmed()}}) > 0;
}

QString SubGroupDeleteRefusal(int subGroupId)
{
    // Rows whose quantities are zero or null do not hold the sub-group back; DeleteSubGroup()
    // removes them with it.
    if (CountRecords(QStringLiteral("HAKEDIS_METRAJ WHERE DOSYA_POZ_ID = :PrmDosyaPozID AND "
                                    "(MIKTAR > 0 OR ONCEKI_MIKTAR > 0)"),
                     {{kPrmDosyaPozID, subGroupId}}) > 0)
        return GreenBookEntriesRefusalText();
    return LockedQuantityRefusal(subGroupId);
}

void DeleteSubGroup(int subGroupId)
{
    const SqlParams params = {{kPrmDosyaPozID, subGroupId}};
    TransactionGuard transaction;
    // The quantity rows go first because they refer to the item by its key.
    ExecSql(QStringLiteral("DELETE FROM HAKEDIS_METRAJ WHERE DOSYA_POZ_ID = :PrmDosyaPozID"), params);
    // Only a row with a parent in POZ_ID matches.
    ExecSql(QStringLiteral("DELETE FROM DOSYA_POZ WHERE DOSYA_POZ_ID = :PrmDosyaPozID AND POZ_ID IS "
                           "NOT NULL"),
            params);
    transaction.commit();
}
