#pragma once

#include <QHash>
#include <QString>
#include <QTabWidget>

class QAction;
class QMenuBar;
class QToolBar;

// The action objects of the main window, one per row of the action table,
// named, captioned and tagged as the table says ("Tag" and "permissionId"
// properties), with their icons.
QHash<QString, QAction *> CreateMainActions(QObject *owner);

// The ribbon: one page per ribbon page, each a row of titled groups of
// large tool buttons.
class MainRibbon : public QTabWidget
{
    Q_OBJECT
public:
    MainRibbon(const QHash<QString, QAction *> &actions, QWidget *parent = nullptr);
};

// The classic menus that stand in for the ribbon under menu style 0: "Menü"
// with one drop-down per ribbon page, and the payment bar "Hakediş Menü".
QMenuBar *CreateClassicMenu(const QHash<QString, QAction *> &actions, QWidget *parent);
QToolBar *CreatePaymentMenuBar(const QHash<QString, QAction *> &actions, QWidget *parent);
