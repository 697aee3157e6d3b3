#pragma once

#include "TFormDxSkinModal1.h"

class QLabel;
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
    QAction *AcKapat;

    void AcYeniExecute();
    void AcDuzeltExecute();
    void acHakSecExecute();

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

    bool standalone_;
    bool autoNewDone_ = false;
};

// Standalone 1 shows the list modally and frees it.
void ShowHakedisListesi(int standalone);
