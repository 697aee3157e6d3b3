/*
 * Sets the fields of a labour item row that is kept without a timesheet: its starting values, its
 * quantity and its emptied allowances. The functions change the row they are handed and do not
 * post it.
 */
#include "UntimedLabourItem.h"

#include "LabourItem.h"
#include "SqlDataSet.h"

void ApplyUntimedNewRow(SqlDataSet &item, const LabourFile &file)
{
    item.setValue(QStringLiteral("BIRIM"), kBirimAy);
    item.setValue(QStringLiteral("PUANTAJ_CETVEL_ID"), kUntimedLabourKind);
    ApplyStaffRowDefaults(item, file);
}

void ApplyUntimedQuantity(SqlDataSet &item)
{
    item.setValue(QStringLiteral("MIKTAR"), item.value(QStringLiteral("ISCISAY")));
}

void ZeroEmptiedAllowance(SqlDataSet &item, const QString &field)
{
    static const QStringList allowanceFields = {QStringLiteral("YEMEK_GUN_SAYISI"), QStringLiteral("YEMBEDEL"),
                                                QStringLiteral("YOL_GUN_SAYISI"), QStringLiteral("YOLBEDEL")};
    // Only a null becomes 0, so a typed figure passes unchanged.
    if (allowanceFields.contains(field, Qt::CaseInsensitive) && item.value(field).isNull())
        item.setValue(field, 0);
}

bool UntimedMadde6Wanted(bool fiyatFarkiVar, int ffMadde)
{
    return fiyatFarkiVar && (ffMadde == 2 || ffMadde == 3);
}
