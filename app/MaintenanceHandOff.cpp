/*
 * Supplies the parts of the hand-over to Tormel, namely its path, its arguments, the caller number
 * and a function that starts a program detached; the caller has to put them together.
 */
#include "MaintenanceHandOff.h"

#include "PathHelpers.h"
#include "SettingsStore.h"

#include <QFileInfo>
#include <QProcess>

namespace {

constexpr int kDefaultCallerCheck = 7264913;

} // namespace

ProcessStarter DetachedProcessStarter()
{
    return [](const QString &program, const QStringList &arguments) {
        // The program's own folder becomes its working directory, whatever the current one is
        // here.
        return QProcess::startDetached(program, arguments, QFileInfo(program).absolutePath());
    };
}

int MaintenanceCallerCheckNumber()
{
    const QVariant stored =
        ReadSetting(QStringLiteral("TORMELCALLERCHECK"), SettingType::Int, 0, 0, ScopeGlobal);
    // Only a null result falls back to the default; a 0 that comes back is passed on.
    return stored.isNull() ? kDefaultCallerCheck : stored.toInt();
}

QString MaintenanceProgramPath(const QString &programFolder)
{
    return ProgramFilePath(programFolder, QStringLiteral("Tormel"));
}

QStringList MaintenanceArguments(int callerCheck, const QString &mainCaption,
                                 const QString &programFile, const QString &databaseName)
{
    return {QString::number(callerCheck), mainCaption, programFile, databaseName};
}
