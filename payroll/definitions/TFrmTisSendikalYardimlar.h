#pragma once

#include "TFormDxSkinModal1.h"

class QTableView;
class SqlDataSet;

// The union benefit definitions ("TİS-Sendikal Yardımlar"), edited in the
// grid; in select mode also the picker whose ticked rows stay SEC = 1 once
// "Seç" closes it.
class TFrmTisSendikalYardimlar : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    // context: 0 main window, 1 contract file, 2 personnel record, 3
    // timesheet (only the current file's added definitions).
    TFrmTisSendikalYardimlar(bool select, int context);

    SqlDataSet *QTisTanim;
    QTableView *GridTis;
    QAction *acYeni;   // "Kaydet" while a row is edited
    QAction *acDuzelt; // "Vazgeç" while a row is edited
    QAction *acSil;
    QAction *acSec;
    QAction *acBilgi;

    bool selectionMade() const { return selectionMade_; }
    // Posts the current row as the grid's "Kaydet" does: a refusal is shown.
    bool postRow();
    // The "S." box of the row: stored at once.
    void tick(int row, bool ticked);

private:
    void followState();
    void acYeniExecute();
    void acDuzeltExecute();
    void acSilExecute();
    void acSecExecute();

    bool select_;
    bool selectionMade_ = false;
};

// Opens the definitions modally after unticking every one; a picking that
// ends without "Seç" unticks them again.
void ShowTisSendikalYardimlar(bool select, int context);
// The picker of the contract-file record: select mode, context 1.
void PickTisSendikalYardimlar();
