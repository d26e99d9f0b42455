#pragma once

#include <QByteArray>

namespace rpc {

// Reads one HTTP/1.1 answer from the bytes of a connection as they arrive: status line and
// headers, then a body of the declared length, in chunks, or up to the end of the
// connection. Interim answers (status 1xx) are passed over.
class HttpAnswer {
public:
    // Takes the bytes that arrived; true once the answer is whole. Raises rpc::Error when
    // the bytes are no HTTP answer.
    bool read(const QByteArray& bytes);
    // The connection ended: true when that completes the answer (a body that runs to the
    // end of the connection).
    bool endOfConnection();

    const QByteArray& body() const { return body_; }
    // Whether the server keeps the connection open for the next request.
    bool keepsConnection() const { return keepAlive_; }

private:
    enum class Stage { Head, Body, ChunkSize, ChunkData, ChunkEnd, Trailer, ToEnd, Done };

    bool step();
    bool readHead();
    bool takeBody(Stage next);
    bool readLine(QByteArray& line);

    QByteArray buffer_;
    Stage stage_ = Stage::Head;
    QByteArray body_;
    qint64 remaining_ = 0;
    bool keepAlive_ = true;
};

} // namespace rpc
