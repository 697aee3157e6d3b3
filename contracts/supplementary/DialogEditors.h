#pragma once

#include <QDate>
#include <QString>

class DateEdit;
class QLineEdit;
class QPlainTextEdit;
class QTableView;
class QToolButton;
class QWidget;
class SqlDataSet;

// Editors of the dialogs bound to a field of the record they edit. An empty
// date box stores an empty date.
QLineEdit *BoundLineEdit(QWidget *parent, SqlDataSet *record, const QString &field,
                         const QString &mask = {});
DateEdit *BoundDateEdit(QWidget *parent, SqlDataSet *record, const QString &field);
QPlainTextEdit *BoundMemo(QWidget *parent, SqlDataSet *record, const QString &field);
QString DateText(const QDate &date);

// A button and a row-selecting list grid found by their object names; a
// list takes no typing unless editable.
QToolButton *NamedButton(const char *name, const QString &text, QWidget *parent);
QTableView *ListGrid(const char *name, QWidget *parent, bool editable = false);
