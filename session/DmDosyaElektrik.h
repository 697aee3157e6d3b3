#pragma once

#include <QObject>

class SqlDataSet;

// The electricity queries of the payment documents (kind 23 items): fund
// rates, reactive energy, distribution fees and the municipal consumption tax
// (BTV) bases with their price difference. Every query takes PrmHakedisID :=
// gHakedisID as it opens; the four item queries follow the current row of
// qDosyaPozP21.
class DmDosyaElektrik : public QObject
{
    Q_OBJECT
public:
    explicit DmDosyaElektrik(QObject *parent = nullptr);

    // The active file's electricity items: TANIM, DOSYA_POZ_ID, TARIFE_TURU.
    SqlDataSet *qDosyaPozP21;
    // The fund rates in force at the active payment's start, with TANIM.
    SqlDataSet *qElkFonlari;
    // Meter rows of the item with inductive or capacitive consumption.
    SqlDataSet *QP21REAKTIF;
    // Meter rows of the item whose fund rate (lookup L_ORAN) is 0.
    SqlDataSet *QP21BTVMUAF;
    SqlDataSet *qReaktifEnerjiTuketim;
    SqlDataSet *qDagitimBedeli;
    // Tax bases by month: own period or earlier months, 5 % or 1 %, with c_TOPLAM.
    SqlDataSet *qBTV;
    SqlDataSet *qBTVOnceki;
    SqlDataSet *qBTV1;
    SqlDataSet *qBTV1Onceki;
    // Tax with price difference per item and period, and its totals per item
    // in the columns "1" and "5"; the HesapYok twins carry no tax.
    SqlDataSet *qBTVFF;
    SqlDataSet *qBTVFFToplam;
    SqlDataSet *qBTVFFHesapYok;
    SqlDataSet *qBTVFFToplamHesapYok;

    // Opens the whole set on the active file and payment, reading open
    // queries again.
    void OpenAll();
    void CloseAll();

private:
    QList<SqlDataSet *> all_;
};
