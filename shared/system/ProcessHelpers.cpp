/*
 * Runs another program to its end, and kills running programs by their executable file. RunAndWait
 * handles the application's events between short waits. KillProcessByName walks /proc and compares
 * the exe link of each of the user's processes with the wanted file; outside Linux it does nothing
 * and returns false.
 */
#include "ProcessHelpers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>
#endif

bool RunAndWait(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start();
    if (!process.waitForStarted())
        return false;
    while (!process.waitForFinished(500)) {
        // waitForFinished also returns false when the process is already over; without this check
        // the loop would not end.
        if (process.state() == QProcess::NotRunning)
            break;
        QCoreApplication::processEvents();
        if (QCoreApplication::closingDown())
            return false;
    }
    return true;
}

bool KillProcessByName(const QString &programPath)
{
#ifdef Q_OS_LINUX
    const QFileInfo wanted(programPath);
    if (!wanted.isAbsolute())
        return false;
    // The exe links hold resolved paths, so links in the wanted path are resolved too. The
    // canonical path is empty when the file is gone; then the absolute path is compared.
    const QString target = wanted.canonicalFilePath().isEmpty() ? wanted.absoluteFilePath()
                                                                : wanted.canonicalFilePath();
    const uid_t me = getuid();
    const QString deletedMark = QStringLiteral(" (deleted)");
    bool result = false;
    const QDir proc(QStringLiteral("/proc"));
    for (const QString &entry : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isPid = false;
        const pid_t pid = entry.toInt(&isPid);
        if (!isPid)
            continue;
        struct stat info
        {
        };
        const QByteArray procPath = QFile::encodeName(proc.filePath(entry));
        // The owner of the /proc folder shows whose process it is. A process that ended since the
        // listing fails stat and is skipped.
        if (::stat(procPath.constData(), &info) != 0 || info.st_uid != me)
            continue;
        QString exe = QFile::symLinkTarget(proc.filePath(entry) + QStringLiteral("/exe"));
        // A program whose file was replaced while it runs still counts.
        if (exe.endsWith(deletedMark))
            exe.chop(deletedMark.size());
        if (exe != target)
            continue;
        result = ::kill(pid, SIGKILL) == 0;
    }
    return result;
#else
    Q_UNUSED(programPath)
    return false;
#endif
}
