#pragma once

#include "StaffDetail.h"
#include "TFormDxSkinModal1.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The name and title of the official last saved through the dialog; empty
// when it was closed without "Tamam".
extern QString gPersDetayAdi;
extern QString gPersDetayUnvan;

// Edits the official of that name (letter case aside), or a new one when the
// name is empty or unknown, and hands the saved name and title back.
void ShowPersonelDetay(const QString &persAdi);

class TfrmPersonelDetay : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    explicit TfrmPersonelDetay(const QString &persAdi, QWidget *parent = nullptr);

    void acTamamExecute();

protected:
    void reject() override;

private:
    StaffRecord record_;
    QLineEdit *EDTCKIMLIKNO;
    QLineEdit *EDPERSADI;
    QLineEdit *EDUNVAN;
    QPlainTextEdit *EDADRES;
    QLineEdit *EDTELEFON_IS;
    QPlainTextEdit *EDNOTLAR;
    QLineEdit *EDTELEFON_EV;
    QLineEdit *EDTELEFON_CEP;
    QLineEdit *EDFAKS;
    QLineEdit *EDEMAIL;
    QLineEdit *EDWEB;
    QPushButton *acTamam;
    QPushButton *acVazgec;
};
