#pragma once

#include "ServerCommands.h"

#include <QString>

// The developer's and single user's cluster that ./run prepares: a private
// cluster under one folder (data in "data", the socket in "socket"), reached
// only on its socket, where the operating-system account signs in under its
// own name and no password exists anywhere.
namespace ServerSetup {

// Makes the cluster when the folder has none, starts it when it is down, and
// gives the running account a login role of its name. Empty on success, else
// what went wrong.
QString PrepareLocalCluster(const ServerHost &host, const QString &baseFolder, int port);

} // namespace ServerSetup
