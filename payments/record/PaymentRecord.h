#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// What a payment record needs of its contract file.
struct PaymentFile
{
    int dosyaId = 0;
    QString dosyaNo;
    int teminTuru = 0;
    QDate iseBaslamaTarihi;
    QDate isBitisTarihi;
    bool fiyatFarkiVar = false;
    int fiyatFarkiMadde = 0;
    QVariant fiyatFarkiPerSayisi;

    bool isService() const { return teminTuru == 3; }
    // Madde 8 staff counts matter only for Madde 6 price differences.
    bool keepsStaffCount() const
    {
        return fiyatFarkiVar && (fiyatFarkiMadde == 2 || fiyatFarkiMadde == 3);
    }
};

// One payment row as the record dialog edits it.
struct PaymentValues
{
    int hakedisId = 0; // 0 until the payment is stored
    QString rowVersion; // the stored row's version when it was read; the save checks it
    QString hakedisNo;
    QDate basTarihi;
    QDate bitTarihi;
    QDate kapakTarihi;
    QString aciklama;
    bool tediye = false;
    bool gecikmeVar = false;
    int kdvOrani = 20;
    QVariant fiyatFarkiPerSayisi;
};

// The payment shown under "Önceki Hakediş Bilgileri".
struct PreviousPayment
{
    bool exists = false;
    QString hakedisNo;
    QDate basTarihi;
    QDate bitTarihi;
};

// The record as the dialog opens it, and what it keeps to judge the save.
struct PaymentDraft
{
    PaymentValues values;
    PreviousPayment previous;
    bool isNew = true;
    int listCount = 0; // the file's payments when the dialog opened
    QDate openedBasTarihi;
    QDate openedBitTarihi;
};

enum class PaymentField
{
    None,
    Number,
    CoverDate,
    StartDate,
    EndDate
};

struct PaymentRefusal
{
    QString message;
    PaymentField focus = PaymentField::None;
    bool clearStart = false;
};

// Warnings come before the refusal, in the order the checks reach them; a
// check without refusal lets the save go on after the warnings.
struct PaymentCheck
{
    QStringList warnings;
    std::optional<PaymentRefusal> refusal;
};

// Texts the users know.
extern const QString kPaymentStartNotAfterPrevious; // close-up of the start date
extern const QString kPaymentStartNotInSequence;
extern const QString kPaymentDelayText;
extern const QString kPaymentTediyeDescription;

// A new payment: the first of the file, or the one after its last payment
// with the dates, VAT and staff count of its last non-bonus payment. The
// additional price-difference payment carries "Ek Fiyat Farkı".
PaymentDraft NewPaymentDraft(const PaymentFile &file, bool additionalPriceDifference);
// The stored payment; the file's first one starts on the work start.
PaymentDraft EditPaymentDraft(const PaymentFile &file, int hakedisId);

// The last day of the start's month, or the work end when the work ends in it.
QDate DefaultPaymentEnd(const PaymentFile &file, const QDate &start);

// The granted extension days decided by the end date push the limit: past it,
// a delay penalty may apply and the dialog asks about it.
bool PaymentEndNeedsDelayQuestion(const PaymentFile &file, const QDate &end);

// The checks of a save, reading the other payments of the file now.
PaymentCheck CheckPayment(const PaymentFile &file, const PaymentDraft &draft,
                          const PaymentValues &values);

struct PaymentSaveContext
{
    int userId = 0;
    QString formName;
};

// Stores the payment with its timesheet carry-over, the bonus payment's zero
// quantities, the delay clean-up and the audit row, all or nothing; AppError
// with the database's text otherwise. Returns the payment's id.
int SavePayment(const PaymentFile &file, const PaymentDraft &draft, const PaymentValues &values,
                const PaymentSaveContext &context);

// A payment whose bonus mark was never set counts as a normal one.
void NormaliseTediye();

// The payment the timesheets of a saved payment continue from: the latest
// normal one ending before it, else the latest bonus one ending with it; 0
// when none. A payment never continues from itself.
int TimesheetSourcePayment(int dosyaId, int hakedisId, const QDate &end);
