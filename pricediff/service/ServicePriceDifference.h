#pragma once

#include "Decimal.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// The arithmetic and the stored values of the service price-difference
// screen, apart from its widgets: which tabs a file gets, how the articles'
// amounts make this payment's and the cumulative price difference, the
// price-difference guarantee rows and the write-back of a closing screen.

// The screen generations still in use; each keeps its own rules.
enum class ServiceVariant
{
    V1,
    V2,
    V3,
    V3a
};

// What a variant does differently from the others.
struct VariantRules
{
    bool pensionerDeduction = false;   // FE, the pensioner tab, TİS and the 2022 additional amount
    bool guaranteeRows = false;        // the write-back rebuilds the guarantee deductions
    bool exciseNeedsOldNotice = false; // the ÖTV tab only for notices before 2022-03-26
    bool noticeAtActivation = false;   // a missing index found while opening waits for the show
    bool fillsMadde6Quantities = false;    // MIKTAR_MADDE6 takes the quantity at opening
    bool payrollPeriod = false;            // the page setup keeps BRUT_UCRET_DONEMI and KVSKP
    bool effectiveEcommunications = false; // an e-communications file counts as Madde 5b
    // The close keeps the typed current indices only for a manual entry; any
    // other run stores them as 0.
    bool indicesOnlyWhenTyped = false;
    // The daily and hourly results have a page per staff kind, the disabled
    // staff's split into the 2 % and 22.5 % premium bases among them.
    bool staffPagePerKind = false;
};
VariantRules RulesOf(ServiceVariant variant);

// Variants 1 and 2 keep the oldest rules: no pensioner deduction or
// agreement, the fixed G index, no works-done rows kept out of An, and
// sub-items known by their code.
bool EarlyServiceVariant(ServiceVariant variant);

// The file and payment as the page setup and the totals need them.
struct ServiceFileCase
{
    int method = 0;    // FIYAT_FARKI_MADDE: 0 none, 1 Madde 5, 2 Madde 6, 3 both
    int madde5Abc = 1; // 1 index formula, 2 e-communications, 3 health services
    bool ecommunications = false;
    bool tisVar = false;
    bool fiyatFarkiVar = false;
    QDate ihaleTarihi;
    QDate ihaleIlanTarihi;
    int hakedisSira = 1;
    bool extraPricePayment = false; // the file's additional price-difference payment
    bool severalRates = false;      // several VAT rates and several withholding rates
};

// Tab order of the screen (the index of each tab in the page control).
enum ServiceTab
{
    TabMadde5a,
    TabMadde5b,
    TabMadde5c,
    TabMadde6,
    TabOtv,
    TabEmekliPrim,
    TabTopluIs,
    TabEkFF2022,
    ServiceTabCount
};

struct TabPlan
{
    bool visible[ServiceTabCount] = {};
    int active = TabMadde5a;
    bool otvYok = true; // false once the ÖTV tab stays hidden by the notice date
};

// 1, 2 or 3 for Madde 5a, 5b, 5c; 0 when the method has no Madde 5.
int EffectiveMadde5Kind(ServiceVariant variant, const ServiceFileCase &file);
TabPlan PlanTabs(ServiceVariant variant, const ServiceFileCase &file);

// "Ek ve Arttırımlı Fiyat Farkı Toplamı" exists for tenders up to 2022-03-31.
bool ShowsAdditionalTotal(const QDate &ihaleTarihi);

// The KVSKP actions: a period on or before 2024-08-31 in a payment from
// 2024-09-01 on.
bool KvskpActionsVisible(const QDate &period, const QDate &hakedisBasTarihi);

// The articles' amounts of one calculation.
struct ArticleAmounts
{
    Decimal f1;             // Madde 5, for 5a without the additional amount
    Decimal f2;             // Madde 6
    Decimal fo;             // excise
    Decimal fe;             // pensioner premium deduction
    Decimal tis;            // collective-agreement payroll difference
    Decimal additional;     // the shown "Ek ve Arttırımlı" box, 0 while hidden
    Decimal ekFF2022Rows;   // sum of the "2022 Ek FF" rows
    Decimal profitOverhead; // contractor profit and overhead
};

struct ServiceTotals
{
    Decimal f1, f2, fo, fe, tis; // as the formula line shows them
    Decimal buHakedis;           // BuHakedisFFToplami
    Decimal payable;             // "Bu Hakedişle Ödenecek Fiyat Farkı Toplamı", unrounded
    QString formula;             // empty where the line is built per item
    bool showF2 = false, showFo = false, showFe = false, showTis = false;
};
ServiceTotals ComputeServiceTotals(ServiceVariant variant, const ServiceFileCase &file,
                                   const ArticleAmounts &amounts);

// The previous cumulative total: a stored manual value other than 0 wins.
struct PreviousTotal
{
    Decimal amount;
    bool manual = false;
};
PreviousTotal ChoosePreviousTotal(const Decimal &storedManual, const Decimal &computed);

// One price-difference guarantee deduction.
struct GuaranteeRow
{
    int turu = 0; // 1 letter of guarantee, 2 cash
    Decimal tutar;
    QString aciklama;
};
// The rows for a payment total and a guarantee surplus: 6 % of the rounded
// total is due; the surplus covers it by letter as far as it goes.
QList<GuaranteeRow> GuaranteeRows(const Decimal &payable, const Decimal &surplus,
                                  const QString &hakedisNo);

// --- Database side; ids and values are bound.

// F2 and FE: the payment's sums of TOPLAMFF and TOPLAM_EMEKLI_KESINTI,
// rounded to 2 decimals.
struct Madde6Sums
{
    Decimal f2, fe;
};
Madde6Sums ReadMadde6Sums(int dosyaId, int hakedisId);

// The stored manual previous total (NULL as 0) and FN_ONCEKI_FIYAT_FARKI_TUTARI.
Decimal ReadStoredManualPrevious(int dosyaId, int hakedisId);
Decimal ReadComputedPrevious(int dosyaId, int hakedisId);
// nullopt stores NULL (the manual value is dropped).
void StoreManualPrevious(int hakedisId, const std::optional<Decimal> &amount);

// Tender-date premium rates that are empty or not positive take the current ones.
void FillBaseRates(int dosyaId, int hakedisId);
// The payment's quantity rows without a Madde 6 quantity take their quantity.
void FillMadde6Quantities(int hakedisId);
// The payroll period of the payment; a missing one is stored as the tender
// date when `mayWrite`, else only returned.
QDate PayrollPeriod(int hakedisId, const QDate &ihaleTarihi, bool mayWrite);
void ClearKvskp(int hakedisId);

// What the write-back stores.
struct WriteBackValues
{
    ServiceVariant variant = ServiceVariant::V3a;
    int dosyaId = 0;
    int hakedisId = 0;
    QString hakedisNo;
    int ffEkranNo = 0;
    Decimal payable;
    Decimal additional;
    Decimal advance;
    Decimal f1, f2, fe, tis;
    std::optional<Decimal> pn; // this payment's own Madde 5a run
    bool ecommunications = false;
    Decimal yEndeks, gEndeks, mEndeks;
    std::optional<Decimal> manualPrevious; // the ticked "Elle Giriş" value
};
// FF_KATSAYI: (Pn − 1) × 0.9, 0 without a Madde 5a run or for e-communications.
Decimal FFKatsayi(const std::optional<Decimal> &pn, bool ecommunications);
// The guarantee surplus on the cover date: guarantees given less deductions made.
Decimal GuaranteeSurplus(int hakedisId, const QDateTime &kapakTarihi);
// The payment's columns and, where the variant keeps them, its guarantee
// rows, in one transaction.
void WriteBackServicePriceDifference(const WriteBackValues &values);

// Which retroactive-excise action a Madde 5 payment offers: the cancel on the
// payment that ran it, none while another payment of the file holds a run,
// else the run itself while the ÖTV tab applies.
enum class RetroactiveExcise
{
    None,
    Run,
    Cancel
};
RetroactiveExcise RetroactiveExciseAction(bool thisPaymentRan, bool otherPaymentRan, bool otvYok);
// Whether another payment of the file holds a retroactive excise run.
bool OtherPaymentRanRetroactiveExcise(int dosyaId, int hakedisId);

// The payment's stored values the screen starts from.
struct PaymentPriceValues
{
    Decimal advance;    // MAHSUP_AVANS
    Decimal additional; // EK_FIYAT_FARKI_TUTARI
    Decimal tis;
    bool tisManual = false;
    bool extraPricePayment = false; // the file's additional price-difference payment
    bool kvskp = false;             // EKKSVKP_HESAPLA
    bool kvskpManual = false;       // EKKSVKP_HESAPLA_MANUEL
    bool retroactiveExcise = false; // OTV_GERIYEDONUK_ISLEMYAPILDI
};
PaymentPriceValues ReadPaymentPriceValues(int hakedisId);
