#pragma once

#include <QString>

// Every protected operation has a permission id; administrators pass every
// check, everyone else needs a grant row that says 1.

QString PermissionDeniedText();
bool HasPermission(int permissionId);
// false on refusal, or AppError with PermissionDeniedText when raise is set.
bool CheckPermission(int permissionId, bool raise = true);
// One grant row per catalogue row, by the user's type.
void InsertDefaultPermissions(int userId, int userType);

enum LogOperation { LogAdd = 1, LogEdit = 2, LogDelete = 3, LogOther = 4 };
// One audit-log row with the server's time and the session's user.
void AddLogTakip(int operation, int rowId, const QString &fileNo, const QString &formName,
                 const QString &tableName, const QString &description);
