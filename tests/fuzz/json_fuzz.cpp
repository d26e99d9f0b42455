// libFuzzer target: any bytes as JSON text with data-set recognition. A malformed text must
// end as rpc::Error. What the writer writes of a value read must read back, and from then on
// stay the same. (Not at once: a record whose first member is named "/dsrows" is written in
// the form of a data set.)

#include "FuzzInput.h"
#include "rpc/Error.h"
#include "rpc/JsonReader.h"
#include "rpc/JsonWriter.h"

namespace {

// The value of text the writer wrote; it must read, unless the text is too short for the
// data sets it holds (the text read first may have been padded with white space).
rpc::Value readWritten(const QByteArray& text)
{
    try {
        return rpc::readJson(text, true);
    } catch (const rpc::Error& error) {
        if (!error.message().contains(QStringLiteral("too large for the text")))
            __builtin_trap();
        throw;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        const rpc::Value value = rpc::readJson(fuzzBytes(data, size), true);
        // A value without a written form (a float that is no number) raises rpc::Error here.
        const QByteArray first = rpc::writeJson(value);
        const QByteArray second = rpc::writeJson(readWritten(first));
        if (rpc::writeJson(readWritten(second)) != second)
            __builtin_trap();
    } catch (const rpc::Error&) {
    }
    return 0;
}
