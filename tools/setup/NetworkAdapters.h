#pragma once

#include <QList>
#include <QString>

#include <optional>

// The network adapters of this machine, as the server address and the
// network access of a new database server need them.
namespace ServerSetup {

struct AdapterInfo
{
    QString IPAddress; // first IPv4 address
    QString SubnetMask;
    QString Gateway; // first gateway
    QString AdapterName;
    QString Description;
};

// The adapters with an IPv4 address, in the system's order, without gateways.
QList<AdapterInfo> InterfaceAdapters();
// The adapters with the gateways of the kernel's routing table
// (/proc/net/route text); a default route's gateway comes first.
QList<AdapterInfo> WithGateways(QList<AdapterInfo> adapters, const QString &routeTable);
QList<AdapterInfo> GetAdapterList();

// The first adapter whose address and gateway are both set.
std::optional<AdapterInfo> FirstGatewayAdapter(const QList<AdapterInfo> &adapters);
// Its address; empty when there is none.
QString GatewayAdapterIp(const QList<AdapterInfo> &adapters);
// The host part of the server address: the gateway adapter's address when
// asked for (a network install naming the server by its address), else the
// computer's name.
QString GetServerHostName(bool useIp, const QList<AdapterInfo> &adapters);

// The private IPv4 networks (10/8, 172.16/12, 192.168/16) the adapters are
// in, as "192.168.1.0/24", each once.
QStringList PrivateSubnets(const QList<AdapterInfo> &adapters);

} // namespace ServerSetup
