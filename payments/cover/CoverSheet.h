#pragma once

#include "CoverElectricity.h"
#include "Decimal.h"

#include <QString>
#include <QStringList>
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
    bool manuelGirildi = false; // E typed over (HAKEDIS_TUTAR_DEGISTIRILEN)
    bool elleGiris = false;     // D typed over (O_HAKEDIS_TUTARI)
    Decimal kesintiTutari;
    Decimal ekKesinti;
    QVariant kapakTarihi;
    int kdvOrani = 0;
    Decimal avansToplami;
    Decimal fiyatFarkiTutari; // this payment's own price difference, L
    Decimal dagitimBedeli;    // electricity fees and funds, line F
    // The summary page's lines.
    Decimal hizmetToplam;      // A) Toplam
    Decimal oncekiKesinti;     // deductions of the earlier payments
    Decimal toplamKesinti;     // B) Toplam Kesinti Tutarı
    QString isinCinsi;         // the own summary row's text
    Decimal isinTutari;        // the work of the payment on the summary page
    QVariant bitisTarihi;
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

// The VAT of one rate of the payment (HAKEDIS_KDV).
struct VatRate
{
    Decimal oran;
    Decimal tutar;
};

// The special communication tax of one tax type of the payment.
struct OivRow
{
    Decimal oran; // a fraction, 0.075 for 7.5 %
    Decimal tutar;
};

// A line the cover screen adds to its back cover: the caption, the name of
// the record's field it is bound to, the value, and how it is shown.
struct BackCoverLine
{
    QString caption;
    QString field;
    Decimal value;
    bool readOnly = true;
    bool boldRed = false;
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

    // Prepares the VAT, computes an electricity purchase's fees and funds,
    // reads the record and the guarantee totals, and computes the deductions
    // or fills them from the template.
    void Open();
    // Every deduction row in number order: tax rows, withholding, formulas.
    void ComputeDeductions();
    void ComputeTaxRows();
    void ComputeWithholding();
    // The VAT line's caption and the per-rate lines from HAKEDIS_KDV; a file
    // of several rates that has only one writes it into the payment.
    void BuildVatRateRows();
    // The payment's special communication tax (electronic-communications
    // files only): computed again unless the payment may not be written.
    void RefreshOIV();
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
    // The VAT rate typed on the back cover: kept in the payment (unless it
    // may not be written) and the deductions computed again.
    void SetKdvOrani(int rate);
    // D typed by hand (O_HAKEDIS_TUTARI); no value drops it. Then the record
    // is read again and the deductions computed.
    void SetPreviousTotal(const std::optional<Decimal> &total);
    // E typed by hand over a goods payment (HAKEDIS_TUTAR_DEGISTIRILEN); 0
    // cancels it. Then the record is read again and the deductions computed.
    void SetChangedAmount(const Decimal &amount);
    // The summary page's deduction lines typed by the user; then the record
    // is read again and the deductions computed.
    void SetSummaryDeductions(const Decimal &kesintiTutari, const Decimal &ekKesinti);
    // The record and the deductions read and computed again.
    void Reload();
    bool mayWrite() const { return !context_.locked && !context_.archived; }
    // The payment was locked or unlocked while its cover is open: from now
    // on it is written, or not, as its lock says.
    void SetLocked(bool locked);
    const CoverContext &context() const { return context_; }

    const CoverRecord &record() const { return record_; }
    const std::vector<DeductionRow> &deductions() const { return rows_; }
    QString vatCaption() const { return vatCaption_; }
    const std::vector<VatRate> &vatRates() const { return vatRates_; }
    // Whether the screen shows the rate editor, and lets it be typed in.
    bool rateEditorVisible() const { return vatRates_.size() < 2; }
    bool rateEditorReadOnly() const { return rateEditorReadOnly_; }
    Decimal oivToplam() const { return oivToplam_; }
    const std::vector<OivRow> &oivRows() const { return oivRows_; }
    // E, less the communication tax when the unit prices include it: the
    // base of the stamp duty and of a single VAT rate.
    Decimal StampDutyBase() const;
    // The lines the screen adds to its back cover for the VAT rates, the
    // base without the communication tax, and the communication tax.
    std::vector<BackCoverLine> backCoverLines() const;
    // Errors of the VAT table on opening, with the database's text; the
    // previous VAT rows stand meanwhile.
    const QStringList &openErrors() const { return openErrors_; }
    // A goods file that buys electricity: the fees and funds enter the
    // cover as line F, the VAT line becomes G and the accrual H.
    bool electricityMode() const { return context_.teminTuru == 2 && context_.elektrikAlim; }
    // The payment's fees and funds; only in electricity mode.
    CoverElectricity *electricity() { return electricity_ ? &*electricity_ : nullptr; }
    // Recomputes the fees and funds and reads the record again, after the
    // fund table's user line changed.
    void RefreshElectricity();
    QString feeCaption() const;       // empty outside electricity mode
    QString accrualCaption() const;   // "G) Tahakkuk Tutarı" or "H) …"
    QString netCaption() const;       // "Yükleniciye Ödenecek Tutar (G-H)" or "(H-I)"
    QString deductionsCaption() const;
    Decimal kdvTutar() const;        // calcKDV_TUTAR
    Decimal genelToplam() const;     // calcGENEL_TOPLAM, the accrual
    Decimal deductionsTotal() const; // rows numbered above 0
    Decimal guaranteesGiven() const { return guaranteesGiven_; }
    Decimal previousGuaranteeDeductions() const { return previousGuaranteeDeductions_; }

private:
    bool feesBilled() const; // electricity with the fees on top of the price
    QString vatLetter() const;
    // The amount beside E that bears VAT: the fees and funds, or, with the
    // funds in the price, the reactive energy.
    Decimal electricityBase() const;
    void prepareVat();
    void callTableProcedure(const QString &name);
    void callForPayment(const QString &procedure);
    void readVatRates();
    void addWithholdingChild(int number, const QString &text, const Decimal &amount);
    bool oivAdded() const; // the tax is added on top of the amount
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
    std::optional<CoverElectricity> electricity_;
    std::vector<DeductionRow> rows_;
    QString vatCaption_;
    std::vector<VatRate> vatRates_;
    bool rateEditorReadOnly_ = false;
    bool oivIncluded_ = false;
    Decimal oivToplam_;
    std::vector<OivRow> oivRows_;
    QStringList openErrors_;
    Decimal guaranteesGiven_;
    Decimal previousGuaranteeDeductions_;
};
