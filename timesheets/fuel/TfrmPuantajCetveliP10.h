#pragma once

#include "FuelChart.h"
#include "TfrmPuantajCetveliKind.h"

class MemTable;
class QCheckBox;

// The fuel chart of a payment: one line per delivery receipt (date,
// document, plate) and one litre column per fuel item. One chart serves
// every fuel item of the payment, whichever it is opened from; it is kept in
// memory while open and written back as a whole when the sheet closes, in
// the transaction of its transfer.
class TfrmPuantajCetveliP10 : public TfrmPuantajCetveliKind
{
    Q_OBJECT
public:
    explicit TfrmPuantajCetveliP10(QWidget *parent = nullptr);

    MemTable *MPuantaj10;
    QCheckBox *DBcbTarihOzelDurum;
    QAction *AcOzelDurum;

    bool loadStep() override;
    void screenSetup() override;
    void beforeOpenTransfer() override;
    void AcPuantajAktarExecute() override;
    void AcYazdirExecute() override;
    void carryPrevious(int) override {}

    void AcEkleExecute();
    void AcSilExecute();
    void AcOzelDurumExecute();
    void AcPuantajBaslikTanimlariExecute();

    const QList<FuelColumn> &fuelColumns() const { return columns_; }
    // The grid's receipts in grid order.
    QList<FuelReceipt> receipts() const;
    const QStringList &plates() const { return plates_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildGrid();
    void fillGrid(const QList<FuelReceipt> &receipts);
    void applyReceiptCaptions();
    void sortByDate();
    void cellChanged(int row, int column);
    void checkDate(int row);
    QDate dateOf(int row) const;
    bool specialOf(int row) const;
    // Receipts typed in this opening and still undated.
    QList<int> undatedNewReceipts() const;

    QList<FuelColumn> columns_;
    QStringList plates_;
    bool dateWarned_ = false;
    bool saveWithTransfer_ = false;
};

// Opens the fuel chart of the active payment from one of its fuel items
// (0 interactive, 1 print, 2 silent).
void ShowPuantajCetveliP10(int dosyaPozId, int mode);
