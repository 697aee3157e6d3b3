#pragma once

#include "TFormDxSkinModal1.h"

class QTableView;
class SqlDataSet;

// "Akaryakıt KDV Oranları": the fuel VAT periods, edited in the grid. A new
// period starts where the focused one ends; periods are deleted from the
// last one backwards.
class TFrmAkaryakitVergiOrani : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    TFrmAkaryakitVergiOrani();

    SqlDataSet *QVergi;
    QTableView *GridVergi;
    QAction *acYeni;
    QAction *acSil;

    void newPeriod();
    void deletePeriod();

protected:
    void closeEvent(QCloseEvent *event) override;
};

void ShowAkaryakitVergiOrani();
