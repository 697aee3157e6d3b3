#pragma once

#include "Decimal.h"

#include <QList>
#include <QString>
#include <QWidget>

class MemTable;
class QGroupBox;
class QLabel;
class QStackedWidget;
class QTableView;

// One line of a staff kind's monthly calculation: its caption and the
// result columns of its base (tender) and current (payment) amount and rate.
// A line without rate columns shows no rate.
struct MonthlyLine
{
    QString caption;
    QString baseAmount, currentAmount;
    QString baseRate = {}, currentRate = {};
};

// The lines of a staff kind (0 normal, 1 disabled, 2 retired), in the order
// the monthly page lists and the print copies them.
QList<MonthlyLine> MonthlyLinesFor(int staffKind);

// The page of the monthly labour-cost result: one page per staff kind
// showing how the focused item's gross cost of a worker grows from the
// tender month to the payment month, and below them the result rows (a
// holiday item has a second one, priced by the days of the month).
class Madde6MonthlyStaffPages : public QWidget
{
    Q_OBJECT
public:
    explicit Madde6MonthlyStaffPages(QWidget *parent = nullptr);

    QStackedWidget *pcAylik; // tsAylikNormal, tsAylikEngelli, tsAylikEmekli
    QTableView *grAylikNormal, *grAylikEngelli, *grAylikEmekli;
    QTableView *grdMadde6Poz; // the result rows, side by side
    MemTable *mAylikSonuc;
    // The periodic meal (1) and transport (2) difference of the item.
    QGroupBox *grpDonemselFF;
    QLabel *lblYemekFF, *lblYemekMiktar, *lblYemekTutar;
    QLabel *lblYolFF, *lblYolMiktar, *lblYolTutar;
    QLabel *lblDonemselYemekYYolFFTutar;

    // Shows the item's result rows on its staff kind's page; a kind without
    // a page leaves the page shown.
    void Goster(const MemTable &result, int staffKind);
    void Temizle();
    // Shows the item's periodic rows (`DONEMSELYEMEKYOLFF`) and returns D,
    // the sum of their amounts; the group is shown while D is above 0.
    Decimal DonemselGoster(const MemTable &rows);
    // The disabled staff's premium-base line under the given caption, its
    // own when empty.
    void setPremiumBaseCaption(const QString &caption);
    // A button of the staff kind's page, above its lines.
    void addSheetButton(int staffKind, QWidget *button);

private:
    QTableView *staffPage(const char *name, const QString &caption, int staffKind);

    MemTable *lines_[3] = {};
    bool buttonRoom_ = false;
};
