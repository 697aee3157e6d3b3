#pragma once

#include "Decimal.h"

#include <QDate>
#include <QString>

// Penalties the administration imposes on a payment for breaches of the
// contract (DOSYA_CEZA_KESINTISI), and their lines on the payment's cover
// sheet (HAKEDIS_KESINTI): a carried penalty takes a free spare line 9 or 10,
// else a new line after the last.

// qCezaKesintisi: the rows of the file (:PrmDosyaID) and payment
// (:PrmHakedisID) with CEZABIRIMTIP "Tutar" or "% (Oran)".
QString PenaltyDeductionListSql();
// qCezaKesintisiPers: the same rows and one more copy of the first with
// CEZABIRIMTIP "KurumPers", which carries the signing officials.
QString PenaltyDeductionPrintSql();
// qCezaveGecikmeToplam: CEZALARTOPLAMI of the file and payment.
QString PenaltyTotalsSql();

// A penalty's total: its amount times its coefficient (once when none), to
// kuruş.
Decimal PenaltyDeductionTotal(const Decimal &amount, int coefficient);
// The amount of a rate penalty, to kuruş, and the rate an amount is of the
// price (0 for a price of 0, which has no rate).
Decimal PenaltyRateAmount(const Decimal &price, const Decimal &rate);
Decimal PenaltyAmountRate(const Decimal &amount, const Decimal &price);

struct PenaltyDeductionEntry
{
    QString reason;
    bool byAmount = true; // CEZABIRIMI 1 ("Tutar"), else a rate
    Decimal rate;
    Decimal amount;
    int coefficient = 0;
    QDate date;
};
enum class PenaltyDeductionField
{
    None,
    Reason,
    Rate,
    Amount,
    Date,
};
struct PenaltyDeductionCheck
{
    PenaltyDeductionField field = PenaltyDeductionField::None;
    QString message;
    int coefficient = 1; // the coefficient to store
};
PenaltyDeductionCheck CheckPenaltyDeduction(const PenaltyDeductionEntry &entry);

// The payment's delay penalties and deductions, deduction editedId (0 when
// new) counted with editedTotal.
Decimal PenaltiesTotalWith(int dosyaId, int hakedisId, int editedId, const Decimal &editedTotal);

// Puts the penalty on the payment's cover sheet: its own lines take the text
// and total; else the first free spare line; else a line after the last.
void CarryPenaltyToCover(int hakedisId, int penaltyId, const QString &text, const Decimal &total);
// Takes the penalty off the payment's cover sheet: its spare lines are freed
// with the placeholder, its other lines deleted.
void ClearPenaltyFromCover(int hakedisId, int penaltyId);

extern const QString kSpareLinePlaceholder;
extern const QString kPenaltyDeductionSaveFailed;
