#pragma once

#include "Decimal.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

// The payment's electricity fees and funds as stored in
// HAKEDIS_ELK_ARKA_KAPAK, each amount to four decimals.
struct ElectricityFunds
{
    Decimal dagitimBedeli; // Σ of the items' distribution fees
    Decimal trtPayi;
    Decimal enerjiFonu;
    Decimal btv5;
    Decimal btv1;
    Decimal reaktifBedeli;
    Decimal kullaniciDeger;
    Decimal toplam;
};

// One line of the fund table (mDagitimBedeliveFonlar).
struct FundRow
{
    int siraNo = 0;
    QString siraKod;
    QString tanim;
    QString aciklama;
    Decimal buHakTutari;
    Decimal onHakKumulatif;
    Decimal buHakKumulatif;
    bool manuel = false;
};

// The distribution fee, TRT share, energy fund, municipal consumption tax,
// reactive energy and the user's own line of an electricity purchase: what
// the cover computes and stores for one payment and the fund table it shows.
// A payment that may not be written is only read.
class CoverElectricity
{
public:
    CoverElectricity(int dosyaId, int hakedisId, bool mayWrite);

    // The file's flags: the funds included in the price, BTV computed,
    // price difference.
    bool fonDahil() const { return fonDahil_; }
    bool btvHesaplansin() const { return btvHesaplansin_; }
    bool fiyatFarkiVar() const { return fiyatFarkiVar_; }

    // Rebuilds the payment's ELEKTRIK_SANAYI rows from its electricity
    // timesheet: only for a file without price difference, whose rows the
    // price-difference screens write otherwise.
    void FillElektrikSanayi();
    // Computes the fees and funds of the payment from this payment's amount
    // E and stores them in one transaction; a payment that may not be
    // written keeps its stored figures.
    void ComputeElectricityFunds(const Decimal &e);
    // The stored figures of the payment (zeros without a row).
    ElectricityFunds stored() const;
    // The payment's reactive energy amount (lReaktifBedel).
    Decimal reaktifBedel() const { return reaktifBedel_; }

    // The fund table from the stored figures.
    std::vector<FundRow> FillFundTable() const;

    // The user line: its name and amount stored as typed, or cleared; both
    // recompute the payment. AppError when the payment may not be written.
    void SaveUserLine(const QString &name, const Decimal &amount, const Decimal &e);
    void ClearUserLine(const Decimal &e);

    // The rate in percent of fund 1 (TRT) or 2 (energy) in force at the
    // payment's start; nullopt when none is.
    std::optional<Decimal> fundRate(int fonId) const;

private:
    Decimal trtFromIndustryRows() const;
    void refuseWhenReadOnly() const;

    int dosyaId_;
    int hakedisId_;
    bool mayWrite_;
    bool fonDahil_ = false;
    bool btvHesaplansin_ = false;
    bool fiyatFarkiVar_ = false;
    QDate basTarihi_;
    Decimal reaktifBedel_;
};

// The rules of the fund table's user line, apart from the grid that shows
// it: one such line at most, a name and an amount before it is stored, and
// only that line may be deleted or typed in.
namespace FundUserLine {

enum class Column { Kod, Tanim, Aciklama, BuHakTutari, OnHakKumulatif, BuHakKumulatif };

// Whether a new line may be added: not while a user line stands.
bool canAdd(const std::vector<FundRow> &rows);
// The line a new one starts as: manual, coded after the last program line.
FundRow newRow(const std::vector<FundRow> &rows);
// The refusal of a line about to be stored, empty when it may be.
QString postError(const QString &name, const Decimal &amount);
// The refusal of deleting the line, empty when it may be deleted (after
// deleteQuestion() is answered yes).
QString deleteError(const FundRow &row);
QString deleteQuestion();
bool editable(const FundRow &row, Column column, bool inserting);

} // namespace FundUserLine
