#pragma once

#include "Decimal.h"
#include "ServicePriceDifference.h"

#include <QStringList>

class MemTable;

// What the service screen's "Yazdır" prepares for the report engine, apart
// from its widgets: the collective-agreement payroll sums, the stored price
// difference and advance, and the excise totals of the result tables.

// The 38 amounts of qKalemSUMFF and qKalemSUMFF2, in their order.
const QStringList &KalemSumAmountColumns();
// DOSYA_POZ_ID, KODU, TANIMI and the amounts.
QStringList KalemSumColumns();

// The payment's collective-agreement payroll rows (screen kind NULL or 1),
// in the order they were made.
void LoadAylikBordro(MemTable &payroll, int dosyaId, int hakedisId);

// One row per payroll item description (exact match, the first row's item
// id) and one total row with id 0; both empty for an empty payroll. TUTAR
// sums FIRMAYA_ODENECEK_TUTAR, TOPLAMTEDIYE sums TEDIYE_TOPLAM, every other
// amount the payroll column of its name. Sums are exact.
void BuildKalemSums(const MemTable &payroll, MemTable &perItem, MemTable &total);

// FIYAT_FARKI_TUTARI the result rounded to 2 decimals, MAHSUP_AVANS the
// advance as typed.
void StorePrintedAmounts(int hakedisId, const Decimal &result, const Decimal &advance);

struct ExcisePrintTotals
{
    Decimal otvA, otvB; // OtvATutar, OtvBTutar
    Decimal otvFF;      // OtvFFToplami
};

// FFGENELTOPLAM of the result rows and, in variants 1 and 3a, of the ÖTV-B
// rows, which also take the sums of the result rows' ToplamFb and ToplamF.
void FillExcisePrintTotals(ServiceVariant variant, MemTable &sonuc, MemTable &otv2,
                           const ExcisePrintTotals &totals);
