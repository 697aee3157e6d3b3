#pragma once

#include <QSqlDatabase>

// The current schema in one go: the files of sql/base, sql/schema (tables,
// triggers, reference rows) and sql/routines (stored functions and
// procedures), each folder in name order, inside one transaction. Every file
// runs again over its own result, so the schema tests use this to show that a
// second run changes nothing. Databases themselves are built and kept current
// by the upgrade steps (TdmDBUpgrade), whose last step runs the same files.
namespace SchemaBuilder {
// Throws SqlScriptError naming the failing file and statement.
void createBaseSchema(QSqlDatabase &db);
// The script that brings in those three folders, as the upgrade's new-database
// path runs it in a transaction of its own.
QString currentSchemaScript();
} // namespace SchemaBuilder
