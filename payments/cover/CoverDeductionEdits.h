#pragma once

#include "Decimal.h"

#include <QString>

// What the user does to the deduction rows of a payment on its back cover.
// Each refusal is the message to show, empty when the change may go on.

// The system's rows (not the user's own, or marked undeletable) stay.
QString DeductionDeleteRefusal(int rowId);
void DeleteDeduction(int rowId);
// A row of the user's own after the last one; its key.
int AddDeduction(int hakedisId);
// Row 6 while the delay penalty is transferred automatically, and a row a
// penalty record produced, are kept as transferred.
QString DeductionAmountRefusal(int rowId, bool delayPenaltyAutomatic);
void SetDeductionAmount(int rowId, const Decimal &amount);
void SetDeductionText(int rowId, const QString &text);
void SetDeductionFormula(int rowId, const QString &formula);
// Rows 1 to 3 and the withholding's children carry texts of the program.
bool DeductionTextEditable(int siraNo, int parentId);
