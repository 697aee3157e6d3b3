#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class SqlDataSet;

// The statements of the SQL console run on a connection of their own, opened
// with the main connection's settings, so nothing the console does closes or
// disturbs the program's own datasets. Every statement leaves an audit row
// and goes whole to the SQL log.
class SqlConsole
{
public:
    // Opens the console's connection as a copy of the named one.
    explicit SqlConsole(const QString &baseConnection);
    ~SqlConsole();
    SqlConsole(const SqlConsole &) = delete;
    SqlConsole &operator=(const SqlConsole &) = delete;

    // "server / database / user" of the console's connection.
    QString description() const;
    const QString &connectionName() const { return name_; }

    // Runs a query of page n into the result set; the message for the result
    // memo, with the elapsed time. An empty statement gives an empty message.
    QString open(int page, const QString &statement);
    // Runs a statement that returns no rows; the message for the result memo.
    QString exec(int page, const QString &statement);
    // Every statement of a script, each with its own message line; a failing
    // one does not stop the rest.
    QStringList execBatch(const QString &script);
    void closeConnection();

    // The rows of the last "open".
    SqlDataSet *result() const { return result_.get(); }

private:
    void reopen();
    void audit(const QString &statement) const;

    QString name_;
    std::unique_ptr<SqlDataSet> result_;
};

// Removes the line-break markers that a statement copied from program source
// carries ("#$D#$A" with or without the apostrophes around it), ignoring case.
QString CleanPastedSql(QString statement);

inline const QString SqlConsoleFormName = QStringLiteral("frmJEVROUniSQL");
