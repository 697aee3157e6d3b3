#pragma once

#include "HourlyVehicleSheet.h"
#include "PuantajSheetActions.h"
#include "TfrmPuantajCetveliKind.h"

// Vehicle rental by the hour: one row per plate, the hours of each day, the
// row's total and normal hours; the sheet's total goes to the item in its
// unit (hours, days or months).
class TfrmPuantajCetveliP13 : public TfrmPuantajCetveliKind
{
    Q_OBJECT
public:
    explicit TfrmPuantajCetveliP13(QWidget *parent = nullptr);

    QAction *AcSatirBosalt, *AcSatirDoldur, *AcHakedisKopyala;

    bool loadStep() override;
    void PuantajSatirHesaplari() override;
    bool recomputesRowsOnOpen() const override { return true; }
    void silentRefresh() override;
    PuantajSheetTotals sheetTotals() override;

    void AcSatirBosaltExecute();
    void AcSatirDoldurExecute();
    void AcHakedisKopyalaExecute();

    // The total of every row, as the footer shows it.
    Decimal sheetTotal() const;

protected:
    // A day without hours is blank, not 0.
    bool emptyTypingClearsDayCells() const override { return true; }

private:
    bool holiday(const QDate &day) const;
    // Each period day of the current row set by rule(day, holiday).
    void fillDays(const std::function<QVariant(const QDate &, bool)> &rule);

    HourlyVehicleItem item_;
    PuantajPostingFlags posting_;
};

// Opens the sheet of a P13 item (0 interactive, 1 print, 2 silent).
void ShowPuantajCetveliP13(int dosyaPozId, int mode);
