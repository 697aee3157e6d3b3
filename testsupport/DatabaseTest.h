#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantMap>
#include <gtest/gtest.h>

// Where the throw-away cluster of this ctest run listens.
struct PgCluster
{
    QString host;
    int port = 0;
    QString user;
    QString templateDatabase;

    // Reads the state file the cluster fixture wrote; on failure says why.
    static bool load(PgCluster &cluster, QString &error);
};

// Each test suite deriving from this gets a fresh database cloned from the
// schema template, opened as the default (main) connection. A suite whose
// database cannot be had fails; it never skips.
class DatabaseTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    static QString databaseName();
    static const PgCluster &cluster();
    // A further connection to the suite's database, for tests of two
    // workstations at once.
    static QSqlDatabase openConnection(const QString &connectionName);

    // Runs a statement on the main connection; a failure fails the test with
    // the server's text.
    static QSqlQuery sql(const QString &statement, const QVariantMap &params = {});
    static QVariant scalar(const QString &statement, const QVariantMap &params = {});
    // Every row of the query as "v1|v2|...", NULL written as the marker.
    static QStringList rowsOf(const QString &query, const QVariantMap &params = {},
                              const QString &null = QStringLiteral("-"));

    // The cluster trusts every loopback login. From this call on, members of
    // the group (made when missing) must give their password over TCP, so
    // that a wrong one is refused. The rule goes into the server's own file,
    // once.
    static void requirePasswordOverTcp(const QString &group);
    // Whether the role logs in over TCP to the database with the password.
    static bool loginWorks(const QString &role, const QString &password,
                           const QString &database = QStringLiteral("postgres"));
};

::testing::AssertionResult SqlSucceeded(const QSqlQuery &query, bool ok);
#define ASSERT_SQL(query, call) ASSERT_TRUE(SqlSucceeded((query), (query).call))
