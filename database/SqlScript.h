#pragma once

#include "AppError.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

// A multi-statement SQL script as the schema and upgrade files hold it: lines
// holding only "GO" end a batch, and inside a batch ";" ends a statement
// unless it stands in a quoted text or name, a comment or a dollar-quoted
// body. Statements are sent one by one so that a failure names its statement.
struct SqlStatement
{
    QString text;
    int line = 1; // where it starts in its part
};

// One piece of a script with the name it is reported under: a file of the
// script's own, or one that an include line brought in.
struct SqlScriptPart
{
    QString source;
    QString text;
};

class SqlScriptError : public AppError
{
public:
    SqlScriptError(const QString &serverText, const QString &source, const SqlStatement &statement)
        : AppError(QStringLiteral("%1, satır %2: %3").arg(source).arg(statement.line).arg(serverText)),
          serverText_(serverText), source_(source), statement_(statement)
    {
    }
    const QString &serverText() const { return serverText_; }
    const QString &source() const { return source_; }
    const SqlStatement &statement() const { return statement_; }

private:
    QString serverText_;
    QString source_;
    SqlStatement statement_;
};

namespace SqlScript {

// Statements that hold nothing but blanks and comments are left out.
QList<SqlStatement> split(const QString &script);

// Runs every statement of the parts in order on the connection, inside the
// transaction the caller holds. The first failure throws
// SqlScriptError with the server's text; nothing after it runs.
void run(const QList<SqlScriptPart> &parts, const QSqlDatabase &db);

} // namespace SqlScript
