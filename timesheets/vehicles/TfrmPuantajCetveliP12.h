#pragma once

#include "PuantajSheetActions.h"
#include "TfrmPuantajCetveliKind.h"
#include "VehicleDayRules.h"
#include "VehicleSwap.h"

class QLineEdit;

// "Puantaj Cetveli - P12 - Araç Kiralama - Günlük": a rented vehicle's days
// of service in the period, one row per plate, and the vehicle swaps that
// chain a replacement to the vehicle it took over from.
class TfrmPuantajCetveliP12 : public TfrmPuantajCetveliKind
{
    Q_OBJECT
public:
    explicit TfrmPuantajCetveliP12(QWidget *parent = nullptr);

    QAction *AcSatirBosalt, *AcSatirDoldur, *AcSatirIslemleri, *AcAracDegisimi,
        *AcAracDegisimiIptal, *AcGercekGunHesabi, *AcHakedisKopyala, *AcAra;
    QLineEdit *edArama;

    bool loadStep() override;
    void PuantajSatirHesaplari() override;
    bool recomputesRowsOnOpen() const override { return true; }
    void silentRefresh() override;
    PuantajSheetTotals sheetTotals() override;
    void AcYazdirExecute() override;

    void AcSatirBosaltExecute();
    void AcSatirDoldurExecute();
    void AcAracDegisimiExecute();
    void AcAracDegisimiIptalExecute();
    void btnGercekGunHesabiClick();
    void AcHakedisKopyalaExecute();
    void AcAraExecute();
    // Cancels the swap chain of the current row after the user agreed; true
    // when the row had none or the chain is cancelled.
    bool AracDegisimiIptalEt();
    // The menu entries the current row offers (dxBarPopupMenu1Popup).
    void dxBarPopupMenu1Popup();

    const VehicleDayItem &dayItem() const { return item_; }

private:
    VehicleRowDays rowDays(int row) const;
    QVariantList newRowDays() const;
    VehicleSwapSheet swapSheet() const;
    void fillNewRowDays(SqlDataSet &rows);
    QList<bool> holidayColumns() const;
    void showDayCells();
    void reloadAndRecompute(const QVariant &currentId);
    QList<VehicleSheetRow> sheetRows() const;
    QVariant symbolOf(int row) const;

    VehicleDayItem item_;
    QList<bool> memTatil_;
    PuantajPostingFlags posting_;
    QList<int> chainOfDeleted_;
};

// Opens the sheet of a P12 item (0 interactive, 1 print, 2 silent).
void ShowPuantajCetveliP12(int dosyaPozId, int mode);
