#pragma once

#include "TFormDxSkinModal1.h"

class QLineEdit;
class QTableView;
class SqlDataSet;

// "Görevliler Havuzu": the institution's officials whose names and titles
// fill the signature lists; each is edited in the staff detail dialog.
class TFrmGorevlilerHavuzu : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    TFrmGorevlilerHavuzu();

    SqlDataSet *QKurumPers;
    QTableView *GridGorevli;
    QLineEdit *EdAra;
    QAction *acAra;
    QAction *acYeni;
    QAction *acDuzelt;
    QAction *acSil;

private:
    void search();
    void reopen();
    void acSilExecute();
};

void ShowGorevlilerHavuzu();
