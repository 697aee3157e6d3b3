#pragma once

#include "P01ExtraPay.h"
#include "TFormDxSkinModal1.h"

#include <functional>

class MemTable;
class QLabel;
class QPushButton;
class QTableView;

// The extra-pay raise periods typed for the persons of the staff sheet and
// given to them or removed from them, by the mode (1 to 4, P01ExtraPay.h).
class TfrmPuantajEkUcretZammiVer : public TFormDxSkinModal1
{
    Q_OBJECT

public:
    using Persons = std::function<QList<int>()>;
    TfrmPuantajEkUcretZammiVer(int mode, Persons persons, QWidget *parent = nullptr);

    int xSecim;
    MemTable *MEkUcret;
    QTableView *grid;
    QLabel *lblUyari;
    QPushButton *btnYardim;
    QAction *acEkle, *acKaydet, *acVazgec;

    void acEkleExecute();
    void acKaydetExecute();

private:
    P01ExtraPayPeriod periodOf(int row) const;
    bool rowsAccepted();
    Persons persons_;
};

// Opens the dialog modally over the staff sheet.
void ShowPuantajEkUcretZammiVer(int mode, TfrmPuantajEkUcretZammiVer::Persons persons);
