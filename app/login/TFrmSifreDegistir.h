#pragma once

#include "TFormDxSkinModal1.h"

class QLabel;
class QLineEdit;

// "Kullanıcı Şifre Değiştir": the logged-in user changes his own password.
class TFrmSifreDegistir : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    TFrmSifreDegistir();

    QLabel *LblUserName;
    QLineEdit *EDMevcutSifre;
    QLineEdit *EDYeniSifre;
    QLineEdit *EDYeniSifreTekrar;
    QAction *acTamam;

private:
    void acTamamExecute();
};

void ShowSifreDegistir();
