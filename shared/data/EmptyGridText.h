#pragma once

#include <QString>

class QLabel;
class QTableView;
class SqlDataSet;

// What a list says in place of rows when it has none.
QString EmptyGridText();

// Puts the empty text in the middle of the grid's viewport, shown while the
// dataset has no rows and hidden as soon as one comes.
QLabel *ShowEmptyGridText(QTableView *grid, SqlDataSet *rows, const QString &objectName);
