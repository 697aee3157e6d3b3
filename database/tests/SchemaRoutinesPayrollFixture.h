#pragma once

#include "DatabaseTest.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <string>

// The payroll routines are checked through their text results, so that an
// amount compares digit by digit and never passes through a double.
class RoutinesPayrollTest : public DatabaseTest
{
protected:
    // The first column of the first row as text; "NULL" for a NULL.
    static std::string text(const QString &statement)
    {
        const QVariant value = scalar(statement);
        return value.isNull() ? std::string("NULL") : value.toString().toStdString();
    }

    // Statements the server cannot prepare (CALL, temporary tables) run as
    // they are; only constants of the test reach them.
    static void run(const QString &statement)
    {
        QSqlQuery q(QSqlDatabase::database());
        if (!q.exec(statement))
            ADD_FAILURE() << statement.toStdString() << "\n" << q.lastError().text().toStdString();
    }

    static void runAll(const QStringList &statements)
    {
        for (const QString &statement : statements)
            run(statement);
    }

    static void empty(const QStringList &tables)
    {
        for (const QString &table : tables)
            run(QStringLiteral("DELETE FROM %1").arg(table));
    }
};
