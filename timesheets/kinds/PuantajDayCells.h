#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// The multi-cell write of the day sheets: one typed value into several
// selected day cells at once.

// The typed text as the cells store it: "99,5" and "99.5" are 99.5, an empty
// text empties the cells. Throws AppError for anything that is not a number.
QVariant PuantajDayCellValue(const QString &typed);

// Writes value into the day columns (G_1 ... G_31 only; other columns are
// left out) of the given rows of this payment and item, or of all its rows
// when rowIds is empty. One transaction; the value is bound.
void WritePuantajDayCells(const QString &table, int hakedisId, int dosyaPozId,
                          const QList<int> &rowIds, const QStringList &fields,
                          const QVariant &value);
