#pragma once

#include "ServerCommands.h"

#include <QList>
#include <QString>

// The database server of an installation: the PostgreSQL clusters of this
// machine, a new one made and run as a service, and its start and stop.
namespace ServerSetup {

struct ClusterInfo
{
    QString name;
    int port = 0;
    QString dataDirectory;
    // A postgresql-common cluster (a systemd service); otherwise a private
    // cluster in the install folder's "Data" folder, run with pg_ctl.
    bool system = false;
    QString version;

    // "host:port (name)", as the cluster list shows it.
    QString display() const;
    // The systemd unit that runs it.
    QString serviceName() const;
};

// The postgresql-common clusters (from pg_lsclusters) and the private ones.
QList<ClusterInfo> ListClusters(const ServerHost &host);
// "jev" + the smallest number that names no cluster yet.
QString NewClusterName(const QList<ClusterInfo> &clusters);
// The first port from 'from' up that no cluster has and nothing listens on.
int FreePort(const QList<ClusterInfo> &clusters, int from = 5432);

struct InstallRequest
{
    QString name;
    int port = 0;
    // The superuser's password as typed; it reaches initdb only in a file
    // only the cluster's owner can read, removed right after.
    QString superuserPassword;
    // Other computers will connect: only a system cluster may serve them.
    bool network = false;
};

// Makes the cluster and starts it as a service. On a failure shows why and
// returns a cluster with no name.
ClusterInfo InstallCluster(const ServerHost &host, const InstallRequest &request);

bool StartClusterAndWait(const ServerHost &host, const ClusterInfo &cluster);
bool StopClusterAndWait(const ServerHost &host, const ClusterInfo &cluster);
// Stops the cluster when it exists and, when asked, starts it again.
bool RestartCluster(const ServerHost &host, const ClusterInfo &cluster, bool startAgain = true);
bool ClusterExists(const ServerHost &host, const QString &name);
// Whether the cluster's server answers.
bool ClusterRunning(const ServerHost &host, const ClusterInfo &cluster);

} // namespace ServerSetup
