#pragma once

#include "Decimal.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

// The payment summary of a file without its screen: the rows of
// SP_HAKEDIS_OZETI, the figures typed over them (kept in the payment's OZT_
// columns) and the list's refresh. Only unlocked payments of an unarchived
// file are ever written.

// A summary column that may be overridden, with the payment column that
// keeps the override.
struct SummaryOverride
{
    QString column;
    QString overrideColumn;
};

// The eleven overridable columns in the list's order.
const QList<SummaryOverride> &SummaryOverrides();

struct SummaryContext
{
    int dosyaId = 0;
    int hakedisId = 0;
    int decimalFF = 6;          // the file's price-difference-coefficient decimals
    bool communications = false; // electronic-communications file
};

// The statement of the summary rows, bound to the context's values.
QString SummarySql();
QVariantMap SummaryParams(const SummaryContext &context);

// Whether the payment may take overrides: unlocked, of an unarchived file.
bool SummaryRowWritable(int hakedisId);

// Stores the figures typed over one payment's row (summary column -> value;
// columns not given keep their override): a value that differs from the
// computed one is kept, an empty or equal one clears the override. The
// computed value is the list's own without any override of the payment, so
// typing the computed figure back clears it. The coefficient of an
// electronic-communications file is always 0. Returns false and writes
// nothing for a locked payment or an archived file.
bool WriteSummaryOverrides(const SummaryContext &context, int hakedisId,
                           const QVariantMap &edited);

// The overrides a payment carries, by summary column.
QStringList OverriddenColumns(int hakedisId);

// "Listeyi Tazele": drops every override of the unlocked payments of the list
// (an archived file keeps its own) and zeroes the coefficients again.
void ClearSummaryOverrides(const SummaryContext &context);

// Electronic-communications files have no price-difference coefficient: the
// unlocked payments of an unarchived file lose theirs.
void ZeroCommunicationsCoefficients(const SummaryContext &context);
