/*
 * Remembers for each user and row table the row a sheet was left on, as an integer user setting.
 * All access goes through one setting name, for example PUANTAJ_7_SONSATIRID, and reading falls
 * back to 0.
 */
#include "PuantajLastRow.h"

#include "DbHelpers.h"
#include "SettingsStore.h"

QString LastRowSettingName(const QString &table)
{
    return table + QStringLiteral("_SONSATIRID");
}

int ReadLastRow(const QString &table, int userId)
{
    return ReadSettingInt(LastRowSettingName(table), ScopeUser, userId, 0);
}

void SaveLastRow(const QString &table, int userId, int rowId)
{
    WriteSettingInt(LastRowSettingName(table), rowId, ScopeUser, userId, 0);
}

void ForgetLastRow(const QString &table, int userId, int rowId)
{
    // The row id is part of the condition: if 12 is remembered, forgetting 9 deletes nothing.
    DeleteRecords(SettingsTable,
                  QStringLiteral("DEGADI = :name AND VALINT2 = :id AND USERID = :user"),
                  {{QStringLiteral(":name"), LastRowSettingName(table)},
                   {QStringLiteral(":id"), rowId},
                   {QStringLiteral(":user"), userId}});
}
