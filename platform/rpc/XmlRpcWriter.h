#pragma once

#include "rpc/Value.h"

#include <QByteArray>
#include <QXmlStreamWriter>

namespace rpc {

// Writes remote values as XML-RPC <value> elements: null as <nil/>, Booleans as 1 and 0,
// integers as <int> (<i8> beyond 32 bits), floating point and currency as <double> without
// exponent, date-times as <dateTime.iso8601> "20140301T10:05:00", strings as <string> or, when
// they hold characters that XML cannot carry, as <base64> of their UTF-8 bytes; records as
// <struct>, arrays as <array>, data sets as a <struct> of a "Fields" array of field
// definitions and a "Rows" array of row structs.
class XmlRpcWriter {
public:
    XmlRpcWriter();

    QXmlStreamWriter& xml() { return xml_; }
    void writeValue(const Value& value);
    void writeRecord(const Record& record);
    // The document so far; an element or name that XML cannot carry raises an error.
    QByteArray text() const;

private:
    void writeString(QStringView text);
    void writeText(QStringView text);
    void writeArray(const Array& array);
    void writeDataSet(const DataSet& dataSet);
    void writeRows(const DataSet& dataSet);
    void writeMember(const QString& name, const Value& value);

    QByteArray out_;
    QXmlStreamWriter xml_;
};

} // namespace rpc
