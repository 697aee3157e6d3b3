#pragma once

#include "GoodsScreen.h"

class MemTable;
class QStackedWidget;
class QTableView;

// "Fiyat Farkı Hesabı" of a goods payment on screen 1: fuel items with their
// price periods (method 1), or electricity and gas items against one index
// (methods 2 and 3). The report engine reads its tables by name.
class TFrmFiyatFarkiMal_1 : public GoodsScreen
{
    Q_OBJECT
public:
    TFrmFiyatFarkiMal_1();

    QStackedWidget *PC;
    QWidget *tsAkaryakit, *tsElektrik;
    MemTable *MSozlesmePozlari, *MPuantajDetay, *qElektrikDogalgazFF;
    QTableView *GridPozlar, *GridDetay, *GridElektrik;
    QAction *AcAkaryakitBayiSatisList;

    void Open(int mode);
    const Screen1Result &result() const { return result_; }

protected:
    void writeResults() override;

private:
    void compute();
    void showFuel();
    void showIndexed();
    void showPeriodsOfFocusedItem();
    void fuelPrices();
    void indexTable();

    Screen1Result result_;
};

// Mode 0 shows the screen modally and frees it; any other mode leaves it
// computed for a caller that prints and frees, or closes it.
void ShowFiyatFarkiMal_1(int mode);
TFrmFiyatFarkiMal_1 *FiyatFarkiMal1Screen();
void CloseFiyatFarkiMal_1();
