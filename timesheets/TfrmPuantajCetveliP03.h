#pragma once

#include "Decimal.h"
#include "PuantajOpener.h"
#include "PuantajSheetActions.h"
#include "TifrmPuantajCetveli.h"

// Vehicle rental sheet: one row per plate, the hours or kilometres of each
// day, the row's total and, when overtime is paid, its part above the item's
// minimum.
class TfrmPuantajCetveliP03 : public TifrmPuantajCetveli, public PuantajSheetSteps
{
    Q_OBJECT
public:
    explicit TfrmPuantajCetveliP03(QWidget *parent = nullptr);

    QAction *AcSatirBosalt, *AcHavuzaEkle, *AcHavuzdanEkle;

    bool loadStep() override;
    void PuantajSatirHesaplari() override;
    void screenSetup() override;
    void AcYazdirExecute() override;
    void AcPuantajAktarExecute() override;

    void AcSatirBosaltExecute();
    void AcHavuzaEkleExecute();
    void AcHavuzdanEkleExecute();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Decimal asgariMiktar_;
    PuantajPostingFlags posting_;
};

// Opens the sheet of a P03 item (0 interactive, 1 print, 2 silent).
void ShowPuantajCetveliP03(int dosyaPozId, int mode);
