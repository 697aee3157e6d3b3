#pragma once

#include "ManualInputs.h"
#include "TFormDxSkinModal1.h"

#include <functional>

class AmountEdit;
class QAction;
class QGroupBox;
class QLabel;
class QTabWidget;
class TFrmFiyatFarkiHizmet;
class WholeNumberEdit;

// The helper dialog of the service price-difference screens, one page per
// kind of manual input, chosen by the mode (0 premium rates, 1 Madde 6
// quantities, 2 decimal places, 3 contractor profit, 4 to 6 pensioner
// deduction counts of a monthly, daily or hourly item). The item modes work
// on the focused item of the live screen and make it compute again after
// "Tamam".
class TFrmSgkPrim : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    explicit TFrmSgkPrim(int mode);

    QTabWidget *pcSgkPrim;
    QWidget *TsSgkPrim, *TsMiktar, *tsBasamakAyarlari, *tsYukleniciKari, *tsEmekliKesinti;
    AmountEdit *edMIKTAR_MADDE6, *edFFKESINTI_GUN, *edISTISNAYA_ESAS_GUN;
    WholeNumberEdit *edDecimalOnBas, *edDecimalBirimFiyat, *edDecimalFFKat, *edDecimalPursantaj,
        *edDecimalTediye, *edDecimalIkramiye;
    AmountEdit *edSozlesmeBedeli, *edYaklasikMaliyet, *edYukleniciKari;
    QLabel *lblEmekliKesintiSayi;
    AmountEdit *edEMEKLI_KESINTI_SAYI, *edEMEKLI_EKSIK_KESINTI_SAYI;
    QWidget *grpEksikKesinti;
    QAction *acTamam, *AcKapat, *AcDegerleriSifirla;

    // The base (T_) or current (G_) box of a rate line, by its column.
    AmountEdit *rateBox(const QString &prefixedColumn) const;
    int mode() const { return mode_; }

private:
    QWidget *buildRatesPage();
    QWidget *buildQuantityPage();
    QWidget *buildDecimalsPage();
    QWidget *buildProfitPage();
    QWidget *buildPensionerPage();
    void prepare();
    void showRates();
    void showQuantities();
    void Tamam();
    void DegerleriSifirla();
    void costValidated();
    bool refused() const;
    void recomputeLiveScreen();

    int mode_;
    QHash<QString, AmountEdit *> rateBoxes_;
    PremiumRateRow rates_;
    QuantityRow quantities_;
};

// The item the dialog works on; it keeps its value between openings.
extern int SgkPrimDosyaPozId;
// Variant 3a is the live screen of screen number 3 while it is shown, or
// while variant 3 is not.
bool SgkPrimEkran3aMi();
// The live price-difference screen of the payment's screen number, nullptr
// when there is none.
TFrmFiyatFarkiHizmet *SgkPrimLiveScreen();

// Opens the dialog in the mode, modally.
void ShowSgkPrim(int mode);

// Where the profit page takes the contract price and puts the rate: the
// contract-file form while it is open, else the staff item form. Set where
// the program is wired; without it the session's contract price is used and
// the rate goes nowhere.
struct ProfitRateForms
{
    // The contract price box of the open contract-file form; nullopt when
    // that form is not open.
    std::function<std::optional<Decimal>()> contractFormPrice;
    // Puts the rate into the open contract-file form's record.
    std::function<void(const Decimal &)> toContractForm;
    // Puts the rate into the staff item form's record.
    std::function<void(const Decimal &)> toItemForm;
};
void SetProfitRateForms(ProfitRateForms forms);
