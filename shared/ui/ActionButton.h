#pragma once

class QAction;
class QObject;
class QString;
class QToolButton;
class QWidget;

// A button that shows and runs the action, named after it ("acSil" gives
// "BtnSil") so tests find it.
QToolButton *ActionButton(QAction *action, QWidget *parent);

// An action named as the screens' tests and quick keys find it.
QAction *NamedAction(const QString &name, const QString &text, QObject *parent);
