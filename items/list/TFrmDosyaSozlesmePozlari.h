#pragma once

#include "Decimal.h"
#include "ItemListRules.h"
#include "TFormDxSkinModal1.h"

#include <functional>

class ItemGridDelegate;
class QCheckBox;
class QLabel;
class QLineEdit;
class QSplitter;
class QTableView;
class QToolButton;
class SqlDataSet;

// "Sözleşme Kalemleri": the items of the active file in two grids (labour
// items above, the rest below), their totals against the contract, and the
// add, edit, copy, delete and print of items.
class TFrmDosyaSozlesmePozlari : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    // mode: 0 docked in the ongoing-work wizard, 1 standalone, 2 standalone
    // for supplementary-contract items.
    explicit TFrmDosyaSozlesmePozlari(int mode);
    ~TFrmDosyaSozlesmePozlari() override;

    SqlDataSet *QDosyaPoz;
    SqlDataSet *qDosyaPozUst;
    SqlDataSet *qDosyaPozAlt;
    QTableView *GridUst;
    QTableView *GridAlt;
    ItemGridDelegate *DelegateUst;
    ItemGridDelegate *DelegateAlt;
    QLabel *LblFooterUst;
    QLabel *LblFooterAlt;
    QLineEdit *edToplam;
    QSplitter *Splitter;
    QCheckBox *cbAnaPoz;
    QAction *AcYeni;
    QAction *AcDuzelt;
    QAction *AcSil;
    QAction *AcPozCopy;
    QAction *AcYazdir;
    QAction *AcElleGiris;
    QAction *acKdv;
    QAction *AcKapat;
    QAction *AcIlkSozlesmeBilgileriniOku;
    QAction *AcExceleGonder;
    QToolButton *BtnYazdir;

    // 1 upper grid, 2 lower grid, 0 none entered yet.
    int gKalemGridSecimi = 0;
    GridFooter footerUst() const { return footerUst_; }
    GridFooter footerAlt() const { return footerAlt_; }

    void AcYeniExecute();
    void AcDuzeltExecute();
    void AcSilExecute();
    void AcPozCopyExecute();
    void AcYazdirExecute();
    // Reads the three item lists again and lays the grids out.
    void refreshItems();
    // The item of the entered grid's current row in QDosyaPoz; 0 when none.
    int locateCurrent(bool fallBackToParent = false);

    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    SqlDataSet *itemQuery(const char *name);
    QTableView *itemGrid(const char *name, SqlDataSet *rows, bool upper, ItemGridDelegate *&delegate);
    void applySubItemFilter();
    void layoutGrids();
    void summarize();
    void setManualEntry(bool on);
    void manualEdited(SqlDataSet &rows, const QString &field);
    void postManualEdit(SqlDataSet *rows);
    Decimal percentageOfOthers(const Decimal &own) const;
    void showItemsMenu(QTableView *grid, const QPoint &at);
    template <class Action> void guarded(Action action);

    int mode_;
    bool newAfterSave_ = false;
    GridFooter footerUst_;
    GridFooter footerAlt_;
};

// The items total of the open list (gKalemlerToplami).
extern Decimal gKalemlerToplami;

// Mode 0 docks the list into the ongoing-work wizard (modal while no wizard
// is there); mode 1 shows it, modally unless NoModal; mode 2 makes it for a
// caller that drives its add and edit and frees it. Returns the list when it
// stays open, else nullptr.
TFrmDosyaSozlesmePozlari *ShowDosyaSozlesmePozlari(bool NoModal, int Mode);

// The bulk VAT change of the file's items behind "Toplu Kdv Düzenle"; the
// item pool sets it. Without it the action stays off.
void SetItemsBulkVatEditor(std::function<void()> editor);
TFrmDosyaSozlesmePozlari *OpenDosyaSozlesmePozlari();
