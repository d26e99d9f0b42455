#pragma once

#include "rpc/Codec.h"

#include <memory>

namespace rpc {

class HttpClient;

// The encodings of remote calls. Rtc, the remote-call layer's own, is not available here:
// a call in it fails before anything is sent.
enum class DataFormat { Rtc, XmlRpc, JsonRpc };

// Remote function calls over an HTTP connection: each call is numbered (1 for the first,
// then one more each), written in the module's data format, posted to the module's path and
// its answer read.
class ClientModule {
public:
    explicit ClientModule(HttpClient& client);
    ~ClientModule();

    void setDataFormat(DataFormat format);
    DataFormat dataFormat() const { return format_; }
    void setModuleFileName(const QString& path) { moduleFileName_ = path; }
    const QString& moduleFileName() const { return moduleFileName_; }

    // The answer of the call: its result (null when it has none) or an exception value with
    // the server's text. Raises rpc::Error for a malformed answer, the connection's errors,
    // and an error in the Rtc format.
    Value call(const QString& method, const Record& params);

private:
    HttpClient& client_;
    DataFormat format_ = DataFormat::Rtc;
    std::unique_ptr<Codec> codec_;
    QString moduleFileName_;
    qint64 lastId_ = 0;
};

} // namespace rpc
