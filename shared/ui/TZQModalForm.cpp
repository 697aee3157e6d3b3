/*
 * Picks a dialog's parent from the active window, refusing one the user could not work in.
 */
#include "TZQModalForm.h"

#include <QApplication>

TZQModalForm::TZQModalForm(QWidget *parent) : QDialog(parent) {}

QWidget *TZQModalForm::ModalParent()
{
    QWidget *active = QApplication::activeWindow();
    if (!active || active->isMinimized() || !active->isVisible() || !active->isEnabled())
        return nullptr;
    return active;
}
