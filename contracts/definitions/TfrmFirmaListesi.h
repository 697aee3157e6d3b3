#pragma once

#include "TFormDxSkinModal1.h"

class QLabel;
class QLineEdit;
class QTableView;
class SqlDataSet;

// "Firma Listesi": the contractor firms, managed (mode 0) or picked for a
// contract file (mode 1, the choice handed back in gSecilenFirmaID).
class TfrmFirmaListesi : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    explicit TfrmFirmaListesi(int mode);

    SqlDataSet *QFirma;
    QTableView *GridFirma;
    QLineEdit *EdAra;
    QLabel *LblKayitSayisi;
    QLabel *LblBos;
    QAction *acAra;
    QAction *acYeni;
    QAction *acDuzelt;
    QAction *acSil;
    QAction *acSec;
    QAction *acExcelAktar;
    QAction *acExceldenAl;

    void reopen(int firmaId = 0);

private:
    template <class Action> void guarded(Action action);
    void acAraExecute();
    void acDuzeltExecute();
    void acSilExecute();
    void acSecExecute();
    void acExceldenAlExecute();
    void showCount();

    int mode_;
};

// Mode 0 manages the firms, mode 1 picks one.
void ShowFirmaListesi(int mode);
// The open list, if any, so a saved record can refresh it.
TfrmFirmaListesi *OpenFirmaListesi();
