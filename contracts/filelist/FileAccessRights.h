#pragma once

#include <QString>
#include <QVariantMap>

// Who may enter a contract file beyond the permission ids: the file's own
// list of users (DOSYA_YETKI).

enum FileAccessResult
{
    FileAccessNone = 0,      // no row for the user
    FileAccessGranted = 1,   // a row in force
    FileAccessSuspended = 2, // a row whose right is suspended
};

// The logged-in user's row for the file.
int FileAccess(int dosyaId);

// Gives the user (-1: the logged-in one) a row on the file carrying his own
// active flag, unless he has one; an existing row is never changed.
bool GrantDosyaYetki(int dosyaId, int userId = -1);

// The check every entry into a file goes through. Administrators and unit
// managers pass and collect a row on the file; a standard user needs a row in
// force. With showMessages a refusal tells why, naming the file number.
bool FileAccessAllowed(int dosyaId, const QString &dosyaNo, bool showMessages = true);

// The refusal texts of the check.
QString FileAccessRefusedText(const QString &dosyaNo);
QString FileAccessSuspendedText(const QString &dosyaNo);

enum class AddRightResult
{
    Added,
    AlreadyGranted,
};

// A right in force for the user on the file, with its audit row.
AddRightResult AddFileRight(int dosyaId, const QString &dosyaNo, int userId,
                            const QString &formName);

// Removes a right granted on the rights screen with its audit row; false, and
// nothing removed, for the owner's row.
bool RemoveFileRight(int rightId, const QString &dosyaNo, const QString &formName);

struct FileRightsStatement
{
    QString sql;
    QVariantMap params;
};

// The users who may be given a right on the file: active accounts other than
// the owner; for anyone but an administrator only those of the file's unit.
FileRightsStatement CandidateUsersStatement(int ownerId, int fileUnitId);

// The file's rights with the users' names and the file number.
FileRightsStatement FileRightsListStatement(int dosyaId);
