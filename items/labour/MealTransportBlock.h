#pragma once

#include "Decimal.h"

#include <QGroupBox>

#include <optional>

class AmountEdit;
class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class SqlDataSet;
struct LabourFile;

// The meal and transport rules of a labour item (kinds 1, 2 and 19) that
// read and write without a screen.

// The notice under the block: which deductions the calculations take as
// typed; empty when none.
QString MealTransportNotice(const SqlDataSet &item);
// A deduction typed by hand: an emptied field is 0; any other value than 0
// is hand-entered when it differs from the computed cost to the cent.
void ApplyTypedDeduction(SqlDataSet &item, bool meal, const Decimal &cost);
// "Otomatik Hesap Et": the deduction is computed again; where the file pays
// the allowance the item takes the file's daily amount and days back.
void ResetDeductionToFile(SqlDataSet &item, const LabourFile &file, bool meal);
// The profit rate the deduction costs carry: the item's where the file keeps
// one per item, else the file's.
std::optional<Decimal> DeductionProfitRate(const SqlDataSet &item, const LabourFile &file);
// The daily gross costs of the item's meal and transport fees (kept in the
// session for a typed deduction to be compared with), and the deductions
// that follow from them.
void ApplyDeductionCosts(SqlDataSet &item, const LabourFile &file);

// The block "gbYemekYol" of the labour item forms: days, daily amounts,
// deductions and totals of meal and transport, the "+" buttons of the
// monthly fee schedules and the notice. The form owns the rules' timing;
// the block shows the row and reports what the user asks for.
class MealTransportBlock : public QGroupBox
{
    Q_OBJECT
public:
    MealTransportBlock(SqlDataSet *item, QWidget *parent);

    AmountEdit *EDYEMEK_GUN_SAYISI;
    AmountEdit *EDYEMBEDEL;
    AmountEdit *EDYEMEK_KESINTI_TUTARI;
    QLabel *lblYemekToplam;
    AmountEdit *EDYOL_GUN_SAYISI;
    AmountEdit *EDYOLBEDEL;
    AmountEdit *EDYOL_KESINTI_TUTARI;
    QLabel *lblYolToplam;
    QLineEdit *edGenelToplam;
    QLabel *LblYemekYolUyari;
    QPushButton *btnYemek;
    QPushButton *btnYol;
    QAction *AcOtomatikHesapla;

    // What the file lets the user type, and whether it keeps fee schedules.
    void applyFile(const LabourFile &file, bool schedulesOpen);
    // The totals and the notice of the row.
    void showRow(const SqlDataSet &item);

signals:
    // A "+" button: the schedule of aid kind 1 (meal) or 2 (transport).
    void feeScheduleRequested(int yardimTip);
    // "Otomatik Hesap Et" on the meal field (else the transport field).
    void autoCalculationRequested(bool meal);
};
