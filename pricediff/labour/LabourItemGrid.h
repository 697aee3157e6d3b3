#pragma once

class MemTable;
class QTableView;
class QWidget;

// A read-only grid of the Madde 6 tabs, rows picked whole, one text line
// high, its columns fitted to their titles and cells.
QTableView *NewLabourGrid(const char *name, MemTable *model, QWidget *parent);

// The labour items as their grids show them: what a user picks an item by
// and its stored result (the pensioner deduction where the variant has one),
// the rest of the list's columns kept for the pass but out of sight. Called
// after the list is read, when its columns are known.
void ShowLabourItemColumns(QTableView *grid, bool pensionerColumn);
