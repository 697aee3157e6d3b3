#pragma once

#include "TFormDxSkinModal1.h"
#include "VehicleDayRules.h"

#include <functional>
#include <optional>

class DateEdit;
class LookupEdit;
class QLineEdit;

// "Araç Değişimi": the outgoing vehicle's last day and the incoming one's
// plate (another plate of the vehicle pool) and first day, under the date
// rules of the period.
class TFrmAracDegisimi : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    TFrmAracDegisimi(const QString &outgoingPlate, const QString &proposedPlate, const QDate &end,
                     const QDate &periodStart, const QDate &periodEnd);

    QLineEdit *edCikanPlaka;
    LookupEdit *lcGirenPlaka;
    DateEdit *deGorevBitis, *deGorevBaslangic;
    QAction *AcAracTamam, *AcAracVazgec;

    // What "Tamam" gave.
    VehicleSwapDates dates() const;
    QString incomingPlate() const;

    void AcAracTamamExecute();
    void deGorevBitisPropertiesChange();
    void deGorevBaslangicPropertiesChange();

private:
    void show(const VehicleSwapDates &dates);

    QDate periodStart_, periodEnd_;
    bool showing_ = false;
};

// The dialog's answer: nothing when the user gave up.
struct VehicleSwapAnswer
{
    QString plate;
    QDate end, start;
};

// Asks for a swap with the end on the given day (the period's start when
// it is no date). The dialog is run by the runner in force: exec() in the
// program, a scripted hand in the tests.
std::optional<VehicleSwapAnswer> ShowAracDegisimi(const QString &outgoingPlate,
                                                  const QString &proposedPlate, const QDate &end,
                                                  const QDate &periodStart, const QDate &periodEnd);
void SetAracDegisimiRunner(std::function<int(TFrmAracDegisimi &)> run);
