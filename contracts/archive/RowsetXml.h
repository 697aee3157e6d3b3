#pragma once

#include "AppError.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>

class QIODevice;
class QSqlQuery;

// The table files of the transfer archive: the published rowset XML form of
// a recordset (schema of the columns, then one z:row element per row with
// each column an attribute; NULL columns are left out).
//
// Types and how a value is written:
//   int, i2, i8       whole numbers
//   number            exact decimals with "." ("1234.5600"), never rounded
//   string            text as it is (the XML writer escapes it)
//   boolean           "True" / "False"
//   date              ISO 8601 "yyyy-MM-dd"
//   dateTime          ISO 8601 "yyyy-MM-ddTHH:mm:ss.zzz" (no zone: local time)
//   time              "HH:mm:ss.zzz"
//   bin.base64        bytes in base 64
// Column names that cannot be XML attribute names (a leading digit) are
// written as "c<n>" with the real name in rs:name, as the format does.
struct RowsetColumn
{
    QString name; // upper case
    QString type; // one of the types above
};

struct RowsetTable
{
    QList<RowsetColumn> columns;
    // Each row by column name (upper case); missing names are NULL. Values
    // come back typed: whole numbers as qlonglong, decimals as their exact
    // text, dates and times as QDate/QDateTime/QTime, bytes as QByteArray.
    QList<QVariantMap> rows;

    int columnIndex(const QString &name) const;
};

// Every row of the executed query (its position is left after the last row).
QByteArray WriteRowset(QSqlQuery &query);
QByteArray WriteRowset(const RowsetTable &table);

// AppError naming the problem when the bytes are no rowset document.
RowsetTable ReadRowset(const QByteArray &xml);

// A rowset document beyond the rows or columns a reader takes.
class RowsetTooLarge : public AppError
{
public:
    using AppError::AppError;
};

// The rows of a rowset document read from `device` one at a time, each
// handed to `take`, so a table is never held whole; gives the columns.
// AppError as ReadRowset, and when the document holds more than `maxRows`
// rows (RowsetTooLarge).
QList<RowsetColumn> ReadRowsetRows(QIODevice &device, qsizetype maxRows,
                                   const std::function<void(const QVariantMap &)> &take);
