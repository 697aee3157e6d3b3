#pragma once

#include "StandardItemForm.h"

// "P03-Araç Kiralama - Günlük Saat - Km" (kind 3): vehicles hired for a
// duration and a distance, the quantity their product, with the
// vehicle/driver withholding split and the holiday page.
class TFrmDosyaPozKaydiP03 : public StandardItemForm
{
public:
    TFrmDosyaPozKaydiP03();

    AmountEdit *EDARACSAYISI;
    AmountEdit *EDSURE;
    QComboBox *lcbP3Birim;
    AmountEdit *EDKM;

    void AcMiktarHesaplaExecute();

protected:
    void newRecord(SqlDataSet &item) override;
    void rowReady() override;
    bool kindRulesAfterUnit() override;
};

void ShowDosyaPozKaydiP03(bool AddMode);
