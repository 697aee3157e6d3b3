#include "MaintenanceHandOff.h"

#include "SettingsStore.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace {

constexpr int kDefaultCallerCheck = 7264913;

} // namespace

ProcessStarter DetachedProcessStarter()
{
    return [](const QString &program, const QStringList &arguments) {
        return QProcess::startDetached(program, arguments, QFileInfo(program).absolutePath());
    };
}

int MaintenanceCallerCheckNumber()
{
    const QVariant stored =
        ReadSetting(QStringLiteral("TORMELCALLERCHECK"), SettingType::Int, 0, 0, ScopeGlobal);
    return stored.isNull() ? kDefaultCallerCheck : stored.toInt();
}

QString MaintenanceProgramPath(const QString &programFolder)
{
#ifdef Q_OS_WIN
    const QString name = QStringLiteral("Tormel.exe");
#else
    const QString name = QStringLiteral("Tormel");
#endif
    return QDir(programFolder).filePath(name);
}

QStringList MaintenanceArguments(int callerCheck, const QString &mainCaption,
                                 const QString &programFile, const QString &databaseName)
{
    return {QString::number(callerCheck), mainCaption, programFile, databaseName};
}
