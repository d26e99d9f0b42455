#pragma once

#include "rpc/Codec.h"

namespace rpc {

// XML-RPC: a methodCall whose one parameter is a struct of the call's parameters by name,
// in order (no parameter when there are none); a methodResponse with one value, or a fault
// whose "faultString" is the text of the failure. Calls are not numbered.
class XmlRpcCodec : public Codec {
public:
    QByteArray contentType() const override;
    QByteArray writeRequest(qint64 id, const QString& method, const Record& params) const override;
    Value readAnswer(QByteArrayView body) const override;
    QByteArray writeAnswer(qint64 id, const Value& answer) const override;
    Request readRequest(QByteArrayView body) const override;
};

} // namespace rpc
