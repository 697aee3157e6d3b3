#pragma once

#include <QString>
#include <QStringList>

// Starts the program with its arguments (each one handed over as it is, never
// through a shell) and waits in 500 ms steps, keeping the windows painted,
// until it ends. True when it ended; false when it could not start or the
// application is shutting down first.
bool RunAndWait(const QString &program, const QStringList &arguments);

// Ends (at once, as the system's terminate does) every process of the current
// user whose executable is exactly this program file. The name must be the
// program's full path: a bare file name could hit any program of that name.
// Returns the result of the last termination, false when none ran it.
bool KillProcessByName(const QString &programPath);
