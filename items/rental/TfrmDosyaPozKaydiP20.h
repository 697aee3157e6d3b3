#pragma once

#include "StandardItemForm.h"

class QCheckBox;
class QToolButton;

// "P20- Araç Kiralama - Günlük-Azami Miktar Girişi" (kind 22), one page: the
// daily maximum quantity and the optional fuel deduction, which a unit-price
// file keeps as the item's generated sub-item "<number>/1".
class TfrmDosyaPozKaydiP20 : public StandardItemForm
{
public:
    TfrmDosyaPozKaydiP20();

    AmountEdit *edGunlukAzamiMiktar;
    QGroupBox *gbAkaryakitKesinti;
    QCheckBox *cbAkaryakitKesinti;
    QToolButton *btnAckGunlukHesap;
    QGroupBox *gbKesintiDetay;
    QComboBox *EDAKARYAKIT_ID;
    AmountEdit *edSarfiyatMiktari;

    void cbAkaryakitKesintiPropertiesEditValueChanged();
    void btnAckGunlukHesapClick();

protected:
    void prepareKind() override;
    void rowReady() override;
    bool kindRulesBeforeVat() override;
    void kindWrites(SqlDataSet &item) override;

private:
    void refuseLockedUntick(bool checked);
    bool deductionTicked() const;

    // The number the item had when the form opened it; empty for a new item.
    QString openedNumber_;
};

void ShowDosyaPozKaydiP20(bool AddMode);
