#pragma once

#include "TFormDxSkinModal1.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;

// "Tarih Aralığı Hesaplama": days between two dates, and the date some days
// before or after a date.
class TFrmTarihHesaplama : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    TFrmTarihHesaplama();

    QDateEdit *EDTarih1;
    QDateEdit *EDTarih2;
    QLabel *LBGunSayisi;
    QDateEdit *EDTarih;
    QLineEdit *EDGunSayisi;
    QComboBox *EDDurum;
    QLabel *LBTarih;

private:
    void showDaysBetween();
    void showShiftedDate();
};

// The date calculator, modal.
void ShowTarihHesaplama();
