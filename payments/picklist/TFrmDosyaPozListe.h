#pragma once

#include "ItemPick.h"
#include "TFormDxSkinModal1.h"

#include <QPointer>

class MemTable;
class QTableView;
class QToolButton;
class SqlDataSet;

// The contract-item pick list: the main items of the active file that the
// active payment has no quantity row of, to tick and take into a target list
// of quantity rows with the sub-items they need; or, for the spare-parts
// sheet, the payment's spare parts that are no row of the sheet yet.
class TFrmDosyaPozListe : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    // Mode 1 fills the green book (never shown), 0 the ongoing-work wizard
    // (modal), 2 the spare-parts sheet (modal). target: the quantity rows, or
    // the sheet's rows, the items go into; its new-row handler gives a row
    // its payment, user and order.
    TFrmDosyaPozListe(int mode, SqlDataSet *target);

    SqlDataSet *QDosyaPoz;
    SqlDataSet *QDOSYA_POZ_POZID;
    MemTable *MDosyaPoz;
    QTableView *grDosyaPoz;
    QAction *AcAktar;
    QAction *AcSec;
    QAction *AcKaldir;
    QAction *AcKapat;
    QToolButton *BtnSecim; // carries "Tümünü Seç" or "Tüm Seçimleri Kaldır"

    int mode() const { return mode_; }
    void AcSecExecute();
    void AcKaldirExecute();
    // Takes the ticked items into the target; nothing when the list is empty.
    void PozAktar(SqlDataSet &target);
    void AcAktarExecute();

private:
    void setAllTicks(bool ticked);
    void reload();
    void toggleAndTransfer(int row);
    bool transferItem(SqlDataSet &target, int row);
    void transferSubItems(SqlDataSet &target, int item);
    void closeWhenEmpty();

    int mode_;
    QPointer<SqlDataSet> target_;
    PickFile file_;
};

// Creates the pick list once for the mode and target, with its rows; modes 0
// and 2 show it modally and free it, mode 1 leaves it for the caller, which ticks
// all, transfers and frees it with FreeDosyaPozListe.
void ShowDosyaPozListe(int mode, SqlDataSet *target);
TFrmDosyaPozListe *DosyaPozListe();
void FreeDosyaPozListe();
