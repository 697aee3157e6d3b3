#pragma once

#include <QString>
#include <QVariant>

class SqlDataSet;

// The quantities of a contract taken over mid-way, typed payment by payment
// in the ongoing-work wizard.

// Before a quantity row is posted: its cumulative figures are the previous
// ones plus this payment's (quantity for unit-price files, percentage for
// lump-sum files; the amount always).
void SetOngoingRowTotals(SqlDataSet &quantityRow, bool lumpSum);

// The text of the wizard's line of a row: "02 Nolu Hakediş A1  Poz Miktarı"
// (unit price) or "... Poz Yüzdesi" (lump sum).
QString OngoingLineText(const QString &hakedisNo, const QString &kodu, bool lumpSum);

// After a quantity row is posted: the row has one wizard line (TIP 1) that
// holds its whole quantity or percentage; an earlier one is replaced, so the
// re-totalling of the walk counts the value once.
void ReplaceOngoingLine(int metrajId, const QString &hakedisNo, const QString &kodu, bool lumpSum,
                        const QVariant &value);

// "Önceki Hakedişten Poz Aktar": the rows of the earlier payment come into
// this one with its cumulative quantity and percentage as both previous and
// cumulative. All or nothing; rows already there refuse it with
// "Aktarılmış Pozlar Tekrar Aktarılamaz..!".
void CopyPreviousPaymentRows(int fromHakedisId, int toHakedisId);

// Why the wizard's "Sil" does not delete a row: a warning (refused) or, for a
// sub-item, an information; neither: ask, then delete it with its sub-items.
struct OngoingRowDeleteCheck
{
    bool refused = false;
    bool information = false;
    QString text;
};
OngoingRowDeleteCheck CheckOngoingRowDelete(int metrajId);
QString OngoingRowDeleteQuestion();
void DeleteOngoingRow(int hakedisId, int metrajId);
