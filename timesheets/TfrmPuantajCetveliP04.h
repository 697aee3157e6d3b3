#pragma once

#include "Decimal.h"
#include "PuantajOpener.h"
#include "PuantajSheetActions.h"
#include "TifrmPuantajCetveli.h"

// Staff transport sheet: one row per route or vehicle with the distance of
// one trip and a mark for each day (a trip made, a holiday, none); trips
// times distance give the row's kilometres.
class TfrmPuantajCetveliP04 : public TifrmPuantajCetveli, public PuantajSheetSteps
{
    Q_OBJECT
public:
    explicit TfrmPuantajCetveliP04(QWidget *parent = nullptr);

    QAction *AcSatirBosalt, *AcSatirDoldur, *AcHakedisKopyala;

    bool loadStep() override;
    void PuantajSatirHesaplari() override;
    void screenSetup() override;
    void AcYazdirExecute() override;
    void AcPuantajAktarExecute() override;

    void AcSatirBosaltExecute();
    void AcSatirDoldurExecute();
    void AcHakedisKopyalaExecute();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void initRow(SqlDataSet &rows);

    Decimal asgariMiktar_;
    PuantajPostingFlags posting_;
};

// Opens the sheet of a P04 item (0 interactive, 1 print, 2 silent).
void ShowPuantajCetveliP04(int dosyaPozId, int mode);
