// libFuzzer target: any bytes as JSON text with data-set recognition. A malformed text must
// end as rpc::Error; whatever is read must be written and read back to the same value.

#include "FuzzInput.h"
#include "rpc/Error.h"
#include "rpc/JsonReader.h"
#include "rpc/JsonWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    rpc::Value value;
    try {
        value = rpc::readJson(fuzzBytes(data, size), true);
    } catch (const rpc::Error&) {
        return 0;
    }
    QByteArray written;
    try {
        written = rpc::writeJson(value);
    } catch (const rpc::Error&) {
        // A value without a written form (a float that is no number) is refused, not written.
        return 0;
    }
    if (rpc::writeJson(rpc::readJson(written, true)) != written)
        __builtin_trap();
    return 0;
}
