#pragma once

#include "Decimal.h"
#include "SqlScript.h"

#include <QList>
#include <QString>
#include <QStringList>

// One step of the schema history: its number (the version recorded once it
// is done) and the scripts it runs, in order. The numbers compare as decimal
// numbers: 2015.1 is the tenth step of 2015 and comes after 2015.07, 2017.131
// lies between 2017.13 and 2017.14.
struct UpgradeStep
{
    QString threshold; // as written: "2015.1"
    Decimal version;   // its value
    QStringList scripts;
    bool backupFirst = false;
};

namespace UpgradeSteps {

// The 145 steps in order.
const QList<UpgradeStep> &all();

// The script a threshold runs by the naming rule: 2015.1 runs DBUP2015_10,
// 2014.4 runs DBUP2014_4, 2017.131 runs DBUP2017_131.
QString scriptNameOf(const QString &threshold);

// The text of a step script as shipped (":/sql/steps/<name>.sql");
// AppError when there is none.
QString shippedScript(const QString &name);

// The script split into the parts it runs: its own text, with every line
// "--#include <folder>/*" (or "--#include <folder>/<file>.sql") replaced by
// the files it names under :/sql, in name order, each a part of its own.
QList<SqlScriptPart> expandIncludes(const QString &name, const QString &text);

} // namespace UpgradeSteps
