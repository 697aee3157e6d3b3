#pragma once

#include "CoverSheet.h"

// The summary page's rows of a payment (HAKEDIS_ICMAL): its own row, which
// carries the cover's figures less the other rows, and rows the user adds.

// A payment without rows gets its own and the previous payment's other
// rows; one with rows gets its own row brought up to date.
void PrepareSummaryRows(const CoverContext &context, const CoverRecord &record);
// The own row takes the cover's work less the other rows' work.
void UpdateOwnIcmalRow(int hakedisId, const CoverRecord &record);
// The own row stays.
QString SummaryRowDeleteRefusal(int rowId);
void DeleteSummaryRow(int rowId);
int AddSummaryRow(const CoverContext &context);
void SetSummaryRow(int rowId, const QString &text, const Decimal &amount);
