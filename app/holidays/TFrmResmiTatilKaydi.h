#pragma once

#include "TFormDxSkinModal1.h"

class QCheckBox;
class QComboBox;
class DateEdit;
class QLineEdit;
class SqlDataSet;

// "Resmi Tatil Kaydı": one user-added day, edited on the list's current row
// or on a new one.
class TFrmResmiTatilKaydi : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    TFrmResmiTatilKaydi(SqlDataSet &holidays, bool add);

    QComboBox *CBTatilTuru;
    DateEdit *EDTarih; // dd.MM.yyyy; what does not read as a date counts as empty
    QLineEdit *EDAciklama;
    QCheckBox *CHYeniKayit;
    QAction *acKaydet;
    QAction *acVazgec;

private:
    void startRow(bool add);
    void acKaydetExecute();
    void reject() override;

    SqlDataSet &holidays_;
};
