#pragma once

#include <QList>
#include <QObject>
#include <QStringList>

// What the run-time inspector can look at: the program's windows and its
// data modules, and the named objects inside each.
namespace InspectorObjects {

// The data modules of the running program (the main data module, the styles).
QList<QObject *> DataModules();

// The trimmed, non-empty names of every top-level window, then of every
// data module.
QStringList ContainerNames();

// The container of that name: data modules are searched first.
QObject *FindContainer(const QString &name);

// The names of the container's named objects, then its own name.
QStringList ObjectNames(const QObject *container);

// The container itself for its own name or an empty one, else the object of
// that name inside it; nullptr when there is none.
QObject *FindObject(QObject *container, const QString &name);

// The connection name a "Query Editor" can use for the object: the
// dataset's connection; empty when the object is no dataset of ours.
QString ConnectionOf(const QObject *object);

} // namespace InspectorObjects
