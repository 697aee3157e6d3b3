/*
 * Tries a download over several routes and keeps only a complete result. Each try writes to a
 * temporary file that replaces the target on commit.
 */
#include "HttpDownload.h"

#include "HttpClient.h"

#include <QNetworkInformation>
#include <QSaveFile>

namespace {

bool attempt(HttpClient &client, const QUrl &url, const QString &file)
{
    // A new file for each try, so bytes from a failed proxy, or the body of an error page, never
    // mix with the next.
    QSaveFile target(file);
    if (!target.open(QIODevice::WriteOnly))
        return false;
    if (!client.get(url, target)) {
        target.cancelWriting();
        return false;
    }
    return target.commit();
}

} // namespace

void ApplyProxySettings(HttpClient &client, const TJEVProxyAyar &config)
{
    client.clearProxy();
    const TJEVProxyDBAyar &own = config.prgAyar;
    if (!own.ProxyEnabled)
        return;
    client.ProxyServer = own.ProxyServer;
    client.ProxyPort = own.ProxyPort;
    client.ProxyUserName = own.ProxyUserName;
    client.ProxyPassword = own.ProxyPassword;
}

bool HttpGetToFile(HttpClient &client, const TJEVProxyAyar &config, const QUrl &url,
                   const QString &file)
{
    ApplyProxySettings(client, config);
    for (const TJEVProxyUrl &proxy : config.ieURL) {
        // Replaces only server and port; user name and password stay as the program's settings
        // left them.
        client.ProxyServer = proxy.ProxyServer;
        client.ProxyPort = proxy.ProxyPort;
        if (attempt(client, url, file))
            return true;
    }
    // Undoes the last system proxy before the final try.
    ApplyProxySettings(client, config);
    return attempt(client, url, file);
}

bool IsInternetConnected()
{
    // The backend is loaded once, on first use.
    if (!QNetworkInformation::instance() &&
        !QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        return false;
    return QNetworkInformation::instance()->reachability() ==
           QNetworkInformation::Reachability::Online;
}

bool HangUpAutodial()
{
    return false;
}
