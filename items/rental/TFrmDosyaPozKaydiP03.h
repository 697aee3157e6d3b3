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
    // Page 2 "Fazla Mesai Tanımlamarı".
    QWidget *PFazlaMesai;
    QCheckBox *cbFazlaMesaiVar;
    AmountEdit *edFMBirimFiyat; // the overtime sub-item's unit price
    AmountEdit *edAzamiMiktar;
    QToolButton *btnAciklama;

    void AcMiktarHesaplaExecute();
    void AcFazlaMesaiPozVarExecute();
    void AcIleriExecute() override;

protected:
    void newRecord(SqlDataSet &item) override;
    void rowReady() override;
    bool kindRulesAfterUnit() override;
    bool kindRules() override;
    void beforeStore() override;
    void kindWrites(SqlDataSet &item) override;

private:
    void enableOvertimeFields();
    void unitPriceChanged();
    void priceNewSubItem();
    void keepLockedSubItem(bool checked);

    QString openedNumber_;
    QVariant unitPrice_;
    int storedSubItem_ = 0;
    bool dropSubItem_ = false;
};

void ShowDosyaPozKaydiP03(bool AddMode);
