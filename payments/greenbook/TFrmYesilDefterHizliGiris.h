#pragma once

#include "TFormDxSkinModal1.h"

class MemTable;
class QAction;
class QTableView;

// "Yeşil Defter Hızlı Veri Girişi": this payment's quantity (or percentage)
// of every item typed in one grid or taken from a spreadsheet, stored as each
// item's quick line by "Kaydet" only (QuickEntryRows.h).
class TFrmYesilDefterHizliGiris : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    TFrmYesilDefterHizliGiris();

    MemTable *mHakedisMetraj;
    QTableView *grHakedisMetraj;
    QAction *AcKaydet;
    QAction *AcKapat;
    QAction *AcExceleGonder;
    QAction *AcExceldenAl;

    void AcKaydetExecute();
    void AcExceleGonderExecute();
    void AcExceldenAlExecute();

private:
    void buildGrid();
    void buildLayout();
    void fill();
    int column(const char *field) const;

    bool lumpSum_;
};

// Modal, then freed; the caller refreshes what it shows.
void ShowYesilDefterHizliGiris();
