#pragma once

#include "DatabaseTest.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <string>

// Contract items and payments: every test works inside one transaction that
// is rolled back, so the suite's database stays as the schema left it.
class SchemaItemsPaymentsTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        ASSERT_TRUE(QSqlDatabase::database().transaction());
    }

    void TearDown() override { QSqlDatabase::database().rollback(); }

    // A service file (tender kind 3) of unit 1 tendered on 2023-01-10.
    static int newFile(const QString &number, int kaseVar = 0)
    {
        return scalar(QStringLiteral("INSERT INTO DOSYA (DOSYA_NO, BIRIM_ID, TEMIN_TURU, IHALE_TARIHI, KASE_VAR) "
                                     "VALUES (:no, 1, 3, '2023-01-10', :kase) RETURNING DOSYA_ID"),
                      {{QStringLiteral(":no"), number}, {QStringLiteral(":kase"), kaseVar}})
            .toInt();
    }

    // An item of the file; `columns` and `values` add further columns.
    static int newItem(int file, const QString &code, int kind, const QString &columns = {},
                       const QString &values = {})
    {
        return scalar(QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_ID, KODU, PUANTAJ_CETVEL_ID%1) "
                                     "VALUES (:f, :k, :t%2) RETURNING DOSYA_POZ_ID")
                          .arg(columns.isEmpty() ? QString() : QStringLiteral(", ") + columns,
                               values.isEmpty() ? QString() : QStringLiteral(", ") + values),
                      {{QStringLiteral(":f"), file}, {QStringLiteral(":k"), code}, {QStringLiteral(":t"), kind}})
            .toInt();
    }

    static int newPayment(int file, const QString &number, const QString &start, const QString &end,
                          int tediye = 0)
    {
        return scalar(QStringLiteral("INSERT INTO DOSYA_HAKEDIS (DOSYA_ID, HAKEDIS_NO, BAS_TARIHI, BIT_TARIHI, "
                                     "TEDIYE, USER_ID) VALUES (:f, :n, :b, :e, :t, 7) RETURNING HAKEDIS_ID"),
                      {{QStringLiteral(":f"), file},
                       {QStringLiteral(":n"), number},
                       {QStringLiteral(":b"), start},
                       {QStringLiteral(":e"), end},
                       {QStringLiteral(":t"), tediye}})
            .toInt();
    }

    // Runs a statement that may be refused, inside a savepoint so that the
    // test's transaction goes on; returns the server's message without its
    // severity and context lines, empty when the statement succeeded.
    static std::string refusal(const QString &statement)
    {
        QSqlQuery q(QSqlDatabase::database());
        q.exec(QStringLiteral("SAVEPOINT deneme"));
        const bool ok = q.exec(statement);
        QString message = ok ? QString() : q.lastError().databaseText().section(QLatin1Char('\n'), 0, 0);
        message.remove(QRegularExpression(QStringLiteral("^ERROR:\\s+")));
        q.exec(ok ? QStringLiteral("RELEASE SAVEPOINT deneme") : QStringLiteral("ROLLBACK TO SAVEPOINT deneme"));
        return message.toStdString();
    }

    // Savepoint statements cannot be prepared: they run as plain text.
    static void savepoint(const char *name)
    {
        QSqlQuery q(QSqlDatabase::database());
        ASSERT_SQL(q, exec(QStringLiteral("SAVEPOINT %1").arg(QString::fromLatin1(name))));
    }

    static void rollbackTo(const char *name)
    {
        QSqlQuery q(QSqlDatabase::database());
        ASSERT_SQL(q, exec(QStringLiteral("ROLLBACK TO SAVEPOINT %1").arg(QString::fromLatin1(name))));
    }

    static int count(const QString &query, const QVariantMap &params = {})
    {
        return scalar(query, params).toInt();
    }
};
