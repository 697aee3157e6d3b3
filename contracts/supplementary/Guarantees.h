#pragma once

#include "Decimal.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

// The contract's final guarantee: the file's header row in DOSYA_TEMINAT
// (TEMINAT_ID null), the guarantees handed in (DOSYA_TEMINAT_TEMINATLAR) and
// the deductions taken from them (DOSYA_TEMINAT_KESINTILER).

QString GuaranteeHeaderSql();     // qTeminat
QString AdditionalGuaranteeSql(); // qEkTeminat, rows of :PrmTeminatID
QString GuaranteeRowsSql();       // qTeminatlar
QString GuaranteeDeductionsSql(); // qKesintiler
// qTeminatlarRapor / qKesintilerRapor: the same rows with the texts of
// their type and kind.
QString GuaranteeRowsReportSql();
QString GuaranteeDeductionsReportSql();

inline const Decimal kDefaultGuaranteeRate = Decimal(6);
// The proposed final guarantee of a contract price, to kuruş.
Decimal DefaultGuaranteeAmount(const Decimal &contractPrice);
// The guarantee of a rate (percent) of the contract price, to kuruş: what a
// typed rate makes of the amount.
Decimal GuaranteeAmountOfRate(const Decimal &contractPrice, const Decimal &rate);

// The texts of the rows' codes, as the lists show and print them.
QList<std::pair<int, QString>> GuaranteeTypes(); // TIPI
QList<std::pair<int, QString>> GuaranteeKinds(); // TURU

// TIPI 1, the only type the calculated guarantee is compared with.
constexpr int kFinalGuaranteeType = 1;

// A guarantee (dated VERILIS_TARIHI) or deduction (KESINTI_TARIHI) row
// before it is stored; the warning, or nullopt when it may be posted.
std::optional<QString> CheckGuaranteeRow(bool hasDate, const std::optional<Decimal> &amount,
                                         bool deduction);

// After a final-guarantee row is posted: the row alone below the header.
std::optional<QString> FinalGuaranteeRowWarning(const Decimal &calculated, const Decimal &row);
// After the tab is saved: the final-guarantee rows together below it. No
// such rows, no warning.
std::optional<QString> FinalGuaranteeTotalWarning(int dosyaId, const Decimal &calculated);
