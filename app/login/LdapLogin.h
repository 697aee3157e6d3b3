#pragma once

#include <QString>

// The directory-login settings of the LDAPSERVER section of the program's
// connection settings file.
struct TJevLdap
{
    bool LDap_Active = false;
    QString lDap_Host;
    int lDap_Port = 0;
    int lDap_Version = 3;
    int lDap_AuthMetod = 1;
    bool lDap_Ldaps = false;
    QString lDap_CAFile;
};

// The process-wide copy the login reads; the start-up fills it.
extern TJevLdap gJevLdap;

// What one directory check found.
struct TLdapResult
{
    bool UserFind = false;
    QString LDapName;       // the name that was bound
    QString error;          // the directory's message when the bind failed
    bool cancelled = false; // the user cancelled the session's password prompt
};

// The settings file beside the running program.
QString LdapSettingsFilePath();

// A missing file only switches the directory login off; a damaged one raises
// AppError.
void ReadLdapSettings(TJevLdap &settings);

// Binds as the user with the settings read again from the file.
void CheckLdapUser(const QString &userName, const QString &password, TLdapResult &result);
