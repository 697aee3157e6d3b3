/*
 * Reads from the settings store where updates come from and whether they run by themselves, and
 * parses the description of an update. The base address and the two automatic flags are
 * process-wide state, filled by SetUpdateBaseAddress and ReadWebUpAutoSettings, and hold their
 * defaults until those are called. Versions are handled as whole numbers times 10000, so they
 * compare exactly.
 */
#include "UpdateSource.h"

#include "IniFiles.h"
#include "PathHelpers.h"
#include "SettingsStore.h"

#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

bool gWebUpAppAutoUpd = false;
bool gWebUpEndeksAutoUpd = false;

namespace {

QString &baseAddress()
{
    static QString address;
    return address;
}

const QString kSection = QStringLiteral("WEBUPDATE");

} // namespace

void ReadGuncellemeYontemAyar(const QSqlDatabase &db, const QString &table,
                              TJEVGuncellemeYontemAyar &out)
{
    // Reset first, so a caller's reused struct keeps no old folder. Any stored value other than
    // the folder kind means the web, with an empty folder.
    out = {};
    const int kind =
        ReadSettingInt(QStringLiteral("GUNCELLEMEKONTROLTIP"), ScopeGlobal, 0, 0, table, db);
    if (kind != enmJEVGuncellemeYontemKlasor)
        return;
    out.GuncellemeYontem = enmJEVGuncellemeYontemKlasor;
    out.GuncellemeKlasor = ReadSettingStr(QStringLiteral("GUNCELLEMEKONTROLKLASOR"), QString(),
                                          ScopeGlobal, 0, 0, table, db);
}

void ReadWebUpAutoSettings(const QSqlDatabase &db)
{
    gWebUpAppAutoUpd = ReadSettingBool(QStringLiteral("WEBUPAPPAUTOUPD"), false, ScopeGlobal, 0, 0,
                                       SettingsTable, db);
    gWebUpEndeksAutoUpd = ReadSettingBool(QStringLiteral("WEBUPENDEKSAUTOUPD"), false, ScopeGlobal,
                                          0, 0, SettingsTable, db);
}

QString UpdateBaseAddress()
{
    return baseAddress();
}

void SetUpdateBaseAddress(const QSqlDatabase &db)
{
    QString server = ReadSettingStr(QStringLiteral("WEBUPSERVER"), QString(), ScopeGlobal, 0, 0,
                                    SettingsTable, db)
                         .trimmed();
    while (server.endsWith(QLatin1Char('/')))
        server.chop(1);
    baseAddress() = server.isEmpty() ? QString()
                                     : server + QStringLiteral("/webup/") + kUpdateProductCode +
                                           QLatin1Char('/');
}

void ReadUpdateTestAddress(const QString &programFolder)
{
#ifdef NDEBUG
    Q_UNUSED(programFolder);
#else
    const QString file = AddTrailingBackslash(programFolder) + QStringLiteral("PIMVARTEST.INI");
    // An existing file replaces whatever address was set before, so this has to run after
    // SetUpdateBaseAddress to have an effect.
    if (QFileInfo::exists(file))
        baseAddress() = IniReadString(file, QStringLiteral("PIMVARTEST"),
                                      QStringLiteral("gPimvarPath"), false, QString());
#endif
}

QString VersionText(qint64 timesTenThousand)
{
    // Group separators would turn 2026 into "2.026" in some formats.
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    static const QRegularExpression trailingZeros(QStringLiteral("[.,]?0+$"));
    // Four decimals first, then the zeros at the end go, with the separator if nothing is left
    // behind it: 20260100 gives "2026,0100" and then "2026,01", while 20200000 gives "2020". The
    // zero before the separator stays because the pattern is tied to the end.
    return locale.toString(double(timesTenThousand) / 10000, 'f', 4).remove(trailingZeros);
}

UpdateDescription ReadUpdateDescription(const QString &path)
{
    const auto text = [&](const char *key) {
        return IniReadString(path, kSection, QString::fromLatin1(key), false, QString());
    };
    UpdateDescription description;
    description.version = VersionTimes10000(text("Version"));
    description.minVersion = VersionTimes10000(text("MinVersion"));
    // Exactly "1" turns a check on; a missing key or any other value leaves it off.
    description.versionCheck = text("VersionKontrol").trimmed() == QLatin1String("1");
    description.minVersionCheck = text("MinVersionKontrol").trimmed() == QLatin1String("1");
    description.packageFileName = text("zipfile").trimmed();
    // A description without a file name means the default package, "veldan.zip".
    if (description.packageFileName.isEmpty())
        description.packageFileName = kUpdateProductCode + QStringLiteral(".zip");
    return description;
}
