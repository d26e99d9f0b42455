#pragma once

#include "rpc/Record.h"

#include <QByteArray>
#include <QByteArrayView>

namespace rpc {

// A call as a server reads it.
struct Request {
    qint64 id = 0;
    QString method;
    Record params;
};

// One encoding of remote calls: how a request body is written and how an answer body is
// read. The client holds one and does not care which.
class Codec {
public:
    virtual ~Codec() = default;

    // The HTTP content type of a request body.
    virtual QByteArray contentType() const = 0;
    // The call of the method with its parameters in the record's order; id numbers the call
    // where the encoding numbers calls.
    virtual QByteArray writeRequest(qint64 id, const QString& method, const Record& params) const = 0;
    // The answer of one call: its result (null when it has none) or an exception value with
    // the server's text. A malformed body raises rpc::Error.
    virtual Value readAnswer(QByteArrayView body) const = 0;
    // The body a server sends for the answer, an exception value included; for stand-ins of
    // the server.
    virtual QByteArray writeAnswer(qint64 id, const Value& answer) const = 0;
    // The call a request body holds; a malformed body raises rpc::Error. For stand-ins of the
    // server.
    virtual Request readRequest(QByteArrayView body) const = 0;
};

} // namespace rpc
