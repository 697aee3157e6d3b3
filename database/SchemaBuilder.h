#pragma once

#include <QSqlDatabase>
#include <QStringList>

// Brings a database to the current schema: the scripts under sql/base, then
// sql/schema (tables, triggers, reference rows), then sql/routines (stored
// functions and procedures), each folder in name order, inside one
// transaction. Every script can run again over its own result.
namespace SchemaBuilder {
QStringList schemaScripts();
// Throws AppError naming the failing script and the server's text.
void createBaseSchema(QSqlDatabase &db);
} // namespace SchemaBuilder
