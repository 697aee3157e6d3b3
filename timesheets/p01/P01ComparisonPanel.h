#pragma once

#include "P01SheetRules.h"
#include "P01Transfer.h"

#include <QGroupBox>

class QLabel;
class QLineEdit;
class QToolButton;

// The missing-days panel under the staff sheet: per figure the sheet's
// total, what the transfer hands to the quantity summary (the rows with
// TOPLAM > 0) and what stays out. The last two lines open from a link that
// is there only while a person's missing days stay out.
class P01ComparisonPanel : public QGroupBox
{
    Q_OBJECT
public:
    explicit P01ComparisonPanel(QWidget *parent = nullptr);

    // "Puantaj Verileri": the footer's totals.
    QLineEdit *edKisi, *EdGun, *EdYemek, *EdYol, *EdFFKesinti;
    QLabel *lblDty;
    QToolButton *btnDtyAc;

    void setSheetTotals(const P01DayTotals &totals);
    // What the transfer would write, read from the stored rows.
    void setTransferred(const P01TransferSums &sums);

    const P01Differences &differences() const { return differences_; }
    bool expanded() const { return expanded_; }
    void setExpanded(bool expanded);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showDifferences();

    P01DayTotals totals_;
    P01TransferSums sums_;
    P01Differences differences_;
    bool expanded_ = false;
    QList<QLineEdit *> transferred_, left_;
    QList<QWidget *> detail_; // the two lines the link opens
};
