#pragma once

#include "TFormDxSkinModal1.h"

class QAction;
class QTableView;
class SqlDataSet;

// The captions an item's timesheet columns use, each beside the caption the
// program ships; the user renames them, rows are neither added nor deleted.
class TFrmPuantajBaslikTanim : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    TFrmPuantajBaslikTanim(int dosyaPozId, QWidget *parent = nullptr);

    SqlDataSet *QBaslik;
    QTableView *grid;
    QAction *AcKaydet;
    QAction *AcKapat;
};

// Shows the caption dialog of the item modally.
void ShowPuantajBaslikTanim(int dosyaPozId, QWidget *parent = nullptr);
