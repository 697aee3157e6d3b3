/*
 * Runs one download at a time and turns Qt's asynchronous reply into a plain true or false. get()
 * checks the abort flag and the scheme, sets the proxy, then feeds the sink from signal handlers
 * while a local event loop waits for the end. Because that loop handles events, abort() can be
 * called from a button in the meantime; it reaches the transfer through reply_.
 */
#include "HttpClient.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>

HttpClient::HttpClient(QObject *parent) : QObject(parent)
{
    manager_.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

void HttpClient::clearProxy()
{
    ProxyServer.clear();
    ProxyPort = 0;
    ProxyUserName.clear();
    ProxyPassword.clear();
}

void HttpClient::applyProxy()
{
    if (ProxyServer.isEmpty()) {
        // Set explicitly, because a manager without a proxy of its own would fall back to the
        // application's.
        manager_.setProxy(QNetworkProxy::NoProxy);
        return;
    }
    manager_.setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, ProxyServer, quint16(ProxyPort),
                                    ProxyUserName, ProxyPassword));
}

bool HttpClient::get(const QUrl &url, QIODevice &sink)
{
    responseText_.clear();
    // The flag is never reset, so a caller that tries several proxies in a row stops at the user's
    // first abort.
    if (aborted_) {
        responseText_ = QStringLiteral("İşlem Kullanıcı Tarafından İptal Edildi.");
        return false;
    }
    if (url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0) {
        responseText_ =
            QStringLiteral("Yalnızca HTTPS adresinden indirilebilir: ") + url.toDisplayString();
        return false;
    }
    applyProxy();
    // A connection kept from an earlier attempt would bypass the new proxy.
    manager_.clearConnectionCache();

    QNetworkRequest request(url);
    request.setHeader(
        QNetworkRequest::UserAgentHeader,
        QString(QStringLiteral("Veldan-updater/") + QCoreApplication::applicationVersion()));
    request.setRawHeader("Accept", "text/html, */*");
    QNetworkReply *reply = manager_.get(request);
    reply_ = reply;

    bool started = false;
    bool writeFailed = false;
    // The handlers hold references to locals of this call, which is why they are disconnected
    // before it returns. The total is unknown when the server sends no length; then only progress
    // is reported, without a start.
    connect(reply, &QNetworkReply::downloadProgress, this, [&](qint64 received, qint64 total) {
        if (!started && total > 0) {
            started = true;
            emit transferStarted(total);
        }
        if (received > 0)
            emit transferProgress(received);
    });
    connect(reply, &QIODevice::readyRead, this, [&] {
        const QByteArray chunk = reply->readAll();
        if (sink.write(chunk) != chunk.size() && !writeFailed) {
            // Set before the abort, which ends the reply and with it the wait.
            writeFailed = true;
            reply->abort();
        }
    });
    QEventLoop loop;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reply that is already finished won't signal again, and the loop would never end.
    if (!reply->isFinished())
        loop.exec();

    // Picks up bytes that arrived with the end of the reply.
    const QByteArray rest = reply->readAll();
    if (!rest.isEmpty() && sink.write(rest) != rest.size())
        writeFailed = true;
    emit transferEnded();

    // A failed write also leaves a cancelled reply behind, so it is reported first.
    const bool ok = reply->error() == QNetworkReply::NoError && !writeFailed;
    if (writeFailed)
        responseText_ = QStringLiteral("İndirilen dosya yazılamadı.");
    else if (!ok) {
        // With an answer from the server the text is like "404 Not Found"; without one it is Qt's
        // own error.
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        responseText_ =
            status.isValid()
                ? QString(status.toString() + QLatin1Char(' ') +
                          reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString())
                : reply->errorString();
    } else {
        responseText_ = QStringLiteral("200 OK");
    }
    reply_ = nullptr;
    reply->disconnect(this);
    // Deleted later, as the reply may still have events pending.
    reply->deleteLater();
    return ok;
}

void HttpClient::abort()
{
    aborted_ = true;
    if (reply_)
        reply_->abort();
}
