#pragma once

#include "TFormDxSkinModal1.h"

class AmountEdit;
class DateEdit;
class LookupEdit;
class QCheckBox;

// "Yeni Ötv Tutarı": a new excise amount of a fuel from a date on, or the
// removal of every amount of a date. Nothing is stored until "Kaydet".
class TFrmYeniOtvTutar : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    TFrmYeniOtvTutar();

    LookupEdit *LcAkaryakit;
    DateEdit *EdTarih;
    AmountEdit *EdTutar;
    QCheckBox *ChkYasalOtv;
    QAction *acKaydet;
    QAction *acSil;

    // Checks, stores and closes; a refused entry is named and the dialog stays.
    void save();
    // Removes every amount of the entered date and closes.
    void deleteDate();
};

void ShowYeniOtvTutar();
