#pragma once

#include "TFormDxSkinModal1.h"
#include "UserAccounts.h"

#include <QList>
#include <QPair>

class QCheckBox;
class QComboBox;
class QLineEdit;

// A unit the user may be put in: BIRIM_ID and its name.
using UnitChoice = QPair<int, QString>;

// "Kullanıcı Tanımı": edits a copy of one user; "Kaydet" checks and stores it.
class TFrmKullaniciKaydi : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    TFrmKullaniciKaydi(const UserRecord &remembered, bool add, const QList<UnitChoice> &units);

    QLineEdit *EDUserName;
    QLineEdit *EDPass;
    QComboBox *CBYetkiTipi;
    QComboBox *CBBirim;
    QLineEdit *EDAdSoyad;
    QLineEdit *EDUnvani;
    QCheckBox *CHAktif;
    QCheckBox *CHGorevliHavuzu;
    QAction *acKaydet;

    // The stored user's id once "Kaydet" succeeded.
    int savedUserId() const { return savedUserId_; }

private:
    void applyFieldRules();
    void selectUnit(int unitId);
    UserRecord editedRecord() const;
    void focusField(UserField field);
    void acKaydetExecute();

    UserRecord remembered_;
    bool add_;
    int savedUserId_ = 0;
};
