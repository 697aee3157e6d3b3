#include "NewDatabase.h"

#include "AppError.h"
#include "DbHelpers.h"
#include "ShippedSqlDigest.h"
#include "SqlRunner.h"
#include "TdmDBUpgrade.h"
#include "UpgradeSteps.h"

#include <QCryptographicHash>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>

namespace {

const QString kTemplatePrefix = QStringLiteral("veldan_sablon_");
// Not the upgrade's key: a creation waits for another creation only.
constexpr qint64 kCreateLockKey = 0x56454C44414F;

// Names as given, in double quotes: no text of theirs can leave the name.
QString quoted(const QString &identifier)
{
    return QLatin1Char('"') +
           QString(identifier).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

class CreateLock
{
public:
    explicit CreateLock(const QSqlDatabase &db) : db_(db)
    {
        ExecSql(QStringLiteral("SELECT pg_advisory_lock(%1)").arg(kCreateLockKey), {}, db_);
    }
    ~CreateLock()
    {
        try {
            ExecSql(QStringLiteral("SELECT pg_advisory_unlock(%1)").arg(kCreateLockKey), {}, db_);
        } catch (const AppError &) {
            // A lost connection has released the lock with its session.
        }
    }
    CreateLock(const CreateLock &) = delete;
    CreateLock &operator=(const CreateLock &) = delete;

private:
    QSqlDatabase db_;
};

// Ready: built to the end, marked as a template and closed to connections,
// owned by the owner the copies get.
bool templateReady(const QString &name, const QString &owner, const QSqlDatabase &admin)
{
    return QueryScalarDefault(
               QStringLiteral("SELECT datistemplate AND NOT datallowconn AND "
                              "pg_get_userbyid(datdba) = :PrmSahip FROM pg_database "
                              "WHERE datname = :PrmAd"),
               false, {{QStringLiteral(":PrmAd"), name}, {QStringLiteral(":PrmSahip"), owner}},
               admin)
        .toBool();
}

void dropDatabase(const QString &name, const QSqlDatabase &admin)
{
    const QString db = quoted(name);
    ExecSql(QStringLiteral("ALTER DATABASE %1 WITH IS_TEMPLATE false").arg(db), {}, admin);
    ExecSql(QStringLiteral("DROP DATABASE %1").arg(db), {}, admin);
}

// The owner's templates of other scripts are of no further use.
void dropStaleTemplates(const QString &current, const QString &owner, const QSqlDatabase &admin)
{
    QSqlQuery stale = runSql(
        QStringLiteral("SELECT datname FROM pg_database WHERE starts_with(datname, :PrmOnek) "
                       "AND datname <> :PrmAd AND pg_get_userbyid(datdba) = :PrmSahip"),
        {{QStringLiteral(":PrmOnek"), kTemplatePrefix},
         {QStringLiteral(":PrmAd"), current},
         {QStringLiteral(":PrmSahip"), owner}},
        admin);
    QStringList names;
    while (stale.next())
        names.append(stale.value(0).toString());
    for (const QString &name : names) {
        try {
            dropDatabase(name, admin);
        } catch (const AppError &e) {
            // A copy someone makes of it without the lock keeps it until the next creation.
            qWarning("%s: %s", qPrintable(name), qPrintable(e.message()));
        }
    }
}

// The schema built as the owner, through the road an empty database takes.
void buildSchema(const QString &name, const QString &owner, const QSqlDatabase &admin)
{
    const QString connection = QStringLiteral("veldan-sablon-") + name;
    {
        QSqlDatabase db = QSqlDatabase::cloneDatabase(admin, connection);
        db.setDatabaseName(name);
        if (!db.open())
            throw AppError(db.lastError().text());
        const auto close = qScopeGuard([&db] { db.close(); });
        if (QueryScalar(QStringLiteral("SELECT current_user"), {}, db).toString() != owner)
            ExecSql(QStringLiteral("SET ROLE %1").arg(quoted(owner)), {}, db);
        TdmDBUpgrade upgrade(db);
        upgrade.setInteractive(false);
        if (!upgrade.UpgradeDatabase())
            throw AppError(upgrade.lastError());
    }
    QSqlDatabase::removeDatabase(connection);
}

void buildTemplate(const QString &name, const QString &owner, const QSqlDatabase &admin)
{
    const QString db = quoted(name);
    // One left half-built by a failed creation is built again from nothing.
    if (QueryScalarDefault(QStringLiteral("SELECT true FROM pg_database WHERE datname = :PrmAd"),
                           false, {{QStringLiteral(":PrmAd"), name}}, admin)
            .toBool())
        dropDatabase(name, admin);
    ExecSql(QStringLiteral("CREATE DATABASE %1 OWNER %2 %3")
                .arg(db, quoted(owner), NewDatabase::LocaleClause),
            {}, admin);
    try {
        buildSchema(name, owner, admin);
    } catch (const AppError &) {
        ExecSql(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(db), {}, admin);
        throw;
    }
    ExecSql(
        QStringLiteral("ALTER DATABASE %1 WITH IS_TEMPLATE true ALLOW_CONNECTIONS false").arg(db),
        {}, admin);
}

} // namespace

QString NewDatabase::templateName(const QString &owner)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QByteArray &part : {QByteArray(kShippedSqlDigest),
                                   UpgradeSteps::all().last().threshold.toUtf8(), owner.toUtf8()}) {
        hash.addData(part);
        hash.addData(QByteArrayView("\0", 1));
    }
    return kTemplatePrefix + QString::fromLatin1(hash.result().toHex().left(16));
}

void NewDatabase::create(QSqlDatabase &admin, const QString &name, const QString &owner)
{
    const QString source = templateName(owner);
    CreateLock lock(admin);
    if (!templateReady(source, owner, admin)) {
        buildTemplate(source, owner, admin);
        dropStaleTemplates(source, owner, admin);
    }
    ExecSql(QStringLiteral("CREATE DATABASE %1 OWNER %2 TEMPLATE %3")
                .arg(quoted(name), quoted(owner), quoted(source)),
            {}, admin);
}
