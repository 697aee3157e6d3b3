#pragma once

#include <QString>

#include <functional>

class QComboBox;
class QWidget;
class SqlDataSet;

// Pieces the reference screens share.

// "CbYil": this year first, down to the lowest, each item holding its year.
QComboBox *NewYearCombo(int lowestYear, QWidget *parent);

// Lets through only the rows whose YIL is the year.
void ShowOnlyYear(SqlDataSet &rows, int year);

// Runs the restore behind the progress popup ("<title> Yenileme İşlemi.." /
// "<title> Yenileniyor."); the popup closes and the rows are read again
// whether the restore succeeds or raises.
void RestoreBehindProgress(const QString &title, SqlDataSet &rows,
                           const std::function<void()> &restore);
