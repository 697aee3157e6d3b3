#pragma once

#include "Decimal.h"

#include <QString>
#include <optional>

class SpreadsheetSheet;
class SqlDataSet;

// Deduction methods of a union's dues (KESINTI_YONTEMI).
enum UnionDuesMethod
{
    DuesOfMinimumWage = 1,
    DuesOfMonthlyGross = 2,
    DuesOfDailyGross = 3,
    DuesAmount = 4,
};
QString UnionDuesMethodText(int method);

// Gives every union without a definition for the year a copy of its latest
// year's definition; returns the number of rows added.
int CarryUnionsIntoYear(int year);

// The years that have definitions, oldest first.
QList<int> UnionYears();

// Defaults of a row appended to the union list (SENDIKA_TANIMLARI).
void SetNewUnionDefaults(SqlDataSet &unions, int year);

// TUTAR for the method and its rate or amount text: the typed amount for
// method 4 (its right-most non-digit is the decimal mark: "1.250,00" is 1250), the value of the
// rate expression (variables read 0, "," is the decimal mark) otherwise, rounded to 4 decimals;
// nullopt for an empty text. AppError for an expression that cannot be computed, so that no wrong
// rate is stored in its place.
std::optional<Decimal> UnionDuesValue(int method, const QString &text);
// What the list shows for the rate or amount: method 4 as a formatted amount.
QString UnionDuesText(int method, const QString &text);
// Whether switching to method 4 keeps the text: a plain number.
bool IsPlainNumber(const QString &text);

// The rules of a union row before it is posted: a name, and TUTAR evaluated
// from the text. AppError when the row may not be posted.
void PrepareUnionPost(SqlDataSet &unions);

// Why the union row may not be deleted; empty when it may.
QString UnionDeleteRefusal(int id);

// Imports the order numbers, names and years of the sheet (row 1 is the
// header; column A order, B name, C year) into the unions shown by the
// dataset. With overwrite the shown rows are removed first, except those a
// delete refusal protects, and order numbers are taken; an empty list takes
// them too. Returns the number of rows posted; a row that fails to post is
// cancelled.
int ImportUnions(const SpreadsheetSheet &sheet, SqlDataSet &unions, bool overwrite);
