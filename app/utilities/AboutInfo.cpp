#include "AboutInfo.h"

#include "DmDosyaServices.h"
#include "MainWindowGlobals.h"
#include "SettingsStore.h"

namespace {

QString TwoDecimals(const QString &key)
{
    return ReadSettingCurr(key, ScopeAny, 0, 0).toString(2);
}

} // namespace

AboutInfo ReadAboutInfo(const QString &applicationVersion)
{
    AboutInfo info;
    info.programVersion = ShortVersionText(applicationVersion);
    info.databaseVersion = TwoDecimals(QStringLiteral("JEVDBVERSION"));
    info.reportVersion = TwoDecimals(QStringLiteral("JEVRAPVERSION"));
    info.databaseServer = GetDBConnectionInfo();
    // The support desk's details differ per site, so they are settings rather
    // than texts built into the program.
    info.contact = ReadSettingStr(QStringLiteral("DESTEK_ILETISIM"), QString(), ScopeGlobal, 0, 0);
    info.webAddress = ReadSettingStr(QStringLiteral("DESTEK_WEB"), QString(), ScopeGlobal, 0, 0);
    return info;
}
