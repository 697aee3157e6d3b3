#include "SchemaBuilder.h"

#include "SqlScript.h"
#include "TransactionGuard.h"
#include "UpgradeSteps.h"

void SchemaBuilder::createBaseSchema(QSqlDatabase &db)
{
    const QString script = QStringLiteral("--#include base/*.sql\n"
                                          "--#include schema/*.sql\n"
                                          "--#include routines/*.sql\n");
    TransactionGuard transaction(db);
    SqlScript::run(UpgradeSteps::expandIncludes(QStringLiteral("schema"), script), db);
    transaction.commit();
}
