/*
 * Sets up the kind-7 form with a holiday page and an optional quantity, and lets the settings
 * overwrite the row's working hours once the base form has it ready.
 */
#include "TFrmDosyaPozKaydiP07.h"

#include "SqlDataSet.h"
#include "StandardKindRules.h"

namespace {

QPointer<TFrmDosyaPozKaydiP07> frmDosyaPozKaydiP07;

StandardItemLayout layoutP07()
{
    StandardItemLayout layout;
    layout.holidayPage = true;
    layout.quantityRequired = false;
    return layout;
}

} // namespace

TFrmDosyaPozKaydiP07::TFrmDosyaPozKaydiP07()
    : StandardItemForm(7, QStringLiteral("P07-Çöp Toplama Çizelgesi"), layoutP07())
{
    setObjectName(QStringLiteral("FrmDosyaPozKaydiP07"));
}

void TFrmDosyaPozKaydiP07::newRecord(SqlDataSet &item)
{
    item.setValue(QStringLiteral("YARIM_GUN"), 1);
}

// The base runs first, so hours already in the row are replaced: a stored 8 and 4 become 7.5 and
// 3.
void TFrmDosyaPozKaydiP07::rowReady()
{
    StandardItemForm::rowReady();
    const ShiftHours hours = ReadShiftHours();
    qDosyaPoz->setValue(QStringLiteral("TAM_MESAI"), hours.tamMesai);
    qDosyaPoz->setValue(QStringLiteral("YARIM_MESAI"), hours.yarimMesai);
}

void ShowDosyaPozKaydiP07(bool AddMode)
{
    ShowItemForm(frmDosyaPozKaydiP07, AddMode);
}
