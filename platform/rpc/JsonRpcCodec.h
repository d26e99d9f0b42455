#pragma once

#include "rpc/Codec.h"

namespace rpc {

// JSON-RPC 2.0: a request object of "jsonrpc", "id", "method" and "params" in this order, the
// parameters by name; an answer object with "result" or an "error" object whose "message" is
// the text of the failure. Answers are read with data-set recognition.
class JsonRpcCodec : public Codec {
public:
    QByteArray contentType() const override;
    QByteArray writeRequest(qint64 id, const QString& method, const Record& params) const override;
    Value readAnswer(QByteArrayView body) const override;
    QByteArray writeAnswer(qint64 id, const Value& answer) const override;
    Request readRequest(QByteArrayView body) const override;
};

} // namespace rpc
