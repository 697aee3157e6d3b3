/*
 * Checks a user name and password by binding to the directory with them. Each check reads the
 * settings file again into gJevLdap, so an edited file counts from the next login on, and hands
 * the settings to a session that lives for this one call. Connect reports failure by throwing, and
 * the two kinds of exception are sorted into error and cancelled.
 */
#include "LdapLogin.h"

#include "ConnectionSettings.h"
#include "ErrLDAP.h"
#include "FormHelpers.h"
#include "SilentAbort.h"
#include "TLDAPSession.h"

#include <QCoreApplication>
#include <QFileInfo>

TJevLdap gJevLdap;

QString LdapSettingsFilePath()
{
    return ConnectionSettingsFile::pathForProgram(QCoreApplication::applicationFilePath());
}

void ReadLdapSettings(TJevLdap &settings)
{
    const QString path = LdapSettingsFilePath();
    if (!QFileInfo::exists(path)) {
        // The other fields keep their earlier values; only the switch changes.
        settings.LDap_Active = false;
        return;
    }
    const LdapServerSettings section = ReadLdapServerSection(ReadScrambledIni(path));
    settings.LDap_Active = section.active == 1;
    settings.lDap_Host = section.host;
    settings.lDap_Port = section.port;
    settings.lDap_Version = section.version;
    settings.lDap_AuthMetod = section.authMode;
    settings.lDap_Ldaps = section.ldaps;
    settings.lDap_CAFile = section.caFile;
}

void CheckLdapUser(const QString &userName, const QString &password, TLdapResult &result)
{
    // A result used before must not keep an old UserFind or error.
    result = TLdapResult();
    ReadLdapSettings(gJevLdap);

    TLDAPSession session;
    session.setLdapServer(gJevLdap.lDap_Host);
    session.setLdapPort(gJevLdap.lDap_Port);
    session.setLdapVersion(gJevLdap.lDap_Version);
    session.setLdapUser(userName);
    session.setLdapPassword(password);
    session.setLdapAuthMethod(gJevLdap.lDap_AuthMetod);
    session.setLdapTls(gJevLdap.lDap_Ldaps ? LdapTls::Ldaps : LdapTls::StartTls);
    session.setLdapCAFile(gJevLdap.lDap_CAFile);

    const SqlWaitCursorScope cursor;
    try {
        session.Connect();
    } catch (const ErrLDAP &e) {
        result.error = e.message();
    } catch (const SilentAbort &) {
        result.cancelled = true;
    }
    if (session.Connected()) {
        result.UserFind = true;
        result.LDapName = userName;
    }
}
