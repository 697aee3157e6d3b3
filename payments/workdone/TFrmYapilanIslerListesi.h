#pragma once

#include "Decimal.h"
#include "TFormDxSkinModal1.h"
#include "WorkDoneList.h"

class QCheckBox;
class QLabel;
class QTableView;
class QToolButton;
class SqlDataSet;
class SqlDataSetModel;

// "Yapılan İşler Listesi": every item of the active payment with its contract
// quantity or share, the amounts to date, before and in this payment, what
// is left of the contract amount and the overrun warning. Closing stores the
// payment's works-done amount unless the payment is locked or the file
// archived.
class TFrmYapilanIslerListesi : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    TFrmYapilanIslerListesi();

    SqlDataSet *QYapilanIsler;      // the shown list, under both filters
    SqlDataSet *QYapilanIsler1;     // the whole list the totals come from
    SqlDataSet *QYapilanIslerMesai; // overtime and minute-rate rows of the print
    SqlDataSet *QAracOzet;          // goods files: spare parts per vehicle
    SqlDataSet *QAracMalzeme;       // goods files: the vehicles' materials
    QTableView *grYapilanIsler;
    QCheckBox *cbAnaPoz;
    QCheckBox *cbTumKalemler;
    QLabel *LblKalan;
    QLabel *LblKalanEk;
    QLabel *LblNot;
    QLabel *LblDakikaNot;
    QLabel *LblToplam;
    QLabel *LblOnceki;
    QLabel *LblBuHakedis;
    QLabel *LblGerceklesme;
    QAction *AcYazdir;
    QAction *AcGerceklesme;
    QAction *AcKapat;
    QToolButton *BtnYesilDefter;
    QToolButton *BtnDegisken;

    const RemainingContract &remaining() const { return remaining_; }
    Decimal toplam() const { return toplam_; }
    Decimal onceki() const { return onceki_; }
    Decimal buHakedis() const { return buHakedis_; }

    // Prepares the print datasets and the report values, then prints.
    void AcYazdirExecute();
    // Stores the works-done amount, once; the silent caller runs it before
    // freeing the form.
    void FormClose();
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    SqlDataSet *listQuery(const char *name);
    SqlDataSet *printQuery(const char *name, const QString &sql);
    void buildGrid();
    void buildLayout();
    void openLists();
    void sumWorkTotals();
    void showRemaining();
    void ApplySubItemFilter();
    void ApplyAllItemsFilter();
    void AcGerceklesmeExecute();
    void quickButton(int tag);
    void columnVisible(const QString &field, bool visible);
    bool mayWrite() const;

    SqlDataSetModel *model_ = nullptr;
    bool lumpSum_ = false;
    bool service_ = false;
    Decimal toplam_;    // lToplam
    Decimal onceki_;    // lOnceki
    Decimal buHakedis_; // lBuHakedis
    RemainingContract remaining_;
    bool lMesajVerildi = false;
    bool closed_ = false;
};

// Interactive: shows the list modally and frees it. Silent: leaves it open
// and computed, unshown, for the caller to print and close.
void ShowYapilanIslerListesi(bool silent);
// The silent list, nullptr when none is open.
TFrmYapilanIslerListesi *YapilanIslerListesi();
// Closes the silent list, which stores its amounts, and frees it.
void CloseYapilanIslerListesi();
