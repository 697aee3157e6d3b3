#pragma once

#include <QString>
#include <QStringList>

class SqlDataSet;

// Payment periods of a union benefit definition (TISDONEM).
enum TisDonem
{
    TisMonthlyAmount = 1,
    TisActualDayAmount = 2,
    TisInsuredDayAmount = 3,
    TisDayQuantity = 4,
    TisEventBased = 5,
};

// The coded columns of TISTANIM: code n has the n-th text of its list.
QStringList TisDonemTexts();    // TISDONEM, from 1
QStringList TisOdemeTexts();    // TISODEME, from 1
QStringList TisMuafiyetTexts(); // TISGVMUAFIYET / TISSGKMUAFIYET: 0 "Yok", 1 "Var"

// The definitions query: every definition, or (context 3, the timesheet)
// only those added to the current contract file.
QString TisDefinitionsSql(int context);
// Unticks every definition, as each picking starts and a picking without a
// choice ends.
void ClearTisSelection();

// The rules of a definition row before it is posted, in the order the user
// is told: AppError with the first missing value or a name already taken.
// An event-based definition is made per person, without an upper limit.
void PrepareTisPost(SqlDataSet &definitions);

// Whether the column of the definition may be edited for its period: the
// upper limit for actual-day payments only, the percent for day-quantity
// and event-based ones only.
bool TisFieldEditable(const QString &field, int tisDonem);

// Why the definition may not be deleted; empty when it may.
QString TisDeleteRefusal(int tisId);
// Deletes the definition with the file and person rows that do not select it.
void DeleteTisDefinition(int tisId);
