#pragma once

#include "Decimal.h"
#include "IncreaseCeiling.h"
#include "SupplementaryDialog.h"

class FieldBinding;
class OfficialLookup;
class DateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

// A contract increase, on the screen's QSozlesmeArtislari: its amount or
// rate within the legal ceiling, the officials who signed it, and the stamp
// duty and additional guarantee it brings.
class TFrmSozlesmeArtislari : public SupplementaryDialog
{
    Q_OBJECT
public:
    TFrmSozlesmeArtislari(TFrmEkUygulamalar *screen, bool add);

    DateEdit *EDONAY_TARIHI;
    QLineEdit *EDONAY_NO, *EDEK_SOZLESME_BEDELI, *EDEK_SOZLESME_ORANI, *EDDAMGA_ORAN,
        *EDEK_KESIN_ORAN;
    QRadioButton *rbTutar, *rbOran;
    QLabel *LBIlkSozlesmeBedeli, *LBYeniToplam, *LBDamgaTutar, *LBEkKesinTutar;
    QPlainTextEdit *EDIS_ARTIS_GEREKCESI;
    OfficialLookup *LCHARCAMA_YETKILI, *LCONAY;

    // The box left after typing (amount or rate).
    void amountEntered();
    void rateEntered();

protected:
    bool save() override;

private:
    bool byRate() const;
    void kindChanged();
    // The ceiling check of the value in the box of the kind; false after
    // clamping the amount.
    bool checkCeiling();
    void recompute(bool rateSource);
    void showTotals();

    IncreaseCeiling ceiling_;
    Decimal previousTotal_;
    FieldBinding *amountBinding_ = nullptr;
    FieldBinding *rateBinding_ = nullptr;
    bool writing_ = false;
};
