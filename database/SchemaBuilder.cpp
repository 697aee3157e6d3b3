/*
 * Feeds one include script to the expander and the statement runner; the order of its lines is the
 * order in which the folders' files run.
 */
#include "SchemaBuilder.h"

#include "SqlScript.h"
#include "TransactionGuard.h"
#include "UpgradeSteps.h"

QString SchemaBuilder::currentSchemaScript()
{
    return QStringLiteral("--#include base/*.sql\n"
                          "--#include schema/*.sql\n"
                          "--#include routines/*.sql\n");
}

void SchemaBuilder::createBaseSchema(QSqlDatabase &db)
{
    TransactionGuard transaction(db);
    SqlScript::run(UpgradeSteps::expandIncludes(QStringLiteral("schema"), currentSchemaScript()),
                   db);
    transaction.commit();
}
