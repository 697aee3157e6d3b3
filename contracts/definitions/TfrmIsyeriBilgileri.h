#pragma once

#include "TFormDxSkinModal1.h"

class QTableView;
class SqlDataSet;

// "İş Yeri Listesi": the social-security workplaces, edited row by row in
// the detail form.
class TfrmIsyeriBilgileri : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    TfrmIsyeriBilgileri();

    SqlDataSet *QIsyeri;
    QTableView *GridIsyeri;
    QAction *acYeni;
    QAction *acDuzelt;
    QAction *acSil;

    // True while the last save attempt failed its check.
    bool lIsyeriKayitHatasi = false;

private:
    void showDetail();
    void acSilExecute();
};

// The workplace list, modal.
void ShowIsyeriBilgileri();
