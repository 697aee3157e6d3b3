#pragma once

#include <QSqlDatabase>
#include <QString>

// A new database has no password anywhere: the person preparing it chooses
// the administrator's password then. An existing account of that name (in any
// letter case) becomes an active administrator with the new password.
void SetAdministratorPassword(const QString &userName, const QString &password,
                              const QSqlDatabase &db = QSqlDatabase::database());
