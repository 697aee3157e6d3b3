#pragma once

#include "GoodsScreen.h"
#include "GoodsScreen2Computation.h"

class CeilingPeriodTable;
class QLabel;
class QMenu;
class QStackedWidget;
class QTimer;

// "Fiyat Farkı Hesabı" of a goods payment on screen 2: fuel items by their
// timesheet field, electricity items priced per consumption month under the
// ceiling prices (a ceiling typed by hand on a marked row), or gas against
// the index of its items; with the additional price difference of tenders
// up to 2022-03-31. The report engine reads its tables by name.
class TFrmFiyatFarkiMal_2 : public GoodsScreen
{
    Q_OBJECT
public:
    TFrmFiyatFarkiMal_2();

    QStackedWidget *PC;
    QWidget *tsAkaryakit, *tsDogalgaz;
    MemTable *MSozlesmePozlari, *qElektrikDogalgazFF;
    CeilingPeriodTable *MPuantajDetay;
    QTableView *GridPozlar, *GridDetay, *GridElektrik;
    QLabel *lblTavanFiyatNotu, *lblEkFFSonuc;
    QWidget *pnlLejant;
    AmountEdit *EDEkFFSonuc;
    QAction *AcTavanFiyat;
    QMenu *PopupDetay;
    QTimer *Timer1;

    void Open(int mode);
    const Screen2Result &result() const { return result_; }

protected:
    void writeResults() override;
    void beforePrint() override;

private:
    void setUpMode();
    void showResults();
    void showItems();
    void showPeriodsOfFocusedItem();
    void showPeriodColumns();
    Decimal additional() const;
    void refreshTotals();
    void ceilingPosted(int row);
    void toggleCeilingMark();
    // Prices one electricity item again with its typed ceilings.
    void recomputeItem(int item);
    void indexTable();

    Screen2Result result_;
    // Ceilings typed for items outside the commerce single-time types: kept
    // for this opening only, by item and SIRA_NO.
    QHash<int, QHash<int, Decimal>> typedOnScreen_;
    bool FormAciliyor = false;
    bool PuantajHazirlaniyor = false;
    bool TavanFiyatDegistiHesapYap = false;
};

// Mode 0 shows the screen modally and frees it; other modes keep it
// computed for a caller that prints and frees, or closes it.
void ShowFiyatFarkiMal_2(int mode);
TFrmFiyatFarkiMal_2 *FiyatFarkiMal2Screen();
void CloseFiyatFarkiMal_2();
// The industry items' price difference of the active payment, without the
// screen (the report of the industry subscribers runs it before printing).
void CalcFiyatFarkiMal_2();
