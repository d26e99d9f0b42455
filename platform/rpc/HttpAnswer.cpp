/*
 * Parses an HTTP response as its bytes arrive. read appends them to a buffer and steps a stage
 * machine through the head and then a fixed-length body, a chunked body with its trailer, or a
 * body read until the connection ends. It reports when the answer is complete. The body is capped
 * at maxBodySize and the head at 64 KiB, and keepAlive follows the version and the Connection
 * header.
 */
#include "rpc/HttpAnswer.h"

#include "rpc/Error.h"

#include <QList>

namespace rpc {

namespace {

// More than any real server sends before the body.
constexpr qsizetype maxHeadSize = 64 * 1024;

[[noreturn]] void malformed()
{
    throw Error(QStringLiteral("Il server ha risposto in una forma che non è HTTP."));
}

qint64 parseLength(const QByteArray& text, int base)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok, base);
    // Negative values and text that is not a whole number in the base are refused. In base 16, as
    // for chunk sizes, "1a" is 26.
    if (!ok || value < 0)
        malformed();
    return value;
}

} // namespace

HttpAnswer::HttpAnswer(qint64 maxBodySize)
    : maxBodySize_(maxBodySize)
{
}

void HttpAnswer::checkRoomFor(qint64 more) const
{
    // Written as a subtraction so that a huge declared length cannot overflow a sum.
    if (more > maxBodySize_ - body_.size())
        throw Error(QStringLiteral("La risposta del server supera %1 MB ed è stata rifiutata: riprovare più tardi e, "
                                   "se l'errore si ripete, avvisare l'assistenza.")
                        .arg(maxBodySize_ / (1024 * 1024)));
}

bool HttpAnswer::read(const QByteArray& bytes)
{
    buffer_ += bytes;
    // Steps until a stage needs more bytes or the answer is done. Bytes after the end stay in the
    // buffer.
    while (stage_ != Stage::Done && step()) {
    }
    return stage_ == Stage::Done;
}

bool HttpAnswer::endOfConnection()
{
    // A closed connection cannot be reused. For a body read to the end, closing is also what
    // completes the answer.
    keepAlive_ = false;
    if (stage_ == Stage::ToEnd) {
        checkRoomFor(buffer_.size());
        body_ += buffer_;
        buffer_.clear();
        stage_ = Stage::Done;
    }
    return stage_ == Stage::Done;
}

bool HttpAnswer::readLine(QByteArray& line)
{
    const qsizetype end = buffer_.indexOf('\n');
    if (end < 0) {
        // With no line end yet, a buffer over the head limit is refused as not HTTP.
        if (buffer_.size() > maxHeadSize)
            malformed();
        return false;
    }
    line = buffer_.left(end);
    if (line.endsWith('\r'))
        line.chop(1);
    buffer_.remove(0, end + 1);
    return true;
}

// One stage further when the bytes allow; false while more bytes are needed.
bool HttpAnswer::step()
{
    QByteArray line;
    switch (stage_) {
    case Stage::Head:
        return readHead();
    case Stage::Body:
        return takeBody(Stage::Done);
    case Stage::ChunkSize:
        if (!readLine(line))
            return false;
        // Chunk extensions after ';' are dropped and the size is hex: "1A;x=y" gives 26 bytes.
        remaining_ = parseLength(line.left(line.indexOf(';') < 0 ? line.size() : line.indexOf(';')), 16);
        checkRoomFor(remaining_);
        // A zero size ends the chunks, and trailer lines follow up to an empty one.
        stage_ = remaining_ == 0 ? Stage::Trailer : Stage::ChunkData;
        return true;
    case Stage::ChunkData:
        return takeBody(Stage::ChunkEnd);
    case Stage::ChunkEnd:
        if (!readLine(line))
            return false;
        if (!line.isEmpty())
            malformed();
        stage_ = Stage::ChunkSize;
        return true;
    case Stage::Trailer:
        if (!readLine(line))
            return false;
        if (line.isEmpty())
            stage_ = Stage::Done;
        return true;
    case Stage::ToEnd:
        checkRoomFor(buffer_.size());
        body_ += buffer_;
        buffer_.clear();
        // Returns false so that read waits for more bytes. Only endOfConnection ends this stage.
        return false;
    case Stage::Done:
        return false;
    }
    return false;
}

// Up to the remaining bytes of the body, then the next stage.
bool HttpAnswer::takeBody(Stage next)
{
    const qint64 taken = std::min<qint64>(remaining_, buffer_.size());
    body_ += buffer_.left(taken);
    buffer_.remove(0, taken);
    remaining_ -= taken;
    if (remaining_ > 0)
        return false;
    stage_ = next;
    return true;
}

bool HttpAnswer::readHead()
{
    const qsizetype end = buffer_.indexOf("\r\n\r\n");
    if (end < 0) {
        if (buffer_.size() > maxHeadSize)
            malformed();
        return false;
    }
    // Splitting on '\n' leaves a '\r' at the end of each line, which trimmed() removes below.
    const QList<QByteArray> lines = buffer_.left(end).split('\n');
    buffer_.remove(0, end + 4);

    const QList<QByteArray> status = lines.first().trimmed().split(' ');
    if (status.size() < 2 || !status[0].startsWith("HTTP/1."))
        malformed();
    const int code = static_cast<int>(parseLength(status[1], 10));
    const bool http10 = status[0] == "HTTP/1.0";
    // An interim answer: the real one follows.
    if (code >= 100 && code < 200)
        return true;

    bool chunked = false;
    qint64 length = -1;
    QByteArray connection;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon <= 0)
            malformed();
        const QByteArray name = lines[i].left(colon).trimmed().toLower();
        const QByteArray value = lines[i].mid(colon + 1).trimmed().toLower();
        if (name == "transfer-encoding")
            chunked = value.contains("chunked");
        else if (name == "content-length")
            length = parseLength(value, 10);
        else if (name == "connection")
            connection = value;
    }
    // HTTP/1.0 keeps the connection only when asked to, while 1.1 keeps it unless told to close.
    keepAlive_ = http10 ? connection.contains("keep-alive") : !connection.contains("close");

    // 204 and 304 answers never carry a body, whatever their headers say.
    if (code == 204 || code == 304) {
        stage_ = Stage::Done;
    } else if (chunked) {
        stage_ = Stage::ChunkSize;
    } else if (length >= 0) {
        // A declared length over the limit is refused before any body byte is read.
        checkRoomFor(length);
        remaining_ = length;
        stage_ = Stage::Body;
    } else {
        // With neither chunks nor a length, the body ends only when the connection closes, so the
        // connection cannot be kept.
        keepAlive_ = false;
        stage_ = Stage::ToEnd;
    }
    return true;
}

} // namespace rpc
