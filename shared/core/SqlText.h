#pragma once

#include "Decimal.h"

#include <QDate>
#include <QString>
#include <QVariant>

// Values written into SQL text. Statements take outside values as bound
// parameters (the *Param forms below, or the QString / double / QDate itself);
// these literal forms are kept for the few places that must produce SQL text,
// such as generated scripts and DDL, where nothing can be bound.

// 'O''Neil'. The empty text gives ' ' (a quoted blank), as older scripts
// expect; PostgreSQL does not treat that blank as equal to an empty text.
QString SqlQuote(const QString &text);

// The shortest text of the number at 15 significant digits with "." as
// separator whatever the workstation uses; exponent form as 1E15 or 1.5E-5.
QString FloatToDotText(double value);
// The amount at four decimals, trailing zeros dropped, "." as separator, no
// grouping: 1234.5.
QString CurrToDotText(const Decimal &amount);
QString BoolToBitText(bool value);
// The date as "yyyy-m-d" (the main connection reads year-month-day), in
// apostrophes when quoted is set.
QString DateToSqlLiteral(bool quoted, const QDate &date);

// Bound-parameter forms of the literals above, for bindValue.
// The amount as exact text at four decimals: a numeric parameter receives it
// without passing through a double.
QVariant CurrToSqlParam(const Decimal &amount);
// The flag columns are smallint 0/1.
QVariant BoolToBitParam(bool value);
// An empty date binds as NULL.
QVariant DateToSqlParam(const QDate &date);
