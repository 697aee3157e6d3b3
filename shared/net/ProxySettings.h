#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QUrl>

#include <functional>

// The program's own proxy settings (global rows of the settings store) and
// the proxies the system names for an address.

struct TJEVProxyDBAyar
{
    bool ProxyEnabled = false;
    bool ProxyBasicAut = false;
    QString ProxyServer;
    QString ProxyUserName;
    QString ProxyPassword; // plain in memory only; stored scrambled
    int ProxyPort = 0;
};

struct TJEVProxyUrl
{
    QString ProxyServer;
    int ProxyPort = 0;
};

// Everything a download needs to know about proxies for one address: the
// system's proxies in its order, then the program's own settings.
struct TJEVProxyAyar
{
    int ieKomutDosya = 0; // 1 when the system's automatic configuration answered
    QString ieProxyBypass;
    QList<TJEVProxyUrl> ieURL;
    bool ieProxyISOk = false;
    TJEVProxyDBAyar prgAyar;
};

void ReadProxySettingsFromDb(const QSqlDatabase &db, const QString &table, TJEVProxyDBAyar &out);

// Writes what the proxy dialog saves: the switch always; the other values
// only while it is on, the port only when above 0 and the password only when
// one was typed (a blank entry keeps the stored one).
void SaveProxySettingsToDb(const QSqlDatabase &db, const QString &table,
                           const TJEVProxyDBAyar &values);

// "host:port" as proxy settings write it; a missing or non-numeric port is 80.
void SplitProxyServerValue(const QString &value, QString &host, int &port);

// The user's proxy from the environment (https_proxy, else http_proxy), in
// the forms "host:port" and "http://user:password@host:port/". True when one
// is set; enabled then follows it.
bool ReadSystemProxySettings(QString &host, int &port, bool &enabled);

// The system's proxies for the address as "host:port;host:port" and its
// bypass list; returns 0, or a system error code when discovery failed.
int DiscoverProxyForUrl(const QUrl &url, QString &proxyList, QString &bypassList, int &automatic);

// Fills the discovered part of the configuration. Replaceable, so that tests
// and special sites can name the proxies themselves; an empty function puts
// the system's discovery back.
using SystemProxyCollector = std::function<void(const QUrl &url, TJEVProxyAyar &config)>;
void SetSystemProxyCollector(SystemProxyCollector collector);
void CollectSystemProxies(const QUrl &url, TJEVProxyAyar &config);

void GetProxyConfig(const QSqlDatabase &db, const QString &table, const QUrl &url,
                    TJEVProxyAyar &out);
