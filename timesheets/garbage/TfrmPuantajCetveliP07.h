#pragma once

#include "Decimal.h"
#include "PuantajSheetActions.h"
#include "TfrmPuantajCetveliKind.h"

class QLabel;
class QLineEdit;

// The garbage collection chart: per collection line and day of the period
// the truck's plate and the tonnes it collected. With overtime, a day's
// tonnes above the item's daily maximum are the row's overtime, handed to
// the "/2" sub-item; the rest goes to the item.
class TfrmPuantajCetveliP07 : public TfrmPuantajCetveliKind
{
    Q_OBJECT
public:
    explicit TfrmPuantajCetveliP07(QWidget *parent = nullptr);

    QAction *AcIcmalRaporu, *AcSatirBosalt;
    // The day-by-day summary the report engine reads while "İcmal Raporu"
    // prints.
    SqlDataSet *QIcmal;
    // "Puantaj Toplam", "Azami Miktarı Aşan Ton Toplamı", " --> Sonuç ".
    QLineEdit *EdPuantajToplam, *EdAsanToplam, *EdSonuc;

    bool loadStep() override;
    // The row's overtime FAZLAMESAI, only when the item pays overtime.
    void PuantajSatirHesaplari() override;
    bool recomputesRowsOnOpen() const override { return true; }
    void AcYazdirExecute() override;
    PuantajSheetTotals sheetTotals() override;

    void AcIcmalRaporuExecute();
    // Empties the selected rows' tonnes and plates.
    void AcSatirBosaltExecute();

    // T: every tonne of the sheet.
    Decimal sheetTotal() const;
    // Σ: the rows' overtime when the item pays it and it is above 0, else 0.
    Decimal overtimeTotal() const;
    // S: T − Σ, rounded to the file's decimals.
    Decimal result() const;

protected:
    void kindFieldChanged(const QString &field) override;

private:
    void layOutDays();
    void buildWeekCaptions();
    void showTotals();
    QDate dayDate(int column) const;

    PuantajPostingFlags posting_;
    QLabel *LblAsanToplam, *LblSonuc;
};

// Opens the chart of a kind-7 item (0 interactive, 1 print, 2 silent).
void ShowPuantajCetveliP07(int dosyaPozId, int mode);
