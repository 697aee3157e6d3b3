#pragma once

#include "TFormDxSkinModal1.h"

#include <QSqlDatabase>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class WholeNumberEdit;

// The program's proxy settings. The stored password is never shown: the
// password box starts empty and a blank entry keeps it.
class TFrmProxyAyar : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    TFrmProxyAyar(const QSqlDatabase &db, const QString &table);

    QCheckBox *cbProxyEnabled;
    QLineEdit *EdtServer;
    WholeNumberEdit *EdtPort;
    QLineEdit *EdtUserName;
    QLineEdit *EdtPass;
    QCheckBox *cbBasicAut;
    QPushButton *BtnReadSystem;
    QPushButton *BtnKaydet;
    QPushButton *BtnVazgec;

    bool saved() const { return saved_; }

private:
    void updateEnabled();
    void readSystemSettings();
    void save();

    QSqlDatabase db_;
    QString table_;
    QGroupBox *server_;
    QGroupBox *account_;
    bool saved_ = false;
};

// Opens the dialog modally; true when the user saved.
bool ShowProxySettings(const QSqlDatabase &db, const QString &table);
