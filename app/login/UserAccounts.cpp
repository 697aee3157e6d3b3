/*
 * Holds the rules for who may edit, delete or grant which user, and the statements that store user
 * records and passwords. Most decisions rest on the session values gYetkiTipi, gBirimID and
 * gUserID, where a smaller type number means a higher rank. The check functions return a refusal
 * text, empty when the action may go on, and the writing functions do not repeat those checks.
 * Callers therefore run CheckUserRecord() before SaveUserRecord() and CheckUserDelete() before
 * DeleteUser(). UserFieldRulesFor() serves both the dialog, to enable fields, and the record
 * check, to enforce the same limits.
 */
#include "UserAccounts.h"

#include "DbHelpers.h"
#include "Dialogs.h"
#include "PasswordHash.h"
#include "Permissions.h"
#include "RowVersion.h"
#include "Session.h"
#include "TransactionGuard.h"
#include "UserLogin.h"

namespace {

const QString kOriginalData = QStringLiteral(
    "Bu kalem programın orjinal verisi olarak tanımlanmıştır.Değişiklik ve silme işlemi "
    "yapamazsınız.");

QString OtherUnitText(UserOperation operation)
{
    switch (operation) {
    case UserOperation::Edit:
        return QStringLiteral(" Biriminiz dışında bir Birim üzerinde değişiklik yapamazsınız..!");
    case UserOperation::Delete:
        return QStringLiteral(" Biriminiz dışında bir Birimden Kullanıcı Silemezsiniz..!");
    case UserOperation::Grant:
        return QStringLiteral(" Biriminiz dışında bir Birim Kullanıcısını Yetkilendiremezsiniz..!");
    }
    return {};
}

QString LowRankText(UserOperation operation)
{
    switch (operation) {
    case UserOperation::Edit:
        return QStringLiteral(" Yetkiniz Bu kullanıcıyı Değiştirmek için yeterli değildir.");
    case UserOperation::Delete:
        return QStringLiteral(" Yetkiniz Bu kullanıcıyı Silmek için yeterli değildir.");
    case UserOperation::Grant:
        return QStringLiteral(" Yetkiniz Bu kullanıcıyı Yetkilendirmek için yeterli değildir.");
    }
    return {};
}

int AdministratorCount()
{
    return CountRecords(QStringLiteral("USERS WHERE YETKI_TIPI = 1"));
}

// A record being added is never the system account, whatever name has been typed so far.
bool IsSystemRecord(const UserRecord &remembered, bool add)
{
    return !add && IsSystemAccount(remembered.sahibi, remembered.userName);
}

// Gives the value for BIRIM_ID: NULL for an administrator or a unit below 1, otherwise the chosen
// unit. The system account keeps the unit it had, even if it is an administrator.
QVariant StoredUnit(const UserRecord &record, const UserRecord &remembered, bool add)
{
    if (IsSystemRecord(remembered, add))
        return remembered.birimId < 1 ? QVariant() : QVariant(remembered.birimId);
    if (record.yetkiTipi == UserAdministrator || record.birimId < 1)
        return QVariant();
    return record.birimId;
}

} // namespace

QString UserTypeName(int userType)
{
    switch (userType) {
    case UserAdministrator:
        return QStringLiteral("Yönetici");
    case UserUnitManager:
        return QStringLiteral("Birim Yetkilisi");
    case UserStandard:
        return QStringLiteral("Standart");
    }
    return {};
}

// An administrator may act on anyone, a unit manager only on standard users of his own unit, and a
// standard user on nobody. For a manager of unit 5, a standard user of unit 7 gives the other-unit
// text, while another manager, even in unit 5, gives the low-rank text.
QString UserRankRefusal(UserOperation operation, int rowType, int rowUnit)
{
    if (gYetkiTipi == UserAdministrator)
        return {};
    if (gYetkiTipi == UserUnitManager && rowType == UserStandard)
        return rowUnit == gBirimID ? QString() : OtherUnitText(operation);
    return LowRankText(operation);
}

bool CheckUserRank(UserOperation operation, int rowType, int rowUnit)
{
    const QString refusal = UserRankRefusal(operation, rowType, rowUnit);
    if (refusal.isEmpty())
        return true;
    DlgWarning(refusal);
    return false;
}

// An unknown id gives a default UserRecord instead of an error. The password itself is not handed
// out, only whether one is stored. xmin is PostgreSQL's system column that changes with each
// update of the row; SaveUserRecord() uses it to notice that someone else saved in between.
UserRecord ReadUserRecord(int userId)
{
    const auto row = CreateParamQuery(
        QStringLiteral("SELECT USER_ID, USER_NAME, USER_PASS, AD_SOYAD, UNVANI, YETKI_TIPI, "
                       "BIRIM_ID, AKTIF, SAHIBI, xmin::text AS VELDAN_ROW_VERSION FROM USERS "
                       "WHERE USER_ID = :PrmUserID"),
        {{QStringLiteral(":PrmUserID"), userId}}, true);
    UserRecord record;
    if (row->isEmpty())
        return record;
    record.userId = row->asInt(QStringLiteral("USER_ID"));
    record.rowVersion = row->asString(QStringLiteral("VELDAN_ROW_VERSION"));
    record.userName = row->asString(QStringLiteral("USER_NAME"));
    record.hasPassword = !row->asString(QStringLiteral("USER_PASS")).isEmpty();
    record.adSoyad = row->asString(QStringLiteral("AD_SOYAD"));
    record.unvani = row->asString(QStringLiteral("UNVANI"));
    record.yetkiTipi = row->asInt(QStringLiteral("YETKI_TIPI"));
    record.birimId = row->asInt(QStringLiteral("BIRIM_ID"));
    // A NULL here counts as active, and a NULL SAHIBI below counts as 1, the value
    // SaveUserRecord() writes for new users.
    record.aktif =
        row->value(QStringLiteral("AKTIF")).isNull() || row->asBool(QStringLiteral("AKTIF"));
    record.sahibi =
        row->value(QStringLiteral("SAHIBI")).isNull() ? 1 : row->asInt(QStringLiteral("SAHIBI"));
    return record;
}

// chosenType is the type now selected in the form, not the stored one, so the unit locks as soon
// as administrator is picked. The steps only take rights away from the defaults, apart from
// activeEditable, which is worked out in full.
UserFieldRules UserFieldRulesFor(const UserRecord &remembered, bool add, int chosenType)
{
    UserFieldRules rules;
    if (gYetkiTipi == UserUnitManager || gYetkiTipi == UserStandard) {
        rules.typeEditable = false;
        rules.unitEditable = false;
        rules.forcedToOwnUnit = true;
    }
    if (chosenType == UserAdministrator)
        rules.unitEditable = false;

    // On an edit nobody may change his own active flag, and a unit manager only that of users in
    // his unit. A manager of unit 3 can switch off a user of unit 3, but not one of unit 4 or
    // himself.
    if (add)
        rules.activeEditable = gYetkiTipi == UserAdministrator || gYetkiTipi == UserUnitManager;
    else
        rules.activeEditable =
            (gYetkiTipi == UserAdministrator ||
             (gYetkiTipi == UserUnitManager && remembered.birimId == gBirimID)) &&
            remembered.userId != gUserID;

    // Comes last so that it overrides the active flag set above, even for an administrator.
    if (IsSystemRecord(remembered, add)) {
        rules.typeEditable = false;
        rules.unitEditable = false;
        rules.activeEditable = false;
    }
    return rules;
}

// Besides checking, this corrects record in place, so the caller must save the same object it
// passed in. Plain input checks run first, then the forced values, and last the rules that depend
// on the final type. The first failure is returned together with the field to focus.
UserRecordProblem CheckUserRecord(UserRecord &record, const UserRecord &remembered, bool add)
{
    if (record.userName.trimmed().isEmpty())
        return {QStringLiteral("Kullanıcı Adını girmelisiniz."), UserField::UserName};
    // An empty password is accepted only when editing a user who already has one.
    if (record.password.isEmpty() && (add || !record.hasPassword))
        return {QStringLiteral("Kullanıcı Şifresini girmelisiniz."), UserField::Password};
    if (record.yetkiTipi < UserAdministrator || record.yetkiTipi > UserStandard)
        return {QStringLiteral("Kullanıcı Yetki Türünü seçmelisiniz."), UserField::Type};
    if (record.adSoyad.trimmed().isEmpty())
        return {QStringLiteral("Ad Soyad Girmelisiniz."), UserField::FullName};
    if (record.yetkiTipi != UserAdministrator && record.birimId < 1)
        return {QStringLiteral("Birimi Seçmelisiniz."), UserField::Unit};

    const UserFieldRules rules = UserFieldRulesFor(remembered, add, record.yetkiTipi);
    if (IsSystemRecord(remembered, add)) {
        // Puts the protected values back whatever the caller sent, so the rule does not depend on
        // disabled widgets.
        record.yetkiTipi = remembered.yetkiTipi;
        record.aktif = remembered.aktif;
        record.birimId = remembered.birimId;
    }
    if (rules.forcedToOwnUnit && !IsSystemRecord(remembered, add)) {
        record.yetkiTipi = UserStandard;
        record.birimId = gBirimID;
    }
    // Saving one's own record leaves it active, so a user cannot lock himself out. For others, a
    // flag the editor may not change returns to its stored value.
    if (!add && record.userId == gUserID)
        record.aktif = true;
    else if (!rules.activeEditable)
        record.aktif = remembered.aktif;

    // The stored row is an administrator, so a count of 1 means it is the last one. With two
    // administrators the change of type passes.
    if (!add && remembered.yetkiTipi == UserAdministrator &&
        record.yetkiTipi != UserAdministrator && AdministratorCount() == 1)
        return {QStringLiteral("Sistemde en az bir yönetici bulunmalıdır.\rBu kullanıcının yetki "
                               "türünü değiştiremezsiniz."),
                UserField::Type};
    // Outside administrators, the saved type must rank strictly below the editor's own. A unit
    // manager can save a standard user but not another manager, and a standard user is refused
    // even for a standard record.
    if (gYetkiTipi != UserAdministrator && gYetkiTipi >= record.yetkiTipi)
        return {QStringLiteral("Yetkiniz Üzerinde Bir Kullanıcı Tanımlayamazsınız"),
                UserField::Type};
    return {};
}

// Names and title are trimmed, but the password is hashed exactly as typed. Returns the id of the
// row, new or existing. Errors pass to the caller before commit() is reached.
int SaveUserRecord(const UserRecord &record, const UserRecord &remembered, bool add)
{
    SqlParams params = {{QStringLiteral(":PrmUserName"), record.userName.trimmed()},
                        {QStringLiteral(":PrmAdSoyad"), record.adSoyad.trimmed()},
                        {QStringLiteral(":PrmUnvani"), record.unvani.trimmed()},
                        {QStringLiteral(":PrmYetkiTipi"), record.yetkiTipi},
                        {QStringLiteral(":PrmBirimID"), StoredUnit(record, remembered, add)},
                        {QStringLiteral(":PrmAktif"), record.aktif ? 1 : 0}};
    TransactionGuard transaction;
    int userId = record.userId;
    // Needs the id from RETURNING, because the default permissions of the new user are stored
    // under it. They depend on the type and are given only here; changing the type on a later edit
    // leaves the grants as they are.
    if (add) {
        params.insert(QStringLiteral(":PrmUserPass"), HashPassword(record.password));
        userId = QueryScalar(QStringLiteral("INSERT INTO USERS (USER_NAME, USER_PASS, AD_SOYAD, "
                                            "UNVANI, YETKI_TIPI, BIRIM_ID, AKTIF, SAHIBI) VALUES "
                                            "(:PrmUserName, :PrmUserPass, :PrmAdSoyad, :PrmUnvani, "
                                            ":PrmYetkiTipi, :PrmBirimID, :PrmAktif, 1) "
                                            "RETURNING USER_ID"),
                             params)
                     .toInt();
        if (record.addToOfficials)
            ExecSql(QStringLiteral("INSERT INTO KURUMPERS (UNVAN, PERSADI) VALUES (:PrmUnvan, "
                                   ":PrmPersAdi)"),
                    {{QStringLiteral(":PrmUnvan"), record.unvani.trimmed()},
                     {QStringLiteral(":PrmPersAdi"), record.adSoyad.trimmed()}});
        InsertDefaultPermissions(userId, record.yetkiTipi);
    } else {
        QString passwordPart;
        // The column text and its parameter are added together, so the statement has the
        // placeholder only when a value exists for it. Without a new password, USER_PASS is not
        // touched.
        if (!record.password.isEmpty()) {
            passwordPart = QStringLiteral(", USER_PASS = :PrmUserPass");
            params.insert(QStringLiteral(":PrmUserPass"), HashPassword(record.password));
        }
        params.insert(QStringLiteral(":PrmUserID"), userId);
        params.insert(kRowVersionParam, RowVersionsParam({remembered.rowVersion}));
        // The update matches only while the row still has the version read into remembered. If
        // another save came first, no row is affected, and the count lets CheckVersionedWrite()
        // tell this from success.
        CheckVersionedWrite(
            ExecSqlRowsAffected(
                QStringLiteral("UPDATE USERS SET USER_NAME = :PrmUserName, AD_SOYAD = :PrmAdSoyad, "
                               "UNVANI = :PrmUnvani, YETKI_TIPI = :PrmYetkiTipi, "
                               "BIRIM_ID = :PrmBirimID, AKTIF = :PrmAktif") +
                    passwordPart + QStringLiteral(" WHERE USER_ID = :PrmUserID AND ") +
                    kRowVersionCondition,
                params),
            QStringLiteral("USERS"), QStringLiteral("USER_ID"), userId);
    }
    transaction.commit();
    return userId;
}

// The first matching reason wins, so the order decides which message is shown: system account, own
// account, last user, rank, files, last administrator. The kind of refusal is returned with the
// text so that the caller can present it accordingly.
UserDeleteRefusal CheckUserDelete(int userId, const QString &userName, int rowType, int rowUnit,
                                  int sahibi)
{
    if (IsSystemAccount(sahibi, userName))
        return {UserDeleteRefusal::OriginalData, kOriginalData};
    if (userId == gUserID)
        return {UserDeleteRefusal::Information, QStringLiteral("Aktif olan kullanıcı silinemez.")};
    if (CountRecords(QStringLiteral("USERS")) <= 1)
        return {UserDeleteRefusal::Information,
                QStringLiteral("Sistemde en az bir kullanıcı tanımlı olmalıdır.\rBu kullanıcıyı "
                               "silemezsiniz.")};
    const QString rank = UserRankRefusal(UserOperation::Delete, rowType, rowUnit);
    if (!rank.isEmpty())
        return {UserDeleteRefusal::Rank, rank};
    // max() gives NULL for a user without files, hence the default of 0; any id above 0 means that
    // files still refer to him.
    if (QueryScalarDefault(QStringLiteral("SELECT max(DOSYA_ID) FROM DOSYA WHERE USER_ID = "
                                          ":PrmUserID"),
                           0, {{QStringLiteral(":PrmUserID"), userId}})
            .toInt() > 0)
        return {UserDeleteRefusal::Information,
                QStringLiteral("Silmek istediğiniz kullanıcının kullanılan dosyası "
                               "bulunmaktadır.\nBu kullanıcıyı silemezsiniz.")};
    if (rowType == UserAdministrator && AdministratorCount() == 1)
        return {UserDeleteRefusal::Information,
                QStringLiteral("Sistemde en az bir yönetici bulunmalıdır.\rBu kullanıcıyı "
                               "silemezsiniz.")};
    return {};
}

// Makes no checks of its own. The grants go first, as they refer to the user, and both deletions
// share one transaction so that no grants remain for a missing user.
void DeleteUser(int userId)
{
    const SqlParams params = {{QStringLiteral(":PrmUserID"), userId}};
    TransactionGuard transaction;
    DeleteRecords(QStringLiteral("ZUSERYETKI"), QStringLiteral("USERID = :PrmUserID"), params);
    DeleteRecords(QStringLiteral("USERS"), QStringLiteral("USER_ID = :PrmUserID"), params);
    transaction.commit();
}

// Only 2 becomes 1; all else becomes 2. A value of 0 thus turns into an explicit refusal first,
// and the next switch allows it.
int ToggledGrant(int grant)
{
    return grant == 2 ? 1 : 2;
}

bool MayChangeGrant(int ownGrant)
{
    return gYetkiTipi == UserAdministrator || ownGrant == 1;
}

// Checks in the order of the form: missing current password, missing new one, differing
// repetition, and only then whether the current one is right. Trimming serves just the test for
// emptiness; spaces around a password count as part of it.
PasswordChangeProblem ChangeOwnPassword(const QString &current, const QString &newPassword,
                                        const QString &repeated)
{
    const SqlParams user = {{QStringLiteral(":PrmUserID"), gUserID}};
    const QString stored =
        QueryScalarDefault(QStringLiteral("SELECT USER_PASS FROM USERS WHERE USER_ID = :PrmUserID"),
                           QString(), user)
            .toString();
    if (current.trimmed().isEmpty())
        return {QStringLiteral("Mevcut Şifrenizi Girmelisiniz..!"), PasswordChangeProblem::Current};
    if (newPassword.trimmed().isEmpty())
        return {QStringLiteral("Yeni Şifrenizi Girmelisiniz..!"), PasswordChangeProblem::New};
    if (newPassword != repeated)
        return {QStringLiteral("Yeni Şifreniz Her İki Alanda da Aynı Olmalı..!"),
                PasswordChangeProblem::Repeat};
    if (!VerifyPassword(current, stored))
        return {QStringLiteral("Mevcut Şifreniz Yanlış. Şifrenizi Kontrol Edip Tekrar Deneyiniz."),
                PasswordChangeProblem::Current};
    // Copies the parameters of the query above, which already hold the user id. The update has no
    // version condition, but it does change the row's xmin, so a record dialog opened on this user
    // earlier can no longer save.
    SqlParams params = user;
    params.insert(QStringLiteral(":PrmUserPass"), HashPassword(newPassword));
    ExecSql(QStringLiteral("UPDATE USERS SET USER_PASS = :PrmUserPass WHERE USER_ID = :PrmUserID"),
            params);
    return {};
}
