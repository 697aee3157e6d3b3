/*
 * Reads and writes the program's scrambled settings file and applies it to a database connection
 * or an LDAP settings record. Each line is scrambled on its own, so reading decodes line by line
 * into a MemIniFile and writing does the reverse. Failures to open or write are raised as
 * AppError, whereas LoadConnectionSettings reports a missing file or an unsuitable section through
 * its return code.
 */
#include "ConnectionSettings.h"

#include "AppError.h"
#include "Scrambler.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QTextStream>

namespace Cs = ConnectionSettingsFile;

QString ConnectionSettingsFile::pathForProgram(const QString &programPath)
{
    const QFileInfo info(programPath);
    return info.absolutePath() + QLatin1Char('/') + info.completeBaseName() +
           QStringLiteral(".fdc");
}

MemIniFile ReadScrambledIni(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw AppError(QStringLiteral("%1 dosyası açılamadı: %2").arg(path, file.errorString()));
    QStringList lines;
    QTextStream in(&file);
    while (!in.atEnd())
        lines.append(DecodeScrambled(in.readLine()));
    return MemIniFile(lines);
}

// QSaveFile follows a link and replaces its target, so the check has to come before the file is
// opened.
void RefuseSymbolicLink(const QString &path)
{
    if (QFileInfo(path).isSymLink())
        throw AppError(
            QStringLiteral("%1 dosyası yazılamadı: sembolik bağlantının gösterdiği dosyaya ayar "
                           "yazılmaz.")
                .arg(path));
}

// Returns a warning at most once per absolute path while the program runs, and otherwise an empty
// string. The cheap permission checks come first, so the file is decoded only when group or others
// can read it. A file without a password is not remembered, so it is checked again next time.
QString ExposedPasswordWarning(const QString &path)
{
    static QSet<QString> warned;
    const QFileInfo info(path);
    if (!info.exists() ||
        !(info.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther)) ||
        warned.contains(info.absoluteFilePath()))
        return {};
    const MemIniFile ini = ReadScrambledIni(path);
    if (ini.readString(Cs::DatabaseSection, Cs::KeyPassword, QString()).isEmpty())
        return {};
    warned.insert(info.absoluteFilePath());
    return QStringLiteral("%1 bağlantı ayarları dosyası veritabanı şifresini içeriyor ve bu "
                          "bilgisayarın başka kullanıcıları tarafından okunabiliyor.\nDosyayı "
                          "yalnızca sahibinin okuyabileceği şekilde kısıtlayınız.")
        .arg(QDir::toNativeSeparators(info.absoluteFilePath()));
}

void WriteScrambledIni(const MemIniFile &ini, const QString &path)
{
    RefuseSymbolicLink(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        throw AppError(QStringLiteral("%1 dosyası yazılamadı: %2").arg(path, file.errorString()));
    // Access is narrowed before any content is written, so the settings are not readable by others
    // in the meantime.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QTextStream out(&file);
    for (const QString &line : ini.lines())
        if (!line.trimmed().isEmpty())
            out << EncodeScrambled(line) << '\n';
    // The stream has its own buffer, which must be emptied before commit() puts the new file in
    // place of the old one. Until then the previous file stays intact.
    out.flush();
    if (!file.commit())
        throw AppError(QStringLiteral("%1 dosyası yazılamadı: %2").arg(path, file.errorString()));
}

// Returns 0 when the settings were applied, -1 when the file is missing and -2 when the section is
// missing or its identification differs. The connection is changed only after these checks. Keys
// absent from the section keep the connection's present values, except the port.
int LoadConnectionSettings(QSqlDatabase &connection, const QString &path,
                           const QString &scrambledSection,
                           const QString &scrambledExpectedIdentification)
{
    if (!QFileInfo::exists(path))
        return -1;
    const MemIniFile ini = ReadScrambledIni(path);
    const QString section = DecodeScrambled(scrambledSection);

    if (!scrambledExpectedIdentification.isEmpty()) {
        const QString expected = DecodeScrambled(scrambledExpectedIdentification);
        if (ini.readString(section, Cs::KeyIdentification, QString()) != expected)
            return -2;
    }
    if (!ini.hasSection(section))
        return -2;

    connection.setHostName(ini.readString(section, Cs::KeyServer, connection.hostName()));
    // The driver is fixed when the connection is made; the provider key only
    // names it for the setup program's benefit.
    const int port = qMax(0, ini.readInteger(section, Cs::KeyPort, 0));
    // Qt takes -1 as the driver's default port, so an absent, zero or negative entry ends up
    // there.
    connection.setPort(port > 0 ? port : -1);
    connection.setDatabaseName(
        ini.readString(section, Cs::KeyDatabase, connection.databaseName()));
    // With operating system authentication, the user name and password already in the connection
    // are left as they are.
    if (ini.readInteger(section, Cs::KeyAuthentication, 0) != Cs::OperatingSystemAuthentication) {
        connection.setUserName(ini.readString(section, Cs::KeyUser, connection.userName()));
        connection.setPassword(ini.readString(section, Cs::KeyPassword, connection.password()));
    }
    return 0;
}

LdapServerSettings ReadLdapServerSection(const MemIniFile &ini)
{
    const QString s = QStringLiteral("LDAPSERVER");
    LdapServerSettings l;
    // Each present value of the new record is passed as the fallback, so an absent key keeps the
    // default of LdapServerSettings.
    l.active = ini.readInteger(s, QStringLiteral("Active"), l.active);
    l.host = ini.readString(s, QStringLiteral("Host"), l.host);
    l.port = ini.readInteger(s, QStringLiteral("Port"), l.port);
    l.authMode = ini.readInteger(s, QStringLiteral("AuthMod"), l.authMode);
    l.version = ini.readInteger(s, QStringLiteral("Version"), l.version);
    // Only the word LDAPS, in any case and with blanks around it, turns this on; an absent key or
    // a value such as 1 leaves it off.
    l.ldaps = ini.readString(s, QStringLiteral("TLS"), QString())
                  .trimmed()
                  .compare(QLatin1String("LDAPS"), Qt::CaseInsensitive) == 0;
    l.caFile = ini.readString(s, QStringLiteral("CAFile"), l.caFile).trimmed();
    return l;
}
