// libFuzzer target: any bytes as an XML-RPC answer, and as an XML-RPC call. A malformed text
// must end as rpc::Error.

#include "FuzzInput.h"
#include "rpc/Error.h"
#include "rpc/XmlRpcReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray text = fuzzBytes(data, size);
    try {
        rpc::XmlRpcReader(text).readAnswer();
    } catch (const rpc::Error&) {
    }
    try {
        rpc::XmlRpcReader(text).readCall();
    } catch (const rpc::Error&) {
    }
    return 0;
}
