#pragma once

#include "TFormDxSkinModal1.h"

#include <QHash>

class QComboBox;
class QTableView;
class SqlDataSet;

// "Resmi Tatil Günleri": the holiday days of a year, filtered by year, month
// and kind, with the generation of a new year and the refresh of a year.
class TFrmResmiTatil : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    TFrmResmiTatil();

    SqlDataSet *QTatilGun;
    QTableView *GridTatilGun;
    QComboBox *CBYillar;
    QComboBox *CBAylar;
    QComboBox *CBTatilTip;
    QAction *acYeniYil;
    QAction *acYenile;
    QAction *acYeni;
    QAction *acDuzelt;
    QAction *acSil;

    void ShowResmiTatilKaydi(bool add);
    // The list filtered to the chosen year, month and kind.
    void applyFilter();

private:
    void loadFilterLists();
    void selectYear(int year);
    bool refuseProgramRow();
    void acDuzeltExecute();
    void acSilExecute();
    void acYeniYilExecute();
    void acYenileExecute();

    QHash<int, QString> kindNames_;
};

// The holiday list, modal. The main window checks the permission before.
void ShowResmiTatil();
