/*
 * Tests DatabaseSetup against a live PostgreSQL cluster that other suites share. Each fixture test
 * works through admin(), a superuser connection whose statements the server logs, and then checks
 * the result from outside: catalog queries, queries inside the made database and real logins. Two
 * watchers, one on the program's SQL messages and one on the server's log, show that no password
 * is written in plain text. They see only what comes after their construction, so they are made
 * before the call under test. Made names are dropped before and after each test, because the
 * expected numbers depend on which names are free.
 */
#include "DatabaseSetup.h"
#include "DatabaseTest.h"
#include "PasswordHash.h"
#include "ScriptedDialogs.h"
#include "TdmDBUpgrade.h"
#include "UpgradeSteps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSqlError>

namespace {

// Members must give their password over TCP, so a wrong one is refused.
const QString kPasswordGroup = QStringLiteral("kurulum_sifreli");
// Qt keeps the connection under this name, so admin() can find it again and TearDown can remove
// it.
const QString kAdminConnection = QStringLiteral("kurulum-yonetici");

// Every message of the SQL monitor while it lives.
class SqlLogCapture
{
public:
    // Empties the list first, as it is static and still holds the messages of an earlier capture.
    // The filter rule is needed because the wanted messages are debug output of the veldan.sql
    // category.
    SqlLogCapture()
    {
        messages().clear();
        QLoggingCategory::setFilterRules(QStringLiteral("veldan.sql.debug=true"));
        previous_ = qInstallMessageHandler(&SqlLogCapture::record);
    }
    ~SqlLogCapture()
    {
        qInstallMessageHandler(previous_);
        QLoggingCategory::setFilterRules(QString());
    }
    // A copy would put the previous handler back a second time, at its own end.
    SqlLogCapture(const SqlLogCapture &) = delete;
    SqlLogCapture &operator=(const SqlLogCapture &) = delete;

    static QString text() { return messages().join(QLatin1Char('\n')); }

private:
    static QStringList &messages()
    {
        // Static, since Qt takes the message handler as a plain function pointer and record()
        // therefore has no object to write to.
        static QStringList all;
        return all;
    }
    static void record(QtMsgType, const QMessageLogContext &context, const QString &message)
    {
        // Messages of other categories are dropped while the capture lives; they are not passed on
        // to the previous handler.
        if (qstrcmp(context.category, "veldan.sql") == 0)
            messages() << message;
    }

    QtMessageHandler previous_ = nullptr;
};

// What the server writes to its log from now on.
class ServerLogWatch
{
public:
    // The log lies beside the data directory, not in it: for /tmp/c/data it is /tmp/c/server.log.
    // The size at construction marks where the watched part begins. file_ must stay declared
    // before start_, which is computed from it.
    explicit ServerLogWatch(const QString &dataDirectory)
        : file_(QFileInfo(dataDirectory).dir().filePath(QStringLiteral("server.log"))),
          start_(QFileInfo(file_).size())
    {}
    QString text() const
    {
        // Opens the file anew on each call, so a later call also returns what was added meanwhile.
        // A log that cannot be read gives an empty text, in which no password would be found
        // either; the tests therefore also expect a statement that must be there.
        QFile log(file_);
        if (!log.open(QIODevice::ReadOnly) || !log.seek(start_))
            return {};
        return QString::fromUtf8(log.readAll());
    }

private:
    QString file_;
    qint64 start_;
};

// Gives each test a cluster without names of the setup's pattern, and the helpers to look at the
// result as superuser.
class DatabaseSetupTest : public DatabaseTest
{
protected:
    // Drops the names before the test too: a run that was broken off never reached TearDown, and a
    // leftover Veldan1 would shift every expected number.
    void SetUp() override
    {
        DatabaseTest::SetUp();
        requirePasswordOverTcp(kPasswordGroup);
        dropMadeNames();
    }
    void TearDown() override
    {
        if (QSqlDatabase::contains(kAdminConnection)) {
            // The false keeps Qt from opening the connection just to close it. The handle is a
            // temporary, gone before removeDatabase, which warns when a connection is still in
            // use.
            QSqlDatabase::database(kAdminConnection, false).close();
            QSqlDatabase::removeDatabase(kAdminConnection);
        }
        dropMadeNames();
    }

    // The setup's administrator: the cluster's superuser on the maintenance
    // database. The server logs every statement of its sessions, and of the
    // sessions the setup opens from it.
    static QSqlDatabase admin()
    {
        // A test may call this several times; they share one connection, which TearDown removes.
        if (QSqlDatabase::contains(kAdminConnection))
            return QSqlDatabase::database(kAdminConnection);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), kAdminConnection);
        db.setHostName(cluster().host);
        db.setPort(cluster().port);
        db.setUserName(cluster().user);
        db.setDatabaseName(QStringLiteral("postgres"));
        // Passed to the server at connection start, so it holds for this session and leaves the
        // shared cluster's own configuration alone.
        db.setConnectOptions(QStringLiteral("options='-c log_statement=all'"));
        EXPECT_TRUE(db.open()) << db.lastError().text().toStdString();
        return db;
    }

    // The cluster is shared: every database and role of the names the setup
    // makes goes again.
    static void dropMadeNames()
    {
        // Databases go before roles, because PostgreSQL refuses to drop a role that still owns
        // one. The match ignores case, so both Veldan1 and veldan2 are found, and FORCE ends
        // sessions that are still open on them.
        for (const QString &db :
             column(QStringLiteral("SELECT datname FROM pg_database WHERE datname ~* "
                                   "'^(veldan[0-9]+|kurulum_.*)$'")))
            exec(QStringLiteral("DROP DATABASE \"%1\" WITH (FORCE)").arg(db));
        for (const QString &role :
             column(QStringLiteral("SELECT rolname FROM pg_roles WHERE rolname ~ '^vuveraredar'")))
            exec(QStringLiteral("DROP ROLE \"%1\"").arg(role));
    }

    static QStringList column(const QString &query)
    {
        // rowsOf gives a row as one text with its columns joined by "|", so with a single column
        // the row is the value itself.
        QStringList values;
        for (const QString &row : rowsOf(query))
            values << row;
        return values;
    }

    // Statements that cannot be prepared, on the suite's connection.
    static void exec(const QString &statement)
    {
        QSqlQuery q(QSqlDatabase::database());
        ASSERT_SQL(q, exec(statement));
    }

    // A database copied from the cluster's schema template.
    static void databaseWithSchema(const QString &name, const QString &owner)
    {
        exec(QStringLiteral("CREATE DATABASE \"%1\" OWNER \"%2\" TEMPLATE \"%3\"")
                 .arg(name, owner, cluster().templateDatabase));
    }

    // A query on one database, as the cluster's superuser.
    static QString valueIn(const QString &database, const QString &query)
    {
        // The value is declared outside the inner block, which ends the query and the connection
        // handle before removeDatabase is called for that name.
        QString value;
        {
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("kurulum-bak"));
            db.setHostName(cluster().host);
            db.setPort(cluster().port);
            db.setUserName(cluster().user);
            db.setDatabaseName(database);
            EXPECT_TRUE(db.open()) << db.lastError().text().toStdString();
            QSqlQuery q(db);
            EXPECT_TRUE(q.exec(query)) << q.lastError().text().toStdString();
            // A statement without result rows, such as CREATE TABLE, has no next row and returns
            // an empty string.
            if (q.next())
                value = q.value(0).toString();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("kurulum-bak"));
        return value;
    }

    // Other suites make roles of their own at the same time.
    static ServerLogWatch serverLog()
    {
        // The server tells where its data directory is. Call this before the statements to be
        // watched, as the start is taken here.
        return ServerLogWatch(
            scalar(QStringLiteral("SELECT current_setting('data_directory')")).toString());
    }

    static int roleCount()
    {
        return scalar(QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname ~ "
                                     "'^vuveraredar'"))
            .toInt();
    }
};

TEST(DatabaseSetupNamesTest, SmallestFreeNumberAndTheRoleShape)
{
    // Databases and roles stand in one list, and each name function looks at its own kind.
    // Database names are compared without case, so VELDAN1 takes number 1 and Veldan2 follows;
    // role names are compared exactly, so Vuveraredar1 leaves vuveraredar1 free. The last case has
    // only number 2 taken and expects the gap at 1 to be filled.
    const struct
    {
        QStringList existing;
        const char *database;
        const char *role;
    } cases[] = {
        {{}, "Veldan1", "vuveraredar1"},
        {{"Veldan1", "veldan2", "vuveraredar1", "vuveraredar2"}, "Veldan3", "vuveraredar3"},
        {{"VELDAN1", "Vuveraredar1"}, "Veldan2", "vuveraredar1"},
        {{"Veldan2", "vuveraredar2"}, "Veldan1", "vuveraredar1"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(DatabaseSetup::NewDatabaseName(c.existing), QString::fromLatin1(c.database));
        EXPECT_EQ(DatabaseSetup::NewRoleName(c.existing), QString::fromLatin1(c.role));
    }
    for (const char *role : {"vuveraredar1", "vuveraredar40"})
        EXPECT_TRUE(DatabaseSetup::IsApplicationRole(QString::fromLatin1(role))) << role;
    // Each name breaks one part of the shape: no number, the number 0, a capital letter, something
    // after the number, another name altogether.
    for (const char *role :
         {"vuveraredar", "vuveraredar0", "Vuveraredar1", "vuveraredar1x", "postgres"})
        EXPECT_FALSE(DatabaseSetup::IsApplicationRole(QString::fromLatin1(role))) << role;

    const QString password = DatabaseSetup::RandomPassword();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Za-z0-9]{32}$")).match(password).hasMatch())
        << password.toStdString();
    EXPECT_NE(password, DatabaseSetup::RandomPassword());
}

TEST_F(DatabaseSetupTest, ListsTheUsersDatabasesAndNamesTheServer)
{
    const QStringList databases = DatabaseSetup(admin()).ListDatabases();
    EXPECT_TRUE(databases.contains(databaseName()));
    // The server's own databases must not be offered as a choice.
    for (const char *own : {"postgres", "template0", "template1"})
        EXPECT_FALSE(databases.contains(QString::fromLatin1(own))) << own;
    const DatabaseSetup::ServerInstance server = DatabaseSetup(admin()).GetServerInstanceName();
    EXPECT_EQ(server.port, cluster().port);
    EXPECT_EQ(server.name,
              scalar(QStringLiteral("SELECT current_setting('cluster_name')")).toString());
}

TEST_F(DatabaseSetupTest, NewDatabaseIsOwnedByItsOwnRoleAndBuiltToTheLastStep)
{
    // Takes the numbers 1 and 2 for databases as well as roles, one database in lower case, so the
    // setup has to arrive at 3 for both.
    exec(QStringLiteral("CREATE DATABASE \"Veldan1\""));
    exec(QStringLiteral("CREATE DATABASE veldan2"));
    exec(QStringLiteral("CREATE ROLE vuveraredar1"));
    exec(QStringLiteral("CREATE ROLE vuveraredar2"));
    const QString administratorPassword = QStringLiteral("Sistem-Parola.9");

    DatabaseSetup setup(admin());
    SqlLogCapture log;
    const ServerLogWatch statements = serverLog();
    ScriptedDialogs dialogs;
    ASSERT_EQ(setup.CreateNewDatabase(administratorPassword), 0)
        << dialogs.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(dialogs.texts().isEmpty());
    EXPECT_EQ(setup.databaseName(), QStringLiteral("Veldan3"));
    EXPECT_EQ(setup.roleName(), QStringLiteral("vuveraredar3"));
    const QString password = setup.rolePassword();
    EXPECT_EQ(password.size(), 32);

    // One row in the order of the select: the owner, then superuser, create database, create role,
    // and whether everybody may connect. The four false values mean that the role has no rights
    // over the cluster and that CONNECT was taken from public, which PostgreSQL grants by default.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT pg_get_userbyid(datdba), rolsuper, rolcreatedb, "
                                    "rolcreaterole, has_database_privilege('public', datname, "
                                    "'CONNECT') FROM pg_database JOIN pg_roles ON rolname = "
                                    "'vuveraredar3' WHERE datname = 'Veldan3'")),
              QStringList{QStringLiteral("vuveraredar3|false|false|false|false")});
    EXPECT_EQ(valueIn(QStringLiteral("Veldan3"),
                      QStringLiteral("SELECT count(*) FROM pg_tables WHERE schemaname = 'public' "
                                     "AND tableowner <> 'vuveraredar3'")),
              QStringLiteral("0"));
    // Compared as numbers in the server, so a different count of trailing zeros in the stored
    // value makes no difference.
    EXPECT_EQ(valueIn(QStringLiteral("Veldan3"),
                      QStringLiteral("SELECT VALCURRENCY4 = CAST('%1' AS numeric) FROM ZVARGENEL "
                                     "WHERE DEGADI = 'JEVDBVERSION'")
                          .arg(UpgradeSteps::all().last().version.toString())),
              QStringLiteral("true"));
    // Only Turkish case rules turn i into the dotted capital, so this shows the locale the
    // database was made with.
    EXPECT_EQ(valueIn(QStringLiteral("Veldan3"), QStringLiteral("SELECT upper('i')")),
              QStringLiteral("İ"));
    EXPECT_TRUE(VerifyPassword(
        administratorPassword,
        valueIn(QStringLiteral("Veldan3"), QStringLiteral("SELECT USER_PASS FROM USERS WHERE "
                                                          "USER_NAME = 'SISTEM'"))));

    // The role exists only since the setup ran, so it joins the group here. Without that the
    // refusal of the wrong password below would prove nothing.
    exec(QStringLiteral("GRANT %1 TO vuveraredar3").arg(kPasswordGroup));
    EXPECT_TRUE(loginWorks(QStringLiteral("vuveraredar3"), password, QStringLiteral("Veldan3")));
    EXPECT_FALSE(loginWorks(QStringLiteral("vuveraredar3"), QStringLiteral("yanlis"),
                            QStringLiteral("Veldan3")));

    const QString logged = SqlLogCapture::text();
    // Shows first that the capture works; on an empty text the two checks after it would pass as
    // well.
    EXPECT_TRUE(logged.contains(QStringLiteral("CREATE ROLE"))) << logged.left(400).toStdString();
    EXPECT_FALSE(logged.contains(password));
    EXPECT_FALSE(logged.contains(administratorPassword));
    const QString sent = statements.text();
    EXPECT_TRUE(sent.contains(QStringLiteral("CREATE ROLE \"vuveraredar3\"")))
        << sent.left(400).toStdString();
    // The setup takes on the new role in a session of its own, and the server log shows it.
    EXPECT_TRUE(sent.contains(QStringLiteral("SET ROLE \"vuveraredar3\"")));
    EXPECT_FALSE(sent.contains(password));
    EXPECT_FALSE(sent.contains(administratorPassword));
}

TEST_F(DatabaseSetupTest, FailedCreationLeavesNeitherDatabaseNorRole)
{
    const int roles = roleCount();
    // Two ways to fail: a build script that calls a function the server does not know, and an
    // empty administrator password with the normal build.
    const struct
    {
        const char *administratorPassword;
        bool failingBuild;
        const char *serverMessage;
    } cases[] = {
        {"Parola", true, "bozuk_betik"},
        {"", false, "Yönetici parolası boş olamaz."},
    };
    for (const auto &c : cases) {
        DatabaseSetup setup(admin());
        if (c.failingBuild)
            setup.setUpgradeOptions([](TdmDBUpgrade &upgrade) {
                // Makes the build run the upgrade scripts instead of the current schema, so that
                // the replaced script source is used at all.
                upgrade.setNewDatabaseFromCurrentSchema(false);
                upgrade.setScriptSource(
                    [](const QString &) { return QStringLiteral("SELECT bozuk_betik();"); });
            });
        ScriptedDialogs dialogs;
        EXPECT_EQ(setup.CreateNewDatabase(QString::fromUtf8(c.administratorPassword)), -1);
        // Ends the test here when no dialog came, since first() below needs one.
        ASSERT_EQ(dialogs.shown().size(), 1);
        EXPECT_EQ(dialogs.shown().first().header, QStringLiteral("HATA"));
        EXPECT_EQ(dialogs.shown().first().text,
                  QStringLiteral("Veritabanı kurulumunda özel durum ile karşılaşıldı"));
        EXPECT_TRUE(dialogs.shown().first().secondText.contains(QString::fromUtf8(c.serverMessage)))
            << dialogs.shown().first().secondText.toStdString();
        EXPECT_TRUE(setup.databaseName().isEmpty());
        // No number is expected at all, because SetUp has already dropped every database of this
        // pattern.
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM pg_database WHERE datname ~* "
                                        "'^veldan[0-9]+$'"))
                      .toInt(),
                  0);
        EXPECT_EQ(roleCount(), roles);
    }
}

TEST_F(DatabaseSetupTest, ExistingDatabases)
{
    // The four databases stand for the cases of ConfigureExistingDatabase: one owned by an
    // application role, one with the schema but owned by the superuser, an empty one, and one with
    // a foreign table.
    exec(QStringLiteral("CREATE ROLE vuveraredar4 LOGIN PASSWORD 'eski-parola' IN ROLE %1")
             .arg(kPasswordGroup));
    // Its tables, copied from the template, are still the superuser's.
    databaseWithSchema(QStringLiteral("kurulum_eski"), QStringLiteral("vuveraredar4"));
    databaseWithSchema(QStringLiteral("kurulum_sahipsiz"), cluster().user);
    exec(QStringLiteral("CREATE DATABASE kurulum_bos"));
    exec(QStringLiteral("CREATE DATABASE kurulum_yabanci"));
    valueIn(QStringLiteral("kurulum_yabanci"), QStringLiteral("CREATE TABLE x (a int)"));

    // The order counts. Only vuveraredar4 exists at the start, so the second case gets
    // vuveraredar1 and the third vuveraredar2. The first keeps its role, and the last is refused
    // and keeps its owner.
    const struct
    {
        const char *database;
        int result;
        const char *role; // the owner afterwards
    } cases[] = {
        {"kurulum_eski", 0, "vuveraredar4"},
        {"kurulum_sahipsiz", 0, "vuveraredar1"},
        {"kurulum_bos", 0, "vuveraredar2"},
        {"kurulum_yabanci", -1, "postgres"},
    };
    QMap<QString, QString> passwords;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.database);
        const QString database = QString::fromLatin1(c.database);
        const QString owner = QString::fromLatin1(c.role);
        const int roles = roleCount();
        DatabaseSetup setup(admin());
        ScriptedDialogs dialogs;
        const ServerLogWatch statements = serverLog();
        EXPECT_EQ(setup.ConfigureExistingDatabase(database), c.result);
        EXPECT_EQ(scalar(QStringLiteral("SELECT pg_get_userbyid(datdba) FROM pg_database WHERE "
                                        "datname = :d"),
                         {{QStringLiteral(":d"), database}})
                      .toString(),
                  owner);
        // A role is added only where the owner was not an application role yet: the count goes
        // from 1 to 2 and then to 3, and stays the same in the first and last case.
        const bool addsRole = c.result == 0 && owner != QLatin1String("vuveraredar4");
        EXPECT_EQ(roleCount(), roles + (addsRole ? 1 : 0));
        if (c.result != 0) {
            EXPECT_EQ(dialogs.texts(),
                      QStringList{QStringLiteral("Seçilen veritabanı bu programa ait değil.")});
            // A refusal must leave the contents alone too: table x still belongs to the superuser.
            EXPECT_EQ(valueIn(database, QStringLiteral("SELECT count(*) FROM pg_tables WHERE "
                                                       "tableowner = 'postgres' AND "
                                                       "tablename = 'x'")),
                      QStringLiteral("1"));
            continue;
        }
        EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(' ').toStdString();
        EXPECT_EQ(setup.databaseName(), database);
        EXPECT_EQ(setup.roleName(), owner);
        EXPECT_EQ(valueIn(database, QStringLiteral("SELECT count(*) FROM pg_tables WHERE "
                                                   "schemaname = 'public' AND tableowner <> '%1'")
                                        .arg(owner)),
                  QStringLiteral("0"));
        // vuveraredar4 was made as a member of the group; only new roles have to join it.
        if (addsRole)
            exec(QStringLiteral("GRANT %1 TO %2").arg(kPasswordGroup, owner));
        passwords[database] = setup.rolePassword();
        EXPECT_TRUE(statements.text().contains(QStringLiteral("ROLE \"%1\"").arg(owner)));
        EXPECT_FALSE(statements.text().contains(setup.rolePassword()));
        EXPECT_TRUE(loginWorks(owner, setup.rolePassword(), database));
        // For kurulum_eski this was the valid password, so its refusal shows that the setup gave
        // the role a new one. For the others it is simply a wrong one.
        EXPECT_FALSE(loginWorks(owner, QStringLiteral("eski-parola"), database));
    }

    // The new owner writes through the schema it took over: rows, sequences
    // and routines.
    {
        // Logs in as the new owner with the password kept from the loop, as a superuser could
        // write whatever the ownership. The block ends the handle and the query before
        // removeDatabase.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("kurulum-rol"));
        db.setHostName(cluster().host);
        db.setPort(cluster().port);
        db.setDatabaseName(QStringLiteral("kurulum_sahipsiz"));
        db.setUserName(QStringLiteral("vuveraredar1"));
        db.setPassword(passwords.value(QStringLiteral("kurulum_sahipsiz")));
        QSqlQuery q(db);
        ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
        EXPECT_EQ(valueIn(QStringLiteral("kurulum_sahipsiz"),
                          QStringLiteral("SELECT count(*) FROM pg_proc p JOIN pg_namespace n ON "
                                         "n.oid = p.pronamespace WHERE nspname = 'public' AND "
                                         "pg_get_userbyid(proowner) <> 'vuveraredar1'")),
                  QStringLiteral("0"));
        ASSERT_SQL(q, exec(QStringLiteral("INSERT INTO USERS (AKTIF, BIRIM_ID, YETKI_TIPI, "
                                          "USER_NAME, AD_SOYAD, SAHIBI) VALUES (1, 1, 2, 'ayşe', "
                                          "'Ayşe', 0)")));
        ASSERT_SQL(q, exec(QStringLiteral("CALL ZQS_DBLOGTEMIZLE()")));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("kurulum-rol"));
}

} // namespace
