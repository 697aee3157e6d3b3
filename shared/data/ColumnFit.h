#pragma once

#include <QSqlField>
#include <QString>
#include <QVariant>

// Whether a value fits the database column it is going into, as the
// server reports the column with a query's result: an integer column takes
// whole numbers of its size, a numeric(p,s) column at most s decimals and
// p-s integer digits, a varchar(n) column at most n characters. A value that
// does not fit would be rounded, cut or refused at the post; an editor
// refuses it at once instead.
//
// The refusal names the field as its caption gives it and the value as it
// was typed; empty when the value fits (or the column is not known).
QString ColumnRefusal(const QSqlField &column, const QVariant &value, const QString &caption);
