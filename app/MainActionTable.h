#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Every action of the main window with its caption, Tag, permission id and
// place on the ribbon. The names are the actions' object names.

struct MainActionInfo
{
    QString name;
    QString caption;
    int tag = 0;
    int permission = 0; // 0: no check of its own
    QString page;
    QString group;
    // The screens the action opens; it stays disabled until all of them are
    // registered.
    QStringList openers;
    bool hidden = false;
};

const QList<MainActionInfo> &MainActionTable();
// nullptr for a name the table does not hold.
const MainActionInfo *FindMainAction(const QString &name);

// The ribbon pages in order, and the groups of a page in order.
QStringList MainRibbonPages();
QStringList MainRibbonGroups(const QString &page);
// The page of the active payment's screens, which the classic payment bar
// repeats.
QString PaymentRibbonPage();
// Groups shown as one button with a drop-down list of their actions.
bool IsDropDownGroup(const QString &group);

// Quick buttons 10, 20, ... 100 and the action whose handler each one runs.
QList<int> QuickButtonNumbers();
QString QuickActionTarget(int number);
QString QuickActionCaption(int number);
