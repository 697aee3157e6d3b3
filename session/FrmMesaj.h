#pragma once

#include "TFormDxSkinModal1.h"

class QCheckBox;

// The attention message with a "do not show again" box. A caller may hide
// the box or change the text before it shows the form.
class TfrmMesaj : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    TfrmMesaj();

    QLabel *LblBaslik;
    QLabel *LblMesaj;
    QCheckBox *cbGosterme;
    QAction *acTamam;

private:
    void acTamamExecute();
};

// The contract amount and the unit-price list's total differ: says so and
// stores in "SOZLESMEKALEMUYARI" whether to say it again (1) or not (2).
void ShowDikkatMesaji();

// The attention form with the text of the caller and without the box: a
// warning that is always shown.
void ShowAttentionMessage(const QString &text);
