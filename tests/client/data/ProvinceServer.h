#pragma once

#include "rpc/Codec.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QTcpServer>
#include <functional>
#include <memory>

class QTcpSocket;

// A stand-in of the Province server on 127.0.0.1: reads each HTTP request whole, keeps its
// bytes and the call it holds, and answers with the next scripted reply (a null result when
// none is left).
class ProvinceServer : public QObject {
    Q_OBJECT

public:
    struct Exchange {
        QByteArray requestLine;
        // Header names in lower case.
        QHash<QByteArray, QByteArray> headers;
        QByteArray body;
        rpc::Request call;
        // Why the body could not be read as a call; empty when it could.
        QString callError;
    };

    // The bytes sent back, and whether the connection is closed after them. No bytes and no
    // closing leave the client waiting.
    struct Answer {
        QByteArray bytes;
        bool close = false;
    };
    using Reply = std::function<Answer(const Exchange&)>;

    explicit ProvinceServer(std::unique_ptr<rpc::Codec> codec);
    ~ProvinceServer() override;

    quint16 port() const { return server_.serverPort(); }
    const rpc::Codec& codec() const { return *codec_; }

    void reply(Reply reply) { replies_.append(std::move(reply)); }
    // An HTTP answer of status 200 with the body.
    void replyBody(const QByteArray& body);
    // The codec's answer to the call, carrying the value (an exception value for a failure).
    void replyValue(const rpc::Value& value);
    // These bytes, then the connection is closed.
    void replyRaw(const QByteArray& bytes);
    // The connection is closed without an answer.
    void replyDrop() { replyRaw(QByteArray()); }

    const QList<Exchange>& exchanges() const { return exchanges_; }
    int connectionsAccepted() const { return accepted_; }
    int connectionsOpen() const { return static_cast<int>(buffers_.size()); }

    static QByteArray httpAnswer(const QByteArray& body);

private:
    void accept();
    void read(QTcpSocket* socket);

    std::unique_ptr<rpc::Codec> codec_;
    QTcpServer server_;
    QList<Reply> replies_;
    QList<Exchange> exchanges_;
    QHash<QTcpSocket*, QByteArray> buffers_;
    int accepted_ = 0;
};
