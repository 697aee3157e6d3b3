#pragma once

#include <QString>
#include <QVariant>

class QWidget;

// The engine reads the calling screen's lists and pages by their object
// names, as templates read its datasets: a screen is the top-level window
// of that name, its components are its children of those names.
namespace ScreenComponents {

// The open window of that name; nullptr when there is none.
QWidget *Screen(const QString &screenName);

// Rows of the screen's dataset or memory table; -1 when the screen or the
// component is missing or the dataset is closed.
int RowCount(const QString &screenName, const QString &component);
// A field of the current row of the screen's dataset; NULL when missing.
QVariant Field(const QString &screenName, const QString &component, const QString &field);
// Index of the current page of the screen's page control; -1 when missing.
int PageIndex(const QString &screenName, const QString &pageControl);
// Object name of the current page; empty when missing.
QString PageName(const QString &screenName, const QString &pageControl);

} // namespace ScreenComponents
