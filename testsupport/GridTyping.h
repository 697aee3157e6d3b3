#pragma once

#include "ModalDriver.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

// Types into a grid cell as a clerk does: unless Tab has already opened the
// cell's editor, the cell is made current and F2 opens it; the text goes in
// key by key over what the cell held, and a key (Tab, Return) leaves it. The
// grid's window is made active so the editor has the keyboard focus, as it
// has on a desktop.
inline void TypeIntoCell(QTableView *grid, int row, int column, const QString &text,
                         Qt::Key leave = Qt::Key_Return)
{
    QApplication::setActiveWindow(grid->window());
    const QModelIndex cell = grid->model()->index(row, column);
    QWidget *editor = grid->indexWidget(cell);
    if (!editor) {
        grid->setFocus();
        grid->setCurrentIndex(cell);
        QTest::keyClick(grid, Qt::Key_F2);
        editor = grid->indexWidget(cell);
    }
    if (!editor) {
        ADD_FAILURE() << "no editor opens in " << grid->objectName().toStdString() << " at row "
                      << row << ", column " << column;
        return;
    }
    editor->setFocus();
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        line->selectAll();
    TypeText(editor, text);
    QTest::keyClick(editor, leave);
    // The view commits an editor closed by Return in a queued call, and what
    // the screen does after it may queue more.
    for (int round = 0; round < 4; ++round)
        QCoreApplication::processEvents();
}
