#pragma once

#include "LabourItemPass.h"

#include <QWidget>

class MemTable;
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

    // Runs the pensioner form of the monthly calculation for the item.
    void openMonthly(int paymentId, int itemId);
    // The unit's page with the item's deduction lines read from `result`
    // (for monthly items the rows openMonthly read).
    void showItem(LabourPage page, int subItemKind, const HourlyOvertimeKind &overtime,
                  const MemTable *result);

private:
    QList<MemTable *> lines_; // per unit page
};
