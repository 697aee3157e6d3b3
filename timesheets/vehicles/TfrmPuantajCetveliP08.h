#pragma once

#include "Decimal.h"
#include "PuantajSheetActions.h"
#include "TfrmPuantajCetveliKind.h"

// Vehicle rental by the kilometre with a guaranteed daily minimum: one row
// per plate, the km of each day, the days driven, the km they guarantee and
// the km driven; the item is paid the km driven and any shortfall.
class TfrmPuantajCetveliP08 : public TfrmPuantajCetveliKind
{
    Q_OBJECT
public:
    explicit TfrmPuantajCetveliP08(QWidget *parent = nullptr);

    QAction *AcSatirBosalt;

    bool loadStep() override;
    void PuantajSatirHesaplari() override;
    bool recomputesRowsOnOpen() const override { return true; }
    void AcPuantajAktarExecute() override;
    QStringList printFields() const override;

    void AcSatirBosaltExecute();

private:
    Decimal minimumKm_;
    PuantajPostingFlags posting_;
};

// Opens the sheet of a P08 item (0 interactive, 1 print, 2 silent).
void ShowPuantajCetveliP08(int dosyaPozId, int mode);
