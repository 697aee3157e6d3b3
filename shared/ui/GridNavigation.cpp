/*
 * Walks the current cell of a grid through its shown columns, row by row, when Enter is pressed. A
 * key press on a cell that is not being edited moves at once, while an editor closed by Enter
 * queues the move for later. Both ways end in MoveToNextCell, which takes its column order from
 * VisibleColumns.
 */
#include "GridNavigation.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>

namespace {

void focusCell(QTableView *grid, int row, int column)
{
    grid->setCurrentIndex(grid->model()->index(row, column));
    grid->setFocus();
}

} // namespace

QList<int> VisibleColumns(const QTableView *grid)
{
    QList<int> columns;
    const QHeaderView *header = grid->horizontalHeader();
    // Goes by visual position and maps each to its logical column, so a column dragged elsewhere
    // is visited where it now stands.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!grid->isColumnHidden(logical))
            columns.append(logical);
    }
    return columns;
}

void MoveToNextCell(QTableView *grid)
{
    const QList<int> columns = VisibleColumns(grid);
    const QModelIndex current = grid->currentIndex();
    if (columns.isEmpty() || !current.isValid())
        return;
    // A hidden current column gives -1, so at + 1 is 0 and the move goes to the first shown column
    // of the same row.
    const int at = int(columns.indexOf(current.column()));
    if (at + 1 < columns.size())
        focusCell(grid, current.row(), columns[at + 1]);
    else if (current.row() + 1 < grid->model()->rowCount())
        focusCell(grid, current.row() + 1, columns.first());
}

NextCellTableView::NextCellTableView(QWidget *parent) : QTableView(parent) {}

void NextCellTableView::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        state() != EditingState) {
        MoveToNextCell(this);
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void NextCellTableView::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    const QModelIndex typed = currentIndex();
    QTableView::closeEditor(editor, hint);
    // Enter in an editor submits; Tab and Escape have hints of their own.
    if (hint != QAbstractItemDelegate::SubmitModelCache || !typed.isValid())
        return;
    QMetaObject::invokeMethod(
        this,
        [grid = QPointer<QTableView>(this), row = typed.row(), column = typed.column()] {
            // By the time this runs the grid may be gone or hold fewer rows; then nothing moves.
            if (!grid || row >= grid->model()->rowCount())
                return;
            focusCell(grid, row, column);
            MoveToNextCell(grid);
        },
        Qt::QueuedConnection);
}
