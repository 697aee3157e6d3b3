#pragma once

class QTableView;

// The labour items as their grids show them: code, name and unit, the rest
// of the list's columns kept for the pass but out of sight. Called after the
// list is read, when its columns are known.
void ShowLabourItemColumns(QTableView *grid);
