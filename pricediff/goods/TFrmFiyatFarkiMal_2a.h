#pragma once

#include "GoodsScreen.h"

class MemTable;
class QLabel;
class QTableView;

// "Fiyat Farkı Hesabı" of other goods (screen 2a): the payment amount less
// the advance set-off, indexed by one general price index from six months
// after the work start to the payment's end month.
class TFrmFiyatFarkiMal_2a : public GoodsScreen
{
    Q_OBJECT
public:
    TFrmFiyatFarkiMal_2a();

    AmountEdit *txtHakedisTutari; // (A)
    AmountEdit *txtAvansMahsubu;  // (B)
    AmountEdit *txtFFEsasTutar;   // An = A - B
    QLabel *lblEkFFSonuc;
    AmountEdit *EDEkFFSonuc;
    MemTable *qDigerMalAlimFF;
    QTableView *GridDigerMal;

    void Open(int mode);
    const OtherGoodsResult &result() const { return result_; }

protected:
    void writeResults() override;
    void beforePrint() override;

private:
    void compute();
    void advanceEdited();
    void additionalEdited();

    OtherGoodsResult result_;
    bool FormAciliyor = false;
};

// Mode 0 shows the screen modally and frees it; other modes keep it.
void ShowFiyatFarkiMal_2a(int mode);
TFrmFiyatFarkiMal_2a *FiyatFarkiMal2aScreen();
// Closes (with their writes) and frees the goods screens that are alive.
void CloseFiyatFarkiMalScreens();
