#pragma once

#include "TFormDxSkinModal1.h"

#include <QPointer>
#include <QSet>

class OngoingAmountsPage;
class OngoingQuantitiesPage;
class QStackedWidget;
class QToolButton;
class TFrmDosyaListesi;

// "Devam Eden İş Olarak Tanımları": brings a contract taken over mid-way to
// where normal work goes on. Its pages dock the file list, the contract-file
// record, the contract items list and the payment list, then take each
// payment's quantities and, after the walk that recomputes every payment,
// their amounts; the walked payments are locked as the wizard is left.
class TFrmDevamEden : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    enum Page
    {
        IslemSec,
        Dosya,
        Poz,
        Hakedis,
        PozMiktar,
        HakedisTutar,
    };

    // While it lives, the screens it docks dock into it and the file list's
    // open action chooses its file.
    TFrmDevamEden();
    ~TFrmDevamEden() override;

    QStackedWidget *PC;
    QWidget *TsIslemSec;
    QWidget *TsDosya;
    QWidget *TsPoz;
    QWidget *TSHakedis;
    OngoingQuantitiesPage *TsPozMiktar;
    OngoingAmountsPage *TsHakedisTutar;
    QLabel *LblCapt4;
    QWidget *PnlAlt; // the bottom bar
    QToolButton *BtnGeri;
    QToolButton *BtnIleri;
    QAction *Acileri;
    QAction *AcGeri;
    QAction *AcDosya;
    QAction *AcDosyaSec;
    QAction *AcDuzelt;
    QAction *AcKapat;

    void AcileriExecute();
    void AcGeriExecute();
    void AcDosyaSecExecute();
    void AcDosyaExecute();
    void AcDuzeltExecute();
    void AcKapatExecute();

    // Brings the page up with what it shows, as the way there ends: the
    // file list, the active file's items (through the main window's action),
    // its payment list, the quantities or the amounts of its payments. The
    // record's page comes up when the record docks (Embed).
    void ShowPage(Page page);
    // A record form or the items list, put on its page by a screen that
    // docks into the wizard.
    void Embed(QWidget *form);
    void RecordBack();
    void RecordSaved(const QString &itemsPageCaption);

    void reject() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildActions();
    void dock(QWidget *page, QDialog *form);
    // Closes a docked screen as the wizard moves on; false when it stays
    // open (its own leave check kept it).
    bool closeDocked(QDialog *form);
    void dockedFinished(QDialog *form);
    void showPage(Page page, const QString &caption);
    void followRecordCaption();
    void fileListPage();
    // True when the items list came up on its page.
    bool itemsPage();
    void paymentsPage();
    void quantitiesPage();
    void walkPayments();
    // The walked payments are open only on the wizard's own pages, where
    // nothing but their amounts is typed: going back to the payment list or
    // closing the wizard, in whatever way, locks them.
    void lockWalked();
    void updateButtons();

    QPointer<TFrmDosyaListesi> fileList_;
    QPointer<QDialog> record_;
    QPointer<QDialog> items_;
    QPointer<QDialog> payments_;
    // Walked and not locked yet.
    QSet<int> walked_;
    bool closingDocked_ = false;
};

// Shows the wizard modally; the screens it docked or left open are freed
// when it closes.
void ShowDevamEden();
// While the wizard is open the screens it docks are docked, not modal.
bool DevamEdenOpen();
TFrmDevamEden *FrmDevamEden();
