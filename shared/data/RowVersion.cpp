/*
 * Lets a save find out that its row has changed since it was read. The versions a save accepts are
 * bound as one array parameter to the shared condition, and a write that touched no row is turned
 * into an error by a second query. A table in memory, guarded by one mutex, links each version
 * this program replaced to the one it made, so that its own earlier saves are accepted.
 */
#include "RowVersion.h"

#include "DbHelpers.h"
#include "SqlRunner.h"

#include <QHash>
#include <QMutex>

const QString kRowChangedText =
    QStringLiteral("Bu kayıt siz açtıktan sonra başka bir kullanıcı tarafından değiştirildi; "
                   "değişiklikleriniz kaydedilmedi. Kaydı yeniden açınız.");
const QString kRowDeletedText =
    QStringLiteral("Bu kayıt siz açtıktan sonra başka bir kullanıcı tarafından silindi; "
                   "değişiklikleriniz kaydedilmedi.");
const QString kRowVersionCondition =
    QStringLiteral("xmin::text = ANY (CAST(:PrmVeldanRowVersion AS text[]))");
const QString kRowVersionParam = QStringLiteral(":PrmVeldanRowVersion");

RowChangedError::RowChangedError(bool deleted)
    : AppError(deleted ? kRowDeletedText : kRowChangedText), deleted_(deleted)
{}

QString RowVersionsParam(const QStringList &versions)
{
    // Transaction ids are digits only, so the array text needs no quoting.
    for (const QString &version : versions)
        for (const QChar c : version)
            if (!c.isDigit())
                throw AppError(QStringLiteral("Geçersiz kayıt sürümü: ") + version);
    // Versions 100 and 105 become "{100,105}". An empty list becomes "{}", which no row matches.
    return QLatin1Char('{') + versions.join(QLatin1Char(',')) + QLatin1Char('}');
}

QString RowVersionOf(const QString &alias)
{
    return checkedIdentifier(alias) + QStringLiteral(".xmin::text");
}

void CheckVersionedWrite(int rowsAffected, const QString &table, const QString &keyColumn,
                         const QVariant &key, const QSqlDatabase &db)
{
    if (rowsAffected > 0)
        return;
    // The write's own result cannot tell a missing row from one with another version, so the row
    // is looked up by key alone.
    const bool exists =
        QueryScalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE %2 = :PrmVeldanKey)")
                        .arg(checkedIdentifier(table), checkedIdentifier(keyColumn)),
                    {{QStringLiteral(":PrmVeldanKey"), key}}, db)
            .toBool();
    throw RowChangedError(!exists);
}

namespace {

// The chain is a convenience, not a record: past this size it starts again,
// and a save from a read older than that is refused as a stranger's change.
constexpr qsizetype kOwnWritesKept = 10000;

// Connections of several threads (a server tool, the benchmarks) note their
// writes at once.
QMutex &ownWritesLock()
{
    static QMutex lock;
    return lock;
}

// Callers must hold ownWritesLock for as long as they use the returned hash.
QHash<QString, QString> &ownWrites()
{
    static QHash<QString, QString> writes;
    return writes;
}

QString ownWriteKey(const QString &connection, const QString &table, const QVariant &key,
                    const QString &version)
{
    // The unit separator keeps neighbouring parts apart: without it, key 1 with version 23 and key
    // 12 with version 3 would give the same text.
    return connection + QLatin1Char('\x1f') + table.toLower() + QLatin1Char('\x1f') +
           key.toString() + QLatin1Char('\x1f') + version;
}

} // namespace

QStringList OwnRowVersions(const QString &connection, const QString &table, const QVariant &key,
                           const QString &readVersion)
{
    const QMutexLocker locker(&ownWritesLock());
    QStringList versions{readVersion};
    // Follows the links from the read version on. With 100 to 105 and 105 to 109 noted, a read at
    // 100 gives {100, 105, 109}. The contains check ends the walk should the links form a circle.
    for (auto it = ownWrites().constFind(ownWriteKey(connection, table, key, readVersion));
         it != ownWrites().constEnd() && !versions.contains(it.value());
         it = ownWrites().constFind(ownWriteKey(connection, table, key, versions.last())))
        versions.append(it.value());
    return versions;
}

void NoteOwnRowWrite(const QString &connection, const QString &table, const QVariant &key,
                     const QString &oldVersion, const QString &newVersion)
{
    if (oldVersion == newVersion)
        return;
    const QMutexLocker locker(&ownWritesLock());
    if (ownWrites().size() >= kOwnWritesKept)
        ownWrites().clear();
    // A second write from the same old version replaces the first link. If the save from 100 to
    // 105 was rolled back and the next one made 107, the chain from 100 goes on to 107.
    ownWrites().insert(ownWriteKey(connection, table, key, oldVersion), newVersion);
}
