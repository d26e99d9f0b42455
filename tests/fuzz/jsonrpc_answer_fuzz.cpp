// libFuzzer target: any bytes as the JSON-RPC answer of a remote call, read the way the
// client reads one: every data set of the result copied into an in-memory table.

#include "FuzzInput.h"
#include "data/MyRtcDBUtils.h"
#include "db/MemTable.h"
#include "rpc/DataSet.h"
#include "rpc/JsonRpcCodec.h"
#include "rpc/Record.h"
#include "sysutils/Exception.h"

namespace {

void copyDataSets(const rpc::Value& value)
{
    if (value.kind() == rpc::ValueKind::DataSet) {
        db::MemTable table;
        RemoteFieldDefsToDataSet(value.dataSet(), table);
        RemoteRowsToDataSet(value.dataSet(), table);
    } else if (value.kind() == rpc::ValueKind::Record) {
        for (int i = 0; i < value.record().count(); ++i)
            copyDataSets(value.record().value(i));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        copyDataSets(rpc::JsonRpcCodec().readAnswer(fuzzBytes(data, size)));
    } catch (const sysutils::Exception&) {
    }
    return 0;
}
