#pragma once

#include "DatabaseTest.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <string>

// Payment, payroll, tax and calendar routines. Every test works inside one
// transaction that is rolled back, so the suite's database stays as the
// schema left it. Amounts are read back as text so that they compare exactly.
class SchemaRoutinesPaymentTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        ASSERT_TRUE(QSqlDatabase::database().transaction());
    }

    void TearDown() override { QSqlDatabase::database().rollback(); }

    // A file of unit 1; `columns` and `values` add further DOSYA columns.
    static int newFile(const QString &number, const QString &columns = {},
                       const QString &values = {})
    {
        return scalar(QStringLiteral(
                          "INSERT INTO DOSYA (DOSYA_NO, BIRIM_ID, TEMIN_TURU, IHALE_TARIHI%1) "
                          "VALUES (:no, 1, 3, '2023-01-10'%2) RETURNING DOSYA_ID")
                          .arg(extra(columns), extra(values)),
                      {{QStringLiteral(":no"), number}})
            .toInt();
    }

    static int newItem(int file, const QString &code, int kind, const QString &columns = {},
                       const QString &values = {})
    {
        return scalar(QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_ID, KODU, PUANTAJ_CETVEL_ID%1) "
                                     "VALUES (:f, :k, :t%2) RETURNING DOSYA_POZ_ID")
                          .arg(extra(columns), extra(values)),
                      {{QStringLiteral(":f"), file},
                       {QStringLiteral(":k"), code},
                       {QStringLiteral(":t"), kind}})
            .toInt();
    }

    static int newPayment(int file, const QString &number, const QString &start, const QString &end,
                          const QString &columns = {}, const QString &values = {})
    {
        return scalar(
                   QStringLiteral(
                       "INSERT INTO DOSYA_HAKEDIS (DOSYA_ID, HAKEDIS_NO, BAS_TARIHI, BIT_TARIHI%1) "
                       "VALUES (:f, :n, :b, :e%2) RETURNING HAKEDIS_ID")
                       .arg(extra(columns), extra(values)),
                   {{QStringLiteral(":f"), file},
                    {QStringLiteral(":n"), number},
                    {QStringLiteral(":b"), start},
                    {QStringLiteral(":e"), end}})
            .toInt();
    }

    // The quantity row of an item in a payment; earlier payments' rows are
    // copied into later payments by the schema, so this updates or inserts.
    static void setQuantity(int payment, int item, const QString &assignments)
    {
        sql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID) VALUES (:h, :p) "
                           "ON CONFLICT (HAKEDIS_ID, DOSYA_POZ_ID) DO NOTHING"),
            {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), item}});
        sql(QStringLiteral(
                "UPDATE HAKEDIS_METRAJ SET %1 WHERE HAKEDIS_ID = :h AND DOSYA_POZ_ID = :p")
                .arg(assignments),
            {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), item}});
    }

    // Index values of a year (`assignments` such as "M12 = 100"); the row is
    // created when missing.
    static void setIndex(int index, int year, const QString &assignments)
    {
        sql(QStringLiteral("INSERT INTO FIYAT_FARKI_ENDEKS (ENDEKS_ID, YIL) VALUES (:e, :y) "
                           "ON CONFLICT (ENDEKS_ID, YIL) DO NOTHING"),
            {{QStringLiteral(":e"), index}, {QStringLiteral(":y"), year}});
        sql(QStringLiteral("UPDATE FIYAT_FARKI_ENDEKS SET %1 WHERE ENDEKS_ID = :e AND YIL = :y")
                .arg(assignments),
            {{QStringLiteral(":e"), index}, {QStringLiteral(":y"), year}});
    }

    // A withholding definition with its dated rates ("ORAN1/ORAN2@date").
    static int newWithholding(const QString &name, const QStringList &rates)
    {
        const int id =
            scalar(
                QStringLiteral(
                    "INSERT INTO TEVKIFAT_MAL_HIZMET_TANIMLARI (TANIM) VALUES (:t) RETURNING ID"),
                {{QStringLiteral(":t"), name}})
                .toInt();
        for (const QString &rate : rates)
            sql(QStringLiteral("INSERT INTO TEVKIFAT_ORANLARI (TEVKIFAT_ID, ORAN1, ORAN2, TARIH) "
                               "VALUES (:i, :a, :b, :d)"),
                {{QStringLiteral(":i"), id},
                 {QStringLiteral(":a"), rate.section(QLatin1Char('/'), 0, 0).toInt()},
                 {QStringLiteral(":b"),
                  rate.section(QLatin1Char('/'), 1).section(QLatin1Char('@'), 0, 0).toInt()},
                 {QStringLiteral(":d"), rate.section(QLatin1Char('@'), 1)}});
        return id;
    }

    // Procedures cannot be prepared: CALL runs as plain text built from the
    // test's own numbers.
    static QSqlQuery call(const QString &statement)
    {
        QSqlQuery q(QSqlDatabase::database());
        if (!q.exec(statement))
            ADD_FAILURE() << statement.toStdString() << "\n" << q.lastError().text().toStdString();
        return q;
    }

    // Runs a statement that may fail, inside a savepoint so that the test's
    // transaction goes on; returns the server's first message line, empty
    // when the statement succeeded.
    static std::string failure(const QString &statement)
    {
        QSqlQuery q(QSqlDatabase::database());
        q.exec(QStringLiteral("SAVEPOINT deneme"));
        const bool ok = q.exec(statement);
        const QString message =
            ok ? QString() : q.lastError().databaseText().section(QLatin1Char('\n'), 0, 0);
        q.exec(ok ? QStringLiteral("RELEASE SAVEPOINT deneme")
                  : QStringLiteral("ROLLBACK TO SAVEPOINT deneme"));
        return message.toStdString();
    }

    // The first value of a query as text, "NULL" for NULL.
    static std::string text(const QString &query, const QVariantMap &params = {})
    {
        QSqlQuery q = sql(query, params);
        if (!q.next())
            return "(no row)";
        return q.isNull(0) ? std::string("NULL") : q.value(0).toString().toStdString();
    }

private:
    static QString extra(const QString &list)
    {
        return list.isEmpty() ? QString() : QStringLiteral(", ") + list;
    }
};
