#pragma once

#include "TFormDxSkinModal1.h"

class LookupEdit;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class TFrmAracHavuzu;

// "Araç Tanımı": the editors of the pool list's current row, a new one
// ("Ekle") or the one chosen ("Düzelt"). "Kaydet" posts the list's row, which
// runs the list's row check.
class TFrmAracTanimi : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    TFrmAracTanimi(TFrmAracHavuzu &list, bool addMode);

    QLineEdit *EDPlaka, *EDModel, *EDMarka;
    LookupEdit *EDGrup;
    QPlainTextEdit *EDAciklama;
    QCheckBox *EDKayitEkle;
    QAction *AcKaydet, *AcVazgec;

    void AcKaydetExecute();

protected:
    void reject() override;

private:
    TFrmAracHavuzu &list_;
};

// From the list's "&Yeni" (addMode) and "&Düzelt".
void ShowAracTanimi(TFrmAracHavuzu &list, bool addMode);
