#pragma once

#include <QString>

// The row a user left a sheet on, kept per user in the settings store under
// the row table's name + "_SONSATIRID".
QString LastRowSettingName(const QString &table);
int ReadLastRow(const QString &table, int userId);
void SaveLastRow(const QString &table, int userId, int rowId);
// Removes the remembered row once it no longer exists.
void ForgetLastRow(const QString &table, int userId, int rowId);
