#pragma once

#include "Decimal.h"

#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

// What the cover computation needs to know of the file, the payment and the
// user's settings; the opener fills it from the session.
struct CoverContext
{
    int dosyaId = 0;
    int hakedisId = 0;
    bool locked = false;   // the payment's KILITLI
    bool archived = false; // the file is in the archive
    int teminTuru = 3;     // 2 goods, 3 services
    bool elektrikAlim = false;
    bool elektronikHaberlesme = false;
    bool cokluKdv = false;
    bool cokluTevkifat = false;
    bool gecikmeCezasiOtomatik = false;
};

// The figures of the cover record (SP_HAKEDIS_KAPAK) that the deductions read
// and the close stores.
struct CoverRecord
{
    Decimal icmalToplam;          // A
    Decimal toplamFiyatFarki;     // B
    Decimal toplamTutar;          // C
    Decimal oncekiHakedisToplami; // D
    Decimal buHakedisTutari;      // E
    bool manuelGirildi = false;
    Decimal kesintiTutari;
    Decimal ekKesinti;
    QVariant kapakTarihi;
    int kdvOrani = 0;
    Decimal avansToplami;
    Decimal fiyatFarkiTutari; // this payment's own price difference, L
};

// One row of HAKEDIS_KESINTI as the computation keeps it.
struct DeductionRow
{
    int id = 0;
    int siraNo = 0;
    int parentId = 0;
    QString aciklama;
    QString formul;
    Decimal tutar;
    QVariant hesaplananTutar;
    Decimal oran1;
    Decimal oran2;
};

// The cover sheet of one payment without its screen: the cover record, the
// deduction rows and their computation, and the payment totals written when
// it closes. A locked payment or an archived file is read and computed but
// never written: a payment of those without deduction rows is computed from
// the template rows held in memory.
class CoverSheet
{
public:
    explicit CoverSheet(const CoverContext &context);

    // What a file needs of the cover that is not built yet, for the refusal
    // message; empty when the cover can be computed.
    static QString MissingParts(const CoverContext &context);

    // Refuses an unsupported file (AppError), prepares the VAT, reads the
    // record and the guarantee totals, and computes the deductions or fills
    // them from the template.
    void Open();
    // Every deduction row in number order: tax rows, withholding, formulas.
    void ComputeDeductions();
    void ComputeTaxRows();
    void ComputeWithholding();
    // The row's amount from its formula; AppError for a formula that cannot
    // be computed. A formula naming L while the payment has no price
    // difference gives 0.
    void EvaluateDeductionFormula(DeductionRow &row);
    void LoadGuaranteeTotals();
    // The template rows and the penalty rows of the payment in place of its
    // rows; an automatically transferred delay penalty is kept. Only in
    // memory for a payment that may not be written.
    void ResetDeductions();
    // Recomputes the deductions and stores the payment totals.
    void CloseWrite();

    const CoverRecord &record() const { return record_; }
    const std::vector<DeductionRow> &deductions() const { return rows_; }
    QString vatCaption() const { return vatCaption_; }
    Decimal kdvTutar() const;        // calcKDV_TUTAR
    Decimal genelToplam() const;     // calcGENEL_TOPLAM, the accrual
    Decimal deductionsTotal() const; // rows numbered above 0
    Decimal guaranteesGiven() const { return guaranteesGiven_; }
    Decimal previousGuaranteeDeductions() const { return previousGuaranteeDeductions_; }

private:
    bool mayWrite() const { return !context_.locked && !context_.archived; }
    void prepareVat();
    void readRecord();
    void loadDeductions();
    void templateDeductions(const QVariant &delayPenalty);
    void readDeductions(const QString &select);
    void store(const DeductionRow &row);
    DeductionRow *rowNumbered(int siraNo);
    std::optional<Decimal> variable(const QString &name) const;
    Decimal formulaValue(const DeductionRow &row) const;

    CoverContext context_;
    CoverRecord record_;
    std::vector<DeductionRow> rows_;
    QString vatCaption_;
    Decimal guaranteesGiven_;
    Decimal previousGuaranteeDeductions_;
};
