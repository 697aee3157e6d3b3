/*
 * Gathers the proxy settings a download needs from two sources: the system, asked for one address,
 * and the program's own settings table. GetProxyConfig joins them, the system's proxies in ieURL
 * and the stored values in prgAyar. The system part can be replaced by a collector set beforehand.
 */
#include "ProxySettings.h"

#include "AppError.h"
#include "Scrambler.h"
#include "SettingsStore.h"

#include <QNetworkProxyFactory>
#include <QNetworkProxyQuery>

namespace {

constexpr int kDefaultProxyPort = 80;

// Created on first use, so it is ready even when called during start-up. It stays empty until a
// collector is set.
SystemProxyCollector &collectorHook()
{
    static SystemProxyCollector collector;
    return collector;
}

// Reduces a variable's value to host and port by cutting the scheme, then the path, then the
// credentials. The last @ counts, so user:a@b@host:3128 gives host:3128.
QString proxyServerOfEnvironmentValue(QString value)
{
    value = value.trimmed();
    if (const int scheme = value.indexOf(QLatin1String("://")); scheme >= 0)
        value = value.mid(scheme + 3);
    if (const int slash = value.indexOf(QLatin1Char('/')); slash >= 0)
        value.truncate(slash);
    // Credentials in the address are the user's business, not the host's.
    if (const int at = value.lastIndexOf(QLatin1Char('@')); at >= 0)
        value = value.mid(at + 1);
    return value;
}

void collectFromSystem(const QUrl &url, TJEVProxyAyar &config)
{
    QString list;
    QString bypass;
    int automatic = 0;
    const int error = DiscoverProxyForUrl(url, list, bypass, automatic);
    config.ieURL.clear();
    // Expects entries such as "one:8080;two:3128" and keeps their order, in which they are tried
    // later.
    for (const QString &part : list.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString entry = part.trimmed();
        if (entry.isEmpty())
            continue;
        const int colon = entry.indexOf(QLatin1Char(':'));
        bool ok = false;
        // A port is required here. Without a colon ok stays false, and mid(-1 + 1) puts the whole
        // entry into the error text.
        const int port = colon < 0 ? 0 : entry.mid(colon + 1).toInt(&ok);
        if (!ok)
            throw AppError(
                QStringLiteral("'%1' geçerli bir tamsayı değil").arg(entry.mid(colon + 1)));
        config.ieURL.append({entry.left(colon), port});
    }
    config.ieProxyISOk = error == 0;
    config.ieKomutDosya = automatic;
    config.ieProxyBypass = bypass;
}

} // namespace

void ReadProxySettingsFromDb(const QSqlDatabase &db, const QString &table, TJEVProxyDBAyar &out)
{
    const auto text = [&](const char *key) {
        return ReadSettingStr(QString::fromLatin1(key), QString(), ScopeGlobal, 0, 0, table, db);
    };
    const auto flag = [&](const char *key) {
        return ReadSettingBool(QString::fromLatin1(key), false, ScopeGlobal, 0, 0, table, db);
    };
    out.ProxyEnabled = flag("PROXYENABLED");
    out.ProxyServer = text("PROXYSERVER");
    out.ProxyPort = ReadSettingInt(QStringLiteral("PROXYPORT"), ScopeGlobal, 0, 0, table, db);
    out.ProxyUserName = text("PROXYUSERNAME");
    const QString stored = text("PROXYPASS");
    // A blank entry means no password and is not decoded.
    out.ProxyPassword = stored.trimmed().isEmpty() ? QString() : DecodeScrambled(stored);
    out.ProxyBasicAut = flag("PROXYBASICAUT");
}

void SaveProxySettingsToDb(const QSqlDatabase &db, const QString &table,
                           const TJEVProxyDBAyar &values)
{
    WriteSettingBool(QStringLiteral("PROXYENABLED"), values.ProxyEnabled, ScopeGlobal, 0, 0, table,
                     db);
    // Switching the proxy off stores only the flag; server, port and login remain in the table for
    // the next time it is switched on.
    if (!values.ProxyEnabled)
        return;
    WriteSettingStr(QStringLiteral("PROXYSERVER"), values.ProxyServer, ScopeGlobal, 0, 0, table,
                    db);
    // A port of 0 or less, like a blank password below, is not written, so the value stored
    // earlier stays.
    if (values.ProxyPort > 0)
        WriteSettingInt(QStringLiteral("PROXYPORT"), values.ProxyPort, ScopeGlobal, 0, 0, table,
                        db);
    WriteSettingStr(QStringLiteral("PROXYUSERNAME"), values.ProxyUserName, ScopeGlobal, 0, 0, table,
                    db);
    if (!values.ProxyPassword.trimmed().isEmpty())
        WriteSettingStr(QStringLiteral("PROXYPASS"), EncodeScrambled(values.ProxyPassword),
                        ScopeGlobal, 0, 0, table, db);
    WriteSettingBool(QStringLiteral("PROXYBASICAUT"), values.ProxyBasicAut, ScopeGlobal, 0, 0,
                     table, db);
}

// Lenient where the system list is strict: "host:3128" gives 3128, while "host" and "host:abc"
// both give port 80.
void SplitProxyServerValue(const QString &value, QString &host, int &port)
{
    const int colon = value.indexOf(QLatin1Char(':'));
    host = colon < 0 ? value : value.left(colon);
    bool ok = false;
    port = colon < 0 ? 0 : value.mid(colon + 1).toInt(&ok);
    if (!ok)
        port = kDefaultProxyPort;
}

bool ReadSystemProxySettings(QString &host, int &port, bool &enabled)
{
    enabled = false;
    host.clear();
    // The variable for https wins; the one for http is read only when the first is blank. If both
    // are, host is empty, enabled is false and port keeps the caller's value.
    QString value = qEnvironmentVariable("https_proxy");
    if (value.trimmed().isEmpty())
        value = qEnvironmentVariable("http_proxy");
    value = proxyServerOfEnvironmentValue(value);
    if (value.isEmpty())
        return false;
    SplitProxyServerValue(value, host, port);
    enabled = true;
    return true;
}

int DiscoverProxyForUrl(const QUrl &url, QString &proxyList, QString &bypassList, int &automatic)
{
    QStringList proxies;
    const auto found = QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(url));
    for (const QNetworkProxy &proxy : found) {
        // Direct connections and other proxy types are left out, so an empty list means that no
        // HTTP proxy applies to this address.
        if (proxy.type() == QNetworkProxy::HttpProxy && !proxy.hostName().isEmpty())
            proxies.append(proxy.hostName() + QLatin1Char(':') + QString::number(proxy.port()));
    }
    proxyList = proxies.join(QLatin1Char(';'));
    bypassList = qEnvironmentVariable("no_proxy");
    automatic = 0;
    return 0;
}

// Passing an empty collector brings the system lookup back.
void SetSystemProxyCollector(SystemProxyCollector collector)
{
    collectorHook() = std::move(collector);
}

void CollectSystemProxies(const QUrl &url, TJEVProxyAyar &config)
{
    if (collectorHook())
        collectorHook()(url, config);
    else
        collectFromSystem(url, config);
}

void GetProxyConfig(const QSqlDatabase &db, const QString &table, const QUrl &url,
                    TJEVProxyAyar &out)
{
    // Cleared first, so nothing from an earlier call survives. An error from the system part
    // leaves before the table is read.
    out = {};
    CollectSystemProxies(url, out);
    ReadProxySettingsFromDb(db, table, out.prgAyar);
}
