/*
 * Declares the dialog for one time extension, which keeps the contract's end and the end before
 * this extension so that the new end can be recomputed while days are typed.
 */
#pragma once

#include "SupplementaryDialog.h"

#include <QDate>

class OfficialLookup;
class DateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// A time-extension decision, on the screen's QSureUzatim.
class TFrmSureUzatimKararlari : public SupplementaryDialog
{
    Q_OBJECT
public:
    TFrmSureUzatimKararlari(TFrmEkUygulamalar *screen, bool add);

    QLineEdit *EDEK_SURE_NO, *EDVERILEN_SURE, *EDOLURUN_SAYISI, *EDONAY_UNVAN, *EDYENITARIH;
    DateEdit *EDYUKLENICI_BASVURU_TARIHI, *EDOLURUN_TARIHI;
    QLabel *LBIsBitisTarihi, *LBOncekiBitisBaslik, *LBOncekiBitis;
    OfficialLookup *LCONAY;
    QPlainTextEdit *EDEK_SURE_GEREKCESI;

    QDate previousEnd() const { return previousEnd_; }

protected:
    bool save() override;

private:
    void daysChanged();
    void prepareNew();
    void focusField(int field);

    QDate contractEnd_;
    // The date the granted days are added to; null for an existing row until daysChanged reads it.
    QDate previousEnd_;
    bool hasEarlier_ = false;
};
