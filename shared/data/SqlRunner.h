#pragma once

#include "AppError.h"

#include <functional>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QVariantMap>

// Bound parameters of a statement: ":PrmDosyaID" -> value (the leading colon
// may be left out). Every outside value reaches SQL this way, never as text.
using SqlParams = QVariantMap;

// A statement the server refused, with its SQLSTATE ("23505" for a repeated
// unique key), so a screen can tell a duplicate from any other failure.
class SqlError : public AppError
{
public:
    SqlError(const QString &message, const QString &sqlState)
        : AppError(message), sqlState_(sqlState)
    {}
    const QString &sqlState() const { return sqlState_; }
    bool isUniqueViolation() const { return sqlState_ == QLatin1String("23505"); }

private:
    QString sqlState_;
};

// The one road by which the data layer sends a statement. It checks that every
// :Name placeholder is bound and every bound name occurs (Qt would bind a
// misspelt name as NULL without a word), runs numeric columns at high
// precision so amounts arrive as exact text, logs to the SQL monitor and
// turns a failure into AppError with the server's text. Without parameters the
// text goes to the server as it is (DDL and DO blocks cannot be prepared).
// Asked when a statement fails: true means the lost connection was restored
// and the statement may run once more. The program installs the reconnect
// dialog here; without a hook a failure simply raises.
using ConnectionLostHook = std::function<bool(const QSqlDatabase &db, bool inTransaction)>;
void setConnectionLostHook(ConnectionLostHook hook);

QSqlQuery runSql(const QString &sql, const SqlParams &params = {},
                 const QSqlDatabase &db = QSqlDatabase::database());

// The :Name placeholders of a statement in order of first appearance, outside
// quotes, quoted names, comments, dollar-quoted bodies and :: casts.
QStringList sqlPlaceholders(const QString &sql);
void checkPlaceholders(const QString &sql, const SqlParams &params);
// ":Name" whether or not the caller wrote the colon.
QString placeholderName(const QString &name);

// A table or column name the program puts into SQL text, checked to be a
// plain (optionally schema-qualified) identifier; AppError otherwise.
const QString &checkedIdentifier(const QString &name);

// Whole numbers bound as one parameter: the array text "{1,2,3}" that
// CAST(:Prm AS integer[]) reads.
template <class Ints> QString integerArrayParameter(const Ints &values)
{
    QStringList parts;
    for (int value : values)
        parts << QString::number(value);
    return QLatin1Char('{') + parts.join(QLatin1Char(',')) + QLatin1Char('}');
}

// What a value becomes when bound: Decimal as its exact text (the server casts
// it to the column's numeric type), Boolean as 0/1 for the smallint flag
// columns, a null string as an empty one; only an invalid or null value of
// another type binds NULL.
QVariant bindableValue(const QVariant &value);

// Field i of the current row, numeric columns as Decimal.
QVariant fieldValue(const QSqlQuery &query, int index);
bool isNumericField(const QSqlQuery &query, int index);
