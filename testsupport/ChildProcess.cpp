/*
 * Runs a program through peak-launcher in a forked child and collects its standard output over a
 * pipe. The launcher gets the path of a report in a temporary folder, whose number, times 1024,
 * becomes the peak. Returning early leaves the exit code at -1.
 */
#include "ChildProcess.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>

#include <sys/wait.h>
#include <unistd.h>

#include <vector>

ChildRun RunChild(const QString &program, const QStringList &arguments)
{
    ChildRun run;
    QTemporaryDir folder;
    const QString report = folder.filePath(QStringLiteral("peak"));
    std::vector<QByteArray> words{QFile::encodeName(QCoreApplication::applicationDirPath() +
                                                    QStringLiteral("/peak-launcher")),
                                  QFile::encodeName(report), QFile::encodeName(program)};
    for (const QString &argument : arguments)
        words.push_back(argument.toLocal8Bit());
    // These pointers lead into the byte arrays in words, so words must be complete before this
    // point and outlive the exec.
    std::vector<char *> argv;
    for (QByteArray &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return run;
    const pid_t pid = fork();
    if (pid < 0) {
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        return run;
    }
    if (pid == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        execv(argv[0], argv.data());
        _exit(127);
    }
    // While the parent holds a write end, read would never report the end of the output.
    close(pipeEnds[1]);
    char chunk[4096];
    // The pipe is drained before waiting, since a child blocked on a full pipe would never exit.
    for (;;) {
        const ssize_t n = read(pipeEnds[0], chunk, sizeof chunk);
        if (n > 0)
            run.output.append(chunk, n);
        else if (n == 0 || errno != EINTR)
            break;
    }
    close(pipeEnds[0]);
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) == 254)
        return run;
    run.exitCode = WEXITSTATUS(status);
    QFile peak(report);
    if (peak.open(QIODevice::ReadOnly))
        run.peakBytes = peak.readAll().trimmed().toLongLong() * 1024; // Linux counts kilobytes
    return run;
}
