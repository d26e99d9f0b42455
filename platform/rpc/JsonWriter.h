#pragma once

#include "rpc/Value.h"

#include <QByteArray>
#include <string_view>

namespace rpc {

// Writes remote values as JSON text that holds no character above 126: names and strings
// escaped, numbers with "." whatever the locale, date-times in their ISO form, data sets as
// an object of "\/dsfields" and "\/dsrows".
class JsonWriter {
public:
    void writeValue(const Value& value);
    void writeRecord(const Record& record);
    void writeString(QStringView text);
    // Text that is already JSON, such as punctuation.
    void writeRaw(std::string_view json) { out_.append(json.data(), static_cast<qsizetype>(json.size())); }
    void writeInteger(qint64 value);

    QByteArray text() const { return out_; }

private:
    void writeFloat(double value);
    void writeArray(const Array& array);
    void writeDataSet(const DataSet& dataSet);

    QByteArray out_;
};

QByteArray writeJson(const Value& value);

} // namespace rpc
