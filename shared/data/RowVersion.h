#pragma once

#include "AppError.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

// A save of a row read earlier carries the row's version (PostgreSQL's xmin,
// which every committed change of the row renews) in its WHERE: when another
// workstation saved or deleted the row since it was read, the save changes
// nothing and this error says which of the two happened. No lock is held
// while the user edits.
class RowChangedError : public AppError
{
public:
    explicit RowChangedError(bool deleted);
    bool deleted() const { return deleted_; }

private:
    bool deleted_;
};

extern const QString kRowChangedText;
extern const QString kRowDeletedText;

// The version column of a table row, as a select list item of the table's
// alias (or name): "<alias>.xmin::text".
QString RowVersionOf(const QString &alias);
// The condition a versioned UPDATE or DELETE adds to its key condition: the
// row still has one of the versions bound as :PrmVeldanRowVersion, in the
// form RowVersionsParam makes.
extern const QString kRowVersionCondition;
extern const QString kRowVersionParam;
QString RowVersionsParam(const QStringList &versions);

// After a versioned UPDATE or DELETE of one row: throws RowChangedError when
// it touched nothing, telling a deleted row from a changed one.
void CheckVersionedWrite(int rowsAffected, const QString &table, const QString &keyColumn,
                         const QVariant &key, const QSqlDatabase &db = QSqlDatabase::database());

// Two datasets of one program may edit the same row (a record and its logo):
// a save one of them made is no other user's change for the other. Each
// versioned save notes the version it replaced and the one it made, per
// connection; a later save of the row from an older read accepts the read
// version and the versions its own program made from it (a rolled-back save
// leaves the row at an earlier one), and sends only its own changed columns.
QStringList OwnRowVersions(const QString &connection, const QString &table, const QVariant &key,
                           const QString &readVersion);
void NoteOwnRowWrite(const QString &connection, const QString &table, const QVariant &key,
                     const QString &oldVersion, const QString &newVersion);
