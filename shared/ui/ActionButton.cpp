/*
 * Builds tool buttons, and rows of them, from QAction objects. The action is set as the button's
 * default action, so its text, enabled state and triggering reach the button without further
 * wiring.
 */
#include "ActionButton.h"

#include <QAction>
#include <QHBoxLayout>
#include <QToolButton>

QToolButton *ActionButton(QAction *action, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    // Drops the first two characters of the action's name, so the action must be named before this
    // runs.
    button->setObjectName(QStringLiteral("Btn") + action->objectName().mid(2));
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

QToolButton *FollowingActionButton(QAction *action, QWidget *parent)
{
    QToolButton *button = ActionButton(action, parent);
    button->setVisible(action->isVisible());
    // The button is the context object, so the connection ends when the button is deleted.
    QObject::connect(action, &QAction::visibleChanged, button,
                     [button, action] { button->setVisible(action->isVisible()); });
    return button;
}

QAction *NamedAction(const QString &name, const QString &text, QObject *parent)
{
    auto *action = new QAction(text, parent);
    action->setObjectName(name);
    return action;
}

QHBoxLayout *ActionRow(const QList<QAction *> &left, const QList<QAction *> &right, QWidget *parent)
{
    auto *row = new QHBoxLayout;
    const auto addButtons = [row, parent](const QList<QAction *> &actions) {
        // Visibility is read once, while the row is built; showing an action later adds no button.
        for (QAction *action : actions)
            if (action->isVisible())
                row->addWidget(ActionButton(action, parent));
    };
    addButtons(left);
    row->addStretch();
    addButtons(right);
    return row;
}
