// libFuzzer target: any bytes as JSON text with data-set recognition. A malformed text must
// end as rpc::Error. What the writer writes of a value read must read back, and from then on
// stay the same: not at once, as a data set's field definitions are written out in full.
// A record that begins with a member named "/dsfields" or "/dsrows" (read as a record because
// the slash was not escaped) is written in the form of a data set: the wire form cannot tell
// the two apart, so such values are left out.

#include "FuzzInput.h"
#include "rpc/Array.h"
#include "rpc/Error.h"
#include "rpc/JsonReader.h"
#include "rpc/JsonWriter.h"
#include "rpc/Record.h"

namespace {

bool holdsRecordLikeDataSet(const rpc::Value& value)
{
    if (value.kind() == rpc::ValueKind::Record) {
        const rpc::Record& record = value.record();
        if (record.count() > 0 && (record.name(0) == u"/dsfields" || record.name(0) == u"/dsrows"))
            return true;
        for (int i = 0; i < record.count(); ++i) {
            if (holdsRecordLikeDataSet(record.value(i)))
                return true;
        }
    } else if (value.kind() == rpc::ValueKind::Array) {
        for (int i = 0; i < value.array().count(); ++i) {
            if (holdsRecordLikeDataSet(value.array().value(i)))
                return true;
        }
    }
    return false;
}

// The value of text the writer wrote; it must read, unless the text is too short for the
// memory its values take (the text read first may have been padded with white space).
rpc::Value readWritten(const QByteArray& text)
{
    try {
        return rpc::readJson(text, true);
    } catch (const rpc::Error& error) {
        if (!error.message().contains(QStringLiteral("troppa memoria per la dimensione del testo")))
            __builtin_trap();
        throw;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        const rpc::Value value = rpc::readJson(fuzzBytes(data, size), true);
        if (holdsRecordLikeDataSet(value))
            return 0;
        // A value without a written form (a float that is no number) raises rpc::Error here.
        const QByteArray first = rpc::writeJson(value);
        const QByteArray second = rpc::writeJson(readWritten(first));
        if (rpc::writeJson(readWritten(second)) != second)
            __builtin_trap();
    } catch (const rpc::Error&) {
    }
    return 0;
}
