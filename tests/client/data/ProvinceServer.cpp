/*
 * Listens on the loopback address and buffers each socket's bytes until a whole request is in: the
 * headers plus as many body bytes as Content-Length gives. It records the request as an Exchange
 * with the call the codec reads from the body, then answers with the oldest queued Reply. The
 * reply helpers only queue functions, which run when a request arrives, so replyValue can use that
 * request's call id. buffers_ holds one entry per open socket and tells read() whether its socket
 * is still connected.
 */
#include "ProvinceServer.h"

#include "rpc/Error.h"

#include <QTcpSocket>
#include <optional>

namespace {

// The request line and headers, or nothing while they are incomplete.
std::optional<ProvinceServer::Exchange> readHead(const QByteArray& buffer, qsizetype& bodyStart)
{
    // Until the blank line arrives, nothing is parsed and the buffer is left as it is.
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return std::nullopt;
    ProvinceServer::Exchange exchange;
    // Splitting on '\n' leaves a '\r' at the end of each line, which trimmed() removes. Lines with
    // no colon, or with one at the start, are skipped.
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    exchange.requestLine = lines.value(0).trimmed();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            exchange.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    // The body starts past the four bytes of the blank line.
    bodyStart = end + 4;
    return exchange;
}

} // namespace

ProvinceServer::ProvinceServer(std::unique_ptr<rpc::Codec> codec)
    : codec_(std::move(codec))
{
    connect(&server_, &QTcpServer::newConnection, this, &ProvinceServer::accept);
    server_.listen(QHostAddress::LocalHost);
}

ProvinceServer::~ProvinceServer()
{
    // The sockets' lambdas capture this. Cutting their connections keeps a late readyRead or
    // disconnected from reaching a destroyed server.
    for (QTcpSocket* socket : buffers_.keys())
        socket->disconnect(this);
}

void ProvinceServer::replyBody(const QByteArray& body)
{
    reply([body](const Exchange&) { return Answer{httpAnswer(body)}; });
}

void ProvinceServer::replyValue(const rpc::Value& value)
{
    reply([this, value](const Exchange& exchange) {
        return Answer{httpAnswer(codec_->writeAnswer(exchange.call.id, value))};
    });
}

void ProvinceServer::replyRaw(const QByteArray& bytes)
{
    reply([bytes](const Exchange&) { return Answer{bytes, true}; });
}

QByteArray ProvinceServer::httpAnswer(const QByteArray& body)
{
    return "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " + QByteArray::number(body.size()) +
           "\r\n\r\n" + body;
}

void ProvinceServer::accept()
{
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        ++accepted_;
        buffers_.insert(socket, QByteArray());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            buffers_.remove(socket);
            socket->deleteLater();
        });
    }
}

void ProvinceServer::read(QTcpSocket* socket)
{
    QByteArray& buffer = buffers_[socket];
    buffer += socket->readAll();
    qsizetype bodyStart = 0;
    std::optional<Exchange> exchange = readHead(buffer, bodyStart);
    if (!exchange)
        return;
    // A missing or unreadable Content-Length reads as 0, so the body is then empty.
    const qsizetype length = exchange->headers.value("content-length").toLongLong();
    if (buffer.size() - bodyStart < length)
        return;
    exchange->body = buffer.mid(bodyStart, length);
    // Any bytes after this request stay buffered, but they are parsed only on the next readyRead.
    buffer.remove(0, bodyStart + length);
    try {
        exchange->call = codec_->readRequest(exchange->body);
    } catch (const rpc::Error& error) {
        exchange->callError = error.message();
    }
    exchanges_.append(*exchange);

    // With no scripted reply left, a null value is queued and taken at once.
    if (replies_.isEmpty())
        replyValue(rpc::Value());
    const Answer answer = replies_.takeFirst()(exchanges_.last());
    // A Reply may run code that disconnects the socket. The disconnected handler then drops its
    // entry, and nothing is written.
    if (!buffers_.contains(socket))
        return;
    socket->write(answer.bytes);
    if (answer.close)
        socket->disconnectFromHost();
}
