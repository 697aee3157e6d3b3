#pragma once

#include "Decimal.h"
#include "LabourItemPass.h"
#include "Madde6PrintTables.h"

#include <QSet>
#include <QWidget>

#include <memory>

class Madde6MonthlyStaffPages;
class Madde6PensionerTab;
class Madde6UnitPages;
class MemTable;
class QAction;
class QLabel;
class QPushButton;
class QToolButton;
class QTableView;
class QTimer;
class SqlDataSet;
class TFrmFiyatFarkiHizmet;

// The Madde 6 tab of the service price-difference screen: the file's labour
// items, the focused item's result and the caption of its total. Every pass
// over an item stores its difference into the item's rate row, from which
// the screen sums F2 and FE; a locked payment or archived file is computed
// and shown but keeps what it has.
class Madde6Page : public QWidget
{
    Q_OBJECT
public:
    explicit Madde6Page(TFrmFiyatFarkiHizmet &form);

    MemTable *QDosyaPoz;         // the labour items
    MemTable *QDosyaFFMadde6Poz; // the focused monthly item's result rows
    QTableView *grdDosyaPoz, *grdMadde6Poz;
    Madde6UnitPages *unitPages;       // PcMadde6, the result page of the item's unit
    Madde6MonthlyStaffPages *tsAylik; // the monthly unit's page
    QLabel *lblToplamFFAciklama, *LbFFUyari, *lblFF, *lblFE;
    QAction *AcHesapla;
    QPushButton *btnHesapla, *btnSGK, *btnElleMiktarGirisi;
    // The manual quantity entry on the monthly result's person count and
    // deduction days, and the explanation of those days, offered for the
    // timesheet kinds whose quantities can be typed.
    QAction *pmMadde6;
    QToolButton *btnAck3;

    // The opening: the rate rows and quantity rows completed unless closed,
    // the item list read, and every item passed once.
    void Ac();
    // The tables the price-difference templates read for Madde 6.
    Madde6PrintTables printTables;
    // Rebuilds them from the listed items' results; the list keeps its row
    // and no item's stored result changes.
    void BuildPrintTables();
    // The per-item pass of the list's row.
    void QDosyaPozAfterScroll(int row);
    // Every item's rate row made when it has none, every item passed (the
    // list's row `focus` last), and with method 2 the formula line of their
    // differences. "Hesapla" then sums the screen again.
    void AcHesaplaExecute(int focus);
    // The screen's page change: the pensioner tab lists the retired items
    // only, with one of them focused; the other tabs list every item.
    void PCChange(int tab);
    // The list's focused item, 0 when none is.
    int focusedItemId() const;
    // The April-2026 split button `number` (1 to 4) over the screen's action.
    QToolButton *april2026Button(int number);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showFormulaLine();
    void passMonthly(int itemId, int row);
    void passUnit(LabourPage page, int itemId, int row, bool longerHours);
    void passPageItems(LabourPage page, const QList<int> &rows);
    std::unique_ptr<SqlDataSet> pageResults(LabourPage page, const QList<int> &rows) const;
    LabourPage pageOf(int row) const;
    bool longerHours(int row) const;
    void checkMinimumWages(const MemTable &result, const Decimal &ff);
    void showAndStore(int itemId, int row, const Decimal &ff, const MemTable &result);
    bool bodyMissing(LabourPage page, int itemId);
    bool named(const QString &missingBody);
    void noticeNoSurplusDays(int row);
    void showSurplusNotices();
    Madde6PensionerTab *pensionerTab() const;
    Decimal periodicDifference(int itemId) const;
    void currentRowChanged(int row);
    void listRetiredOnly();
    void grMadde6FocusedRecordChanged(int row);

    TFrmFiyatFarkiHizmet &form_;
    QTimer *blink_;
    bool opening_ = false;
    QSet<int> surplusNoticed_;
    QSet<QString> missingBodiesNamed_;
    QStringList surplusNotices_; // waiting until the page is seen
    bool scrolling_ = false;
};

// Sets the Madde 6 hooks of the service screen, keeping the other articles.
void InstallMadde6Articles();
