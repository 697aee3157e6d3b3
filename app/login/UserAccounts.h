#pragma once

#include <QString>

// The rules between user types and the storage of a user row, behind the
// user list, its record dialog and the grant screen.

enum UserType
{
    UserAdministrator = 1, // "Yönetici"
    UserUnitManager = 2,   // "Birim Yetkilisi"
    UserStandard = 3,      // "Standart"
};
QString UserTypeName(int userType);

enum class UserOperation
{
    Edit = 1,
    Delete = 2,
    Grant = 3,
};

// Why the logged-in user may not do the operation on a row of that type and
// unit; empty when he may.
QString UserRankRefusal(UserOperation operation, int rowType, int rowUnit);
// Shows the refusal as a warning; false when refused.
bool CheckUserRank(UserOperation operation, int rowType, int rowUnit);

// One user as the record dialog edits it. The password is never read back:
// the stored hash only tells whether there is one.
struct UserRecord
{
    int userId = 0; // 0 for a new user
    QString rowVersion; // the stored row's version when it was read; the save checks it
    QString userName;
    QString password; // typed; empty keeps a stored password
    bool hasPassword = false;
    QString adSoyad;
    QString unvani;
    int yetkiTipi = 0;
    int birimId = 0;
    bool aktif = true;
    int sahibi = 1;
    bool addToOfficials = false; // also into the officials pool (new users)
};

UserRecord ReadUserRecord(int userId);

// Which of type, unit and active flag the logged-in user may change on the
// record, given the type now chosen in the dialog.
struct UserFieldRules
{
    bool typeEditable = true;
    bool unitEditable = true;
    bool activeEditable = true;
    bool forcedToOwnUnit = false; // a non-administrator makes standard users of his unit
};
UserFieldRules UserFieldRulesFor(const UserRecord &remembered, bool add, int chosenType);

enum class UserField
{
    None,
    UserName,
    Password,
    Type,
    FullName,
    Unit,
};
struct UserRecordProblem
{
    QString message; // empty: the record may be saved
    UserField field = UserField::None;
};

// The checks of "Kaydet" in their order. Puts back the type, unit and active
// flag where the logged-in user may not change them.
UserRecordProblem CheckUserRecord(UserRecord &record, const UserRecord &remembered, bool add);
// Inserts or updates the row in one transaction; a new user also gets his
// default grants. Returns the user id. AppError with the server's text;
// RowChangedError when another user saved or deleted the row since
// `remembered` was read.
int SaveUserRecord(const UserRecord &record, const UserRecord &remembered, bool add);

struct UserDeleteRefusal
{
    enum Kind
    {
        None,
        OriginalData, // the system account: an error
        Rank,         // the rank rule: a warning
        Information,
    };
    Kind kind = None;
    QString message;
};
// The guards of "Sil" in their order, before the question.
UserDeleteRefusal CheckUserDelete(int userId, const QString &userName, int rowType, int rowUnit,
                                  int sahibi);
// The user's grants, then the user, in one transaction.
void DeleteUser(int userId);

// A grant cell's next value: 2 (refused) becomes 1, anything else 2.
int ToggledGrant(int grant);
// Whether the logged-in user may change a grant for which he holds ownGrant
// himself (0 when he has no row for it, which counts as refused).
bool MayChangeGrant(int ownGrant);

struct PasswordChangeProblem
{
    enum Field
    {
        None,
        Current,
        New,
        Repeat,
    };
    QString message; // empty: changed
    Field field = None;
};
// Checks the three boxes of the password dialog and stores the new password's
// hash for the logged-in user.
PasswordChangeProblem ChangeOwnPassword(const QString &current, const QString &newPassword,
                                        const QString &repeated);
