#pragma once

#include "TFormDxSkinModal1.h"
#include "TFrmKullaniciKaydi.h"

#include <QHash>

class QTableView;
class SqlDataSet;

// "Kullanıcı Tanımları": the users made in this program (not the built-in
// system account), with their record dialog, deletion and grants.
class TFrmKullanici : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    TFrmKullanici();

    SqlDataSet *QUsers;
    QTableView *GridUsers;
    QAction *acYeni;
    QAction *acDuzelt;
    QAction *acSil;
    QAction *acYetkilendir;

    // The record dialog on the list's current row, or on a new user.
    void ShowKullaniciKaydi(bool add);

private:
    void loadUnits();
    void reopen(int userId);
    template <class Action> void guarded(Action action);
    void acDuzeltExecute();
    void acSilExecute();
    void acYetkilendirExecute();

    QList<UnitChoice> units_;
    QHash<int, QString> unitNames_;
};

// The user list, modal. The main window checks permission 20 before.
void ShowKullanici();
