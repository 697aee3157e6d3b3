#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// A program run to its end in a child process, with what the kernel counted
// of it: memory targets are checked by the peak a process really reached,
// never by timing or by guessing from inside the process that spent it.
struct ChildRun
{
    int exitCode = -1;    // -1 when it could not be run, 255 when it was killed
    QByteArray output;    // its standard output
    qint64 peakBytes = 0; // peak resident memory
};

// Through peak-launcher, built beside the test programs.
ChildRun RunChild(const QString &program, const QStringList &arguments);
