#pragma once

class QAction;
class QToolButton;
class QWidget;

// A button that shows and runs the action, named after it ("acSil" gives
// "BtnSil") so tests find it.
QToolButton *ActionButton(QAction *action, QWidget *parent);
