#pragma once

#include <QList>
#include <QVariant>

#include <optional>

// P06's fill of several day cells at once: the value typed into one cell of
// a selection goes to each selected day of each selected row of the item in
// the payment, or of every row when every row is selected. An emptied cell
// stores 0. Days outside 1..31 are no cells and are left out.
void FillPassCells(int hakedisId, int dosyaPozId, const QList<int> &days,
                   const std::optional<QList<int>> &rowIds, const QVariant &value);
