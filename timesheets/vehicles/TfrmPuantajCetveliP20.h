#pragma once

#include "Decimal.h"
#include "PuantajSheetActions.h"
#include "TfrmPuantajCetveliKind.h"

class BandedGrid;
class QGroupBox;

// Vehicle rental with a daily maximum: one row per vehicle, the quantity it
// delivered each day, its trips against the item's maximum per day and,
// when the item deducts fuel, the day summary under the grid and the fuel
// deduction that goes to the "/1" sub-item.
class TfrmPuantajCetveliP20 : public TfrmPuantajCetveliKind
{
    Q_OBJECT
public:
    explicit TfrmPuantajCetveliP20(QWidget *parent = nullptr);

    QAction *AcSatirBosalt;
    QGroupBox *PnKesinti;        // "Kesinti Hesapları"
    SqlDataSet *qPuantajDetay;   // the day summary under the grid
    SqlDataSet *qPuantajKesinti; // the fuel deduction of the print
    BandedGrid *grPuantajDetay;

    bool loadStep() override;
    bool recomputesRowsOnOpen() const override { return true; }
    void PuantajSatirHesaplari() override;
    void AcYazdirExecute() override;
    void AcPuantajAktarExecute() override;
    QStringList printFields() const override;

    void AcSatirBosaltExecute();
    bool fuelDeduction() const { return fuelDeduction_; }

protected:
    void kindFieldChanged(const QString &field) override;

private:
    void layOutDetailGrid();
    void reopenDetail();

    Decimal maximum_;
    bool fuelDeduction_ = false;
    PuantajPostingFlags posting_;
};

// Opens the sheet of a daily-maximum vehicle item (0 interactive, 1 print,
// 2 silent).
void ShowPuantajCetveliP20(int dosyaPozId, int mode);
