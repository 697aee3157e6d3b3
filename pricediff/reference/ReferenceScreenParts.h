#pragma once

#include <QString>

#include <functional>

class QComboBox;
class QLayout;
class QWidget;
class SqlDataSet;

// Pieces the reference screens share.

// "CbYil": this year first, down to the lowest, each item holding its year.
QComboBox *NewYearCombo(int lowestYear, QWidget *parent);

// The client area of a screen of one year: "Yıl" and its combo above the
// grid, the row of actions below it.
void LayOutYearScreen(QWidget *client, QComboBox *years, QWidget *grid, QLayout *actions);

// Lets through only the rows whose YIL is the year.
void ShowOnlyYear(SqlDataSet &rows, int year);

// Runs the restore behind the progress popup ("<title> Yenileme İşlemi.." /
// "<title> Yenileniyor."); the popup closes and the rows are read again
// whether the restore succeeds or raises.
void RestoreBehindProgress(const QString &title, SqlDataSet &rows,
                           const std::function<void()> &restore);
