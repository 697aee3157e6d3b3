/*
 * Checks how new databases are made by copying a template that is built once for an owner and then
 * reused. SetUp creates an owner role named after the process id and opens one administrative
 * connection to the server; the tests create databases through that connection and compare what
 * the copies hold with the suite's own database. A reused template is told from a rebuilt one by
 * its oid. TearDown asks the server which databases the role owns, so it finds templates and
 * copies alike without a list of names.
 */
#include "SchemaUpgradeFixture.h"

#include "AppError.h"
#include "NewDatabase.h"

// New databases are copies of a template built once per set of scripts and
// owner. Each test has an owner role of its own, so its templates are its own.
class SchemaUpgradeNewDatabase : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        const QString pid = QString::number(QCoreApplication::applicationPid());
        owner = QStringLiteral("t_sahip_") + pid;
        prefix = QStringLiteral("t_yeni_") + pid + QLatin1Char('_');
        // This connection name does not start with "yeni-", so TearDown's closing loop passes it
        // by and the clean-up statements can still run on it.
        admin = connectTo(QStringLiteral("postgres"), QStringLiteral("yonetici"));
        adminSql(QStringLiteral("CREATE ROLE %1 NOLOGIN").arg(owner));
    }

    void TearDown() override
    {
        // The second argument false fetches each connection without opening it again, since it is
        // only wanted for closing.
        for (const QString &name : QSqlDatabase::connectionNames())
            if (name.startsWith(QLatin1String("yeni-")))
                QSqlDatabase::database(name, false).close();
        QSqlQuery q(admin);
        q.exec(
            QStringLiteral("SELECT datname FROM pg_database WHERE pg_get_userbyid(datdba) = '%1'")
                .arg(owner));
        QStringList names;
        while (q.next())
            names << q.value(0).toString();
        for (const QString &name : names) {
            // PostgreSQL refuses to drop a database that is marked as a template, so the mark is
            // taken off first. FORCE then ends sessions that are still connected, which would
            // otherwise block the drop.
            adminSql(QStringLiteral("ALTER DATABASE %1 WITH IS_TEMPLATE false").arg(name));
            adminSql(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(name));
        }
        // A role that still owns a database cannot be dropped, so this has to follow the loop.
        adminSql(QStringLiteral("DROP ROLE %1").arg(owner));
        admin.close();
    }

    QSqlDatabase connectTo(const QString &database, const QString &connection = {})
    {
        // With no connection name given, the name is built from the database, for example "yeni-"
        // followed by the copy's name, and that is what TearDown looks for.
        QSqlDatabase db = QSqlDatabase::addDatabase(
            QStringLiteral("QPSQL"),
            connection.isEmpty() ? QStringLiteral("yeni-") + database : connection);
        db.setHostName(cluster().host);
        db.setPort(cluster().port);
        db.setUserName(cluster().user);
        db.setDatabaseName(database);
        EXPECT_TRUE(db.open()) << db.lastError().text().toStdString();
        return db;
    }

    void adminSql(const QString &statement)
    {
        QSqlQuery q(admin);
        ASSERT_SQL(q, exec(statement));
    }

    QVariant adminScalar(const QString &query)
    {
        QSqlQuery q(admin);
        EXPECT_TRUE(SqlSucceeded(q, q.exec(query)));
        return q.next() ? q.value(0) : QVariant();
    }

    // "ready" for a finished template, "open" for a plain database, "" for none.
    QString templateState(const QString &name)
    {
        // The oid is appended, as in "ready/16500". A template dropped and built again under the
        // same name gets another oid, so equal texts from two calls mean that the template was not
        // rebuilt in between.
        return adminScalar(QStringLiteral("SELECT CASE WHEN datistemplate AND NOT datallowconn "
                                          "THEN 'ready' ELSE 'open' END || '/' || oid FROM "
                                          "pg_database WHERE datname = '%1'")
                               .arg(name))
            .toString();
    }

    // What a copy holds, as its version, its counts of tables and routines,
    // and the count of them that another role owns.
    static QString contents(const QSqlDatabase &db, const QString &ownerName)
    {
        // The last figure adds the tables and routines whose owner is not the given role. A copy
        // must show the same figure as the suite's database, so objects left with the building
        // role would make the texts differ.
        QSqlQuery q(db);
        EXPECT_TRUE(SqlSucceeded(
            q, q.exec(QStringLiteral(
                          "SELECT (SELECT count(*) FROM pg_class c JOIN pg_namespace n ON n.oid = "
                          "c.relnamespace WHERE n.nspname = 'public' AND c.relkind = 'r'), "
                          "(SELECT count(*) FROM pg_proc p JOIN pg_namespace n ON n.oid = "
                          "p.pronamespace WHERE n.nspname = 'public'), "
                          "(SELECT count(*) FROM pg_class c JOIN pg_namespace n ON n.oid = "
                          "c.relnamespace WHERE n.nspname = 'public' AND "
                          "pg_get_userbyid(c.relowner) <> '%1') + (SELECT count(*) FROM pg_proc "
                          "p JOIN pg_namespace n ON n.oid = p.pronamespace WHERE n.nspname = "
                          "'public' AND pg_get_userbyid(p.proowner) <> '%1')")
                          .arg(ownerName))));
        EXPECT_TRUE(q.next());
        const Decimal version =
            ReadSettingCurr(TdmDBUpgrade::VersionKey, ScopeAny, 0, 0, SettingsTable, db);
        return QStringLiteral("%1 %2 tables %3 routines %4 foreign")
            .arg(version.toString(), q.value(0).toString(), q.value(1).toString(),
                 q.value(2).toString());
    }

    // What the suite's database, built by the schema tool, holds.
    static QString expectedContents() { return contents(QSqlDatabase::database(), cluster().user); }

    QString owner, prefix;
    QSqlDatabase admin;
};

TEST_F(SchemaUpgradeNewDatabase, CopiesOneTemplateBuiltOnceAtTheCurrentVersion)
{
    const QString source = NewDatabase::templateName(owner);
    // Asking twice must give one name, as a name that changed between calls would never find the
    // finished template again.
    EXPECT_EQ(NewDatabase::templateName(owner), source);
    EXPECT_NE(NewDatabase::templateName(owner + QLatin1Char('x')), source);

    NewDatabase::create(admin, prefix + QLatin1Char('a'), owner);
    const QString built = templateState(source);
    EXPECT_TRUE(built.startsWith(QLatin1String("ready/"))) << built.toStdString();
    EXPECT_EQ(contents(connectTo(prefix + QLatin1Char('a')), owner), expectedContents());

    NewDatabase::create(admin, prefix + QLatin1Char('b'), owner);
    // The second copy leaves the state text, oid included, as it was after the first.
    EXPECT_EQ(templateState(source), built);
    EXPECT_EQ(contents(connectTo(prefix + QLatin1Char('b')), owner), expectedContents());
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT pg_get_userbyid(datdba) FROM pg_database WHERE "
                                         "datname = '%1b'")
                              .arg(prefix))
                  .toString(),
              owner);

    // A name in use is the server's refusal; the template stays as it was.
    try {
        NewDatabase::create(admin, prefix + QLatin1Char('a'), owner);
        ADD_FAILURE() << "a second database of one name was created";
    } catch (const AppError &e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("already exists")))
            << e.message().toStdString();
    }
    EXPECT_EQ(templateState(source), built);
}

// A template of other scripts is dropped; one under the current name that was
// never finished (a plain database) is built again, never copied as it is.
TEST_F(SchemaUpgradeNewDatabase, StaleAndUnfinishedTemplatesAreNotCopied)
{
    // With process id 4711 the owner is "t_sahip_4711", exactly twelve characters, so the whole of
    // it ends the name; with a longer id the front of the owner is cut off.
    const QString stale = QStringLiteral("veldan_sablon_00%1").arg(owner.right(12));
    adminSql(QStringLiteral("CREATE DATABASE %1 OWNER %2 IS_TEMPLATE true").arg(stale, owner));
    const QString source = NewDatabase::templateName(owner);
    // The template's own name is taken by an ordinary empty database, without the template mark,
    // as an interrupted build would leave it.
    adminSql(QStringLiteral("CREATE DATABASE %1 OWNER %2").arg(source, owner));
    const QString unfinished = templateState(source);
    ASSERT_TRUE(unfinished.startsWith(QLatin1String("open/")));

    NewDatabase::create(admin, prefix + QLatin1Char('c'), owner);
    EXPECT_EQ(templateState(stale), QString());
    const QString rebuilt = templateState(source);
    EXPECT_TRUE(rebuilt.startsWith(QLatin1String("ready/"))) << rebuilt.toStdString();
    // Being ready is not enough: the oid must have changed too, which shows that the empty
    // database was replaced and not just marked as finished.
    EXPECT_NE(rebuilt, unfinished);
    EXPECT_EQ(contents(connectTo(prefix + QLatin1Char('c')), owner), expectedContents());
}
