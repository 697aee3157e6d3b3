#pragma once

#include "ModalDriver.h"
#include "SqlDataSet.h"
#include "TfrmDonemselYemekYol.h"

#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

inline const QString kFeeScreen = QStringLiteral("frmDonemselYemekYol");

// A driver step: the amount typed into the month of the fee screen's first
// year as a user types it, then the screen closed.
inline ModalDriver::Step typeMonth(int month, const QString &amount)
{
    return [month, amount](QWidget &window) {
        auto &screen = static_cast<TfrmDonemselYemekYol &>(window);
        QTableView *grid = screen.GridDonemselYemekYol;
        const QModelIndex cell = grid->model()->index(
            0, screen.QDonemselYemekYol->fieldIndex(QStringLiteral("M%1").arg(month)));
        grid->setFocus();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                          grid->visualRect(cell).center());
        QTest::keyClicks(grid, amount.left(1));
        if (auto *editor = grid->viewport()->findChild<QLineEdit *>()) {
            TypeText(editor, amount.mid(1));
            QTest::keyClick(editor, Qt::Key_Return);
            QCoreApplication::processEvents();
        } else {
            ADD_FAILURE() << "the month takes no typing";
        }
        screen.AcKapat->trigger();
    };
}
