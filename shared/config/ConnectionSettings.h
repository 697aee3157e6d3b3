#pragma once

#include "MemIniFile.h"

#include <QSqlDatabase>
#include <QString>

// The connection settings file beside each program (<program>.fdc): an INI
// text whose every line is scrambled on its own.
namespace ConnectionSettingsFile {
inline const QString DatabaseSection = QStringLiteral("VERITABAN");
inline const QString KeyIdentification = QStringLiteral("KIMLIK");
inline const QString KeyServer = QStringLiteral("SUNUCU");
inline const QString KeyProvider = QStringLiteral("SAGLAYICI");
inline const QString KeyPort = QStringLiteral("PORT");
inline const QString KeyDatabase = QStringLiteral("VERITABANI");
inline const QString KeyAuthentication = QStringLiteral("YETKILENDIRME");
inline const QString KeyUser = QStringLiteral("KULLANICI");
inline const QString KeyPassword = QStringLiteral("SIFRE");
inline const QString IdentificationValue = QStringLiteral("JEVLTD-SARVIK");
// Authentication flag 1: the database server knows the user by the operating
// system account (peer authentication or the password file), not by a login.
inline constexpr int OperatingSystemAuthentication = 1;

// The settings file of a program: its path with the extension ".fdc".
QString pathForProgram(const QString &programPath);
} // namespace ConnectionSettingsFile

// Reads a line-scrambled INI file into memory. Throws AppError when a line
// does not unscramble (its first two characters are not hex digits).
MemIniFile ReadScrambledIni(const QString &path);

// Writes an INI text line-scrambled, leaving out blank lines. The file is
// readable by its owner only: it may hold a password.
void WriteScrambledIni(const MemIniFile &ini, const QString &path);

// Raises AppError when the path is a symbolic link: a settings file is never
// written through one into whatever file it points at.
void RefuseSymbolicLink(const QString &path);

// The warning for a connection settings file that holds a password and that
// others than its owner may read, naming the file; given once per file in a
// run of the program, empty otherwise.
QString ExposedPasswordWarning(const QString &path);

// Fills the connection from the file. 0 filled; -1 no file; -2 the section is
// missing or the identification value differs. A key absent from the file
// keeps the connection's current value. Throws AppError for a damaged file,
// before any value is applied.
int LoadConnectionSettings(QSqlDatabase &connection, const QString &path,
                           const QString &scrambledSection,
                           const QString &scrambledExpectedIdentification = {});

// The directory-login section of the same file.
struct LdapServerSettings
{
    int active = 0;
    QString host;
    int port = 0;
    int authMode = 1;
    int version = 3;
    // "LDAPS" for TLS from the first byte (an ldaps:// address); anything
    // else is StartTLS on the plain port. Either way the server's
    // certificate is checked.
    bool ldaps = false;
    // The certificate authorities to check it against; empty for the
    // system's.
    QString caFile;
};
LdapServerSettings ReadLdapServerSection(const MemIniFile &ini);
