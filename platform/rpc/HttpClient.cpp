#include "rpc/HttpClient.h"

#include "rpc/Error.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <algorithm>
#include <cstring>
#include <memory>

namespace rpc {

namespace {

// Failures of reaching the server, as opposed to losing it once reached.
bool isConnectFailure(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
        return true;
    default:
        return error >= QNetworkReply::ProxyConnectionRefusedError && error <= QNetworkReply::UnknownProxyError;
    }
}

// An answer the server gave with an HTTP status of failure: its body is still the answer.
bool isHttpStatusFailure(QNetworkReply::NetworkError error)
{
    if (error == QNetworkReply::ContentReSendError)
        return false;
    return (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError) ||
           (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
}

// A request body that the HTTP layer can rewind only before it has read any of it. The layer
// sends a request again when the connection ends before the answer; a request that may
// have reached the server must not be, or a send would be done twice.
class OneShotBody : public QIODevice {
public:
    OneShotBody(QByteArray data, QObject* parent)
        : QIODevice(parent)
        , data_(std::move(data))
    {
        open(QIODevice::ReadOnly);
    }

    qint64 size() const override { return data_.size(); }
    bool seek(qint64 position) override { return (!started_ || position == pos()) && QIODevice::seek(position); }
    bool reset() override { return seek(0); }

protected:
    qint64 readData(char* out, qint64 maxSize) override
    {
        const qint64 count = std::min(maxSize, data_.size() - pos());
        if (count <= 0)
            return count == 0 ? 0 : -1;
        std::memcpy(out, data_.constData() + pos(), static_cast<std::size_t>(count));
        started_ = true;
        return count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray data_;
    bool started_ = false;
};

} // namespace

HttpClient::HttpClient(QObject* parent)
    : QObject(parent)
    , manager_(new QNetworkAccessManager(this))
{
}

quint16 HttpClient::port() const
{
    bool ok = false;
    const uint number = serverPort_.trimmed().toUInt(&ok);
    if (!ok || number == 0 || number > 65535)
        throw Error(QStringLiteral("Invalid server port \"%1\".").arg(serverPort_));
    return static_cast<quint16>(number);
}

QUrl HttpClient::serverUrl(const QString& path) const
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(serverAddress_, QUrl::StrictMode);
    if (serverAddress_.isEmpty() || !url.isValid())
        throw Error(QStringLiteral("Invalid server address \"%1\".").arg(serverAddress_));
    url.setPort(port());
    url.setPath(path, QUrl::StrictMode);
    if (!url.isValid())
        throw Error(QStringLiteral("Invalid path \"%1\".").arg(path));
    return url;
}

void HttpClient::connectToServer()
{
    if (connected_)
        return;
    connected_ = true;
    try {
        const QUrl url = serverUrl(QString());
        manager_->connectToHost(url.host(), static_cast<quint16>(url.port()));
    } catch (const Error&) {
        // The next post reports the faulty setting.
    }
}

void HttpClient::disconnectFromServer()
{
    if (!connected_)
        return;
    connected_ = false;
    manager_->clearConnectionCache();
}

QByteArray HttpClient::post(const QString& path, const QByteArray& contentType, const QByteArray& body)
{
    const QUrl url = serverUrl(path);
    QNetworkRequest request(url);
    // The host header names the server as configured, without the port.
    const QString host = url.host(QUrl::FullyEncoded);
    request.setRawHeader("Host", (host.contains(u':') ? u'[' + host + u']' : host).toLatin1());
    request.setHeader(QNetworkRequest::UserAgentHeader, QByteArrayLiteral("RTC Client"));
    request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);

    OneShotBody upload(body, nullptr);
    connected_ = true;
    const std::unique_ptr<QNetworkReply> reply(manager_->post(request, &upload));
    QEventLoop loop;
    bool finished = reply->isFinished();
    const QMetaObject::Connection whenFinished = connect(reply.get(), &QNetworkReply::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    disconnect(whenFinished);
    if (!finished) {
        // The loop ended because every event loop is asked to end.
        reply->abort();
        connected_ = false;
        throw Error(QStringLiteral("Error: Application Terminating."));
    }

    const QNetworkReply::NetworkError error = reply->error();
    if (error == QNetworkReply::NoError || isHttpStatusFailure(error))
        return reply->readAll();
    connected_ = false;
    if (isConnectFailure(error))
        throw Error(QStringLiteral("Error: Connection problems."));
    throw Error(QStringLiteral("Error: Connection problems, no response received."));
}

} // namespace rpc
