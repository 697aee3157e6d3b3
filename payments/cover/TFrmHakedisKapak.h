#pragma once

#include "TFormDxSkinModal1.h"

#include <QPointer>

#include <memory>

class AmountEdit;
class CoverDocumentIndexPage;
class CoverFrontPage;
class CoverPrintData;
class CoverSheet;
class CoverSummaryPage;
class ElectricityFundsPage;
class QCheckBox;
class QGridLayout;
class QLabel;
class QTableWidget;
class QTableWidgetItem;
class TFrmHakedisKapakKatsayiAyari;
class QTabWidget;
class WholeNumberEdit;

// "Hakediş Kapakları": the cover sheets of a payment over its opened
// computation, which the screen keeps: the front cover, the document index,
// the summary page, the back cover with its deductions and, for an
// electricity purchase, the fees and funds. Closing stores the payment totals
// unless the payment is locked or its file archived; those open read-only.
class TFrmHakedisKapak : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    explicit TFrmHakedisKapak(std::unique_ptr<CoverSheet> cover);
    ~TFrmHakedisKapak() override;

    CoverSheet &cover() { return cover_; }

    QTabWidget *PC;
    CoverFrontPage *TSSayfa1;         // "Ön Kapak "
    CoverDocumentIndexPage *TSSayfa2; // "Dizi Pusulası "
    CoverSummaryPage *TSSayfa3;       // "Hakediş İcmali "
    QWidget *TSSayfa4;                // "Arka Kapak "
    ElectricityFundsPage *TSSayfa5;   // electricity purchases only; nullptr otherwise
    QTableWidget *TLHakedisKesinti;
    QCheckBox *cbElleGiris;
    AmountEdit *edOncekiHakedis; // D
    AmountEdit *edBuHakedis;     // E
    WholeNumberEdit *edKDVOrani;
    QLabel *LblKesintiToplam;
    AmountEdit *EDSonuc;
    QAction *acBuHakedisDegistir; // goods only
    QAction *AcHKHesapla;
    QAction *AcHKYenile;
    QAction *AcHKEkle;
    QAction *AcHKSil;
    QAction *AcEkTeminat;
    QAction *AcKilitle; // checked while the payment is locked
    QAction *AcYazdir;
    QLabel *imgKilit; // shown while the payment is locked
    CoverPrintData *PrintData;
    QAction *AcIleri;
    QAction *AcGeri;
    QAction *AcKapat;

    // The rate dialog of the row, open while the user types in it.
    QPointer<TFrmHakedisKapakKatsayiAyari> FrmKatsayiAyari;

    void ShowKatsayiAyari(int row);
    void AcEkTeminatExecute();
    void AcKilitleExecute(bool lock);
    void AcYazdirExecute();
    void AcHKEkleExecute();
    void AcHKSilExecute();
    void AcHKYenileExecute();

    // A above the contract price: the warning, then the supplementary
    // applications on their contract-increase page.
    void CheckContractOverrun();

protected:
    void done(int result) override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildBackCover();
    void buildQuickBar(QLayout *layout);
    void applyWritable();
    void pageShown(int page);
    void refresh();
    void fillBackCover();
    void fillDeductions();
    void kdvOraniTyped();
    void deductionEdited(QTableWidgetItem *item);
    void rateDialogAccepted(int rowId, int siraNo);
    int deductionRowId(int row) const;
    void elleGirisToggled(bool checked);
    void previousTotalTyped();
    void changedAmountTyped();
    void acBuHakedisDegistirExecute();

    std::unique_ptr<CoverSheet> owned_;
    CoverSheet &cover_;
    bool closed_ = false;
    bool activated_ = false;
    bool filling_ = false;        // values put in by the screen, not typed
    bool changingAmount_ = false; // E opened for typing
    QGridLayout *backLines_ = nullptr;
    QList<QWidget *> backExtraLines_;
};
