/*
 * Reports facts about the machine, the user and the version of the running program. The functions
 * keep no state, and only GetFileVersionNumber builds on another one, handing its version parts to
 * VersionNumber. What cannot be found out comes back as an empty string or a default Decimal.
 */
#include "SystemInfo.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QSysInfo>
#include <QVersionNumber>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <unistd.h>
#endif

bool IsWow64()
{
    // WordSize belongs to the build, the architecture to the running system, for example "x86_64"
    // or "arm64".
    return QSysInfo::WordSize == 32 &&
           QSysInfo::currentCpuArchitecture().contains(QLatin1String("64"));
}

QString GetUserLogonName()
{
#ifdef Q_OS_UNIX
    if (const passwd *pw = getpwuid(getuid()))
        return QString::fromLocal8Bit(pw->pw_name).trimmed();
    return {};
#else
    return qEnvironmentVariable("USERNAME").trimmed();
#endif
}

QString GetMachineName()
{
    return QSysInfo::machineHostName().trimmed();
}

QString GetLocalIpAddress()
{
    QString loopback;
    for (const QHostAddress &address : QNetworkInterface::allAddresses()) {
        if (address.protocol() != QAbstractSocket::IPv4Protocol)
            continue;
        // The first other address ends the search; a loopback address is only remembered, as it
        // may come first in the list.
        if (!address.isLoopback())
            return address.toString();
        if (loopback.isEmpty())
            loopback = address.toString();
    }
    return loopback;
}

Decimal VersionNumber(int major, int minor, bool twoDigitMinor)
{
    // With twoDigitMinor, minor 1 gives 2.01 and minor 10 gives 2.10; without it both would be the
    // number 2.1.
    QString minorText = QString::number(minor);
    if (twoDigitMinor && minor > 0 && minor < 10)
        minorText.prepend(QLatin1Char('0'));
    const QString text = QString::number(major) + QLatin1Char('.') + minorText;
    return Decimal::parse(text).value_or(Decimal());
}

Decimal GetFileVersionNumber(const QString &path, bool twoDigitMinor)
{
    // Canonical paths are compared, so a link to the running program counts as the program itself.
    if (!path.isEmpty() &&
        QFileInfo(path).canonicalFilePath() !=
            QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath())
        return Decimal();
    const QVersionNumber version =
        QVersionNumber::fromString(QCoreApplication::applicationVersion());
    if (version.isNull())
        return Decimal();
    return VersionNumber(version.majorVersion(), version.minorVersion(), twoDigitMinor);
}
