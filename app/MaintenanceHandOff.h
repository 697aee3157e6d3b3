#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Handing the database over to the maintenance program Tormel, which lies
// beside the main program.

// Starts a program with its arguments, detached, each argument handed over
// as it is (never through a shell); true when it started.
using ProcessStarter = std::function<bool(const QString &program, const QStringList &arguments)>;
ProcessStarter DetachedProcessStarter();

// The number by which Tormel recognises its caller: the global setting
// "TORMELCALLERCHECK", the long-standing fixed value when it is not set.
int MaintenanceCallerCheckNumber();

QString MaintenanceProgramPath(const QString &programFolder);

// The caller-check number, the main window's caption, the main program's
// full file name and the database name, in that order.
QStringList MaintenanceArguments(int callerCheck, const QString &mainCaption,
                                 const QString &programFile, const QString &databaseName);
