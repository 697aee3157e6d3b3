#pragma once

#include "PaymentRecord.h"
#include "TFormDxSkinModal1.h"

#include <functional>

class DateEdit;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

// The payment record: number, period, cover date and description of one
// payment of the active file, with its bonus flag and, past the work end,
// the delay question. It edits a copy of the row; the save stores it with
// everything that follows from it in one transaction.
class TFrmHakedisKaydi : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    // Mode > 0 edits the current payment of the file's payment list, 0
    // creates a payment, < 0 the additional price-difference payment.
    explicit TFrmHakedisKaydi(int mode);

    QLineEdit *EDHAKEDIS_NO;
    DateEdit *EDBAS_TARIHI;
    DateEdit *EDDUZENLEME_TARIHI;
    DateEdit *EDBIT_TARIHI;
    QPlainTextEdit *EDACIKLAMA;
    QCheckBox *cbTediye;
    QGroupBox *gbSureUzatimGecikme;
    QLabel *LBGecikme;
    QRadioButton *rgGecikmeEvet;
    QRadioButton *rgGecikmeHayir;
    QLabel *LBSozlesmeTarihi;
    QLabel *LBHakedisNo;
    QLabel *LBBasTarih;
    QLabel *LBBitTarih;
    QAction *AcKaydet;
    QAction *AcVazgec;
    QAction *AcSureUzatimKontrol;

    // The payment the save stored; 0 until a save succeeds.
    int savedHakedisId() const { return savedId_; }

    // Runs the checks and the save; false leaves the dialog open.
    bool AcKaydetExecute();
    void reject() override;

private:
    DateEdit *dateEdit(const QString &name);
    void buildLayout();
    void loadDraft();
    void reloadStoredPayment();
    PaymentValues currentValues() const;
    void startDateCloseUp();
    void fillEmptyEnd();
    void checkTimeExtension();
    void focusField(PaymentField field);
    void runSupplementaryAfterSave(const PaymentValues &values);
    void markChanged() { changed_ = true; }
    void tediyeToggled(bool checked);

    PaymentFile file_;
    // The description before the tediye tick put its text in.
    QString beforeTediye_;
    PaymentDraft draft_;
    bool changed_ = false; // aHakedisDegisiklikVar
    int savedId_ = 0;
};

// What the supplementary applications do after a payment was saved: clear
// the delay penalty of a payment that no longer has a delay (the screen opened
// hidden, its transfer with 0, freed), or open modally on a page (0 time
// extensions, 3 delay penalty) when the delay question was asked. Set where
// the program is wired; unset, nothing happens.
struct PaymentSupplementaryHooks
{
    std::function<void(int hakedisId)> clearDelayPenalty;
    std::function<void(int hakedisId, int page)> openOnPage;
};
void SetPaymentSupplementaryHooks(PaymentSupplementaryHooks hooks);

// Opens the record modally and frees it; the saved payment's id, 0 when
// nothing was saved. A save makes the file's last payment the active one.
int ShowHakedisKaydi(int mode);

// The active file as the payment record needs it.
PaymentFile ActivePaymentFile();
