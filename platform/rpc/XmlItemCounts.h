#pragma once

#include <QByteArrayView>
#include <vector>

namespace rpc {

// The values of each XML-RPC array and the members of each struct, in the order their start
// tags come, counted in one pass over the text without decoding it, and no further than
// maxDepth containers deep. Text that turns out to be malformed only gives wrong counts, to
// be read as hints.
std::vector<quint32> countXmlItems(QByteArrayView text, int maxDepth);

} // namespace rpc
