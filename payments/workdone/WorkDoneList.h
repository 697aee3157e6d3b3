#pragma once

#include "Decimal.h"

#include <QString>

class SqlDataSet;

// What is left of the contract amount after the works done to date.
struct RemainingContract
{
    Decimal kalan;   // remaining contract amount; negative when exceeded
    Decimal oran;    // its percentage of the contract amount
    Decimal ekKalan; // remaining contract increase
    Decimal ekOran;  // its percentage of the increases
    bool ekVisible = false;
    QString kalanText; // "Kalan Sözleşme Tutarı : ..."
    QString ekText;    // "Kalan Ek Sözleşme Tutarı : ..."

    // "Gerçekleşme Oranı": the realised share of the contract.
    Decimal realisation() const { return Decimal(100) - oran; }
};

// sozlesmeBedeli: the contract amount; toplam: the cumulative works-done
// amount of the whole list; artislar: the sum of the file's contract
// increases. An increase takes up an overrun first.
RemainingContract ComputeRemainingContract(const Decimal &sozlesmeBedeli, const Decimal &toplam,
                                           const Decimal &artislar);

// The overrun warning of the works-done list, empty when the contract amount
// is not exceeded. The legal limits are 10 % for lump-sum and 20 % for
// unit-price contracts; an overrun of exactly the limit is still within it.
QString OverrunWarning(const RemainingContract &remaining, bool lumpSum);

// Σ of a column over every row of the list, or over its main items only
// (sub-items carry POZ_ID); an empty cell counts as 0.
Decimal WorkDoneColumnTotal(const SqlDataSet &list, const QString &field,
                            bool mainItemsOnly = false);

// This payment's works-done amount: round(Σ cumulative, 2) − round(Σ earlier, 2).
Decimal PeriodWorkAmount(const Decimal &toplam, const Decimal &onceki);

// The decimals the works-done routine rounds to, as the screen passes them.
struct WorkDoneDecimals
{
    int financial = 2;
    int birimFiyat = 2;
    int onBas = 2;
    int pursantaj = 2;
};

// The rows of SP_YAPILAN_ISLER for the payment, parameters :PrmHakedisID,
// :PrmFinancial, :PrmBirimFiyat, :PrmOnBas and :PrmPursantaj.
QString WorkDoneListSql();

// What the spare-parts sheet of a goods payment spent per vehicle (PLAKA,
// MARKA, MODEL, TUTAR) and on which materials (PLAKA, KODU, TANIMI, BIRIM,
// MIKTAR, BIRIM_FIYATI, TUTAR); parameter :PrmHakedisID.
QString VehicleSummarySql();
QString VehicleMaterialsSql();

// Σ EK_SOZLESME_BEDELI of every contract increase of the file.
Decimal ContractIncreases(int dosyaId);

// What a closed list stores, computed in one statement over the list's rows
// without building it: this payment's works-done amount (PeriodWorkAmount of
// the column sums, 0 for an empty list) and its main items' amount (Σ TUTAR
// of the rows without POZ_ID).
struct WorkDoneAmounts
{
    Decimal period;
    Decimal mainItems;
};
WorkDoneAmounts ComputeWorkDoneAmounts(int hakedisId, const WorkDoneDecimals &decimals);

// The works-done step of a payment's recompute: stores both amounts, unless
// the payment may not be written (locked, archived).
void RecomputeWorkDone(int hakedisId, const WorkDoneDecimals &decimals, bool mayWrite);

// Writes the amounts into the payment row; the caller decides that the
// payment may be written (neither locked nor archived).
void StoreWorkDoneAmount(int hakedisId, const Decimal &amount);
void StoreMainItemsAmount(int hakedisId, const Decimal &amount);
