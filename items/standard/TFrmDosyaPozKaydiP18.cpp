/*
 * Sets up the kind-20 form without unit, quantity or price groups, and adds a choice group for
 * FFHESAPLA that is built once and shown or hidden whenever the kind is prepared.
 */
#include "TFrmDosyaPozKaydiP18.h"

#include "ChoiceGroup.h"
#include "SqlDataSet.h"
#include "StandardKindRules.h"

namespace {

QPointer<TFrmDosyaPozKaydiP18> frmDosyaPozKaydiP18;

const QString kFfHesapla = QStringLiteral("FFHESAPLA");

StandardItemLayout layoutP18()
{
    StandardItemLayout layout;
    layout.unitAndQuantity = false;
    layout.priceGroups = false;
    return layout;
}

} // namespace

TFrmDosyaPozKaydiP18::TFrmDosyaPozKaydiP18()
    : StandardItemForm(20, QStringLiteral("P18 - OGS, HGS, Köprü Geçiş, Feribot vb. Geçiş Ücreti"), layoutP18())
{
    setObjectName(QStringLiteral("FrmDosyaPozKaydiP18"));
    rgFFHESAPLA = PriceDifferenceChoice(qDosyaPoz, this);
    ffHesapla = rgFFHESAPLA->buttons();
    addGroup(rgFFHESAPLA);
}

// Both values are set here because the user may never see them: a hidden choice is stored as 1.
void TFrmDosyaPozKaydiP18::newRecord(SqlDataSet &item)
{
    item.setValue(QStringLiteral("BIRIM_FIYATI"), 1);
    item.setValue(kFfHesapla, 1);
}

void TFrmDosyaPozKaydiP18::prepareKind()
{
    StandardItemForm::prepareKind();
    rgFFHESAPLA->setVisible(PriceDifferenceChoiceShown(file().dosyaId, file().teminTuru));
}

void ShowDosyaPozKaydiP18(bool AddMode)
{
    ShowItemForm(frmDosyaPozKaydiP18, AddMode);
}
