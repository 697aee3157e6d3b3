#pragma once

#include <QSqlDatabase>
#include <QStringList>

// Creates the shipped base database: the scripts under sql/base, in name
// order, inside one transaction. A new installation starts from it and the
// upgrade steps take it further.
namespace SchemaBuilder {
QStringList baseScripts();
// Throws AppError naming the failing script and the server's text.
void createBaseSchema(QSqlDatabase &db);
} // namespace SchemaBuilder
