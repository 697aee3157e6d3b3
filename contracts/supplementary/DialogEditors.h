#pragma once

#include <QDate>
#include <QString>

class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QWidget;
class SqlDataSet;

// Editors of the dialogs bound to a field of the record they edit. A date box
// shows its blank minimum for an empty date and stores that as empty.
QLineEdit *BoundLineEdit(QWidget *parent, SqlDataSet *record, const QString &field,
                         const QString &mask = {});
QDateEdit *BoundDateEdit(QWidget *parent, SqlDataSet *record, const QString &field);
QPlainTextEdit *BoundMemo(QWidget *parent, SqlDataSet *record, const QString &field);
QString DateText(const QDate &date);
