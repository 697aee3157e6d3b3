/*
 * Turns Enter in a dialog into a Tab key press sent to the focused control.
 */
#include "EnterMovesFocus.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QToolButton>
#include <QWidget>

EnterMovesFocus::EnterMovesFocus(QWidget *dialog) : QObject(dialog), dialog_(dialog)
{
    dialog->installEventFilter(this);
}

bool EnterMovesFocus::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    // The dialog gets the key press after the focused control ignored it, so a memo that uses
    // Enter for a new line keeps it.
    if (watched != dialog_)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    QWidget *focus = dialog_->focusWidget();
    if (!focus || qobject_cast<QToolButton *>(focus))
        return false;
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(focus, &tab);
    return true;
}
