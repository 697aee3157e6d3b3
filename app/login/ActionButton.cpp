/*
 * Builds a text-only tool button tied to an action through setDefaultAction, so later changes of
 * the action show on it.
 */
#include "ActionButton.h"

#include <QAction>
#include <QToolButton>

QToolButton *ActionButton(QAction *action, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("Btn") + action->objectName().mid(2));
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}
