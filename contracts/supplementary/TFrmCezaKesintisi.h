#pragma once

#include "Decimal.h"
#include "SupplementaryDialog.h"

class DateEdit;
class OfficialLookup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QToolButton;

// A penalty deduction of the screen's payment, on the screen's
// qCezaKesintisi; its save also puts it on, or takes it off, the payment's
// cover sheet.
class TFrmCezaKesintisi : public SupplementaryDialog
{
    Q_OBJECT
public:
    TFrmCezaKesintisi(TFrmEkUygulamalar *screen, bool add);

    QPlainTextEdit *EDCEZA_GEREKCESI;
    DateEdit *EDTARIH;
    QToolButton *BtnTarihTemizle, *BtnBugun;
    QRadioButton *RBOran, *RBTutar;
    QLineEdit *EDCEZAYUZDE, *EDCEZATUTAR, *EDKATSAYI, *EDCezaToplam, *EDARKA_KAPAK_ACIKLAMA;
    QCheckBox *CBARKA_KAPAGA_AKTAR;
    QLabel *pnlUyari;
    OfficialLookup *LCPers[3];

protected:
    bool save() override;

private:
    void takeFileDefaults();
    void unitChanged();
    void totalChanged();
    bool byAmount() const;
    Decimal price() const;
    Decimal total() const;
};
