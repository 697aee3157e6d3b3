#pragma once

#include "ServiceArticles.h"

#include <QWidget>

class MemTable;
class QLabel;
class QTableView;
class TFrmFiyatFarkiHizmet;

// The Madde 5c tab: the payment's health items with the base and current
// index the user types for each, and their price difference.
class Madde5cPage : public QWidget
{
    Q_OBJECT
public:
    explicit Madde5cPage(TFrmFiyatFarkiHizmet &form);

    MemTable *qSaglikFF;
    QTableView *grdSaglik;
    QLabel *lblFiyatFarkiToplam;

    // Gives new items their index rows, reads the list again and sums it.
    Madde5Result Hesapla();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void noticeMissingIndex();
    void indexEdited(const QModelIndex &index);

    TFrmFiyatFarkiHizmet &form_;
    bool filling_ = false;
    bool missing_ = false;
    int noticedFor_ = 0; // the payment whose missing indices were told
};
