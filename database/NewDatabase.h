#pragma once

#include <QSqlDatabase>
#include <QString>

// A new database is a copy of a kept template that already holds the current
// schema: the server copies a database in a fraction of the time it takes to
// run the schema's DDL. The template is named by a hash of the schema's
// scripts, the last step and the owner, so a build whose scripts differ never
// copies a stale one: it builds its own (through the upgrade's new-database
// road, as the owner) and drops that owner's older templates. A template is
// marked ready only once its build succeeded, and takes no connections after
// that, so no session can block a copy; one left half-built is built again.
//
// The admin connection is a role that may create databases and act as the
// owner, connected to a database other than the templates (the maintenance
// database "postgres"). Creations on it wait for each other through an
// advisory lock, so two workstations never build one template twice.
namespace NewDatabase {

// How every database of the suite is made: Turkish collation and letter case
// ("i" upper-cases to "İ"), whatever the server's own locale.
inline const QString LocaleClause =
    QStringLiteral("TEMPLATE template0 ENCODING 'UTF8' LOCALE_PROVIDER icu ICU_LOCALE 'tr-TR' "
                   "LOCALE 'C.UTF-8'");

// "veldan_sablon_" and 16 hex digits.
QString templateName(const QString &owner);

// Creates `name`, owned by `owner`, at the current version. Throws AppError
// with the server's text; on a failed template build nothing is created.
void create(QSqlDatabase &admin, const QString &name, const QString &owner);

} // namespace NewDatabase
