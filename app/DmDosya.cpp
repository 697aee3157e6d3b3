/*
 * Registers a default QPSQL connection unless one already exists, hands it out without opening it
 * and closes it on destruction; debug mode also turns on SQL logging.
 */
#include "DmDosya.h"

#include <QLoggingCategory>

TdmDosya::TdmDosya(bool debugMode, QObject *parent) : QObject(parent), sqlMonitor_(debugMode)
{
    setObjectName(QStringLiteral("dmDosya"));
    if (!QSqlDatabase::contains())
        QSqlDatabase::addDatabase(QStringLiteral("QPSQL"));
    if (sqlMonitor_)
        QLoggingCategory::setFilterRules(QStringLiteral("veldan.sql.debug=true"));
}

TdmDosya::~TdmDosya()
{
    mainConnection().close();
}

QSqlDatabase TdmDosya::mainConnection() const
{
    return QSqlDatabase::database(QSqlDatabase::defaultConnection, false);
}
