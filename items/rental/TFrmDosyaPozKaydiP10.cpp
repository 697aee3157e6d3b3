/*
 * Builds the form for fuel items: a goods form with one more choice, the fuel kind, whose list is
 * refilled for the open file while the form is being prepared. A new row gets its VAT preset.
 * Saving first demands a fuel kind and then, while the items list is open, asks before a kind
 * already in the file is repeated; a VAT left empty becomes 0 just before the post.
 */
#include "TFrmDosyaPozKaydiP10.h"

#include "Dialogs.h"
#include "RentalFormParts.h"
#include "RentalKindRules.h"
#include "SqlDataSet.h"

#include <QComboBox>
#include <QFormLayout>
#include <QPointer>

namespace {

QPointer<TFrmDosyaPozKaydiP10> frmDosyaPozKaydiP10;

StandardItemLayout layoutP10()
{
    StandardItemLayout layout;
    layout.vatAlwaysShown = true;
    return layout;
}

} // namespace

TFrmDosyaPozKaydiP10::TFrmDosyaPozKaydiP10()
    : GoodsItemForm(10, QStringLiteral("P10-Akaryakıt Çizelgesi"), layoutP10())
{
    setObjectName(QStringLiteral("FrmDosyaPozKaydiP10"));
    EDAKARYAKIT_ID = FuelKindBox(PPozTanim, qDosyaPoz);
    topFields()->addRow(QStringLiteral("Akaryakıt Tipi"), EDAKARYAKIT_ID);
}

void TFrmDosyaPozKaydiP10::prepareKind()
{
    GoodsItemForm::prepareKind();
    LoadFuelKinds(EDAKARYAKIT_ID, file());
}

void TFrmDosyaPozKaydiP10::rowReady()
{
    GoodsItemForm::rowReady();
    if (addMode())
        presetVat();
}

bool TFrmDosyaPozKaydiP10::kindRules()
{
    if (BosAlanKontrol(EDAKARYAKIT_ID, QStringLiteral("Akaryakıt Tipini Seçiniz!"), 0))
        return false;
    if (!gKalemFormu.listOpen())
        return true;
    // A new row has no id to exclude, so it passes 0; an edited row passes its own id and is not
    // counted as a repeat of itself.
    const int self = addMode() ? 0 : qDosyaPoz->asInt(QStringLiteral("DOSYA_POZ_ID"));
    if (FuelKindItemCount(file().dosyaId, qDosyaPoz->value(QStringLiteral("AKARYAKIT_ID")), self) == 0)
        return true;
    if (DlgConfirm(QStringLiteral("Girilen Akaryakıt Tipi zaten mevcuttur,\nTekrarlı kayıt olarak açılsın mı ?")) ==
        mrYes)
        return true;
    showFailedField(0, EDAKARYAKIT_ID);
    return false;
}

void TFrmDosyaPozKaydiP10::beforeItemPost(SqlDataSet &item)
{
    zeroNullVat(item);
}

void ShowDosyaPozKaydiP10(bool AddMode)
{
    ShowItemForm(frmDosyaPozKaydiP10, AddMode);
}
