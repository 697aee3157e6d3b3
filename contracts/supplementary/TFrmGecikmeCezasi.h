#pragma once

#include "Decimal.h"
#include "SupplementaryDialog.h"

class OfficialLookup;
class QComboBox;
class DateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

// A delay penalty of the screen's payment, on the screen's QGecikmeCezasi,
// edited together with the file's penalty settings (the active file row).
class TFrmGecikmeCezasi : public SupplementaryDialog
{
    Q_OBJECT
public:
    TFrmGecikmeCezasi(TFrmEkUygulamalar *screen, bool add);

    QComboBox *LCHAKEDIS_ID, *CBCEZA_BIRIMI;
    DateEdit *EDDUZENLEME_TARIHI;
    QLabel *LBBitimTarihiBaslik, *LBBitimTarihi, *pnlUyari;
    QLineEdit *EDCEZALI_GUN_SAYISI, *EDGunlukCeza, *EDCezaTutari, *EDGECIKME_CEZASI_ORANI,
        *EDGECIKME_CEZASI_TUTARI;
    QPushButton *BtnHesapla;
    OfficialLookup *LCPers[3];

    // "Hesapla": stores the settings and the row so the amounts follow them.
    void BtnHesaplaClick();

protected:
    bool save() override;
    void cancelEdits() override;

private:
    void prefillFromPayment();
    void unitChanged();
    void daysChanged();
    void checkWarning();
    Decimal daily() const;
    void fillPayments();

    SqlDataSet *file_;
};
