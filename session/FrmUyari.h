#pragma once

#include "TFormDxSkinModal1.h"

class MemTable;
class QStackedWidget;
class QTableView;
class SqlDataSet;

// The warning list: the rows a piece of work could not take (people, items,
// files, over-used leave), one page and grid per kind.
class TfrmUyari : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    enum Mode
    {
        KaydedilmeyenKisi = 0,
        FazlaYI = 1,
        KaydedilmeyenKalem = 2,
        AcilamayanDosya = 3,
    };

    TfrmUyari();

    QStackedWidget *PageControl;
    MemTable *mUyari;

    // The page and caption of the mode; other numbers leave them as they are.
    void setMode(int mode);
    QTableView *grid(int mode) const;
};

// Shows the rows (same-named columns) in the warning list of the mode.
void ShowUyariListesi(int mode, const MemTable &rows);
void ShowUyariListesi(int mode, const SqlDataSet &dataSet);
