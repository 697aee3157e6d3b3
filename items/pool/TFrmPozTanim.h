#pragma once

#include "ItemPool.h"
#include "TFormDxSkinModal1.h"

#include <QPointer>

class QComboBox;
class QLabel;
class QLineEdit;
class QTableView;
class SqlDataSet;
class TifrmDosyaPozKaydi;

// "Mal/Hizmet Kalem Tanımları": the item pool's list. Mode 1 keeps the pool
// (new, edit, delete, import, export, bulk VAT); mode 2 picks rows into the
// item form that opened it, working on a private copy (mPoz) with a "Seç"
// mark per row.
class TFrmPozTanim : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    TFrmPozTanim(int mode, TifrmDosyaPozKaydi *caller);

    SqlDataSet *QPoz;
    SqlDataSet *mPoz;
    QTableView *GridPoz;
    QLabel *LblKayit;
    QComboBox *EDTeminTuru;
    QLineEdit *EDAra;
    QWidget *PNMalzeme;
    QWidget *PNSecim;
    QAction *AcYeni;
    QAction *AcDuzelt;
    QAction *AcSil;
    QAction *AcTopluKdv;
    QAction *AcExceldenAl;
    QAction *AcExceleAktar;
    QAction *AcSeciliPozuAktar;
    QAction *AcTumunuSec;
    QAction *AcKapat;

    int mode() const { return mode_; }
    // The dataset the grid shows: the pool, or its copy in pick mode.
    SqlDataSet *rows() const { return mode_ == 2 ? mPoz : QPoz; }
    const PoolFilter &filter() const { return filter_; }

    void PozSuz();
    void AcYeniExecute();
    void AcDuzeltExecute();
    void AcSilExecute();
    void AcExceldenAlExecute();
    void AcExceleAktarExecute();
    void AcTopluKdvExecute();
    void AcTumunuSecExecute();
    void AcSeciliPozuAktarExecute();
    // Reads the pool again, keeping the current row.
    void reopenPool();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    template <class Action> void guarded(Action action);
    void rowActivated();
    void toggleCurrent();
    void updateFooter();
    void showBulkVat(bool shown);
    bool refuseShippedRow();

    int mode_;
    QPointer<TifrmDosyaPozKaydi> caller_;
    PoolFilter filter_;
};

// Opens the pool list: mode 1 from the main window, mode 2 from an item
// form's "Kalem Havuzundan &Seç" with that form.
void ShowPozTanim(int mode, TifrmDosyaPozKaydi *caller = nullptr);
