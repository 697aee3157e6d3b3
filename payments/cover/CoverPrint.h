#pragma once

#include <QObject>

class CoverSheet;
class SqlDataSet;

// What the report engine reads from the cover screen by name for its print:
// the cover record, the deductions and their detail, the summary rows, the
// file's deductions by payment, the VAT, withholding and communication-tax
// tables, and an electricity purchase's fees and funds.
class CoverPrintData : public QObject
{
    Q_OBJECT
public:
    CoverPrintData(const CoverSheet &cover, QObject *parent);

    SqlDataSet *QHakedisKapak;
    SqlDataSet *QHakedisKesinti;      // rows numbered above 0
    SqlDataSet *qHakedisKesintiDetay; // the withholding's rows per rate
    SqlDataSet *QHakedisIcmal;
    SqlDataSet *qKesintilerIcmali;
    SqlDataSet *QCokluKDV;
    SqlDataSet *qCokluKDVYazdirMadde5;
    SqlDataSet *qCokluKDVYazdirMadde6;
    SqlDataSet *qTevkifatHesaplari;
    SqlDataSet *qHakedisOIVDetay;
    SqlDataSet *qOIVHesapKalem; // per tax type: heading, items, "Toplam :"
    SqlDataSet *ElkSanTop;

    // Reads every dataset again from what is stored now.
    void Prepare();

private:
    SqlDataSet *dataSet(const char *name, const QString &sql);

    const CoverSheet &cover_;
};

// "Yazdır": the datasets read again, the values the report leaves to the
// engine, and the print of "FrmHakedisKapak". The data module's tax queries
// stand in their untaxed form for the print of an electricity purchase that
// computes no tax apart.
void PrintCover(CoverPrintData &data, const CoverSheet &cover);
