/*
 * Checks how the setup tool finds the server's address and its private subnets, opens the firewall
 * for them, and tells the user what is left to do by hand. Adapters and routes come in as plain
 * values, so the expected addresses do not depend on the machine running the tests. The firewall
 * test scripts the answers to the status commands and compares the exact commands, in order,
 * together with the dialog text. A change in wording, rule format or call order therefore fails
 * it.
 */
#include "NetworkAccess.h"
#include "CommandRecorder.h"
#include "NetworkAdapters.h"
#include "ScriptedDialogs.h"
#include "SystemInfo.h"

#include <gtest/gtest.h>

using namespace ServerSetup;

namespace {

// Laid out like Linux's /proc/net/route, where an address is hex with its bytes reversed: 0107A8C0
// reads from its end as C0.A8.07.01, which is 192.168.7.1. Only the last row has destination 0 and
// a gateway, so only eth1 can get one.
const QString kRoutes = QStringLiteral(
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n"
    "eth0\t0000A8C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n"
    "eth1\t0007A8C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n"
    "eth1\t00000000\t0107A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n");

QList<AdapterInfo> twoAdapters()
{
    // The third field, the gateway, stays empty because WithGateways has to fill it from the route
    // text.
    return {{QStringLiteral("192.168.0.5"),
             QStringLiteral("255.255.255.0"),
             {},
             QStringLiteral("eth0"),
             QStringLiteral("eth0")},
            {QStringLiteral("192.168.7.20"),
             QStringLiteral("255.255.255.0"),
             {},
             QStringLiteral("eth1"),
             QStringLiteral("eth1")}};
}

TEST(NetworkAdaptersTest, TheGatewayAdapterGivesTheServerAddress)
{
    const QList<AdapterInfo> adapters = WithGateways(twoAdapters(), kRoutes);
    EXPECT_EQ(adapters[0].Gateway, QString());
    EXPECT_EQ(adapters[1].Gateway, QStringLiteral("192.168.7.1"));
    EXPECT_EQ(FirstGatewayAdapter(adapters)->AdapterName, QStringLiteral("eth1"));
    EXPECT_EQ(GatewayAdapterIp(adapters), QStringLiteral("192.168.7.20"));
    EXPECT_EQ(GetServerHostName(true, adapters), QStringLiteral("192.168.7.20"));
    // With false the adapters play no part, although one of them has a gateway.
    EXPECT_EQ(GetServerHostName(false, adapters), GetMachineName());

    // Sections 0 to 2 are the header and the two direct routes, so the default route is cut off.
    // The host name then comes back empty instead of falling back to the machine name.
    const QList<AdapterInfo> noGateway = WithGateways(twoAdapters(), kRoutes.section('\n', 0, 2));
    EXPECT_FALSE(FirstGatewayAdapter(noGateway));
    EXPECT_EQ(GetServerHostName(true, noGateway), QString());
}

TEST(NetworkAdaptersTest, OnlyPrivateNetworksAreOpened)
{
    const struct
    {
        const char *ip;
        const char *mask;
        const char *subnet;
    } cases[] = {
        {"10.4.5.6", "255.0.0.0", "10.0.0.0/8"},
        {"172.31.9.9", "255.255.240.0", "172.31.0.0/20"},
        {"172.32.0.1", "255.255.0.0", nullptr},
        {"192.168.7.20", "255.255.255.0", "192.168.7.0/24"},
        {"192.168.7.21", "255.255.255.0", nullptr}, // the same network once
        {"85.10.2.3", "255.255.255.0", nullptr},
    };
    QList<AdapterInfo> adapters;
    QStringList expected;
    for (const auto &c : cases) {
        adapters << AdapterInfo{QString::fromLatin1(c.ip), QString::fromLatin1(c.mask), {}, {}, {}};
        if (c.subnet)
            expected << QString::fromLatin1(c.subnet);
    }
    EXPECT_EQ(PrivateSubnets(adapters), expected);
}

TEST(FirewallTest, RulesGoThroughTheActiveFirewallOrOneWarningSaysWhatIsMissing)
{
    const QString warningHead =
        QStringLiteral("Veritabanı sunucusuna networkten erişilebilmesi için güvenlik duvarının");
    const QString warningTail = QStringLiteral(
        "\r\rEğer bu bilgisayarda güvenlik duvarı kullanılmıyorsa bu mesajı gözardı edebilirsiniz");
    // The subnet stands twice in the text, and a single arg call fills both places.
    auto missing = [](const char *subnet) {
        return QStringLiteral("\r veritabanı sunucusuna %1 ağından gelen bağlantılara izin vermesi "
                              "gerekir. Bunun için\rgelen TCP 5433, kaynak %1\rKuralının güvenlik "
                              "duvarına tanıtılması gerekir, işlem otomatik yapılamadı")
            .arg(QString::fromLatin1(subnet));
    };
    // The result is 1 only when every rule went in. The calls are the complete list, so the ufw
    // case also proves that firewall-cmd is not asked once ufw is active.
    const struct
    {
        const char *name;
        CommandResult ufwStatus;
        CommandResult firewalldState;
        bool secondRuleFails;
        int result;
        QStringList calls;
        QString warning;
    } cases[] = {
        {"ufw",
         {0, QStringLiteral("Status: active\n\nTo Action From")},
         {-1, {}},
         false,
         1,
         {QStringLiteral("ufw status"),
          QStringLiteral("ufw allow proto tcp from 10.0.0.0/8 to any port 5433"),
          QStringLiteral("ufw allow proto tcp from 192.168.7.0/24 to any port 5433")},
         {}},
        {"firewalld",
         {1, QStringLiteral("Status: inactive")},
         {0, QStringLiteral("running")},
         false,
         1,
         {QStringLiteral("ufw status"), QStringLiteral("firewall-cmd --state"),
          QStringLiteral("firewall-cmd --permanent --add-rich-rule=rule family=\"ipv4\" source "
                         "address=\"10.0.0.0/8\" port port=\"5433\" protocol=\"tcp\" accept"),
          QStringLiteral("firewall-cmd --permanent --add-rich-rule=rule family=\"ipv4\" source "
                         "address=\"192.168.7.0/24\" port port=\"5433\" protocol=\"tcp\" accept"),
          QStringLiteral("firewall-cmd --reload")},
         {}},
        {"none",
         {-1, {}},
         {252, QStringLiteral("not running")},
         false,
         0,
         {QStringLiteral("ufw status"), QStringLiteral("firewall-cmd --state")},
         warningHead + missing("10.0.0.0/8") + missing("192.168.7.0/24") + warningTail},
        {"one rule fails",
         {0, QStringLiteral("Status: active")},
         {-1, {}},
         true,
         0,
         {QStringLiteral("ufw status"),
          QStringLiteral("ufw allow proto tcp from 10.0.0.0/8 to any port 5433"),
          QStringLiteral("ufw allow proto tcp from 192.168.7.0/24 to any port 5433")},
         warningHead + missing("192.168.7.0/24") + warningTail},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        CommandRecorder recorder;
        recorder.script = [&](const QString &program, const QStringList &arguments) {
            // The whole argument list has to match, so the longer ufw rule commands go on to the
            // checks below.
            if (arguments == QStringList{QStringLiteral("status")})
                return std::optional<CommandResult>(c.ufwStatus);
            if (arguments == QStringList{QStringLiteral("--state")})
                return std::optional<CommandResult>(c.firewalldState);
            // QStringList::contains compares whole arguments. It matches the ufw rule, where the
            // subnet is an argument of its own, but would not match a firewalld rich rule, where
            // the subnet sits inside a longer text.
            if (c.secondRuleFails && arguments.contains(QStringLiteral("192.168.7.0/24")))
                return std::optional<CommandResult>({1, QStringLiteral("ERROR")});
            Q_UNUSED(program)
            return std::optional<CommandResult>();
        };
        ServerHost host;
        host.run = recorder.runner();
        ScriptedDialogs dialogs;
        EXPECT_EQ(AddFirewallRules(
                      host, 5433, {QStringLiteral("10.0.0.0/8"), QStringLiteral("192.168.7.0/24")}),
                  c.result);
        // Joining with spaces hides argument borders: the rich rule is one argument but reads here
        // like several words.
        QStringList calls;
        for (const QStringList &call : recorder.calls)
            calls << call.join(QLatin1Char(' '));
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(dialogs.texts(), c.warning.isEmpty() ? QStringList{} : QStringList{c.warning});
    }
}

TEST(NetworkAccessTest, AServerElsewhereGetsTheLinesToAddThere)
{
    ScriptedDialogs dialogs;
    ShowNetworkAccessLines({QStringLiteral("veldan"),
                            QStringLiteral("muhasebe"),
                            {QStringLiteral("10.0.0.0/8"), QStringLiteral("192.168.7.0/24")}});
    ASSERT_EQ(dialogs.texts().size(), 1);
    // Only the end is compared, which leaves the introduction free and fixes one pg_hba.conf line
    // per subnet, in the order given.
    EXPECT_TRUE(dialogs.texts().first().endsWith(
        QStringLiteral("\rhost \"veldan\" \"muhasebe\" 10.0.0.0/8 scram-sha-256"
                       "\rhost \"veldan\" \"muhasebe\" 192.168.7.0/24 scram-sha-256")));
}

} // namespace
