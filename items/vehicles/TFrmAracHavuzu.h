#pragma once

#include "TFormDxSkinModal1.h"

class QLineEdit;
class QTableView;
class QToolButton;
class SqlDataSet;
class VehiclePoolCaller;
class VehiclePoolModel;

// The pick flag of the pool: set by every opening, true while vehicles are
// picked for a timesheet (modes 1 and 2), when ticking "Seç" must not run the
// row check.
extern bool gAracSecimModu;

// "Araç Havuzu": the program-wide vehicles. Mode 0 maintains them (from the
// main window); mode 1 picks plates for a rental sheet, mode 2 links vehicles
// to the spare-parts sheet's current material row (the caller).
class TFrmAracHavuzu : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    TFrmAracHavuzu(int mode, VehiclePoolCaller *caller);

    SqlDataSet *qAracHavuzu;
    SqlDataSet *lqAracGrupTanim;
    QTableView *GridArac;
    QLineEdit *edAra;
    QToolButton *BtnSecim;
    QAction *AcAra, *AcYeni, *AcDuzelt, *AcSil, *AcTumunuSec, *AcSecimleriKaldir,
        *AcSeciliAraclariAktar, *AcExceldenAl, *AcExceleAktar, *AcKapat;

    int mode() const { return mode_; }
    // Focuses the grid on the plate of the current row.
    void focusPlate();

    void AcAraExecute();
    void AcSilExecute();
    void AcExceleAktarExecute();
    void AcExceldenAlExecute();
    void AcSeciliAraclariAktarExecute();
    void setAllTicks(bool ticked);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void reject() override;

private:
    void buildActions();
    void checkRow(SqlDataSet &rows);
    void postTyped();
    void importFrom(const QString &path);

    int mode_;
    VehiclePoolCaller *caller_;
    VehiclePoolModel *model_ = nullptr;
    bool rowCheckAttached_ = true;
};

// Opens the pool modally in the mode, for the caller of the pick modes.
void ShowAracHavuzu(int mode, VehiclePoolCaller *caller);
