/*
 * Finds windows and their child components by object name and reads single values from them. Every
 * query starts again from Screen() and keeps no pointer, so a window may close between two calls.
 * A missing window or component gives a neutral result instead of an error.
 */
#include "ScreenComponents.h"

#include "MemTable.h"
#include "SqlDataSet.h"

#include <QApplication>
#include <QTabWidget>
#include <QWidget>

namespace ScreenComponents {

namespace {

template <class T> T *component(const QString &screenName, const QString &name)
{
    QWidget *screen = Screen(screenName);
    return screen ? screen->findChild<T *>(name) : nullptr;
}

} // namespace

QWidget *Screen(const QString &screenName)
{
    // Hidden windows are searched too, and the first one with the name wins.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == screenName)
            return widget;
    }
    return nullptr;
}

int RowCount(const QString &screenName, const QString &name)
{
    // An open dataset without rows gives 0, a closed one -1. Memory tables are tried only when no
    // dataset has the name.
    if (auto *dataSet = component<SqlDataSet>(screenName, name))
        return dataSet->isActive() ? dataSet->recordCount() : -1;
    if (auto *table = component<MemTable>(screenName, name))
        return table->rowCount();
    return -1;
}

QVariant Field(const QString &screenName, const QString &name, const QString &field)
{
    auto *dataSet = component<SqlDataSet>(screenName, name);
    if (!dataSet || !dataSet->isActive() || !dataSet->hasField(field))
        return {};
    return dataSet->value(field);
}

int PageIndex(const QString &screenName, const QString &pageControl)
{
    auto *pages = component<QTabWidget>(screenName, pageControl);
    return pages ? pages->currentIndex() : -1;
}

QString PageName(const QString &screenName, const QString &pageControl)
{
    auto *pages = component<QTabWidget>(screenName, pageControl);
    return pages && pages->currentWidget() ? pages->currentWidget()->objectName() : QString();
}

} // namespace ScreenComponents
