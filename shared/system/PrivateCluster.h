#pragma once

#include <QString>
#include <QStringList>

// A PostgreSQL cluster of the installation's own, in a folder of the install
// folder and run with pg_ctl by its owner. Its socket folder is its data
// folder, so a connection whose host is that folder names the cluster.
namespace PrivateCluster {

// The newest installed PostgreSQL's program folder; empty when none is.
QString PgBinDir();

bool IsClusterFolder(const QString &dataDirectory);
// The port its settings give (the later setting wins), 5432 when none does.
int Port(const QString &dataDirectory);
QString Version(const QString &dataDirectory);
QString LogFile(const QString &dataDirectory);
// pg_ctl's arguments that start it and wait until it answers.
QStringList StartArguments(const QString &dataDirectory);

// Starts the cluster behind a connection host that is a private cluster's
// folder, when it is stopped (where no service starts it at sign-in). False
// only when such a cluster would not start; any other host is left alone.
bool StartIfStopped(const QString &connectionHost);

} // namespace PrivateCluster
