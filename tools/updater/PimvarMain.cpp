/*
 * Starts the updater: it turns the command line into arguments, builds the installer around the
 * key file and the two process helpers, and hands it to the window, whose timers drive the work
 * once the event loop runs.
 */
#include "PimvarInstaller.h"
#include "ProcessHelpers.h"
#include "TfrmPimvarMain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace {

// The main program leaves the publisher's public key beside the installer
// when it hands an update over.
QString publicKeyBeside(const QString &programFolder)
{
    QFile file(QDir(programFolder).filePath(QStringLiteral("pimvar.pub")));
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()).trimmed()
                                          : QString();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Otomatik Güncelleme Modülü"));
    const PimvarArguments arguments = PimvarArguments::parse(QApplication::arguments().mid(1));
    // The window keeps a reference to the installer, so the installer must be declared before it
    // and destroyed after it.
    PimvarInstaller installer(arguments, publicKeyBeside(QApplication::applicationDirPath()),
                              {KillProcessByName, RunAndWait});
    TfrmPimvarMain window(installer, arguments.restartProgram, [](const QString &program) {
        return QProcess::startDetached(program, {}, QFileInfo(program).absolutePath());
    });
    window.show();
    return QApplication::exec();
}
