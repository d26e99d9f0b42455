#pragma once

#include "rpc/DataSetBounds.h"
#include "rpc/ReadBudget.h"
#include "rpc/Value.h"

#include <QBuffer>
#include <QByteArrayView>
#include <QSet>
#include <QXmlStreamReader>
#include <utility>
#include <vector>

namespace rpc {

// Reads an XML-RPC answer into remote values: the forms XmlRpcWriter writes, <i4> and
// untyped values (strings) as well. A struct of exactly a "Fields" and a "Rows" array is read
// as a data set. Malformed text raises rpc::Error; document type declarations are refused,
// nesting is limited, so that hostile text cannot exhaust the stack, and so are data sets, to
// the bounds of the text's size, and values, to its ReadBudget.
class XmlRpcReader {
public:
    static constexpr int maxDepth = 256;

    // The text is not copied: it must outlive the reader.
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
    // A member name; the same name in many structs is one shared text.
    QString readMemberName();
    bool nextChild();
    // At the start tag of an array or struct, in the order of the text: how many items it holds.
    int takeItemCount();
    void readRoot(QStringView name);
    void readToEnd();
    void checkError();
    [[noreturn]] void fail(const QString& message) const;

    // Read through a device, the text is decoded a block at a time rather than whole.
    QByteArray text_;
    QBuffer device_;
    QXmlStreamReader xml_;
    int depth_ = 0;
    DataSetBounds bounds_;
    ReadBudget budget_;
    QSet<QString> memberNames_;
    std::vector<quint32> itemCounts_;
    std::size_t nextContainer_ = 0;
};

} // namespace rpc
