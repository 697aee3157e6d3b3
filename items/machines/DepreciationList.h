#pragma once

#include "SqlDataSet.h"

#include <QString>

// The rows of AMORTISMAN as the depreciation list shows and keeps them: the
// machine's yearly hours n (SAATN), its depreciation years N (YIL) and hours
// N1 (SAATN1), its power, and whose the row is (SAHIBI 0 standard, 99 a
// user's).
namespace DepreciationList {

extern const QString ListSql;
constexpr int StandardOwner = 0;
constexpr int UserOwner = 99;

// Name, n, N and N1 of a standard row are fixed; the power never is.
bool IsStandard(const SqlDataSet &rows);
QStringList EditableFields(const SqlDataSet &rows);

// The defaults of a row the user adds.
void SetNewRowDefaults(SqlDataSet &rows);

// Why the current row may not be saved, in the order the user is told;
// empty when it may.
QString SaveProblem(const SqlDataSet &rows);

// The first row whose name begins with the trimmed text, or failing that
// whose focused field does, without letter case the Turkish way; -1 when
// none does or the text is blank.
int Find(const SqlDataSet &rows, const QString &focusedField, const QString &text);

} // namespace DepreciationList
