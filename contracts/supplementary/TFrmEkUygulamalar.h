#pragma once

#include "Decimal.h"
#include "TFormDxSkinModal1.h"

#include <QDate>

class AcceptancePapersTab;
class AllowanceTranchesTab;
class DocumentsTab;
class FinalAccountTab;
class HandoverTab;
class GuaranteesTab;
class IncreasesTab;
class QCheckBox;
class QTabWidget;
class QTableView;
class QToolBar;
class QToolButton;
class SqlDataSet;

// "Ek Sözleşme Uygulamaları": what happens to the active contract file
// besides its items and payments, for one payment (the screen's payment).
// Tabs, in page order: 0 time extensions, 1 increases, 2 site handover,
// 3 delay penalty, 4 penalty deductions, 5 inspection and acceptance,
// 6 documents, 7 guarantees, 8 allowance tranches, 9 final account. Each
// tab's "Hint" property names the query that delete and cancel act on.
class TFrmEkUygulamalar : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    enum Page
    {
        PageSureUzatim,
        PageSozlesmeArtislari,
        PageIsYeriTeslim,
        PageGecikmeCezasi,
        PageCezaKesintisi,
        PageMuayeneKabul,
        PageDokumanlar,
        PageTeminat,
        PageOdenekDilimleri,
        PageKesinHesap,
    };

    explicit TFrmEkUygulamalar(QWidget *parent = nullptr);

    // Opening steps 2 to 11 for the payment on the page (-1 none).
    // fromPaymentRecord: reached from the payment record's save, so the add
    // dialogs take their values from the payment.
    void load(int hakedisId, int page, bool fromPaymentRecord = false);

    int hakedisId() const { return hakedisId_; }
    bool fromPaymentRecord() const { return fromPaymentRecord_; }
    // BIT_TARIHI of the screen's payment; null without one.
    QDate paymentEnd() const;

    void AcYeniExecute();
    void AcDuzeltExecute();
    void AcSilExecute();
    void AcKaydetExecute();
    void AcVazgecExecute();
    void AcYazdirExecute();
    void AcGrDbClick(QTableView *grid);
    void SozlesmeArtislariYenile();
    void TransferGecikmeCezasi(const Decimal &amount);
    // Refreshes the delay-penalty list and transfers its current total.
    void GecikmeCezasiYenile();
    void ShowSureUzatimKararlari(bool add);
    void ShowSozlesmeArtislari(bool add);
    void ShowGecikmeCezasi(bool add);
    void ShowCezaKesintisi(bool add);
    void ShowYuklenenDokumanlar(bool add);
    // Refreshes the penalty deductions and the penalty totals, then
    // transfers the delay penalty.
    void CezaKesintisiYenile();
    // Takes the current penalty deduction off its payment's cover sheet.
    void ClearCezaKesintisiKapak();

    QTabWidget *PC;
    QWidget *tsSureUzatim, *tsSozlesmeArtislari, *tsIsYeriTeslim, *tsGecikmeCezasi,
        *tsCezaKesintisi, *tsMuayeneVeKabulIslemleri, *tsYuklenenDokumanlar, *tsTeminat,
        *tsOdenekDilimleri, *tsKesinHesap;
    QAction *AcYeni, *AcDuzelt, *AcSil, *AcKaydet, *AcVazgec, *AcYazdir, *AcIleri, *AcGeri,
        *AcKapat;
    QToolButton *cxBtnYeni, *cxBtnDuzelt, *cxBtnSil, *cxBtnYazdir, *BtnIleri, *BtnGeri, *BtnKapat;
    QToolBar *dxBarManagerBar1;
    QToolButton *BtnDegisken, *dxBarLargeButton4;
    QCheckBox *cbGecikmeCezasi;
    QTableView *grSureUzatim, *grGecikmeCezasi, *grCezaKesintisi;

    SqlDataSet *QKurumPers, *qKase, *QIsYeriTeslim, *QSureUzatim, *QGecikmeCezasi, *qCezaKesintisi,
        *qCezaKesintisiPers, *qCezaveGecikmeToplam;
    IncreasesTab *increases;
    GuaranteesTab *guarantees;
    AllowanceTranchesTab *tranches;
    DocumentsTab *documents;
    HandoverTab *handover;
    AcceptancePapersTab *acceptance;
    FinalAccountTab *finalAccount;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *addPage(const QString &name, const QString &caption, const QString &hint);
    QWidget *buildExtensionsPage();
    QWidget *buildPenaltyPage();
    QWidget *buildDeductionsPage();
    void createDeductionQueries();
    void openDeductions();
    void transferCurrentDelay();
    // The running delay total of the list's current row; 0 without rows.
    Decimal currentDelayTotal() const;
    void buildToolbar();
    void createQueries();
    void loadPages(int page);
    void pageChanged(int index);
    void leavePage(int index);
    void acceptancePaperShown();
    // Asks whether to keep the changes: Yes saves, anything else discards.
    void saveOrDiscard(const QString &header);
    void movePage(int step);
    void quickButton(int tag);
    void penaltyTransferToggled(bool on);
    bool isFormPage(int index) const;
    SqlDataSet *hintQuery(int index) const;

    int hakedisId_ = 0;
    int requestedPage_ = -1;
    int shownPage_ = -1;
    bool firstActivationDone_ = false;
    bool fromPaymentRecord_ = false;
    bool unsaved_ = false;
};
