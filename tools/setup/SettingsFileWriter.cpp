/*
 * Fills an in-memory ini with the connection settings of one database, and as its last step hands
 * it to WriteScrambledIni together with the path.
 */
#include "SettingsFileWriter.h"

#include "ConnectionSettings.h"

namespace Cs = ConnectionSettingsFile;

void WriteSettingsFile(const QString &path, const DatabaseLocation &location)
{
    MemIniFile ini;
    const QString &s = Cs::DatabaseSection;
    ini.writeString(s, Cs::KeyIdentification, Cs::IdentificationValue);
    ini.writeString(s, Cs::KeyServer, location.server);
    ini.writeString(s, Cs::KeyProvider, QStringLiteral("PostgreSQL"));
    ini.writeString(s, Cs::KeyPort, QString::number(location.port));
    ini.writeString(s, Cs::KeyDatabase, location.database);
    ini.writeString(s, Cs::KeyAuthentication,
                    QString::number(location.operatingSystemAuthentication
                                        ? Cs::OperatingSystemAuthentication
                                        : 0));
    // With operating system authentication neither name nor password is written, even when the
    // location holds them. Otherwise the user is written always, and an empty password leaves out
    // its key instead of writing an empty value.
    if (!location.operatingSystemAuthentication) {
        ini.writeString(s, Cs::KeyUser, location.user);
        if (!location.password.isEmpty())
            ini.writeString(s, Cs::KeyPassword, location.password);
    }
    ini.writeString(QStringLiteral("LDAPSERVER"), QStringLiteral("Active"), QStringLiteral("0"));
    WriteScrambledIni(ini, path);
}
