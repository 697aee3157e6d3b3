#pragma once

#include "TFormDxSkinModal1.h"

#include <memory>

class QCheckBox;
class QTableView;
class QTimer;
class QToolButton;
class QWidget;
class SqlDataSet;

// "Yeşil Defter": the quantity rows of the active payment with their detail
// lines, the timesheets, the previous quantities and the prints. Closing it,
// silent or not, recomputes the payment (PaymentRecompute.h).
class TFrmYesilDefter : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    TFrmYesilDefter();
    ~TFrmYesilDefter() override;

    SqlDataSet *QHakedisMetraj;       // the shown rows with their item
    SqlDataSet *QHakedisMetrajDetay;  // the current row's detail lines
    SqlDataSet *QHakedisMetrajEkle;   // the payment's rows, taking appended rows
    SqlDataSet *qDosyaPoz;            // print: items with substitute staff
    SqlDataSet *qJoker;               // print: the payment's substitutes
    QTableView *grYesilDefter;
    QTableView *grYesilDefterDetay;
    QWidget *PNYesilDefterDetay;
    QCheckBox *cbAltKalemler;  // services: "Alt Kalemleri Göster"
    QCheckBox *cbTumKalemler;  // goods: "Tüm Kalemleri Göster"
    QTimer *Timer1;
    QAction *AcPuantaj;
    QAction *AcDetayliGiris;
    QAction *AcHizliGiris;
    QAction *AcYesilDefterDetayGoster;
    QAction *AcOncekiHakedisMiktarGuncelle;
    QAction *AcSil;
    QAction *AcYazdir;
    QAction *AcTumPuantajYazdir;
    QAction *AcKapat;
    QToolButton *BtnMiktarGirisi;

    void Timer1Timer();
    void AcPuantajExecute();
    void AcDetayliGirisExecute();
    // "Hızlı Giriş": the quick entry over every row, then the rows read again.
    void AcHizliGirisExecute();
    void AcOncekiHakedisMiktarGuncelleExecute();
    void AcSilExecute();
    void AcYazdirExecute();
    void AcTumPuantajYazdirExecute();
    // Posts the detail line being typed, re-totals its row and refreshes; a
    // new line nothing was typed into is dropped.
    void PostDetailLine();
    // Keeps the typed line and appends a new one, its description cell current.
    void startLine();
    void DeleteDetailLine();
    // The payment recompute; runs once, whoever closes the form.
    void FormClose();
    void done(int result) override;
    void refreshRows();

private:
    void buildDataSets();
    void buildGrids();
    void buildLayout();
    void openData();
    void applyRowFilter();
    void rowChanged();
    void useAmountEditors();
    bool settleLine();
    void lineStored();
    void retotal(int metrajId);
    bool editable() const;
    void quickButton(int tag);

    bool service_;
    bool lumpSum_;
    bool closed_ = false;
    int postedMetrajId_ = 0; // the row of the line posted last, until re-totalled
};

// Silent: the data is opened and the form left alive for the caller, which
// closes it (the recompute) with CloseYesilDefter. Otherwise modal, then freed.
void ShowYesilDefter(bool silent);
TFrmYesilDefter *YesilDefter();
void CloseYesilDefter();
