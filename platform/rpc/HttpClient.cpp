/*
 * Posts requests over one kept QTcpSocket and waits for each answer in a local QEventLoop.
 * serverUrl checks the configured address, port and path, and raises rpc::Error on bad settings.
 * openSocket reuses a live socket or starts a new connection. post sends the head and body once
 * connected, feeds arriving bytes to an HttpAnswer, and ends the loop on a whole answer, a
 * failure, a passed time limit or cancel. While the loop runs, stopWait_ lets cancel end it and an
 * InputGate holds back user input, and any failure clears connected_ and drops the socket so the
 * next post connects afresh.
 */
#include "rpc/HttpClient.h"

#include "rpc/Error.h"
#include "rpc/HttpAnswer.h"
#include "rpc/InputGate.h"

#include <QEventLoop>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <optional>

namespace rpc {

namespace {

const QString connectionProblems = QStringLiteral("Error: Connection problems.");
const QString noResponse = QStringLiteral("Error: Connection problems, no response received.");
const QString cancelled = QStringLiteral("L'attesa della risposta del server è stata annullata: l'operazione non è "
                                         "stata completata.");

QString secondsText(std::chrono::milliseconds limit)
{
    // Rounds up to whole seconds, never below one: 1500 ms gives (1500 + 999) / 1000 = 2, shown as
    // "2 secondi"; 0 ms gives 1.
    const auto seconds = std::max<qint64>(1, (limit.count() + 999) / 1000);
    return seconds == 1 ? QStringLiteral("1 secondo") : QStringLiteral("%1 secondi").arg(seconds);
}

QString connectLate(const QUrl& url, std::chrono::milliseconds limit)
{
    return QStringLiteral("Il server %1 non ha accettato il collegamento entro %2: controllare la connessione a "
                          "Internet e riprovare più tardi.")
        .arg(url.authority(), secondsText(limit));
}

QString answerLate(std::chrono::milliseconds limit)
{
    return QStringLiteral("Il server non ha completato la risposta entro %1: l'attesa è stata interrotta e "
                          "l'operazione non è stata completata. Riprovare più tardi.")
        .arg(secondsText(limit));
}

// The request line and headers; the body follows them as it is, without a copy of a large request.
QByteArray requestHead(const QUrl& url, const QByteArray& contentType, qsizetype bodySize)
{
    // The host header names the server as configured, without the port.
    const QString host = url.host(QUrl::FullyEncoded);
    // A host with colons is an IPv6 literal and goes in brackets, as the Host header form needs:
    // "::1" becomes "[::1]".
    const QByteArray hostHeader = (host.contains(u':') ? u'[' + host + u']' : host).toLatin1();
    QByteArray path = url.path(QUrl::FullyEncoded).toLatin1();
    // The request line needs a target, so an empty path becomes the root.
    if (path.isEmpty())
        path = "/";
    // No Connection header is sent, so the HTTP/1.1 default of a persistent connection applies.
    return "POST " + path + " HTTP/1.1\r\nHost: " + hostHeader +
           "\r\nUser-Agent: RTC Client\r\nContent-Type: " + contentType +
           "\r\nContent-Length: " + QByteArray::number(bodySize) + "\r\n\r\n";
}

} // namespace

HttpClient::HttpClient(QObject* parent)
    : QObject(parent)
{
}

HttpClient::~HttpClient()
{
    // Dropping first cuts the socket's signals from this object, so none reaches it while it is
    // destroyed.
    dropSocket();
}

quint16 HttpClient::port() const
{
    bool ok = false;
    // Surrounding blanks are allowed: " 8080 " gives 8080, while "70000", "0" or "abc" raise.
    const uint number = serverPort_.trimmed().toUInt(&ok);
    if (!ok || number == 0 || number > 65535)
        throw Error(QStringLiteral("La porta del server \"%1\" non è valida: correggere la chiave ServerPort di "
                                   "OrvelDesktop.ini.")
                        .arg(serverPort_));
    return static_cast<quint16>(number);
}

QUrl HttpClient::serverUrl(const QString& path) const
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    // In strict mode a malformed host leaves the URL invalid; an empty address is refused
    // explicitly.
    url.setHost(serverAddress_, QUrl::StrictMode);
    if (serverAddress_.isEmpty() || !url.isValid())
        throw Error(QStringLiteral("L'indirizzo del server \"%1\" non è valido: correggere la chiave ServerAddr di "
                                   "OrvelDesktop.ini.")
                        .arg(serverAddress_));
    // port() raises on a bad port before the path is checked.
    url.setPort(port());
    url.setPath(path, QUrl::StrictMode);
    if (!url.isValid())
        throw Error(QStringLiteral("Il percorso \"%1\" non è valido: correggere la chiave ModuleFileName di "
                                   "OrvelDesktop.ini.")
                        .arg(path));
    return url;
}

void HttpClient::connectToServer()
{
    if (connected_)
        return;
    // Set even when the settings are faulty, so isConnected reports the attempt.
    connected_ = true;
    try {
        openSocket(serverUrl(QString()));
    } catch (const Error&) {
        // The next post reports the faulty setting.
    }
}

void HttpClient::disconnectFromServer()
{
    if (!connected_)
        return;
    connected_ = false;
    dropSocket();
}

void HttpClient::dropSocket()
{
    if (!socket_)
        return;
    // Cut first, so the signals that abort emits reach neither this object's lambda nor a waiting
    // post; deleteLater because this can run inside a slot of the same socket.
    socket_->disconnect(this);
    socket_->abort();
    socket_->deleteLater();
    socket_ = nullptr;
}

QTcpSocket& HttpClient::openSocket(const QUrl& url)
{
    // A zero wait does not block but lets the socket notice a close the server made meanwhile, so
    // its state below is current.
    if (socket_ && socket_->state() == QAbstractSocket::ConnectedState) {
        // Learn whether the server closed the connection while it was idle.
        socket_->waitForReadyRead(0);
    }
    // A socket still looking up or connecting is kept, so a post continues the attempt
    // connectToServer began.
    if (socket_ && socket_->state() != QAbstractSocket::ConnectedState &&
        socket_->state() != QAbstractSocket::ConnectingState && socket_->state() != QAbstractSocket::HostLookupState)
        dropSocket();
    if (!socket_) {
        socket_ = new QTcpSocket(this);
        // Bytes that come while no call waits answer nothing: the server that sends them loses
        // the connection before they can pile up.
        connect(socket_, &QTcpSocket::readyRead, this, [this] {
            if (!isWaiting())
                dropSocket();
        });
        // serverUrl always sets the port, so it is in range here.
        socket_->connectToHost(url.host(), static_cast<quint16>(url.port()));
    }
    return *socket_;
}

void HttpClient::cancel()
{
    if (stopWait_)
        stopWait_();
}

QByteArray HttpClient::post(const QString& path, const QByteArray& contentType, const QByteArray& body)
{
    // Settings are checked before the socket or connected_ is touched, so a bad setting leaves
    // them as they were.
    const QUrl url = serverUrl(path);
    const QByteArray head = requestHead(url, contentType, body.size());
    connected_ = true;
    QTcpSocket& socket = openSocket(url);

    HttpAnswer answer(limits_.maxAnswerSize);
    bool sent = false;
    bool finished = false;
    std::optional<QString> failure;
    QEventLoop loop;
    // One timer serves both limits: started here with the connect limit, restarted by send with
    // the answer limit.
    QTimer limit;
    limit.setSingleShot(true);
    // The first reason to stop is the one told.
    const auto fail = [&](const QString& message) {
        if (!failure)
            failure = message;
        loop.quit();
    };
    // sent decides which message a later error or timeout gives; the answer limit counts from
    // here.
    const auto send = [&] {
        sent = true;
        socket.write(head);
        socket.write(body);
        limit.start(limits_.answer);
    };
    const auto receive = [&] {
        try {
            finished = answer.read(socket.readAll());
        } catch (const Error& error) {
            fail(error.message());
            return;
        }
        if (finished)
            loop.quit();
    };
    QList<QMetaObject::Connection> links;
    // The lambdas capture locals by reference, so every link is cut before they go out of scope.
    links << connect(&socket, &QTcpSocket::connected, &loop, send);
    links << connect(&socket, &QTcpSocket::readyRead, &loop, receive);
    links << connect(&socket, &QTcpSocket::disconnected, &loop, [&] {
        // The last bytes are taken first; endOfConnection then says whether a body that runs to
        // the end is complete.
        receive();
        if (finished || failure)
            return;
        try {
            finished = answer.endOfConnection();
        } catch (const Error& error) {
            fail(error.message());
            return;
        }
        if (finished)
            loop.quit();
        else
            fail(noResponse);
    });
    links << connect(&socket, &QTcpSocket::errorOccurred, &loop, [&](QAbstractSocket::SocketError error) {
        if (error == QAbstractSocket::RemoteHostClosedError)
            return; // told by disconnected, after the last bytes
        fail(sent ? noResponse : connectionProblems);
    });
    connect(&limit, &QTimer::timeout, &loop,
            [&] { fail(sent ? answerLate(limits_.answer) : connectLate(url, limits_.connect)); });
    // A reused connected socket sends at once; otherwise send waits for the connected signal.
    if (socket.state() == QAbstractSocket::ConnectedState)
        send();
    else
        limit.start(limits_.connect);
    if (!finished && !failure) {
        // Reset after the loop, so cancel after the call does nothing.
        stopWait_ = [&] { fail(cancelled); };
        const InputGate gate(cancelControl_);
        loop.exec();
        stopWait_ = nullptr;
    }
    // The kept socket outlives this call; without this its later signals would reach dead locals.
    for (const QMetaObject::Connection& link : links)
        disconnect(link);

    if (!finished && !failure) {
        // The loop ended because every event loop is asked to end.
        connected_ = false;
        // The connection may hold a half-read answer, so it is not kept.
        dropSocket();
        throw Error(QStringLiteral("Error: Application Terminating."));
    }
    if (failure) {
        // After any failure the connection's place in the answer stream is unknown, so it is
        // dropped and the next post reconnects.
        connected_ = false;
        dropSocket();
        throw Error(*failure);
    }
    // connected_ stays true, so the next post opens a new socket.
    if (!answer.keepsConnection())
        dropSocket();
    return answer.body();
}

} // namespace rpc
