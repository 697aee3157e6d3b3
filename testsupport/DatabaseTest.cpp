/*
 * Gives each test suite a PostgreSQL database of its own, cloned from a template, and helpers to
 * query it. SetUpTestSuite reads the cluster's address from a state file, creates the database
 * over an admin connection and opens it as Qt's default connection, which the query helpers use.
 * An error there is kept and reported by SetUp for the suite's tests. TearDownTestSuite closes the
 * connections and drops the database. A separate helper makes the server demand passwords from
 * members of a group.
 */
#include "DatabaseTest.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlRecord>
#include <QTextStream>
#include <QThread>

namespace {

// Shared by the suites of one test program: setting up a suite fills these, and the helpers below
// read them.
PgCluster theCluster;
QString suiteDatabase;
QString setupError;

const QString kAdminConnection = QStringLiteral("pgtest-admin");

// Connected to the postgres database, because a database cannot be dropped over a connection to
// itself. Passing false to database() keeps Qt from opening the connection before its address is
// set.
QSqlDatabase adminConnection()
{
    QSqlDatabase db = QSqlDatabase::contains(kAdminConnection)
                          ? QSqlDatabase::database(kAdminConnection, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), kAdminConnection);
    db.setHostName(theCluster.host);
    db.setPort(theCluster.port);
    db.setUserName(theCluster.user);
    db.setDatabaseName(QStringLiteral("postgres"));
    return db;
}

// An inner quote is doubled, so a"b becomes "a""b".
QString quotedIdentifier(const QString &name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

bool createSuiteDatabase(QString &error)
{
    if (!PgCluster::load(theCluster, error))
        return false;
    const auto *suite = ::testing::UnitTest::GetInstance()->current_test_suite();
    QString base = QString::fromUtf8(suite ? suite->name() : "suite").toLower();
    base.replace(QRegularExpression(QStringLiteral("[^a-z0-9_]")), QStringLiteral("_"));
    // A suite named Ui/HelpCopy in process 4711 gets t_ui_helpcopy_4711. The process number keeps
    // programs running at once apart, and the cut at 40 characters keeps the name within
    // PostgreSQL's limit of 63 bytes, beyond which it would be shortened.
    suiteDatabase =
        QStringLiteral("t_%1_%2").arg(base.left(40)).arg(QCoreApplication::applicationPid());

    QSqlDatabase admin = adminConnection();
    if (!admin.open()) {
        error = QStringLiteral("test cluster unreachable: ") + admin.lastError().text();
        return false;
    }
    QSqlQuery q(admin);
    // Names cannot be bound as parameters, so they are quoted and put into the text.
    if (!q.exec(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2")
                    .arg(quotedIdentifier(suiteDatabase),
                         quotedIdentifier(theCluster.templateDatabase)))) {
        error = QStringLiteral("cannot create the test database: ") + q.lastError().text();
        return false;
    }
    // A later suite in the same program finds the default connection already registered, closed by
    // the teardown before it, and points it at the new database.
    QSqlDatabase main = QSqlDatabase::contains()
                            ? QSqlDatabase::database(QSqlDatabase::defaultConnection, false)
                            : QSqlDatabase::addDatabase(QStringLiteral("QPSQL"));
    main.setHostName(theCluster.host);
    main.setPort(theCluster.port);
    main.setUserName(theCluster.user);
    main.setDatabaseName(suiteDatabase);
    if (!main.open()) {
        error = QStringLiteral("cannot open the test database: ") + main.lastError().text();
        return false;
    }
    return true;
}

} // namespace

bool PgCluster::load(PgCluster &cluster, QString &error)
{
    const QString path = qEnvironmentVariable("VELDAN_PGTEST_STATE");
    if (path.isEmpty()) {
        error = QStringLiteral("VELDAN_PGTEST_STATE is not set: run the tests through ctest");
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        error = QStringLiteral("no test cluster: cannot read ") + path;
        return false;
    }
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        const QString key = line.section(QLatin1Char('='), 0, 0);
        // The value is all that follows the first equals sign, so it may contain further ones.
        const QString value = line.section(QLatin1Char('='), 1);
        if (key == QLatin1String("PGHOST"))
            cluster.host = value;
        else if (key == QLatin1String("PGPORT"))
            cluster.port = value.toInt();
        else if (key == QLatin1String("PGUSER"))
            cluster.user = value;
        else if (key == QLatin1String("TEMPLATE"))
            cluster.templateDatabase = value;
    }
    // A port that is not a number became 0 in toInt and is caught here. Host and user are not
    // checked.
    if (cluster.port <= 0 || cluster.templateDatabase.isEmpty()) {
        error = QStringLiteral("incomplete test cluster state in ") + path;
        return false;
    }
    return true;
}

void DatabaseTest::SetUpTestSuite()
{
    setupError.clear();
    // The result can be ignored because the error text carries the failure over to SetUp.
    createSuiteDatabase(setupError);
}

void DatabaseTest::TearDownTestSuite()
{
    for (const QString &name : QSqlDatabase::connectionNames())
        if (name != kAdminConnection)
            QSqlDatabase::database(name, false).close();
    if (suiteDatabase.isEmpty() || !QSqlDatabase::contains(kAdminConnection))
        return;
    QSqlQuery q(QSqlDatabase::database(kAdminConnection));
    // FORCE ends sessions still connected to the database, which would otherwise make the drop
    // fail.
    q.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)")
               .arg(quotedIdentifier(suiteDatabase)));
}

void DatabaseTest::SetUp()
{
    // A fatal failure in SetUp keeps the test body from running.
    if (!setupError.isEmpty())
        FAIL() << setupError.toStdString();
}

QString DatabaseTest::databaseName()
{
    return suiteDatabase;
}

const PgCluster &DatabaseTest::cluster()
{
    return theCluster;
}

QSqlDatabase DatabaseTest::openConnection(const QString &connectionName)
{
    QSqlDatabase db = QSqlDatabase::contains(connectionName)
                          ? QSqlDatabase::database(connectionName, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
    db.setHostName(theCluster.host);
    db.setPort(theCluster.port);
    db.setUserName(theCluster.user);
    db.setDatabaseName(suiteDatabase);
    // The failure is recorded but does not stop the test, and the caller gets the connection even
    // when it is not open.
    if (!db.open())
        ADD_FAILURE() << "cannot open " << connectionName.toStdString() << ": "
                      << db.lastError().text().toStdString();
    return db;
}

QSqlQuery DatabaseTest::sql(const QString &statement, const QVariantMap &params)
{
    QSqlQuery q(QSqlDatabase::database());
    if (!q.prepare(statement)) {
        ADD_FAILURE() << statement.toStdString() << "\n" << q.lastError().text().toStdString();
        // A query that failed yields no rows, so scalar then returns an invalid QVariant and
        // rowsOf an empty list.
        return q;
    }
    for (auto it = params.begin(); it != params.end(); ++it)
        q.bindValue(it.key(), it.value());
    if (!q.exec())
        ADD_FAILURE() << statement.toStdString() << "\n" << q.lastError().text().toStdString();
    return q;
}

QVariant DatabaseTest::scalar(const QString &statement, const QVariantMap &params)
{
    QSqlQuery q = sql(statement, params);
    return q.next() ? q.value(0) : QVariant();
}

QStringList DatabaseTest::rowsOf(const QString &query, const QVariantMap &params,
                                 const QString &null)
{
    QSqlQuery q = sql(query, params);
    QStringList rows;
    while (q.next()) {
        QStringList values;
        // A row of 1, NULL and x becomes 1|-|x with the default marker.
        for (int i = 0; i < q.record().count(); ++i)
            values << (q.isNull(i) ? null : q.value(i).toString());
        rows << values.join(QLatin1Char('|'));
    }
    return rows;
}

void DatabaseTest::requirePasswordOverTcp(const QString &group)
{
    QSqlQuery q(QSqlDatabase::database());
    // Statements that cannot be prepared; the group's name is the test's own.
    ASSERT_SQL(q, exec(QStringLiteral("DO $$ BEGIN CREATE ROLE %1 NOLOGIN; EXCEPTION WHEN "
                                      "duplicate_object OR unique_violation THEN NULL; END $$")
                           .arg(quotedIdentifier(group))));
    // A member of the group made only to try logins. One left by an interrupted run is dropped
    // first, as CREATE ROLE would fail on it.
    const QString probe = group + QStringLiteral("_deneme");
    ASSERT_SQL(q, exec(QStringLiteral("DROP ROLE IF EXISTS %1").arg(quotedIdentifier(probe))));
    ASSERT_SQL(q, exec(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD 'dogru' IN ROLE %2")
                           .arg(quotedIdentifier(probe), quotedIdentifier(group))));

    // The plus sign makes the rule apply to members of the group, the probe role included.
    const QByteArray line = "host all +" + group.toUtf8() + " 127.0.0.1/32 scram-sha-256\n";
    const QString hbaPath = scalar(QStringLiteral("SELECT current_setting('hba_file')")).toString();
    // Suites running at once each add their own rule.
    QLockFile lock(
        QDir::temp().filePath(QStringLiteral("veldan-hba-%1.lock").arg(qHash(hbaPath), 0, 16)));
    ASSERT_TRUE(lock.lock());
    QFile hba(hbaPath);
    ASSERT_TRUE(hba.open(QIODevice::ReadWrite)) << hba.errorString().toStdString();
    const QByteArray rules = hba.readAll();
    // The server uses the first rule that matches, so the new line goes before the existing ones.
    // When it is already there, the file stays as it is.
    if (!rules.contains(line)) {
        // Written in place: the server's own file keeps its owner.
        hba.resize(0);
        // Reading left the position at the end of the old content, and the rules must start at the
        // beginning.
        hba.seek(0);
        hba.write(line + rules);
    }
    // Closing writes out the buffered data, so it comes before the lock is released to another
    // suite and before the server is told to reload.
    hba.close();
    lock.unlock();
    scalar(QStringLiteral("SELECT pg_reload_conf()"));
    // The server reads the rules a moment after the signal.
    QDeadlineTimer deadline(10000);
    // A wrong password still gets in as long as the old rules hold, so its refusal shows that the
    // new ones are in force. This is tried every 50 ms for up to ten seconds.
    while (loginWorks(probe, QStringLiteral("yanlis")) && !deadline.hasExpired())
        QThread::msleep(50);
    ASSERT_FALSE(loginWorks(probe, QStringLiteral("yanlis")));
    // Accepting the right password proves that the refusal came from the password and not from a
    // role that cannot log in at all.
    ASSERT_TRUE(loginWorks(probe, QStringLiteral("dogru")));
    ASSERT_SQL(q, exec(QStringLiteral("DROP ROLE %1").arg(quotedIdentifier(probe))));
}

bool DatabaseTest::loginWorks(const QString &role, const QString &password, const QString &database)
{
    const QString connection = QStringLiteral("parola-deneme");
    bool opened = false;
    {
        QSqlDatabase probe = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
        probe.setHostName(theCluster.host);
        probe.setPort(theCluster.port);
        probe.setDatabaseName(database);
        probe.setUserName(role);
        probe.setPassword(password);
        // False stands for any failure to connect, not only for a refused password.
        opened = probe.open();
        probe.close();
    }
    // Qt wants no QSqlDatabase object left on a connection when it is removed, hence the inner
    // block that ends the probe's life first.
    QSqlDatabase::removeDatabase(connection);
    return opened;
}

::testing::AssertionResult SqlSucceeded(const QSqlQuery &query, bool ok)
{
    // In ASSERT_SQL the call has already run as an argument, so the query's last error belongs to
    // that call.
    if (ok)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << query.lastQuery().toStdString() << "\n"
                                         << query.lastError().text().toStdString();
}
