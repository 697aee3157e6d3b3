#pragma once

#include <QList>
#include <QTableView>

// The shown columns from left to right.
QList<int> VisibleColumns(const QTableView *grid);

// The current cell moves to the next shown one, from the last of a row to
// the first of the next; the last cell of the grid stays.
void MoveToNextCell(QTableView *grid);

// A grid where Enter goes on to the next cell, the way the users key in long
// lists: on a cell, and when it confirms a typed value. The move from a typed
// value waits until what the grid's owner queued for that value (storing the
// row, which may read the rows again) has run, and starts from the cell typed
// into.
class NextCellTableView : public QTableView
{
    Q_OBJECT
public:
    explicit NextCellTableView(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
};
