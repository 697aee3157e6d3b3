#pragma once

#include "Decimal.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

// The settings store ZVARGENEL: one row per setting, its value in the column
// of its type. A row is found by its name and, by scope, the user and the
// contract file; a write creates the row when it is missing.

enum class SettingType
{
    Str = 1,
    Int = 2,
    Float = 3,
    Curr = 4,
    Date = 5,
    Bool = 6,
    Memo = 7,
};

// 0 finds rows by name alone (a write then reaches every row of that name).
enum SettingScope
{
    ScopeAny = 0,
    ScopeGlobal = 1,
    ScopeUser = 2,
    ScopeFile = 3,
    ScopeUserFile = 4,
};

inline const QString SettingsTable = QStringLiteral("ZVARGENEL");

// The name under which a workstation keeps its own value (scope 1):
// "computer name\key".
QString MachineSettingKey(const QString &key);

// NULL when no row matches or its value is NULL. Several matching rows (scope
// 0): the oldest wins.
QVariant ReadSetting(const QString &key, SettingType type, int fileId, int userId, int scope,
                     const QString &table = SettingsTable,
                     const QSqlDatabase &db = QSqlDatabase::database());
// Returns 0 when the value is written.
int WriteSetting(const QString &key, SettingType type, const QVariant &value, int scope, int userId,
                 int fileId, const QString &table = SettingsTable,
                 const QSqlDatabase &db = QSqlDatabase::database());

QString ReadSettingStr(const QString &key, const QString &defaultValue, int scope, int userId,
                       int fileId, const QString &table = SettingsTable,
                       const QSqlDatabase &db = QSqlDatabase::database());
int ReadSettingInt(const QString &key, int scope, int userId, int fileId,
                   const QString &table = SettingsTable,
                   const QSqlDatabase &db = QSqlDatabase::database());
double ReadSettingFloat(const QString &key, int scope, int userId, int fileId,
                        const QString &table = SettingsTable,
                        const QSqlDatabase &db = QSqlDatabase::database());
Decimal ReadSettingCurr(const QString &key, int scope, int userId, int fileId,
                        const QString &table = SettingsTable,
                        const QSqlDatabase &db = QSqlDatabase::database());
bool ReadSettingBool(const QString &key, bool defaultValue, int scope, int userId, int fileId,
                     const QString &table = SettingsTable,
                     const QSqlDatabase &db = QSqlDatabase::database());

int WriteSettingStr(const QString &key, const QString &value, int scope, int userId, int fileId,
                    const QString &table = SettingsTable,
                    const QSqlDatabase &db = QSqlDatabase::database());
int WriteSettingInt(const QString &key, int value, int scope, int userId, int fileId,
                    const QString &table = SettingsTable,
                    const QSqlDatabase &db = QSqlDatabase::database());
int WriteSettingFloat(const QString &key, double value, int scope, int userId, int fileId,
                      const QString &table = SettingsTable,
                      const QSqlDatabase &db = QSqlDatabase::database());
int WriteSettingCurr(const QString &key, const Decimal &value, int scope, int userId, int fileId,
                     const QString &table = SettingsTable,
                     const QSqlDatabase &db = QSqlDatabase::database());
int WriteSettingBool(const QString &key, bool value, int scope, int userId, int fileId,
                     const QString &table = SettingsTable,
                     const QSqlDatabase &db = QSqlDatabase::database());
