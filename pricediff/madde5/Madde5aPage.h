#pragma once

#include "Madde5Formula.h"
#include "ServiceArticles.h"

#include <QHash>
#include <QWidget>

class MemTable;
class QAction;
class QLabel;
class QTableView;
class QToolButton;
class TFrmFiyatFarkiHizmet;

// The Madde 5a tab of the service price-difference screen: the payment's
// index rows, the located terms, Pn, An and F1. With manual entry the user
// types the current values of "19", "G" and "28" in the grid.
class Madde5aPage : public QWidget
{
    Q_OBJECT
public:
    explicit Madde5aPage(TFrmFiyatFarkiHizmet &form);

    MemTable *QEndeksler;
    MemTable *MMadde5A;
    MemTable *memEndeksler;
    QTableView *grdEndeksler;
    QLabel *LBIn, *LBIo, *LBYn, *LBYo, *LBGn, *LBGo, *LBMn, *LBMo, *LBAYn, *LBAYo;
    QLabel *LBPnSonuc, *LBPnSonuc1, *LBAn, *LBFnSonuc;
    QLabel *LBa1_y, *LBa2_y, *LBa3_y, *LBa4_y, *LBa5_y, *LBa6_y;
    QToolButton *btnMesaj;
    QAction *AcFFendeksleri, *AcPnDegeriBasamakAyar;

    // One run of the formula for the session's payment.
    Madde5Result Hesapla();
    // Before the index grid's popup shows: the Pn digits only while the
    // tab is shown and the payment may be written.
    void pmMadde5aPopup();

private:
    void adoptAdvanceBox();
    void fillIndexRows(const QList<IndexRow> &rows);
    void showTerms(const Madde5aIndices &r);
    void indexEdited(const QModelIndex &index);

    TFrmFiyatFarkiHizmet &form_;
    int hakedisId_ = 0;
    QHash<QString, Decimal> typed_; // manual current values by code
    bool filling_ = false;
};

// Sets the Madde 5 hooks of the service screen, keeping the other articles.
void InstallMadde5Articles();
