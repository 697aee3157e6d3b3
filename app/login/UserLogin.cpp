/*
 * Decides whether a typed name and password log in, and prepares the session that follows.
 * AttemptLogin trims the name, lets the throttle wait, asks the directory for accounts that are
 * not of type 1, and passes the bind result to VerifyUser, which checks the table row and fills
 * the session globals. OpenLastFile builds on those globals, so it belongs after a successful
 * login.
 */
#include "UserLogin.h"

#include "FileAccessRights.h"

#include "DbHelpers.h"
#include "DmDosya.h"
#include "PasswordHash.h"
#include "Session.h"
#include "SessionHost.h"
#include "SessionSettings.h"
#include "SettingsStore.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Shared by LoginUserType and VerifyUser, so both pick a row by the same rule. The Turkish
// collation pairs i with İ and ı with I: "ALİ" finds the row "ali". An inactive row counts as no
// row.
const QString kUserNameCondition =
    QStringLiteral("AKTIF = 1 AND upper(USER_NAME COLLATE \"tr-TR-x-icu\") = "
                   "upper(CAST(:PrmUserName AS varchar) COLLATE \"tr-TR-x-icu\")");

int LastUserId()
{
    return ReadSettingInt(MachineSettingKey(QStringLiteral("LASTUSERID")), ScopeGlobal, 0, 0);
}

} // namespace

QString SystemAccountName()
{
    return ReadSettingStr(QStringLiteral("SISTEM_HESAP_ADI"), QString(), ScopeGlobal, 0, 0)
        .trimmed();
}

bool IsSystemAccount(int sahibi, const QString &userName)
{
    // SAHIBI 0 settles it without reading the setting.
    if (sahibi == 0)
        return true;
    const QString systemName = SystemAccountName();
    // Without the empty test, a blank user name would equal an unset system name.
    return !systemName.isEmpty() &&
           userName.trimmed().compare(systemName, Qt::CaseInsensitive) == 0;
}

QString LoginNameToOffer(bool userChange)
{
    if (userChange)
        return gUserName;
    if (LastUserId() <= 0)
        return SystemAccountName();
    return ReadSettingStr(MachineSettingKey(QStringLiteral("LASTUSERNAME")), QString(), ScopeGlobal,
                          0, 0);
}

int LoginUserType(const QString &userName)
{
    return QueryScalarDefault(QStringLiteral("SELECT YETKI_TIPI FROM USERS WHERE ") +
                                  kUserNameCondition,
                              0, {{QStringLiteral(":PrmUserName"), userName}})
        .toInt();
}

bool VerifyUser(const QString &userName, const QString &password, const TLdapResult &directory,
                const PasswordVerifier &verify)
{
    const auto user = CreateParamQuery(
        QStringLiteral("SELECT USER_ID, BIRIM_ID, YETKI_TIPI, USER_NAME, USER_PASS, AD_SOYAD, "
                       "SAHIBI FROM USERS WHERE ") +
            kUserNameCondition,
        {{QStringLiteral("PrmUserName"), userName}}, true);
    const bool found = !user->isEmpty();
    // Runs before the return for a missing row; the other way round, an unknown name would be
    // refused without the hash work.
    const bool matches = PasswordMatches(
        found ? user->asString(QStringLiteral("USER_PASS")) : QString(), password, verify);
    if (!found)
        return false;

    // A successful bind is not enough: it must have been made under the name being logged in.
    const bool boundAsThisUser =
        directory.UserFind &&
        directory.LDapName.trimmed().compare(userName.trimmed(), Qt::CaseInsensitive) == 0;
    if (!matches && !boundAsThisUser)
        return false;

    // The globals are written after both refusals, so a failed attempt leaves the session values
    // as they were.
    gUserID = user->asInt(QStringLiteral("USER_ID"));
    gUserName = user->asString(QStringLiteral("USER_NAME")).left(20);
    gYetkiTipi = user->asInt(QStringLiteral("YETKI_TIPI"));
    gSahibi = user->asInt(QStringLiteral("SAHIBI"));
    gAdSoyad = user->asString(QStringLiteral("AD_SOYAD")).left(50);
    gUserBirimID = user->asInt(QStringLiteral("BIRIM_ID"));
    // gUserBirimID keeps 0 for a user without a unit, while gBirimID falls back to 1.
    gBirimID = gUserBirimID > 0 ? gUserBirimID : 1;
    return true;
}

LoginAttempt AttemptLogin(const QString &typedName, const QString &typedPassword)
{
    LoginAttempt attempt;
    if (typedName.isEmpty()) {
        attempt.outcome = LoginAttempt::EmptyName;
        return attempt;
    }
    const QString name = typedName.trimmed();
    // Leaves the default outcome Incomplete, before the throttle, so a blank entry neither waits
    // nor counts as a failure.
    if (name.isEmpty() || typedPassword.trimmed().isEmpty())
        return attempt;
    LoginAttempts().waitBefore(name);

    // Administrators are never sent to the directory, so they can still log
    // in when it is unreachable.
    TLdapResult directory;
    if (LoginUserType(name) != 1 && gJevLdap.LDap_Active) {
        // The directory gets the password trimmed, VerifyUser gets it as typed, since blanks are
        // part of the stored one.
        CheckLdapUser(name, typedPassword.trimmed(), directory);
        if (!directory.UserFind) {
            attempt.outcome = directory.cancelled ? LoginAttempt::DirectoryCancelled
                                                  : LoginAttempt::DirectoryRefused;
            attempt.directoryError = directory.error;
            if (!directory.cancelled)
                LoginAttempts().failed(name);
            return attempt;
        }
    }
    // A bound user without an active row is refused here, and it counts as a failure.
    if (!VerifyUser(name, typedPassword, directory)) {
        attempt.outcome = LoginAttempt::WrongCredentials;
        LoginAttempts().failed(name);
        return attempt;
    }
    LoginAttempts().succeeded(name);
    if (LastUserId() != gUserID)
        LoadUserUiPrefs(gUserID);
    attempt.outcome = LoginAttempt::LoggedIn;
    return attempt;
}

void OpenLastFile()
{
    const int lastFile = ReadUserSetting(QStringLiteral("SON_DOSYA_ID"));
    TdmDosya *dm = TdmDosya::instance();
    // Reopening goes through the same access check as every other way into a
    // file: a right withdrawn since the last session is not reopened.
    if (lastFile <= 0 || !FileAccessAllowed(lastFile, QString(), false)) {
        // Clears ids that an earlier login in this process may have left.
        gDosyaID = 0;
        gHakedisID = 0;
        LoadDecimalSettings();
        LoadGeneralSettings();
    } else {
        dm->OpenDosya(lastFile);
    }
    dm->host().showDosyaBirimOnStatusBar();
    QCoreApplication::processEvents();
}
