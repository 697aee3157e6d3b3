#pragma once

#include "SupplementaryDialog.h"

class QLineEdit;
class QToolButton;

// "Döküman Yükleme": a document of the payment chosen on the documents page,
// its description and the file whose bytes it stores.
class TFrmYuklenenDokumanlar : public SupplementaryDialog
{
    Q_OBJECT
public:
    TFrmYuklenenDokumanlar(TFrmEkUygulamalar *screen, SqlDataSet *documents, bool add);

    QLineEdit *edAciklama, *edDokuman;
    QToolButton *btnDokuman;

protected:
    bool save() override;
};
