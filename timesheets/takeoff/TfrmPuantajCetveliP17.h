#pragma once

#include "TfrmPuantajCetveliP14.h"

// The plain quantity take-off: one line per measured piece, its count,
// width, length and height (numbers or expressions) multiplied into the
// line's quantity; deduction lines are subtracted and drawn in the warning
// style.
class TfrmPuantajCetveliP17 : public TfrmPuantajCetveliP14
{
    Q_OBJECT
public:
    explicit TfrmPuantajCetveliP17(QWidget *parent = nullptr);

    bool loadStep() override;
    void PuantajSatirHesaplari() override;
    // How often a line was calculated since the sheet was made.
    int rowCalculations() const { return rowCalculations_; }

protected:
    QVariantMap rowValues() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int rowCalculations_ = 0;
};

// Opens the take-off of a kind-18 item (0 interactive, 1 print, 2 silent).
void ShowPuantajCetveliP17(int dosyaPozId, int mode);
