#pragma once

#include "LabourItemPass.h"

#include <QWidget>

class MemTable;
class QAction;
class QPushButton;
class QTabWidget;
class QTableView;

// "Emekli Prim Kesintisi": the pensioner premium deduction of the focused
// labour item, one page per item unit without tab headers. A monthly item
// shows the pensioner form of the monthly calculation, the other units the
// deduction lines of their own result. The labour items are listed beside,
// the Madde 6 tab's list in a second grid that moves with it. The screen
// shows the tab only while the payment has a deduction (FE > 0).
class Madde6PensionerTab : public QWidget
{
    Q_OBJECT
public:
    // `items` is the Madde 6 tab's item grid.
    explicit Madde6PensionerTab(QTableView *items, QWidget *parent = nullptr);

    QTableView *grdDosyaPoz; // the same items and focus as `items`
    QTabWidget *pcEmekliPrim;
    MemTable *QDosyaFFMadde6PozEmekliKesintisi; // the monthly item's pensioner rows
    // The manual entry of the deduction counts of the shown unit's item.
    QPushButton *btnElleMiktarGirisi;
    // The explanations of the monthly, daily and hourly deduction.
    QAction *Ack18, *Ack19, *Ack20;

    // A button of the monthly unit's page, above its lines.
    void addMonthlyButton(QWidget *button);
    // Runs the pensioner form of the monthly calculation for the item.
    void openMonthly(int paymentId, int itemId);
    // The unit's page with the item's deduction lines read from `result`
    // (for monthly items the rows openMonthly read).
    void showItem(LabourPage page, int subItemKind, const HourlyOvertimeKind &overtime,
                  const MemTable *result);

    // The helper dialog's mode for the item's unit: 4 monthly, 5 daily, 6
    // hourly; 0 where counts are not typed (surplus days).
    static int ManualEntryMode(LabourPage page);

private:
    QList<MemTable *> lines_; // per unit page
    LabourPage page_ = LabourPage::Monthly;
};
