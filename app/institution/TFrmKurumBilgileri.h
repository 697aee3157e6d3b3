#pragma once

#include "TFormDxSkinModal1.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class SqlDataSet;

// "Kurum Bilgileri": the institution's own name, address and logo, edited on
// the main data module's two institution queries.
class TFrmKurumBilgileri : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    TFrmKurumBilgileri();
    ~TFrmKurumBilgileri() override;

    QLineEdit *EDKurum;
    QLineEdit *EDTel;
    QLineEdit *EDFaks;
    QLineEdit *EDEmail;
    QPlainTextEdit *EDAdres;
    QLineEdit *EDWeb;
    QLineEdit *EDPostaKodu;
    QLineEdit *EDIl;
    QLineEdit *EDIlce;
    QLabel *ImgLogo;
    QAction *acLogoYukle;
    QAction *acLogoSil;
    QAction *acKaydet;
    QAction *acVazgec;

private:
    void showLogo();
    void loadLogo();
    void dropLogo();
    void save();
    void cancel();

    SqlDataSet *kurum_;
    SqlDataSet *logo_;
};

// The institution screen, modal. The caller reloads the logo it shows.
void ShowKurumBilgileri();
