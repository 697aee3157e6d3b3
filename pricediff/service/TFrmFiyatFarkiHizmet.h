#pragma once

#include "CollectiveAgreement.h"
#include "ServiceArticles.h"
#include "ServicePriceDifference.h"
#include "TFormDxSkinModal1.h"

#include <optional>

class AmountEdit;
class MemTable;
class QCheckBox;
class DateEdit;
class QLabel;
class QTabWidget;
class QToolButton;

// "Fiyat Farkı Hesabı" of a service payment: one screen for the variants 1,
// 2, 3 and 3a, each with its own rules. It prepares the tabs the file's method
// asks for, combines the articles' amounts into this payment's and the
// cumulative price difference, and stores them when it closes.
class TFrmFiyatFarkiHizmet : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    explicit TFrmFiyatFarkiHizmet(ServiceVariant variant);

    ServiceVariant variant() const { return variant_; }

    QTabWidget *PC;
    QLabel *LblMadde6; // the formula line
    QLabel *LBF1, *LBF2, *LBF3, *LBF4;
    // The TİS amount: the payroll's, or typed after "TİS Elle Giriş Yap".
    AmountEdit *LBF5;
    QLabel *LBArti2, *LBArti3, *LBArti4, *LBArti5;
    QLabel *lblTIS;
    // The contractor's profit and overhead under the TİS amount.
    QLabel *lblKar, *lblGenelGider;
    AmountEdit *txtKar, *txtGenelGider, *txtToplam;
    QLabel *lblMadde5, *txtMadde5, *lblMadde, *txtMadde;
    QLabel *lblEkranNo;
    AmountEdit *EDFFSonuc;
    AmountEdit *EdOncekiHakedisFF;
    QCheckBox *cbElleGiris;
    AmountEdit *EdGenelToplam;
    QLabel *lblEkFFSonuc;
    AmountEdit *EDEkFFSonuc;
    // The 2022 rows' sum ("+", caption and box), gone from a 2025 tender on.
    QLabel *lblEkFF2022Arti, *lblEkFF2022;
    AmountEdit *EDEkFF2022;
    AmountEdit *EDMAHSUP_AVANS = nullptr; // on the Madde 5a page
    DateEdit *dtDonem = nullptr;          // the payroll period, on the agreement page
    QAction *AcKapat, *AcYazdir, *acHesapYenile;
    QAction *AcGeriyeDonukHesapla, *AcGeriyeDonukIptal;
    QToolButton *btnOTV; // carries the one of the two the opener shows
    QAction *AcKVSKPHesapla, *AcKVSKPHesapGeriAl, *AcKVSKPElileGiriseAc;
    QAction *AcKar, *AcGenelGider; // checkable, kept per payment
    QAction *AcTISElleGiris, *AcTISOtoHesapla;
    // Payments ending in April 2026 (variant 3a): the meal-day split of the
    // focused item, shown on the Madde 6 staff sheets (the first three) and
    // the pensioner tab (the fourth, for retired staff), and of the payroll's
    // people. The pages put up the item buttons and say which item is focused.
    QAction *acNisan2026Hesap[4] = {};
    QAction *acYemekIstisnaHesabi = nullptr;

    // The opening sequence of a mode (0 shown, 1 silent) on this form, new
    // or already shown.
    void Open(int mode);
    // The missing-index notice, at most once per opening; a silent run gives
    // none, an opening shows it when the screen comes up.
    void ReportMissingIndex();
    // Combines the articles into the totals and the result boxes.
    void FiyatFarkiHesapla();
    // The write-back, once per close.
    void FormClose();
    void done(int result) override;
    // The split of an item's meal days (0 without a focused item), then the
    // screen recomputed in place.
    void Nisan2026Hesap(int dosyaPozId, bool retired);
    // The split per payroll person, then a silent recompute.
    void YemekIstisnaHesabi();
    // "Yazdır": prepares what the report engine reads from this screen, stores
    // the payment's price difference and advance, and prints.
    void AcYazdirExecute();

    // The collective-agreement payroll and its sums that the print reads.
    MemTable *qAylikBordro, *qKalemSUMFF, *qKalemSUMFF2;
    // Set while the print prepares its tables.
    bool FFYazdiriliyor = false;

    const ServiceTotals &totals() const { return totals_; }
    const ProfitOverhead &profitOverhead() const { return profitOverhead_; }
    // The employer's total premium rate of the payroll period, which the
    // Madde 6 pages name in their premium-base captions; 0 when none is kept.
    const Decimal &premiumBaseRate() const { return premiumBaseRate_; }
    const ServiceFileCase &fileCase() const { return file_; }
    // The Madde 5 run of the last computation; the excise difference takes
    // its Pn for An.
    const Madde5Result &madde5Result() const { return madde5_; }
    bool mayWrite() const;
    // While the opening sequence runs (a shown screen until it is active).
    bool opening() const { return aFormAciliyor; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    int firstUsableTab(int planned) const;
    void showTermNames();
    QList<QLabel *> termNames_; // over LBF1 .. LBF5; the last is lblTIS
    void buildApril2026Actions();
    void buildTabs();
    void buildResults();
    void buildActions();
    void buildPrintTables(); // in ServicePrintAction.cpp
    QWidget *buildLayout();
    ServiceFileCase readCase() const;
    void SayfaAyarlari(int mode);
    void FormulEtiketleri();
    void MaddeOzetiGoster();
    void showFormulaRow();
    void showCumulative();
    void retroactiveExciseActions();
    // The retroactive excise run (or its cancel) moves the flag to (or off)
    // this payment and recomputes in place; defined in RetroactiveExciseActions.cpp.
    void AcGeriyeDonukExecute(bool cancel);
    void elleGirisToggled(bool checked);
    void oncekiEdited();
    void quickButton(int number);
    void buildAgreementResults();
    void startTypedTis();
    void tisTyped();
    void profitOverheadToggled();
    void showProfitOverhead();
    void activated();

    ServiceVariant variant_;
    VariantRules rules_;
    ServiceFileCase file_;
    PaymentPriceValues payment_;
    ServiceTotals totals_;
    Madde5Result madde5_;
    ProfitOverheadRates profitOverheadRates_;
    ProfitOverhead profitOverhead_;
    Decimal premiumBaseRate_;
    Decimal madde6Sum_;
    Decimal previous_; // OncekiKumulatifFFToplami
    QWidget *pages_[ServiceTabCount] = {};
    bool aFormAciliyor = false;
    bool aEksikEndeksVar = false;
    bool noticePending_ = false;
    bool OtvYok = true;
    bool aOtvGDIslem = false; // a retroactive excise action is running
    bool closed_ = false;
};

// The openers; mode 0 shows the screen modally and frees it, mode 1 leaves
// it computed for the caller. Called while the screen lives they recompute it.
void ShowFiyatFarkiHizmet(ServiceVariant variant, int mode);
void ShowFiyatFarkiHizmet_1(int mode);
void ShowFiyatFarkiHizmet_2(int mode);
void ShowFiyatFarkiHizmet_3(int mode);
void ShowFiyatFarkiHizmet_3a(int mode);

// The live screen of a variant, nullptr when there is none.
TFrmFiyatFarkiHizmet *FiyatFarkiHizmetScreen(ServiceVariant variant);
// Closes (with its write-back) and frees every live service screen.
void CloseFiyatFarkiHizmetScreens();

// Set while variant 3, resp. 3a, is shown modally: a mode-0 call from the
// shown screen then recomputes it in place.
extern bool gFFHizmet3Modal;
extern bool FFModalAcik;
