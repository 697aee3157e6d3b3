#pragma once

#include "Decimal.h"

#include <QDate>
#include <QString>
#include <optional>

class SqlDataSet;

// The delay penalty of a payment (GECIKME_CEZASI rows): penalised days times
// a daily penalty the file defines, a fixed amount or a rate of the contract
// price. Amounts keep 4 decimals, as the money columns do.

// QGecikmeCezasi: the rows of the file (:PrmDosyaID) and payment
// (:PrmHakedisID), with the days up to each row and the end dates.
QString DelayPenaltyListSql();

struct PenaltySettings
{
    QString unit;   // CEZA_BIRIMI: "%", "Tutar" or empty
    Decimal rate;   // GECIKME_CEZASI_ORANI, percent of the price a day
    Decimal amount; // GECIKME_CEZASI_TUTARI
    Decimal price;  // SOZLESME_BEDELI
};
PenaltySettings ReadPenaltySettings(int dosyaId);
// The settings as the file's row holds them now, edited or not.
PenaltySettings PenaltySettingsOf(const SqlDataSet &file);
Decimal DailyPenalty(const PenaltySettings &settings);
Decimal PenaltyForDays(const Decimal &daily, int days);

// Who may have the cover sheet's delay line written.
struct DelayTransferContext
{
    bool automatic = false; // GECIKMECEZASIOTOMATIKAKTARIM
    bool archived = false;
    int screenPaymentId = 0;
    int activePaymentId = 0;
    bool activeLocked = false;
};
// Writes the amount into the payment's cover-sheet line 6 (never adds the
// line); false when nothing was to be written.
bool TransferDelayPenalty(const DelayTransferContext &context, const Decimal &amount);

// The payment's delay penalties and penalty deductions, the delay row being
// edited (editedRowId, 0 when new) counted with its new amount.
Decimal PaymentPenaltyTotal(int hakedisId, int editedRowId, const Decimal &editedAmount,
                            const Decimal &daily, const Decimal &price);
// The warning panel's text when the total passes 30 % of the contract price
// (never for goods files); the two dialogs break its lines apart.
enum class PenaltyWarningLines
{
    DelayPenalty,
    PenaltyDeduction,
};
std::optional<QString>
PenaltyLimitWarning(bool goodsFile, const Decimal &total, const Decimal &price,
                    PenaltyWarningLines lines = PenaltyWarningLines::DelayPenalty);
Decimal PenaltyLimit(const Decimal &price);

// The days from the contract's end (with its extensions) to the payment's.
int DelayDays(const QDate &workEnd, const QDate &paymentEnd);

extern const QString kRepeatedPenaltyText;
