#pragma once

#include "DatabaseTest.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <ostream>

// Lets failing comparisons of rows print readable text.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

// Helpers of the contract-file schema tests: statements whose failure is the
// point of the test, and results read as text rows for comparison.
class SchemaDosyaTest : public DatabaseTest
{
protected:
    // Runs a statement that may be refused; returns the server's text, empty
    // when it succeeded.
    static QString refusal(const QString &statement)
    {
        QSqlQuery q(QSqlDatabase::database());
        return q.exec(statement) ? QString() : q.lastError().databaseText();
    }

    // Runs a statement that cannot be prepared (savepoints); a failure fails
    // the test with the server's text.
    static void plain(const QString &statement)
    {
        QSqlQuery q(QSqlDatabase::database());
        if (!q.exec(statement))
            ADD_FAILURE() << statement.toStdString() << "\n" << q.lastError().text().toStdString();
    }

    // Every row of the query as "v1|v2|...", NULL written as "∅".
    static QStringList rowsOf(const QString &query)
    {
        return DatabaseTest::rowsOf(query, {}, QStringLiteral("∅"));
    }

    static void run(const QStringList &statements)
    {
        for (const QString &statement : statements)
            sql(statement);
    }
};
