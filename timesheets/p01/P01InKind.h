#pragma once

#include "P01RowCalculator.h"
#include "TdmStyles.h"

#include <QList>
#include <QString>

// Meals and transport given in kind on the staff sheet: one flag per person
// and day beside the day cells (AYEMEK_n, AYOL_n), counted as missing days
// by the stored procedures the row calculation runs.
enum class P01InKind { Meal, Transport };

// The day of a day column's field ("G_12" gives 12), 0 for any other field.
int P01DayOfField(const QString &field);

// The kind's flag of the days set to the value on the rows of the sheet,
// only where the day's cell holds exactly the working-day code.
void SetP01InKindFlags(P01InKind kind, int value, int hakedisId, int dosyaPozId,
                       const QList<int> &rowIds, const QList<int> &days,
                       const QString &workingCode);

// The in-kind meal days, then the transport days, of the person's row.
void RunP01InKindDays(const P01SheetKey &key, int bordroKisiId);

// The row calculation's in-kind step for the sheet.
P01RowSteps P01InKindSteps(const P01SheetKey &key);

// The style of a day cell by its text and the day's two marks, the later
// test winning: the day-off code ruled in blue, the unpaid-leave code in red,
// then meal, transport, both given in kind. Null for an empty cell or when
// none applies.
const GridRowStyle *P01DayCellStyle(const P01CodeTable &codes, const QString &cell, bool meal,
                                    bool transport);
