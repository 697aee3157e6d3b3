#pragma once

#include "ServiceArticles.h"

#include <QWidget>

class MemTable;
class QLabel;
class QTableView;
class TFrmFiyatFarkiHizmet;

// The Madde 5b tab: the electronic-communications items of the payment with
// their index difference, by the rules of the file's tender date.
class Madde5bPage : public QWidget
{
    Q_OBJECT
public:
    explicit Madde5bPage(TFrmFiyatFarkiHizmet &form);

    MemTable *qElektronikHaberlesmeFF;
    MemTable *mEHFFEndeksBilgi, *mEHFFOivDetay; // the print's
    QTableView *grdElektronikHaberlesme;
    QLabel *lblKalemSayisi, *lblFiyatFarkiToplam;

    // The rows read again; F1 is the sum of the rows' differences.
    Madde5Result Hesapla();
    // Before a print: the index names and communication-tax detail.
    void EHFFOivDetayDoldur();

private:
    TFrmFiyatFarkiHizmet &form_;
};
