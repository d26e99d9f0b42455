/*
 * Tests rpc::HttpClient against a local QTcpServer that misbehaves in set ways: endless or
 * oversized bodies, bytes sent after or between answers, slow or absent answers, a full accept
 * queue, and a cancel from inside the wait. Each HostileServer runs its Behaviour on a connection
 * once a full request head has arrived there. The test then checks the exact rpc::Error message
 * from post and the client's state. Across the cases, the three values given to setLimits bound
 * connecting, waiting for the answer and the body size.
 */
#include "rpc/Error.h"
#include "rpc/HttpClient.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace std::chrono_literals;

namespace {

// A server on 127.0.0.1 that treats every connection the same way once its first request is in.
class HostileServer : public QObject {
public:
    using Behaviour = std::function<void(QTcpSocket&)>;

    explicit HostileServer(Behaviour behaviour)
        : behaviour_(std::move(behaviour))
    {
        // A single newConnection can stand for several pending connections, so all are taken. Each
        // socket is parented to the server and is deleted with it.
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                socket->setParent(this);
                // answered is a copy per connection held by the mutable lambda, so the behaviour
                // runs once per connection however many more bytes arrive. request gathers the
                // bytes of every connection in one buffer.
                connect(socket, &QTcpSocket::readyRead, this, [this, socket, answered = false]() mutable {
                    request += socket->readAll();
                    // An empty line ends the HTTP head, and any body is not waited for.
                    if (request.contains("\r\n\r\n") && !answered) {
                        answered = true;
                        behaviour_(*socket);
                    }
                });
            }
        });
        // No port is given, so a free one is chosen, and port() reads it.
        server_.listen(QHostAddress::LocalHost);
    }

    quint16 port() const { return server_.serverPort(); }

    QByteArray request;

private:
    Behaviour behaviour_;
    QTcpServer server_;
};

// Writes the head, then the same block of bytes again each time the last one went out: an
// answer that never ends.
void streamEndlessly(QTcpSocket& socket, const QByteArray& head, const QByteArray& block)
{
    socket.write(head);
    // A new block is written only when the previous one has fully gone out. So at most one block
    // is queued, and the stream runs until the socket closes.
    QObject::connect(&socket, &QTcpSocket::bytesWritten, &socket, [&socket, block] {
        if (socket.bytesToWrite() == 0)
            socket.write(block);
    });
}

// 1048576 bytes, the body bound used in every test.
constexpr qint64 mebibyte = 1024 * 1024;

QString tooLarge()
{
    return QStringLiteral("La risposta del server supera 1 MB ed è stata rifiutata: riprovare più tardi e, se l'errore "
                          "si ripete, avvisare l'assistenza.");
}

QString answerLate()
{
    return QStringLiteral("Il server non ha completato la risposta entro 1 secondo: l'attesa è stata interrotta e "
                          "l'operazione non è stata completata. Riprovare più tardi.");
}

} // namespace

class TestRpcHttp : public QObject {
    Q_OBJECT

private slots:
    void answerBeyondTheBoundIsRefused_data();
    void answerBeyondTheBoundIsRefused();
    void answerWithinTheBoundIsTaken();
    void bytesAfterTheAnswerCloseTheConnection();
    void bytesBeforeTheNextCallAreNoAnswer();
    void answerTooLateFails_data();
    void answerTooLateFails();
    void connectionNotAcceptedInTimeFails();
    void cancelEndsTheWait();

private:
    // Points the client at the local server and returns it, so a call can follow in the same
    // expression.
    static rpc::HttpClient& clientFor(rpc::HttpClient& client, quint16 port)
    {
        client.setServerAddress(QStringLiteral("127.0.0.1"));
        client.setServerPort(QString::number(port));
        return client;
    }
    // Returns the message of the rpc::Error that post throws, or an empty string when post
    // succeeds, which then fails the comparison.
    static QString postError(rpc::HttpClient& client)
    {
        try {
            client.post(QStringLiteral("/orveldesktop"), "application/json", "{}");
        } catch (const rpc::Error& error) {
            return error.message();
        }
        return QString();
    }
};

// Four ways to send more than the bound: read until close, endless chunks, a declared length of a
// million megabytes, and one chunk whose declared size alone is far beyond it.
void TestRpcHttp::answerBeyondTheBoundIsRefused_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::newRow("to the end of the connection") << QByteArray("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
    QTest::newRow("in endless chunks") << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n");
    QTest::newRow("of a declared length") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 1000000000000\r\n\r\n");
    QTest::newRow("in one huge chunk")
        << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nFFFFFFFFFF\r\n");
}

// A server that streams without end: the call fails as soon as the body passes the bound.
void TestRpcHttp::answerBeyondTheBoundIsRefused()
{
    QFETCH(QByteArray, head);
    const QByteArray data(64 * 1024, 'x');
    // For chunked heads each block is framed as a chunk of hex 10000 bytes, the 65536 bytes of
    // data. In the one-huge-chunk case that framing simply becomes part of the chunk's body. With
    // the 1 MiB bound, the body passes it after about sixteen blocks.
    const QByteArray block = head.contains("chunked") ? "10000\r\n" + data + "\r\n" : data;
    HostileServer server([&](QTcpSocket& socket) { streamEndlessly(socket, head, block); });
    rpc::HttpClient client;
    client.setLimits({10s, 60s, mebibyte});
    QCOMPARE(postError(clientFor(client, server.port())), tooLarge());
    // The refused answer also drops the connection.
    QVERIFY(!client.isConnected());
}

void TestRpcHttp::answerWithinTheBoundIsTaken()
{
    // A body of exactly the bound is accepted whole: one chunk of hex 100000, which is 1048576
    // bytes, then the closing zero chunk.
    const QByteArray body(mebibyte, 'x');
    HostileServer server([&](QTcpSocket& socket) {
        socket.write("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n100000\r\n" + body + "\r\n0\r\n\r\n");
    });
    rpc::HttpClient client;
    client.setLimits({10s, 60s, mebibyte});
    QCOMPARE(clientFor(client, server.port()).post(QStringLiteral("/"), "application/json", "{}"), body);
}

// A server that goes on sending once the answer is whole: while no call waits nothing reads
// those bytes, so they must not pile up in the program; the connection is closed instead.
void TestRpcHttp::bytesAfterTheAnswerCloseTheConnection()
{
    // QPointer turns null if the socket is deleted, so QVERIFY(served) checks that the behaviour
    // ran and the socket still exists. The spy then waits for the server side to see the client
    // close.
    QPointer<QTcpSocket> served;
    HostileServer server([&](QTcpSocket& socket) {
        served = &socket;
        streamEndlessly(socket, "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nOK", QByteArray(64 * 1024, 'x'));
    });
    rpc::HttpClient client;
    client.setLimits({10s, 60s, mebibyte});
    QCOMPARE(clientFor(client, server.port()).post(QStringLiteral("/"), "application/json", "{}"), QByteArray("OK"));
    QVERIFY(served);
    QSignalSpy closed(served.data(), &QTcpSocket::disconnected);
    QVERIFY(closed.wait());
    // The next call goes through a connection of its own.
    QCOMPARE(client.post(QStringLiteral("/"), "application/json", "{}"), QByteArray("OK"));
}

// Bytes that are already there when the next call starts: that call opens a connection of its
// own rather than take them for the start of its answer.
void TestRpcHttp::bytesBeforeTheNextCallAreNoAnswer()
{
    // Each answer's one-byte body is the count of connections served so far. A result of 2 on the
    // second call proves it used a new connection and ignored the unsolicited NO answer flushed on
    // the first.
    QList<QTcpSocket*> served;
    HostileServer server([&](QTcpSocket& socket) {
        served << &socket;
        socket.write("HTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\n" + QByteArray::number(served.size()));
    });
    rpc::HttpClient client;
    client.setLimits({10s, 10s, mebibyte});
    QCOMPARE(clientFor(client, server.port()).post(QStringLiteral("/"), "application/json", "{}"), QByteArray("1"));
    served.first()->write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nNO");
    QVERIFY(served.first()->flush());
    QCOMPARE(client.post(QStringLiteral("/"), "application/json", "{}"), QByteArray("2"));
}

void TestRpcHttp::answerTooLateFails_data()
{
    QTest::addColumn<bool>("trickle");
    QTest::newRow("a server that never answers") << false;
    QTest::newRow("a server that answers a byte at a time") << true;
}

void TestRpcHttp::answerTooLateFails()
{
    // Without trickle the server never answers. With it, the head promises 100000 bytes and one
    // byte follows every 5 ms, about 20 within the 100 ms limit. So the limit bounds the whole
    // answer, not the gap between bytes.
    QFETCH(bool, trickle);
    QTimer drip;
    HostileServer server([&](QTcpSocket& socket) {
        if (!trickle)
            return;
        socket.write("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n");
        connect(&drip, &QTimer::timeout, &socket, [&socket] { socket.write("x"); });
        drip.start(5);
    });
    rpc::HttpClient client;
    client.setLimits({10s, 100ms, mebibyte});
    QCOMPARE(postError(clientFor(client, server.port())), answerLate());
    QVERIFY(!client.isWaiting());
    QVERIFY(!client.isConnected());
    // The request head shows that post sent a POST for the given path over HTTP/1.1.
    QVERIFY(server.request.startsWith("POST /orveldesktop HTTP/1.1\r\n"));
}

// A server whose queue of connections is full and that takes none: the connection never opens.
void TestRpcHttp::connectionNotAcceptedInTimeFails()
{
    QTcpServer server;
    // With a backlog of 0 and accepting paused, the filler's connection fills the queue. Waiting
    // until it connects ensures the queue is full before the client tries with its 100 ms connect
    // limit.
    server.setListenBacklogSize(0);
    QVERIFY(server.listen(QHostAddress::LocalHost));
    server.pauseAccepting();
    QTcpSocket filler;
    QSignalSpy filled(&filler, &QTcpSocket::connected);
    filler.connectToHost(QHostAddress::LocalHost, server.serverPort());
    QVERIFY(filled.wait());

    rpc::HttpClient client;
    client.setLimits({100ms, 10s, mebibyte});
    QCOMPARE(postError(clientFor(client, server.serverPort())),
             QStringLiteral("Il server 127.0.0.1:%1 non ha accettato il collegamento entro 1 secondo: controllare la "
                            "connessione a Internet e riprovare più tardi.")
                 .arg(server.serverPort()));
}

void TestRpcHttp::cancelEndsTheWait()
{
    // The client is declared before the server so that the behaviour can refer to it. The
    // behaviour runs while post is waiting, and cancel there ends the call with the cancel
    // message. The cancel before any call does not stop the next post, which still reaches the
    // server, as waitingWhenAsked shows.
    rpc::HttpClient client;
    bool waitingWhenAsked = false;
    HostileServer server([&](QTcpSocket&) {
        waitingWhenAsked = client.isWaiting();
        client.cancel();
    });
    QVERIFY(!client.isWaiting());
    client.cancel();
    QCOMPARE(postError(clientFor(client, server.port())),
             QStringLiteral("L'attesa della risposta del server è stata annullata: l'operazione non è stata "
                            "completata."));
    QVERIFY(waitingWhenAsked);
    QVERIFY(!client.isWaiting());
    QVERIFY(!client.isConnected());
}

QTEST_GUILESS_MAIN(TestRpcHttp)
#include "tst_rpchttp.moc"
