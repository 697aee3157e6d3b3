#pragma once

#include "TFormDxSkinModal1.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class SqlDataSet;

// The union record ("Sendika Tanımı") on the union list's row in edit or
// insert state: "Kaydet" posts the row, "Vazgeç" cancels it.
class TfrmSendikaKaydi : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    // afterPost: the list's refresh after each saved row.
    TfrmSendikaKaydi(SqlDataSet &unions, bool isNew, std::function<void()> afterPost);

    QPlainTextEdit *MemoSendika;
    QComboBox *CbKesintiYontemi;
    QLineEdit *EdOranTutar;
    QCheckBox *ChkAidatKesintisi;
    QCheckBox *ChkVergiMuafiyeti;
    QLineEdit *EdYil;
    QRadioButton *RbKistEvet;
    QRadioButton *RbKistHayir;
    QCheckBox *ChkYeniKayit;
    QAction *acKaydet;
    QAction *acVazgec;

    void done(int result) override;

private:
    void showRow();
    void methodChanged();
    void acKaydetExecute();

    SqlDataSet &unions_;
    std::function<void()> afterPost_;
};
