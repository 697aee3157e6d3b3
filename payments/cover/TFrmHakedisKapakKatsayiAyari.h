#pragma once

#include "Decimal.h"
#include "TFormDxSkinModal1.h"

class AmountEdit;
class QLabel;
class QPushButton;

// "Kesinti ve Mahsup Düzenleme": the rate of a deduction row, or its ratio
// n/d for the withholding and its children.
class TFrmHakedisKapakKatsayiAyari : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    TFrmHakedisKapakKatsayiAyari(const QString &label, bool ratio, const Decimal &rate1,
                                 const Decimal &rate2, QWidget *parent);

    QLabel *LblOran;
    AmountEdit *ed_Oran1;
    QLabel *LblBolu;
    AmountEdit *ed_Oran2;
    QPushButton *BtnTamam;
    QPushButton *BtnVazgec;

    Decimal rate1() const;
    Decimal rate2() const;
};
