#pragma once

#include "TFormDxSkinModal1.h"

class QLabel;
class QTableView;
class SqlDataSet;

// "Birim Tanımları": the administrative units, with their record opened for
// a new unit or the current row.
class TFrmBirim : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    TFrmBirim();

    SqlDataSet *QBirim;
    QTableView *GridBirim;
    QLabel *LblKayitSayisi;
    QAction *acYeni;
    QAction *acDuzelt;
    QAction *acSil;

    // The unit of the current row; 0 on an empty list.
    int currentBirimId() const;
    // Reads the units again, on the given one when it is above 0.
    void reopen(int birimId = 0);

private:
    template <class Action> void guarded(Action action);
    void acDuzeltExecute();
    void acSilExecute();
    void showCount();
};

void ShowBirim();
// The open unit list, if any, whose current row the record edits.
TFrmBirim *OpenBirimListesi();
