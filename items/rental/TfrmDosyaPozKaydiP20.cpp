/*
 * Builds a one-page vehicle form with a daily maximum quantity and an optional fuel deduction. The
 * deduction tick decides whether the detail group is shown and, at the save, whether the generated
 * sub-item is kept or dropped. rowReady remembers the number the item had on opening, because the
 * stored sub-item is still found under it after the user has typed a new one. Sub-items are
 * touched for sozlesmeTipi 2 alone, the unit-price file; elsewhere the tick is just stored with
 * the row.
 */
#include "TfrmDosyaPozKaydiP20.h"

#include "AmountEdit.h"
#include "DmDosyaServices.h"
#include "Dialogs.h"
#include "FieldBinding.h"
#include "FormRows.h"
#include "FrmAciklama.h"
#include "RentalFormParts.h"
#include "RentalKindRules.h"
#include "SqlDataSet.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QPointer<TfrmDosyaPozKaydiP20> frmDosyaPozKaydiP20;

const QString kKesintiVar = QStringLiteral("AKARYAKIT_KESINTI_VAR");
const int kFuelDeductionTopic = 16;

StandardItemLayout layoutP20()
{
    StandardItemLayout layout;
    layout.withholding = StandardItemLayout::Withholding::Split;
    return layout;
}

} // namespace

// The kind stored with the item is 22, although the title and the class name say P20.
TfrmDosyaPozKaydiP20::TfrmDosyaPozKaydiP20()
    : StandardItemForm(22, QStringLiteral("P20- Araç Kiralama - Günlük-Azami Miktar Girişi"), layoutP20())
{
    setObjectName(QStringLiteral("frmDosyaPozKaydiP20"));
    // One page: no way back to the kind choice or forward.
    for (QAction *action : {AcGeri, AcIleri}) {
        action->setVisible(false);
        // The button is named after its action with "Ac" replaced by "Btn", so AcGeri leads to
        // BtnGeri. A button of that name has to exist, as the result is used at once.
        findChild<QToolButton *>(QStringLiteral("Btn") + action->objectName().mid(2))->setVisible(false);
    }

    // The maximum is kept in MIN_KM despite the column's name, and the consumption per km below
    // goes to KM.
    edGunlukAzamiMiktar = BoundAmount(PPozTanim, "edGunlukAzamiMiktar", qDosyaPoz, QStringLiteral("MIN_KM"));
    MakeShortEditor(edGunlukAzamiMiktar, 14);
    topFields()->addRow(QStringLiteral("Günlük Azami Miktar"), edGunlukAzamiMiktar);

    gbAkaryakitKesinti = new QGroupBox(QStringLiteral("Akaryakıt Kesintisi"));
    gbAkaryakitKesinti->setObjectName(QStringLiteral("gbAkaryakitKesinti"));
    cbAkaryakitKesinti = new QCheckBox(QStringLiteral("Akaryakıt Kesintisi Uygula"), gbAkaryakitKesinti);
    cbAkaryakitKesinti->setObjectName(QStringLiteral("cbAkaryakitKesinti"));
    bindField(cbAkaryakitKesinti, qDosyaPoz, kKesintiVar);
    btnAckGunlukHesap = new QToolButton(gbAkaryakitKesinti);
    btnAckGunlukHesap->setObjectName(QStringLiteral("btnAckGunlukHesap"));
    btnAckGunlukHesap->setText(QStringLiteral("Açıklama"));
    btnAckGunlukHesap->setToolTip(QStringLiteral("Akaryakıt Kesinti Hesabı"));

    gbKesintiDetay = new QGroupBox(gbAkaryakitKesinti);
    gbKesintiDetay->setObjectName(QStringLiteral("gbKesintiDetay"));
    EDAKARYAKIT_ID = FuelKindBox(gbKesintiDetay, qDosyaPoz);
    edSarfiyatMiktari = BoundAmount(gbKesintiDetay, "edSarfiyatMiktari", qDosyaPoz, QStringLiteral("KM"));
    MakeShortEditor(edSarfiyatMiktari, 14);
    auto *detail = new QFormLayout(gbKesintiDetay);
    detail->addRow(QStringLiteral("Akaryakıt Tipi"), EDAKARYAKIT_ID);
    detail->addRow(QStringLiteral("1 Km'deki Sarfiyat Miktarı"), edSarfiyatMiktari);

    auto *box = new QHBoxLayout;
    box->addWidget(cbAkaryakitKesinti);
    box->addWidget(btnAckGunlukHesap);
    box->addStretch();
    auto *group = new QVBoxLayout(gbAkaryakitKesinti);
    group->addLayout(box);
    group->addWidget(gbKesintiDetay);
    addGroup(gbAkaryakitKesinti);

    connect(cbAkaryakitKesinti, &QCheckBox::toggled, this,
            &TfrmDosyaPozKaydiP20::cbAkaryakitKesintiPropertiesEditValueChanged);
    // clicked comes from a click and not from setChecked, so loading a row or putting the tick
    // back raises no question; toggled follows each change of state.
    connect(cbAkaryakitKesinti, &QCheckBox::clicked, this, &TfrmDosyaPozKaydiP20::refuseLockedUntick);
    connect(btnAckGunlukHesap, &QToolButton::clicked, this, &TfrmDosyaPozKaydiP20::btnAckGunlukHesapClick);
    // The box starts unticked and has emitted no toggled yet, so the detail group is hidden by
    // this direct call.
    cbAkaryakitKesintiPropertiesEditValueChanged();
}

void TfrmDosyaPozKaydiP20::cbAkaryakitKesintiPropertiesEditValueChanged()
{
    gbKesintiDetay->setVisible(cbAkaryakitKesinti->isChecked());
}

void TfrmDosyaPozKaydiP20::btnAckGunlukHesapClick()
{
    ShowAciklama(kFuelDeductionTopic);
}

// A sub-item whose quantities a locked payment holds cannot be deleted: the
// deduction stays on rather than fail at the save.
void TfrmDosyaPozKaydiP20::refuseLockedUntick(bool checked)
{
    if (checked || addMode() || file().sozlesmeTipi != 2)
        return;
    // Looked up by the number from the opening: with A retyped as B but not yet saved, the stored
    // sub-item is still A/1.
    const int subItem = FuelDeduction::subItemOf(qDosyaPoz->asInt(QStringLiteral("DOSYA_POZ_ID")), openedNumber_);
    if (subItem <= 0 || LockedQuantityRefusal(subItem).isEmpty())
        return;
    DlgWarning(LockedQuantityRefusalText());
    // Ticking again emits toggled, which also brings back the detail group that the untick has
    // just hidden.
    cbAkaryakitKesinti->setChecked(true);
}

void TfrmDosyaPozKaydiP20::prepareKind()
{
    StandardItemForm::prepareKind();
    LoadFuelKinds(EDAKARYAKIT_ID, file());
}

void TfrmDosyaPozKaydiP20::rowReady()
{
    StandardItemForm::rowReady();
    TakeShiftHours(*qDosyaPoz);
    openedNumber_ = addMode() ? QString() : qDosyaPoz->asString(QStringLiteral("KODU"));
    // A row whose tick equals the box's present state causes no toggled signal, so the group is
    // brought into line here.
    cbAkaryakitKesintiPropertiesEditValueChanged();
}

bool TfrmDosyaPozKaydiP20::deductionTicked() const
{
    // Reads the field and not the box, so the rule and the writes judge the value that gets
    // stored.
    return qDosyaPoz->asInt(kKesintiVar) == 1;
}

bool TfrmDosyaPozKaydiP20::kindRulesBeforeVat()
{
    return !(deductionTicked() &&
             BosAlanKontrol(edGunlukAzamiMiktar, QStringLiteral("Günlük Azami Miktarını Giriniz!"), 0));
}

// The sub-item is written with the item, in its transaction: a sub-item that
// cannot be stored keeps the item from being stored as well.
void TfrmDosyaPozKaydiP20::kindWrites(SqlDataSet &item)
{
    if (file().sozlesmeTipi != 2)
        return;
    // The else branch runs for each unticked save in such a file, also for a new item or one that
    // never had a deduction, so drop has to accept finding nothing to delete.
    if (deductionTicked())
        FuelDeduction::keep(item, openedNumber_);
    else
        FuelDeduction::drop(item.asInt(QStringLiteral("DOSYA_POZ_ID")));
}

void ShowDosyaPozKaydiP20(bool AddMode)
{
    ShowItemForm(frmDosyaPozKaydiP20, AddMode);
}
