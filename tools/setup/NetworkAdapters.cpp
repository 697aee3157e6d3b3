/*
 * Joins the IPv4 interfaces Qt reports with the gateways in the kernel's routing table, matching
 * them by interface name. GetAdapterList reads the live system; the functions that pick a gateway
 * address, a host name or the private networks work on the adapter list passed to them, so they
 * can also be given made-up adapters.
 */
#include "NetworkAdapters.h"

#include "SystemInfo.h"

#include <QFile>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QRegularExpression>

#include <bit>

namespace ServerSetup {

namespace {

bool isSet(const QString &address)
{
    return !address.isEmpty() && address != QLatin1String("0.0.0.0");
}

// The routing table writes addresses as hex in the kernel's byte order.
QString addressFromRouteHex(const QString &hex)
{
    bool ok = false;
    const quint32 raw = hex.toUInt(&ok, 16);
    // A zero gateway marks a directly connected network. The empty result leaves the adapter open
    // for a gateway from a later route.
    if (!ok || raw == 0)
        return {};
    // The first octet is in the lowest byte: 0101A8C0 splits into C0, A8, 01, 01 and gives
    // 192.168.1.1.
    return QStringLiteral("%1.%2.%3.%4")
        .arg(raw & 0xff)
        .arg((raw >> 8) & 0xff)
        .arg((raw >> 16) & 0xff)
        .arg(raw >> 24);
}

bool isPrivate(quint32 ip)
{
    // The middle test compares the top 12 bits, so it holds from 172.16 to 172.31.
    return (ip >> 24) == 10 || (ip >> 20) == ((172u << 4) | 1u) ||
           (ip >> 16) == ((192u << 8) | 168u);
}

} // namespace

QList<AdapterInfo> InterfaceAdapters()
{
    QList<AdapterInfo> adapters;
    for (const QNetworkInterface &interface : QNetworkInterface::allInterfaces()) {
        if (interface.type() == QNetworkInterface::Loopback)
            continue;
        for (const QNetworkAddressEntry &entry : interface.addressEntries()) {
            if (entry.ip().protocol() != QAbstractSocket::IPv4Protocol)
                continue;
            adapters << AdapterInfo{entry.ip().toString(),
                                    entry.netmask().toString(),
                                    {},
                                    interface.name(),
                                    interface.humanReadableName()};
            // One entry per interface: its first IPv4 address. An interface with none is left out.
            break;
        }
    }
    return adapters;
}

QList<AdapterInfo> WithGateways(QList<AdapterInfo> adapters, const QString &routeTable)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList lines = routeTable.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Default routes go first; the second pass only fills gateways that are still empty.
    for (const bool defaultRoutes : {true, false}) {
        // Skips the table's heading line; an empty table leaves the adapters as they came.
        for (const QString &line : lines.mid(1)) {
            const QStringList fields = line.trimmed().split(blanks);
            if (fields.size() < 3 || (fields[1] == QLatin1String("00000000")) != defaultRoutes)
                continue;
            const QString gateway = addressFromRouteHex(fields[2]);
            for (AdapterInfo &adapter : adapters)
                if (adapter.AdapterName == fields[0] && adapter.Gateway.isEmpty())
                    adapter.Gateway = gateway;
        }
    }
    return adapters;
}

QList<AdapterInfo> GetAdapterList()
{
    QFile routes(QStringLiteral("/proc/net/route"));
    // An unreadable table costs only the gateways, not the adapters.
    const QString table =
        routes.open(QIODevice::ReadOnly) ? QString::fromLatin1(routes.readAll()) : QString();
    return WithGateways(InterfaceAdapters(), table);
}

std::optional<AdapterInfo> FirstGatewayAdapter(const QList<AdapterInfo> &adapters)
{
    for (const AdapterInfo &adapter : adapters)
        if (isSet(adapter.Gateway) && isSet(adapter.IPAddress))
            return adapter;
    return std::nullopt;
}

QString GatewayAdapterIp(const QList<AdapterInfo> &adapters)
{
    const std::optional<AdapterInfo> adapter = FirstGatewayAdapter(adapters);
    return adapter ? adapter->IPAddress : QString();
}

QString GetServerHostName(bool useIp, const QList<AdapterInfo> &adapters)
{
    return useIp ? GatewayAdapterIp(adapters) : GetMachineName();
}

QStringList PrivateSubnets(const QList<AdapterInfo> &adapters)
{
    QStringList subnets;
    for (const AdapterInfo &adapter : adapters) {
        const QHostAddress ip(adapter.IPAddress);
        const QHostAddress mask(adapter.SubnetMask);
        if (ip.protocol() != QAbstractSocket::IPv4Protocol ||
            mask.protocol() != QAbstractSocket::IPv4Protocol || !isPrivate(ip.toIPv4Address()))
            continue;
        const quint32 bits = mask.toIPv4Address();
        const QString subnet = QStringLiteral("%1/%2")
                                   .arg(QHostAddress(ip.toIPv4Address() & bits).toString())
                                   .arg(std::popcount(bits));
        if (!subnets.contains(subnet))
            subnets << subnet;
    }
    return subnets;
}

} // namespace ServerSetup
