#pragma once

#include "TFormDxSkinModal1.h"

#include <QSqlDatabase>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QButtonGroup;
class QWidget;

// "İnternet Güncelleştirmesi Ayarları": what the program updates by itself at
// start and where program updates come from. An institution locks a choice
// with an "AYARKAPALI_" row in the settings store; a locked choice shows a red
// note and is never written.
class TFrmWebUpAyar : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    TFrmWebUpAyar(const QSqlDatabase &db, const QString &table);

    QCheckBox *cbAppAutoUp;
    QCheckBox *cbEndeksAutoUp;
    QCheckBox *cbBFUpg;
    QCheckBox *cbAutoConnect;
    QWidget *pnGuncellemeKontrolTip;
    QWidget *rdGuncellemeKontolTip;
    QRadioButton *rdWeb;
    QRadioButton *rdKlasor;
    QLineEdit *edGuncellemeKontolDirectory;
    QLabel *lblProxy;
    QLabel *lblAyarKapali_ProgramUpdate;
    QLabel *lblAyarKapali_EndeksUpdate;
    QLabel *lblAyarKapali_BirimFiyat;
    QLabel *lblAyarKapali_Proxy;
    QLabel *lblAyarKapali_GuncellemeKontrol;
    QPushButton *btnTamam;
    QPushButton *btnVazgec;

    bool proxyResult() const { return proxyResult_; }

    void LoadWebUpAyar();
    void ApplyPolicyLocks();
    // False when the folder source lacks its folder: nothing is written then.
    bool SaveWebUpAyar();

private:
    bool flag(const char *key) const;
    void writeFlag(const char *key, bool value) const;
    int chosenSource() const;
    void sourceChanged();

    QSqlDatabase db_;
    QString table_;
    bool proxyResult_ = false;
};

// The result of the proxy dialog when the user opened it from the link, else
// false.
bool ShowWebUpAyar(const QSqlDatabase &db, const QString &table);
