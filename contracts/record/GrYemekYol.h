#pragma once

#include "ContractFileRecord.h"

#include <QWidget>

class QCheckBox;
class AmountEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The meal and transport allowances of page 2 of the contract-file record
// with the item-based question, the contract expense and the contractor
// profit (service files only).
class GrYemekYol : public QWidget
{
    Q_OBJECT
public:
    // period: the start and end dates the form shows, for the fee screens.
    GrYemekYol(bool newFile, std::function<std::pair<QDate, QDate>()> period,
               QWidget *parent = nullptr);

    void showValues(const ContractFileValues &v);
    void readValues(ContractFileValues &v) const;
    // The enable and show rules of the cash meal and transport boxes.
    void AcYemekYolVarExecute();
    // The contract expense a new service file starts with.
    void presetSozlesmeGideri(const Decimal &gider);
    // The profit rate the helper's calculation gives, as if typed.
    void setProfitRate(const Decimal &rate);

    // Opens the profit calculation from the contract price and the
    // estimated cost; enabled once the program has wired it.
    QPushButton *btnYukleniciKariHesapla;
    // The item-based answer was changed by the user.
    bool pozBazliAyarDegisti() const { return pozBazliAyarDegisti_; }

signals:
    void changed();
    // Cash meal or transport ticked or unticked: the deduction page follows.
    void mealTransportToggled();
    // With a collective agreement, the agreement's meal (or transport)
    // benefit is to be unticked: the file pays it in cash at one rate.
    void agreementBenefitsToClear(bool meal, bool transport);

private:
    void openFeeScreen(int yardimTip);
    void refreshTotals();

    bool newFile_;
    bool loading_ = false;
    bool pozBazliAyarDegisti_ = false;
    std::function<std::pair<QDate, QDate>()> period_;
    QCheckBox *cbYemek;
    QLineEdit *edYemGun;
    AmountEdit *edYemBrut;
    QLineEdit *edYemToplam;
    QPushButton *btnYemek;
    QCheckBox *cbYol;
    QLineEdit *edYolGun;
    AmountEdit *edYolBrut;
    QLineEdit *edYolToplam;
    QPushButton *btnYol;
    QLineEdit *edToplam;
    QWidget *gbYemekYolDetay;
    QRadioButton *rgYemYolPozBazVarMi;
    QRadioButton *rgYemYolPozBazVarMiHayir;
    AmountEdit *edSozlesmeGideri;
    AmountEdit *edYukleniciKarOrani4D;
};
