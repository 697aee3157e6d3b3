#pragma once

#include "Decimal.h"
#include "PuantajOpener.h"
#include "SparePartsSheet.h"
#include "TifrmPuantajCetveli.h"

class QCheckBox;
class QLineEdit;
class SparePartsModel;

// Spare-parts sheet: one row per spare part of the payment, one column per
// vehicle that a part was fitted to, each row's total the sum of its
// vehicles. One sheet per payment, whatever item it was opened for.
class TfrmPuantajCetveliP23 : public TifrmPuantajCetveli, public PuantajSheetSteps
{
    Q_OBJECT
public:
    explicit TfrmPuantajCetveliP23(QWidget *parent = nullptr);

    QAction *AcAracEkle, *AcAracSil, *AcPlakaAra;
    QLineEdit *edArama;
    QCheckBox *cbTumu;
    // The focused grid column when it is a vehicle's, else 0.
    int SeciliAracSutunu = 0;

    bool loadStep() override;
    // TOPLAM := the row's vehicles summed and rounded; posted.
    void PuantajSatirHesaplari() override;
    void screenSetup() override;
    void AcYazdirExecute() override;
    void AcPuantajAktarExecute() override;
    bool usesAttendanceCodes() const override { return false; }
    void carryPrevious(int) override {}
    bool recomputesRowsOnOpen() const override { return false; }

    Decimal AracToplami() const;
    // Reads the rows and the vehicles again and builds one column per plate.
    void AracSutunlariniKur();
    void AcAracEkleExecute();
    void AcAracSilExecute();
    void AcPlakaAraExecute();
    // The "Malzeme" cell's button: the payment's spare parts not on the sheet.
    void MalzemeEkleExecute();

    // The plates of the vehicle columns, in column order.
    const QStringList &plates() const { return plates_; }
    // The grid column of a plate; -1 when there is none.
    int vehicleColumn(const QString &plate) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool enterQuantity(int row, int column, const QVariant &typed);
    // The rows of the shown variant with their vehicle cells, back on the
    // row with the key current when there is one.
    void fillRows(const QVariant &current);
    void layoutColumns();
    void focusChanged(const QModelIndex &current);
    QList<int> selectedVehicleColumns() const;

    SparePartsModel *model_ = nullptr;
    SparePartsRows rows_ = SparePartsRows::Materials;
    QStringList plates_;
};

// Opens the spare-parts sheet of the active payment (0 interactive, 1 print,
// 2 silent).
void ShowPuantajCetveliP23(int dosyaPozId, int mode);
