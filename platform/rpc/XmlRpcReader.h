#pragma once

#include "rpc/DataSetBounds.h"
#include "rpc/Value.h"

#include <QByteArrayView>
#include <QXmlStreamReader>
#include <utility>

namespace rpc {

// Reads an XML-RPC answer into remote values: the forms XmlRpcWriter writes, <i4> and
// untyped values (strings) as well. A struct of exactly a "Fields" and a "Rows" array is read
// as a data set. Malformed text raises rpc::Error; document type declarations are refused,
// nesting is limited and so are data sets, to the bounds of the text's size.
class XmlRpcReader {
public:
    static constexpr int maxDepth = 256;

    explicit XmlRpcReader(QByteArrayView text);

    // The one value of a methodResponse, null when it has none, an exception value with the
    // fault's text for a fault.
    Value readAnswer();
    // The method name and the one value of a methodCall, null when it has none.
    std::pair<QString, Value> readCall();

private:
    Value readParams();
    Value readFault();
    Value readValue();
    Value readTyped();
    Value readStruct();
    Value readArray();
    QString readText();
    bool nextChild();
    void readRoot(QStringView name);
    void readToEnd();
    void checkError();
    [[noreturn]] void fail(const QString& message) const;

    QXmlStreamReader xml_;
    int depth_ = 0;
    DataSetBounds bounds_;
};

} // namespace rpc
