#pragma once

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QIODevice;

// A blocking HTTPS GET for the update and reference-data downloads. The call
// runs a local event loop, so the windows stay responsive while it waits.
// Only https addresses are fetched, redirects never lead to plain http and
// certificate errors always fail the transfer.
class HttpClient : public QObject
{
    Q_OBJECT
public:
    explicit HttpClient(QObject *parent = nullptr);

    // The proxy of the next request; an empty server means a direct request.
    // Qt answers the proxy's challenge with a scheme the proxy offers, basic
    // authentication among them.
    QString ProxyServer;
    int ProxyPort = 0;
    QString ProxyUserName;
    QString ProxyPassword;
    void clearProxy();

    // Writes the body into the sink as it arrives; false on any failure,
    // with responseText() saying why.
    bool get(const QUrl &url, QIODevice &sink);
    // Ends a running transfer and refuses every later one: its get() and
    // those after it return false.
    void abort();
    QString responseText() const { return responseText_; }

signals:
    void transferStarted(qint64 totalBytes);
    void transferProgress(qint64 receivedBytes);
    void transferEnded();

private:
    void applyProxy();

    QNetworkAccessManager manager_;
    QPointer<QNetworkReply> reply_;
    QString responseText_;
    bool aborted_ = false;
};
