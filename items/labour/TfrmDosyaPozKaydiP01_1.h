#pragma once

#include "LabourItem.h"
#include "TifrmDosyaPozKaydi.h"

class AmountEdit;
class MealTransportBlock;
class QComboBox;
class QGroupBox;
class QLineEdit;

// "P01/1-Puantajı Tutulmayan Sadece Fiyat Farkı Ödenecek İşçilik
// Tanımlama": a labour item of kind 19, kept without a timesheet so that
// the minimum-wage price difference of its workers can be paid. It carries
// the worker count, the meal and transport allowances, the VAT and the two
// Madde 6 fields, and writes nothing beside itself.
class TfrmDosyaPozKaydiP01_1 : public TifrmDosyaPozKaydi
{
    Q_OBJECT
public:
    TfrmDosyaPozKaydiP01_1();

    QLineEdit *EDBIRIM;
    AmountEdit *EDISCISAY;
    MealTransportBlock *gbYemekYol;
    QWidget *PMadde8;
    QGroupBox *gbMadde6;
    AmountEdit *EDASGARI_UCRET_F_ORAN;
    QComboBox *cbPersonelTip;

    const LabourFile &labourFile() const { return labour_; }

    void AcIleriExecute() override;
    void AcGeriExecute() override;

protected:
    bool kindChecks() override;
    void kindWrites(SqlDataSet &item) override;
    void prepareKind() override;
    void rowReady() override;
    void beforeItemPost(SqlDataSet &item) override;
    void beforeStore() override;
    bool storesHolidays() const override { return false; }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildItemPage();
    QWidget *buildMadde6Page();
    void fieldChanged(const QString &field);
    void recomputeDeductions();
    void showPageRule();

    LabourFile labour_;
    bool madde6Wanted_ = false;
    bool busy_ = false;
    QList<MinimumWageQuestion::Update> rateUpdates_;
};

// The opener the items list calls for kind 19: modal, then freed.
void ShowDosyaPozKaydiP01_1(bool AddMode);
