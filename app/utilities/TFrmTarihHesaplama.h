#pragma once

#include "TFormDxSkinModal1.h"

class QComboBox;
class DateEdit;
class QLabel;
class QLineEdit;

// "Tarih Aralığı Hesaplama": days between two dates, and the date some days
// before or after a date.
class TFrmTarihHesaplama : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    TFrmTarihHesaplama();

    DateEdit *EDTarih1;
    DateEdit *EDTarih2;
    QLabel *LBGunSayisi;
    DateEdit *EDTarih;
    QLineEdit *EDGunSayisi;
    QComboBox *EDDurum;
    QLabel *LBTarih;

private:
    void showDaysBetween();
    void showShiftedDate();
};

// The date calculator, modal.
void ShowTarihHesaplama();
