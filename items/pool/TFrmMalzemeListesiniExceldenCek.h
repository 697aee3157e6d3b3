#pragma once

#include "ItemPool.h"
#include "TFormDxSkinModal1.h"

class MemTable;
class QComboBox;
class QLineEdit;
class QProgressBar;
class QTableView;

// "Malzeme Tanımlarını Excel Dosyasından Çekilmesi": reads a material list
// (code, description, unit, note, VAT rate from the second row on) and stores
// the picked rows in the item pool under the chosen procurement kind and
// item kind.
class TFrmMalzemeListesiniExceldenCek : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    TFrmMalzemeListesiniExceldenCek();

    QLineEdit *EDDosyaIsmi;
    MemTable *MMalzemeExcel;
    QTableView *GridMalzeme;
    QProgressBar *ProgressBar;
    QComboBox *EDTeminTuru;
    QComboBox *EDPuantajCetvel;
    QAction *AcDosyaSec;
    QAction *AcSecilenleriAktar;
    QAction *AcOrnekSablon;
    QAction *AcSecim;
    QAction *AcKapat;

    void AcDosyaSecExecute();
    // Reads the workbook into the memory table.
    void loadFile(const QString &path);
    void AcSecilenleriAktarExecute();
    void AcOrnekSablonExecute();
    void AcSecimExecute();
    bool transferred() const { return transferred_; }

private:
    void fillKinds();
    bool transferred_ = false;
};

// Opens the import; true when it stored rows (the pool list reads it again).
bool ShowMalzemeListesiniExceldenCek();
