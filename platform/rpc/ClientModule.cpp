/*
 * Sends remote calls through the HTTP client. setDataFormat picks the codec for the format. call
 * numbers the request, encodes it with that codec, posts it to the module path and decodes the
 * answer body with the same codec.
 */
#include "rpc/ClientModule.h"

#include "rpc/Error.h"
#include "rpc/HttpClient.h"
#include "rpc/JsonRpcCodec.h"
#include "rpc/XmlRpcCodec.h"

namespace rpc {

ClientModule::ClientModule(HttpClient& client)
    : client_(client)
{
}

ClientModule::~ClientModule() = default;

void ClientModule::setDataFormat(DataFormat format)
{
    format_ = format;
    switch (format) {
    case DataFormat::Rtc:
        // Rtc gets no codec, so any call raises before anything is sent.
        codec_.reset();
        break;
    case DataFormat::XmlRpc:
        codec_ = std::make_unique<XmlRpcCodec>();
        break;
    case DataFormat::JsonRpc:
        codec_ = std::make_unique<JsonRpcCodec>();
        break;
    }
}

Value ClientModule::call(const QString& method, const Record& params)
{
    if (!codec_)
        throw Error(QStringLiteral("Il formato dati RTC non è disponibile: scrivere DataFormat=JSONRPC oppure "
                                   "DataFormat=XMLRPC nella sezione [Orvel] di OrvelDesktop.ini."));
    // The pre-increment makes the first call's id 1, and the counter rises even when the post then
    // fails.
    const QByteArray request = codec_->writeRequest(++lastId_, method, params);
    return codec_->readAnswer(client_.post(moduleFileName_, codec_->contentType(), request));
}

} // namespace rpc
