/*
 * Defines the shared values with their idle defaults and shortens version texts.
 */
#include "MainWindowGlobals.h"

#include <QStringList>

int gHizliButonNo = 0;
bool gFiyatFarkiYenidenHesapla = false;
bool gEndeksGuncellemeSessiz = false;
bool gLoginForUserChange = false;

QString ShortVersionText(const QString &fullVersion)
{
    const QStringList parts = fullVersion.split(QLatin1Char('.'));
    const int major = parts.value(0).toInt();
    // A missing or non-numeric part counts as 0, so "2" gives "2.00".
    const int minor = parts.value(1).toInt();
    return QStringLiteral("%1.%2").arg(major).arg(minor, 2, 10, QLatin1Char('0'));
}
