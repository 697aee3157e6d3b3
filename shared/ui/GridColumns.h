#pragma once

#include <QStringList>

class QTableView;
class QWidget;

// How every grid sizes its columns: each column as wide as its title and its
// longest cell (the current row is drawn in bold, so cells are measured
// bold), a long text column capped so the others stay in view, and the width
// the columns leave over given to the long text columns (to the column of the
// widest cells when none is long, to all by their width while there are no
// rows). Titles are never cut: a grid too narrow for its
// columns scrolls. The grid refits itself when its rows change or it is
// resized; the user may still drag a column wider or narrower.
void FitGridColumns(QTableView *grid);

// The column that takes the width left over when no column is long, in place
// of the one with the widest cells: a list's description rather than a date
// that happens to be wider than the descriptions typed so far.
void SetGridSpareColumn(QTableView *grid, int column);

// A small grid of results that is never narrower than its fitted columns: a
// window made smaller squeezes its neighbours, never cuts or hides an amount
// behind a sideways scroll.
void SetGridColumnsWhole(QTableView *grid);

// The titles of the grid's shown columns that do not fit their section.
QStringList ClippedGridTitles(const QTableView *grid);

// The amounts and counts in the grid's shown cells that do not fit their
// column, as "title "text"": a number is never cut (a long description may
// be, by design: its column is capped).
QStringList ClippedGridCells(const QTableView *grid);

// The shown labels (single-line, plain) and line edits of a window whose text
// does not fit their width, as "objectName "text"": a clipped amount or
// caption reads as another one.
QStringList ClippedTexts(const QWidget *window);
