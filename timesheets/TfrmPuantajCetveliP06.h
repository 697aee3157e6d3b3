#pragma once

#include "SweepingSheet.h"

// Street sweeping more than once a day: a day holds the passes made. Adds
// the day-by-day summary report, the switch of the size columns and the
// fill of several day cells at once.
class TfrmPuantajCetveliP06 : public SweepingSheet
{
    Q_OBJECT
public:
    explicit TfrmPuantajCetveliP06(QWidget *parent = nullptr);

    QAction *AcIcmalRaporu, *AcMiktarAlanKatsayi;
    // The summary the report engine reads while "İcmal Raporu" prints.
    SqlDataSet *QIcmal;

    void AcIcmalRaporuExecute();
    void AcMiktarAlanKatsayiExecute();

protected:
    void dayCellTyped(const QString &field) override;

private:
    void fillSelectedCells(const QString &field);
};

// Opens the sheet of a P06 item (0 interactive, 1 print, 2 silent).
void ShowPuantajCetveliP06(int dosyaPozId, int mode);
