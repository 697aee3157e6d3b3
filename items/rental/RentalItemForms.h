#pragma once

#include "StandardItemForm.h"

class ChoiceGroup;
class QLabel;

// The vehicle-rental item forms by the day and by the hour (kinds 8, 12 and
// 13), with the vehicle/driver withholding split and the holiday page. Each
// has its opener (argument AddMode), which the items list reaches through
// the kind's registered opener.

// "P08 - Araç Kiralama - Günlük-Km-Asgari Km": the daily minimum kilometres;
// the working hours of the general settings at every opening.
class TfrmDosyaPozKaydiP08 : public StandardItemForm
{
public:
    TfrmDosyaPozKaydiP08();

    AmountEdit *edGunlukAsgariKm;

protected:
    void rowReady() override;
    bool kindRules() override;
};

// "P12 - Araç Kiralama - Günlük": hire by the day or the month, the monthly
// items with their deduction method, two timesheet layouts, and the
// spreadsheet import.
class TFrmDosyaPozKaydiP12 : public StandardItemForm
{
public:
    TFrmDosyaPozKaydiP12();

    ChoiceGroup *gbKesintiHesapYontemi;
    ChoiceGroup *gbPuantajSecim;
    QLabel *imgPuantajSecim1;
    QLabel *imgPuantajSecim2;

    void lcbPuantajBirimPropertiesEditValueChanged();

protected:
    void newRecord(SqlDataSet &item) override;
    void rowReady() override;
    void kindWrites(SqlDataSet &item) override;
};

// "P13 - Araç Kiralama - Saatlik": hire by the hour, day or month, with the
// item's working hours and, for hourly items, the minutes rule.
class TfrmDosyaPozKaydiP13 : public StandardItemForm
{
public:
    TfrmDosyaPozKaydiP13();

    QGroupBox *gbMesaiSaatleri;
    AmountEdit *edTamMesai;
    AmountEdit *edYarimMesai;
    QGroupBox *gbDakikaHesabi;
    QCheckBox *cbDakikaHesabi;

    void lcbPuantajBirimPropertiesEditValueChanged();

protected:
    void rowReady() override;
};

void ShowDosyaPozKaydiP08(bool AddMode);
void ShowDosyaPozKaydiP12(bool AddMode);
void ShowDosyaPozKaydiP13(bool AddMode);

// The 7-column import of kind 12: number, description, unit, quantity, unit
// price, daily deduction method, VAT rate.
ItemImportLayout ImportP12();
