#pragma once

#include <QByteArray>

namespace rpc {

// Reads one HTTP/1.1 answer from the bytes of a connection as they arrive: status line and
// headers, then a body of the declared length, in chunks, or up to the end of the
// connection. Interim answers (status 1xx) are passed over. A body longer than the bound is
// refused as soon as its length is known or its bytes go beyond it, so that an endless answer
// cannot take all memory.
class HttpAnswer {
public:
    explicit HttpAnswer(qint64 maxBodySize);

    // Takes the bytes that arrived; true once the answer is whole. Raises rpc::Error when
    // the bytes are no HTTP answer or the body goes beyond the bound.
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
    // Raises when a body of this many bytes more would go beyond the bound.
    void checkRoomFor(qint64 more) const;

    qint64 maxBodySize_;
    QByteArray buffer_;
    Stage stage_ = Stage::Head;
    QByteArray body_;
    qint64 remaining_ = 0;
    bool keepAlive_ = true;
};

} // namespace rpc
