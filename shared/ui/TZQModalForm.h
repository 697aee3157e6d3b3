#pragma once

#include <QDialog>

// The modal base of the program's own dialogs: it sits on the window the
// user is working in.
class TZQModalForm : public QDialog
{
    Q_OBJECT
public:
    explicit TZQModalForm(QWidget *parent = ModalParent());

    // The active window, unless it is minimised, hidden or disabled; then,
    // and when no window is active, nullptr: the dialog stands on its own.
    static QWidget *ModalParent();
};
