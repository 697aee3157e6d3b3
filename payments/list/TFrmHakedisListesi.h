#pragma once

#include "PaymentList.h"
#include "TFormDxSkinModal1.h"

class QCheckBox;
class QLabel;
class QMenu;
class QTableView;
class SqlDataSet;

// "Hakediş Listesi": the payments of the active file over the main data
// module's payment list. Selecting one makes it the session's active payment.
class TFrmHakedisListesi : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    // Standalone 1: modal from the main window, select closes the list; 0:
    // docked into the ongoing-work wizard, without select.
    explicit TFrmHakedisListesi(int standalone);

    QTableView *grHakedisListesi;
    QLabel *LblDosyaNo;
    QLabel *LblIsinAdi;
    QLabel *LblSozlesmeTarihi;
    QLabel *LblSozlesmeBedeli;
    QLabel *LblHakedisSayisi;
    QAction *AcYeni;
    QAction *AcDuzelt;
    QAction *acHakSec;
    QAction *AcSil;
    QAction *AcKilitle; // checked while the current payment is locked
    QAction *AcHakedisGuncelle;
    QAction *acEkFF2022;
    QAction *AcHakedisTalebi;
    QAction *AcKaseCagir;
    QAction *AcGVMatrahYaz; // Ctrl+Alt+H
    QAction *AcKapat;
    QCheckBox *cbKilitli;
    QMenu *PopupMenu;

    void AcYeniExecute();
    void AcDuzeltExecute();
    void acHakSecExecute();
    void AcSilExecute();
    // The popup button and the check box both ask for this state.
    void AcKilitleExecute(bool lock);
    // Recomputes every payment of the file from the first to the last.
    void AcHakedisGuncelleExecute();
    void acEkFF2022Execute();
    void AcHakedisTalebiExecute();
    void AcKaseCagirExecute();
    void AcGVMatrahYazExecute();
    void RefreshEkFF2022Action();

protected:
    void showEvent(QShowEvent *event) override;

private:
    template <class Action> void guarded(Action action);
    SqlDataSet &list() const;
    // Reads the list again and stands on the payment, making it active.
    void reopenOn(int hakedisId);
    void updateActions();
    void showHeader();
    void askScreenMethodChange();
    void newPayment(int mode);
    void buildActions();
    bool currentLocked() const;
    PaymentAudit audit() const;

    bool standalone_;
    bool autoNewDone_ = false;
};

// Standalone 1 shows the list modally and frees it. Standalone 0 returns the
// list, not yet shown, for the ongoing-work wizard to dock (nullptr when it
// cannot open; the error has been shown).
TFrmHakedisListesi *ShowHakedisListesi(int standalone);
