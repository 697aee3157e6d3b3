#pragma once

#include <QLoggingCategory>
#include <QString>
#include <QVariantMap>

// The SQL monitor: every statement the data layer sends, with its parameters.
// Off by default; the debug mode switches it on with the rule
// "veldan.sql.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcSql)

// Values of parameters whose name speaks of a password are written as ***,
// and so is the literal after a PASSWORD keyword in the statement text.
QString sqlMonitorText(const QString &sql, const QVariantMap &params);
void logStatement(const QString &sql, const QVariantMap &params);
