#pragma once

#include "rpc/DataSetBounds.h"
#include "rpc/ReadBudget.h"
#include "rpc/Value.h"

#include <QByteArrayView>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace rpc {

// Reads JSON text, given as UTF-8, into remote values, one after another. Malformed text
// raises rpc::Error. Nesting deeper than
// maxDepth is refused, so hostile text cannot exhaust the stack, and data sets beyond the
// bounds of the text's size, and values that would take more memory than its ReadBudget, so
// that it cannot exhaust memory. Containers are made at their final size.
class JsonReader {
public:
    static constexpr int maxDepth = 256;

    // With data-set recognition an object whose first member name is written "\/dsfields"
    // or "\/dsrows" (the slash escaped) is read as a data set; otherwise as a record.
    // The text is not copied: it must outlive the reader.
    JsonReader(QByteArrayView text, bool recogniseDataSets);

    // Whether only white space is left.
    bool atEnd();
    Value read();

private:
    Value readValue();
    Value readLiteral(std::string_view word, Value value);
    Value readNumber();
    QString readString();
    QString readEscapedString(const char* start);
    char32_t readHexEscape();
    // At an opening bracket, in the order of the text: how many items its container holds.
    int takeItemCount();
    // A member name; the same name in many records is one shared text.
    QString readMemberName();
    Value readObject();
    Value readArray();
    Value readDataSet();
    void readFieldDefinitions(DataSet& dataSet);
    void readRows(DataSet& dataSet);
    // At the opening quote of a row member: the index of its field, or -1 with the name.
    int readFieldName(const DataSet& dataSet, std::vector<QByteArray>& rawNames, int guess, QString& name);
    bool startsDataSet() const;

    void skipWhiteSpace();
    char peek();
    void expect(char wanted, const char* expected);
    void enter();
    void leave() { --depth_; }
    [[noreturn]] void fail(const QString& message) const;
    [[noreturn]] void failEnd() const;
    [[noreturn]] void failNoValue() const;
    [[noreturn]] void failFound(const char* expected) const;
    // The character at the reading position, for a message.
    QString found() const;

    const char* pos_;
    const char* end_;
    bool recogniseDataSets_;
    int depth_ = 0;
    DataSetBounds bounds_;
    ReadBudget budget_;
    std::vector<quint32> itemCounts_;
    std::size_t nextContainer_ = 0;
    std::unordered_map<std::string_view, QString> memberNames_;
};

// The one value of the text; anything but white space after it
// raises "String contains more data than expected.".
Value readJson(QByteArrayView text, bool recogniseDataSets);

} // namespace rpc
