#pragma once

#include <QList>

class QAction;
class QHBoxLayout;
class QObject;
class QString;
class QToolButton;
class QWidget;

// A button that shows and runs the action, named after it ("acSil" gives
// "BtnSil") so tests find it.
QToolButton *ActionButton(QAction *action, QWidget *parent);

// As ActionButton, shown exactly while the action is visible, so a screen's
// setup shows or hides the action alone.
QToolButton *FollowingActionButton(QAction *action, QWidget *parent);

// An action named as the screens' tests and quick keys find it.
QAction *NamedAction(const QString &name, const QString &text, QObject *parent);

// A screen's row of buttons: its working actions on the left, the closing ones
// on the right. An action hidden for the screen's mode gets no button.
QHBoxLayout *ActionRow(const QList<QAction *> &left, const QList<QAction *> &right,
                       QWidget *parent);
