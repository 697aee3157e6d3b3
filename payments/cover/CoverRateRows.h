#pragma once

#include "Decimal.h"

#include <QString>

// The rates of deduction rows 1 to 3 and of the withholding's children, as
// the rate dialog sets them: the row's new text and amount.
struct RateRowChange
{
    QString text;
    Decimal amount;
};

// The bases a rate row's amount is taken from.
struct RateRowBases
{
    Decimal e;        // this payment's amount (income tax, stamp duty)
    Decimal vat;      // calcKDV_TUTAR (withholding)
    Decimal childVat; // the VAT of the child's rate (a withholding child)
};

// The dialog's label from the row's text: the words between "x) " and the
// first "(", with "(%)" for the two percentage rows.
QString RateDialogLabel(int siraNo, const QString &rowText);
// Row 3 and the withholding's children take a ratio n/d, the others a rate.
bool RateRowTakesRatio(int siraNo);
RateRowChange RateRowText(int siraNo, const Decimal &rate1, const Decimal &rate2,
                          const RateRowBases &bases);
// Stores the change with both typed values.
void StoreRateRow(int rowId, const RateRowChange &change, const Decimal &rate1,
                  const Decimal &rate2);
