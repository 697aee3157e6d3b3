#pragma once

#include "ServerSetup.h"

#include <QSqlDatabase>
#include <QStringList>

// Opening a database server to the other computers of the office network.
namespace ServerSetup {

struct NetworkAccessRequest
{
    QString database;
    QString role;
    // Private networks, as "192.168.1.0/24".
    QStringList subnets;
};

// The client authentication lines that let the role reach the database from
// the networks with its password.
QStringList NetworkAccessLines(const NetworkAccessRequest &request);

// For a cluster of this machine, through its superuser connection: listens
// on every address and adds the missing lines to its authentication file,
// restarting the cluster only when something changed (the connection is then
// closed). True when access was on or could be switched on.
bool EnableNetworkAccess(const ServerHost &host, const ClusterInfo &cluster, QSqlDatabase &admin,
                         const NetworkAccessRequest &request);
// A server elsewhere is not ours to change: a box lists the lines to add there.
void ShowNetworkAccessLines(const NetworkAccessRequest &request);

// Lets TCP connections to the port in from each network through the active
// firewall (ufw or firewalld). 1 when every rule was added; else one warning
// naming each rule that could not be, and 0.
int AddFirewallRules(const ServerHost &host, int port, const QStringList &subnets);

} // namespace ServerSetup
