#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <utility>

// Messages break their lines the old way too, with a lone carriage return;
// widgets want line feeds.
QString LineFeedText(QString text);

// The screen cursor: the database-wait cursor or the normal one. There is
// one screen cursor, not a stack: the normal cursor undoes any number of
// waits.
void SetSqlWaitCursor();
void SetDefaultCursor();

// The wait cursor over a scope; the normal cursor returns however it ends.
class SqlWaitCursorScope
{
public:
    SqlWaitCursorScope() { SetSqlWaitCursor(); }
    ~SqlWaitCursorScope() { SetDefaultCursor(); }
    SqlWaitCursorScope(const SqlWaitCursorScope &) = delete;
    SqlWaitCursorScope &operator=(const SqlWaitCursorScope &) = delete;
};

// Gives the widget the focus when it can take it.
void FocusIfCan(QWidget *widget);

// Creates the screen's form into its reference unless one is already open;
// the caller then shows it. The wait cursor covers the construction and the
// normal cursor returns even when the form throws.
template <class Form, class... Args> Form *OpenFormOnce(QPointer<Form> &reference, Args &&...args)
{
    const SqlWaitCursorScope cursor;
    if (!reference)
        reference = new Form(std::forward<Args>(args)...);
    return reference.data();
}

// For a form's close handler: when the reference still names an open screen,
// the form is freed once it has closed and the reference is cleared.
template <class Form> void ReleaseOnClose(QWidget *form, QPointer<Form> &reference)
{
    if (!reference)
        return;
    reference.clear();
    form->deleteLater();
}

// Frees the screen's form, when there is one, and clears the reference.
template <class Form> void FreeFormVar(QPointer<Form> &reference)
{
    delete reference.data();
    reference.clear();
}
