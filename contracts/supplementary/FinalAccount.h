#pragma once

#include "Decimal.h"

#include <QList>
#include <QString>
#include <QStringList>

class MemTable;

// "Kesin Hesap": one row per payment of a contract file from the server's
// batch, completed by the VAT, grand total and payable amount of each payment.

// What the completed columns of one payment read.
struct FinalAccountPayment
{
    QList<Decimal> vatAmounts; // KDV_TUTAR of its VAT rows
    Decimal vatRate;           // KDV_ORANI of its cover record
    Decimal amount;            // BU_HAKEDIS_TUTARI of its cover record
    Decimal distribution;      // DAGITIM_BEDELI of its cover record
    Decimal reactiveEnergy;    // its reactive-energy amounts
    Decimal deductions;        // its cover-sheet deduction lines
};

// How a goods file that purchases electricity bills it: with the fund
// included, the reactive energy is added; else the distribution fee.
enum class ElectricityBilling
{
    None,
    FundIncluded,
    DistributionFee,
};

struct FinalAccountFigures
{
    Decimal vat;        // calcKDV_TUTAR
    Decimal grandTotal; // calcGENEL_TOPLAM
    Decimal payable;    // calcYukleniciye_Odenecek_Tutar
};

FinalAccountFigures ComputeFinalAccount(const FinalAccountPayment &payment,
                                        ElectricityBilling billing);

// The batch and completed columns in the grid's order; the footer sums these
// six columns, and the printout's totals row takes them in the same order.
QStringList FinalAccountColumns();
QStringList FinalAccountHiddenColumns();
QStringList FinalAccountSummedColumns();
QStringList FinalAccountTotalColumns();
// The grid's caption of a column: its name, or the text it stands for.
QString FinalAccountTitle(const QString &column);

// Runs the batch for the file and fills table (its columns set here) with
// one row per output row and the completed columns. goods: the session's
// tender kind is goods.
void LoadFinalAccount(int dosyaId, bool goods, MemTable &table);
