/*
 * Creates a PostgreSQL database with a login role of its own, or hands an existing database to
 * such a role, and keeps the names and password for the caller. Statements about the whole server
 * run on the administrator connection, while work inside one database goes through a short-lived
 * DatabaseConnection. Helpers report failure by throwing AppError, which CreateNewDatabase() and
 * ConfigureExistingDatabase() turn into an error box and -1. DDL takes no bound parameters, so
 * names pass through quoted() and passwords through passwordVerifier() before they enter a
 * statement.
 */
#include "DatabaseSetup.h"

#include "AdministratorAccount.h"
#include "AppError.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "NewDatabase.h"
#include "TdmDBUpgrade.h"
#include "TransactionGuard.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <libpq-fe.h>
#include <sodium.h>

namespace {

// The capital letter survives only in quoted statements; PostgreSQL folds unquoted names to lower
// case.
const QString kDatabasePrefix = QStringLiteral("Veldan");
// IsApplicationRole() repeats this prefix in its pattern, so the two must change together.
const QString kRolePrefix = QStringLiteral("vuveraredar");
constexpr int kPasswordLength = 32;

// The server's own databases; "postgres" is the maintenance database.
const QStringList kSystemDatabases = {QStringLiteral("postgres"), QStringLiteral("template0"),
                                      QStringLiteral("template1")};

// No quote and no dot: the driver passes a name that looks quoted unchanged
// and splits one with a dot, so neither may reach it.
bool validIdentifier(const QString &name)
{
    // Digits, blanks, hyphens and $ may follow the first character but not be it: "Veldan1"
    // passes, "1Veldan" does not.
    static const QRegularExpression shape(QStringLiteral("^[\\p{L}_][\\p{L}\\p{N}_$ -]*$"));
    // PostgreSQL keeps 63 bytes of a name and cuts the rest, so bytes count and not characters: 40
    // times "ş" is 80 bytes and fails.
    return name.toUtf8().size() <= 63 && shape.match(name).hasMatch();
}

// Gaps are filled: with "Veldan1" and "Veldan3" taken, the answer is "Veldan2". The name is not
// reserved; if someone else takes it first, the later CREATE fails.
QString smallestFree(const QString &prefix, const QStringList &existing, Qt::CaseSensitivity cs)
{
    for (int n = 1;; ++n) {
        const QString name = prefix + QString::number(n);
        if (!existing.contains(name, cs))
            return name;
    }
}

// Reads the first column of the remaining rows into memory, so the result no longer depends on the
// query or its connection.
QStringList column(QSqlQuery query)
{
    QStringList values;
    while (query.next())
        values << query.value(0).toString();
    return values;
}

// An own connection to one database of the administrator's server, closed
// and removed when it goes.
class DatabaseConnection
{
public:
    // Qt keeps connections in a registry by name; the random part keeps two objects of this class
    // from taking each other's entry.
    DatabaseConnection(const QSqlDatabase &admin, const QString &database)
        : name_(QStringLiteral("kurulum-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
    {
        // The clone copies the driver, host and login but is not open yet, so the database name
        // can still be changed.
        QSqlDatabase db = QSqlDatabase::cloneDatabase(admin, name_);
        db.setDatabaseName(database);
        if (!db.open()) {
            // The destructor does not run when the constructor throws, so the entry is removed
            // here. The error text is read first, and db is reset because removeDatabase() expects
            // no handle to be left.
            const QString error = db.lastError().text();
            db = {};
            QSqlDatabase::removeDatabase(name_);
            throw AppError(error);
        }
    }
    // Handles obtained from db() must be gone by now. Callers get this by declaring them after the
    // DatabaseConnection, which destroys them before it. The false argument looks the connection
    // up without opening it.
    ~DatabaseConnection()
    {
        QSqlDatabase::database(name_, false).close();
        QSqlDatabase::removeDatabase(name_);
    }
    // A copy would close and remove the connection while the original still uses it.
    DatabaseConnection(const DatabaseConnection &) = delete;
    DatabaseConnection &operator=(const DatabaseConnection &) = delete;

    // Looked up by name on each call; a QSqlDatabase member would still hold the connection while
    // the destructor removes it.
    QSqlDatabase db() const { return QSqlDatabase::database(name_, false); }

private:
    QString name_;
};

// What the public schema holds and the role does not own yet, each as
// "ALTER <kind> <name>", where name is the server's quoting of the catalog's
// names. Sequences that belong to a column and the members of extensions
// follow their owners.
const QString kPublicObjects = QStringLiteral(R"(
SELECT 'ALTER ' || CASE c.relkind WHEN 'v' THEN 'VIEW' WHEN 'm' THEN 'MATERIALIZED VIEW'
         WHEN 'f' THEN 'FOREIGN TABLE' WHEN 'S' THEN 'SEQUENCE' ELSE 'TABLE' END
       || ' ' || format('%I.%I', n.nspname, c.relname)
  FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
 WHERE n.nspname = 'public' AND c.relkind IN ('r', 'p', 'v', 'm', 'f', 'S')
   AND pg_get_userbyid(c.relowner) <> :PrmRol
   AND NOT EXISTS (SELECT 1 FROM pg_depend d WHERE d.classid = 'pg_class'::regclass
                   AND d.objid = c.oid AND d.deptype IN ('a', 'i', 'e'))
UNION ALL
SELECT 'ALTER ' || CASE p.prokind WHEN 'a' THEN 'AGGREGATE' ELSE 'ROUTINE' END || ' '
       || p.oid::regprocedure::text
  FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace
 WHERE n.nspname = 'public' AND pg_get_userbyid(p.proowner) <> :PrmRol
   AND NOT EXISTS (SELECT 1 FROM pg_depend d WHERE d.classid = 'pg_proc'::regclass
                   AND d.objid = p.oid AND d.deptype = 'e')
UNION ALL
SELECT 'ALTER ' || CASE t.typtype WHEN 'd' THEN 'DOMAIN' ELSE 'TYPE' END || ' '
       || format('%I.%I', n.nspname, t.typname)
  FROM pg_type t JOIN pg_namespace n ON n.oid = t.typnamespace
 WHERE n.nspname = 'public' AND t.typtype IN ('c', 'd', 'e', 'r')
   AND pg_get_userbyid(t.typowner) <> :PrmRol
   AND (t.typrelid = 0 OR (SELECT relkind FROM pg_class WHERE oid = t.typrelid) = 'c')
   AND NOT EXISTS (SELECT 1 FROM pg_depend d WHERE d.classid = 'pg_type'::regclass
                   AND d.objid = t.oid AND d.deptype = 'e')
)");

} // namespace

// Copies of a QSqlDatabase share one connection, so admin_ is the caller's connection. It must be
// open already, and this class does not close it.
DatabaseSetup::DatabaseSetup(const QSqlDatabase &admin) : admin_(admin) {}

// With "veldan1" on the server the answer is "Veldan2".
QString DatabaseSetup::NewDatabaseName(const QStringList &existing)
{
    return smallestFree(kDatabasePrefix, existing, Qt::CaseInsensitive);
}

QString DatabaseSetup::NewRoleName(const QStringList &existing)
{
    return smallestFree(kRolePrefix, existing, Qt::CaseSensitive);
}

bool DatabaseSetup::IsApplicationRole(const QString &role)
{
    // Accepts the numbers smallestFree() can give, from 1 and without leading zeros;
    // "vuveraredar0" and "vuveraredar01" count as foreign roles.
    static const QRegularExpression shape(QStringLiteral("^vuveraredar[1-9][0-9]*$"));
    return shape.match(role).hasMatch();
}

QString DatabaseSetup::RandomPassword()
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // sodium_init() returns 1 when the library is already initialised, so only a negative result
    // is a failure and repeated calls do no harm.
    if (sodium_init() < 0)
        throw AppError(QStringLiteral("Şifreleme kitaplığı başlatılamadı."));
    QString password;
    // sizeof counts the terminating zero; less 1 it leaves 62 characters, indexes 0 to 61.
    // randombytes_uniform() gives each the same chance, which a plain remainder would not.
    for (int i = 0; i < kPasswordLength; ++i)
        password += QLatin1Char(letters[randombytes_uniform(sizeof letters - 1)]);
    return password;
}

QStringList DatabaseSetup::ListDatabases() const
{
    // Databases that refuse connections are left out because adopt() has to connect to the chosen
    // one. The template filter does not catch "postgres", hence the list of names below.
    QStringList names = column(runSql(QStringLiteral("SELECT datname FROM pg_database WHERE "
                                                     "datallowconn AND NOT datistemplate "
                                                     "ORDER BY datname"),
                                      {}, admin_));
    names.removeIf([](const QString &name) { return kSystemDatabases.contains(name); });
    return names;
}

DatabaseSetup::ServerInstance DatabaseSetup::GetServerInstanceName() const
{
    // Over a Unix-domain socket inet_server_port() is NULL, which toInt() turns into port 0.
    QSqlQuery query = runSql(
        QStringLiteral("SELECT current_setting('cluster_name'), inet_server_port()"), {}, admin_);
    if (!query.next())
        return {};
    return {query.value(0).toString(), query.value(1).toInt()};
}

// Roles belong to the whole cluster, so this one list covers the owners of all its databases.
QStringList DatabaseSetup::roleNames() const
{
    return column(runSql(QStringLiteral("SELECT rolname FROM pg_roles"), {}, admin_));
}

// Throws before any SQL is sent when the name does not have the accepted shape; otherwise returns
// it ready to be put into a statement.
QString DatabaseSetup::quoted(const QString &identifier) const
{
    if (!validIdentifier(identifier))
        throw AppError(QStringLiteral("Geçersiz ad: ") + identifier);
    return admin_.driver()->escapeIdentifier(identifier, QSqlDriver::TableName);
}

// Lets libpq compute the verifier on this side of the connection. PostgreSQL recognises the form
// and stores it as it is, without hashing it again.
QString DatabaseSetup::passwordVerifier(const QString &role, const QString &password) const
{
    // The type name is compared first because data() is cast without a check. A handle of another
    // type or a null pointer ends in the exception below.
    const QVariant handle = admin_.driver()->handle();
    // The driver registers the handle under libpq's struct name.
    PGconn *conn = qstrcmp(handle.typeName(), "pg_conn*") == 0
                       ? *static_cast<PGconn *const *>(handle.data())
                       : nullptr;
    if (conn == nullptr)
        throw AppError(QStringLiteral("Yönetici bağlantısı açık değil."));
    // Naming the algorithm makes the result independent of the server's password_encryption
    // setting.
    char *verifier = PQencryptPasswordConn(conn, password.toUtf8().constData(),
                                           role.toUtf8().constData(), "scram-sha-256");
    if (verifier == nullptr)
        throw AppError(QString::fromUtf8(PQerrorMessage(conn)).trimmed());
    // libpq allocated the text, so it is copied and then released with PQfreemem(), before the
    // check below can throw.
    const QString result = QString::fromLatin1(verifier);
    PQfreemem(verifier);
    // Base64 and the separators only: the literal below cannot be left.
    static const QRegularExpression shape(QStringLiteral("^SCRAM-SHA-256\\$[0-9A-Za-z+/=:$]+$"));
    if (!shape.match(result).hasMatch())
        throw AppError(QStringLiteral("Parola özeti hesaplanamadı."));
    return result;
}

void DatabaseSetup::closeToOthers(const QString &database, const QString &role)
{
    const QString db = quoted(database);
    const QString owner = quoted(role);
    // By default PUBLIC may connect to a new database and make temporary tables in it; both rights
    // go before the role gets its own CONNECT.
    ExecSql(QStringLiteral("REVOKE ALL ON DATABASE %1 FROM PUBLIC").arg(db), {}, admin_);
    ExecSql(QStringLiteral("GRANT CONNECT ON DATABASE %1 TO %2").arg(db, owner), {}, admin_);
}

// As the role, so that it owns every object the build makes; the
// administrator's own login reaches the server wherever the setup runs.
void DatabaseSetup::buildSchema(const QString &database, const QString &role,
                                const QString &administratorPassword)
{
    DatabaseConnection connection(admin_, database);
    const QSqlDatabase db = connection.db();
    // SET ROLE lasts for the session, so it covers the upgrade and the administrator account
    // alike. The session ends with this function, and admin_ keeps its own role.
    ExecSql(QStringLiteral("SET ROLE %1").arg(quoted(role)), {}, db);
    TdmDBUpgrade upgrade(db);
    // Set before the test hook runs, so the hook has the last word on the options.
    upgrade.setInteractive(false);
    if (upgradeOptions_)
        upgradeOptions_(upgrade);
    if (!upgrade.UpgradeDatabase())
        throw AppError(upgrade.lastError());
    // Comes after the upgrade because it writes to USERS, which a new database does not have
    // before.
    SetAdministratorPassword(QStringLiteral("SISTEM"), administratorPassword, db);
}

// Runs inside a catch block: an AppError escaping from here would skip the remaining drop and hide
// the first error, so it only goes to the log.
void DatabaseSetup::dropQuietly(const QString &statement)
{
    try {
        ExecSql(statement, {}, admin_);
    } catch (const AppError &e) {
        qWarning("%s", qPrintable(e.message()));
    }
}

int DatabaseSetup::CreateNewDatabase(const QString &administratorPassword)
{
    // These record what has been made so far, and the catch block removes just that. CREATE
    // DATABASE cannot run in a transaction, so a rollback could not do this work.
    QString createdRole;
    QString createdDatabase;
    try {
        // SetAdministratorPassword() refuses an empty password too, but only after the whole
        // schema is built; here there is nothing to undo yet.
        if (administratorPassword.isEmpty())
            throw AppError(QStringLiteral("Yönetici parolası boş olamaz."));
        // Asks for every database, since templates and those that refuse connections occupy names
        // as well; ListDatabases() leaves them out.
        const QString database = NewDatabaseName(
            column(runSql(QStringLiteral("SELECT datname FROM pg_database"), {}, admin_)));
        const QString role = NewRoleName(roleNames());
        const QString password = RandomPassword();
        ExecSql(QStringLiteral("CREATE ROLE %1 LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE "
                               "PASSWORD '%2'")
                    .arg(quoted(role), passwordVerifier(role, password)),
                {}, admin_);
        // Set only after CREATE ROLE succeeded, so a role of the same name that someone else made
        // meanwhile is not dropped.
        createdRole = role;
        ExecSql(QStringLiteral("CREATE DATABASE %1 OWNER %2 %3")
                    .arg(quoted(database), quoted(role), NewDatabase::LocaleClause),
                {}, admin_);
        createdDatabase = database;
        // Closed before the build, so that PUBLIC's right to connect is gone by the time tables
        // and accounts appear.
        closeToOthers(database, role);
        buildSchema(database, role, administratorPassword);
        // Stored only after the last step that can fail, so the getters do not name a database
        // that was dropped again.
        databaseName_ = database;
        roleName_ = role;
        rolePassword_ = password;
        return 0;
    } catch (const AppError &e) {
        // The database goes first, because PostgreSQL refuses to drop a role that still owns one.
        // FORCE ends sessions that are still connected to it.
        if (!createdDatabase.isEmpty())
            dropQuietly(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)")
                            .arg(quoted(createdDatabase)));
        if (!createdRole.isEmpty())
            dropQuietly(QStringLiteral("DROP ROLE IF EXISTS %1").arg(quoted(createdRole)));
        ErrorBoxEx(ErrorHeading, ErrorText, e.message());
        return -1;
    }
}

// One transaction: a role made here and every change of owner stand or fall
// together.
void DatabaseSetup::adopt(const QString &database, const QString &password)
{
    DatabaseConnection connection(admin_, database);
    const QSqlDatabase db = connection.db();
    // The table public.zvargenel marks a database of the suite. to_regclass() gives NULL for a
    // missing table where a plain cast would raise an error.
    const bool ours =
        QueryScalar(QStringLiteral("SELECT to_regclass('public.zvargenel') IS NOT NULL"), {}, db)
            .toBool();
    // Empty means no relation (table, view, index, sequence) and no routine in the public schema;
    // other schemas are not looked at.
    const bool empty =
        QueryScalar(QStringLiteral("SELECT NOT EXISTS (SELECT 1 FROM pg_class c JOIN pg_namespace "
                                   "n ON n.oid = c.relnamespace WHERE n.nspname = 'public') AND "
                                   "NOT EXISTS (SELECT 1 FROM pg_proc p JOIN pg_namespace n ON "
                                   "n.oid = p.pronamespace WHERE n.nspname = 'public')"),
                    {}, db)
            .toBool();
    if (!ours && !empty)
        throw AppError(ForeignDatabase);

    const QString owner =
        QueryScalar(QStringLiteral("SELECT pg_get_userbyid(datdba) FROM pg_database WHERE "
                                   "datname = current_database()"),
                    {}, db)
            .toString();
    // Unlike CREATE DATABASE, the role and owner statements below can be rolled back. They must
    // run on db, since a statement on admin_ would be outside this transaction.
    TransactionGuard transaction(db);
    // An owner "vuveraredar2" is kept; an owner "postgres" is replaced by a new role,
    // "vuveraredar1" if that name is free.
    const QString role = IsApplicationRole(owner) ? owner : NewRoleName(roleNames());
    const QString roleName = quoted(role);
    // True only for a kept owner, because NewRoleName() returns a name that is not in the list of
    // existing roles.
    if (role == owner) {
        // From the commit on the previous password no longer works, so other holders of this
        // role's login need the new one.
        ExecSql(QStringLiteral("ALTER ROLE %1 LOGIN PASSWORD '%2'")
                    .arg(roleName, passwordVerifier(role, password)),
                {}, db);
    } else {
        ExecSql(QStringLiteral("CREATE ROLE %1 LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE "
                               "PASSWORD '%2'")
                    .arg(roleName, passwordVerifier(role, password)),
                {}, db);
        ExecSql(QStringLiteral("ALTER DATABASE %1 OWNER TO %2").arg(quoted(database), roleName), {},
                db);
    }
    // A kept owner takes over what others made in its database as well: the
    // program's upgrades alter every object.
    ExecSql(QStringLiteral("ALTER SCHEMA public OWNER TO %1").arg(roleName), {}, db);
    // The list is complete before the first ALTER changes the catalogs it came from. Its names are
    // already quoted by the server and bypass quoted(), whose shape check could refuse them.
    for (const QString &object :
         column(runSql(kPublicObjects, {{QStringLiteral(":PrmRol"), role}}, db)))
        ExecSql(object + QStringLiteral(" OWNER TO ") + roleName, {}, db);
    // Set ahead of the commit; if that throws, ConfigureExistingDatabase() clears it again.
    roleName_ = role;
    transaction.commit();
}

int DatabaseSetup::ConfigureExistingDatabase(const QString &database)
{
    try {
        // Checking against the list also turns away the server's own databases, not just misspelt
        // names.
        if (!ListDatabases().contains(database))
            throw AppError(QStringLiteral("Veritabanı bulunamadı: ") + database);
        const QString password = RandomPassword();
        adopt(database, password);
        // adopt() has stored the role name itself, as only it knows whether the owner was kept.
        databaseName_ = database;
        rolePassword_ = password;
        return 0;
    } catch (const AppError &e) {
        roleName_.clear();
        // Recognised by its text, so adopt() must throw the constant unchanged.
        if (e.message() == ForeignDatabase)
            ErrorBox(ForeignDatabase);
        else
            ErrorBoxEx(ErrorHeading, ErrorText, e.message());
        return -1;
    }
}
