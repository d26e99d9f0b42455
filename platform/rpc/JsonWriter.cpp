/*
 * Serialises values into one growing byte array. writeValue dispatches on the kind and recurses
 * through records, arrays and data sets. Strings and member names go through appendString, which
 * escapes every character outside printable ASCII, so the output is 7-bit. A data set is written
 * as an object holding a list of field-definition records and a list of row objects. Exception
 * values raise an error here; the codec's writeAnswer writes those itself.
 */
#include "rpc/JsonWriter.h"

#include "rpc/Array.h"
#include "rpc/DataSet.h"
#include "rpc/DateTimeText.h"
#include "rpc/Error.h"
#include "rpc/FieldDefRecord.h"
#include "rpc/NumberText.h"
#include "rpc/Record.h"

#include <charconv>

namespace rpc {

namespace {

constexpr char hexDigits[] = "0123456789abcdef";

char* appendEscape(char* out, char16_t code)
{
    *out++ = '\\';
    switch (code) {
    case u'\b':
        *out++ = 'b';
        return out;
    case u'\t':
        *out++ = 't';
        return out;
    case u'\n':
        *out++ = 'n';
        return out;
    case u'\f':
        *out++ = 'f';
        return out;
    case u'\r':
        *out++ = 'r';
        return out;
    default:
        *out++ = 'u';
        *out++ = hexDigits[(code >> 12) & 0xF];
        *out++ = hexDigits[(code >> 8) & 0xF];
        *out++ = hexDigits[(code >> 4) & 0xF];
        *out++ = hexDigits[code & 0xF];
        return out;
    }
}

// Into a std::string or a QByteArray.
template <class Bytes> void appendString(Bytes& out, QStringView text)
{
    // Room for the longest form (every character a \uXXXX escape), given back at the end:
    // cheaper than growing the text a character at a time.
    const auto start = out.size();
    // The worst case is two quotes plus six bytes per UTF-16 unit, so a three-unit text reserves
    // 20 bytes; the final resize trims what was not used.
    out.resize(start + 2 + 6 * text.size());
    char* next = out.data() + start;
    *next++ = '"';
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        if (code >= 32 && code <= 126) {
            // Quote, backslash and slash get a backslash in front. Every other printable character
            // is copied as it is.
            if (code == u'"' || code == u'\\' || code == u'/')
                *next++ = '\\';
            *next++ = static_cast<char>(code);
        } else {
            next = appendEscape(next, code);
        }
    }
    *next++ = '"';
    // next minus data is the length actually written, so this shrinks the text to it.
    out.resize(next - out.data());
}

} // namespace

void JsonWriter::writeValue(const Value& value)
{
    switch (value.kind()) {
    case ValueKind::Null:
        writeRaw("null");
        break;
    case ValueKind::Boolean:
        writeRaw(value.toBoolean() ? "true" : "false");
        break;
    case ValueKind::Integer:
    // Both integer kinds share the 64-bit writer.
    case ValueKind::LargeInt:
        writeInteger(value.toLargeInt());
        break;
    case ValueKind::Float:
        writeFloat(value.toFloat());
        break;
    case ValueKind::Currency:
        // The amount's text is appended without quotes.
        out_.append(value.toCurrency().toString().toUtf8());
        break;
    case ValueKind::String:
        writeString(value.string());
        break;
    case ValueKind::DateTime: {
        // A date-time is written as a quoted string of its formatted text.
        const QByteArray text = formatDateTime(value.toDateTime());
        out_ += '"';
        out_.append(text);
        out_ += '"';
        break;
    }
    case ValueKind::Record:
        writeRecord(value.record());
        break;
    case ValueKind::Array:
        writeArray(value.array());
        break;
    case ValueKind::DataSet:
        writeDataSet(value.dataSet());
        break;
    case ValueKind::Exception:
        // An exception has no JSON value form, so reaching it raises an Error.
        throw Error(QStringLiteral("Un'eccezione può essere scritta solo come risposta."));
    }
}

void JsonWriter::writeString(QStringView text)
{
    appendString(out_, text);
}

void JsonWriter::writeInteger(qint64 value)
{
    // 24 bytes hold the 20 characters of the longest 64-bit value, -9223372036854775808.
    char buffer[24];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    out_.append(buffer, written.ptr - buffer);
}

void JsonWriter::writeFloat(double value)
{
    const QByteArray text = formatFloat(value, FloatForm::General);
    out_.append(text);
}

void JsonWriter::writeRecord(const Record& record)
{
    out_ += '{';
    // Members go out in the record's order, with a comma before all but the first.
    for (int i = 0; i < record.count(); ++i) {
        if (i > 0)
            out_ += ',';
        writeString(record.name(i));
        out_ += ':';
        writeValue(record.value(i));
    }
    out_ += '}';
}

void JsonWriter::writeArray(const Array& array)
{
    out_ += '[';
    for (int i = 0; i < array.count(); ++i) {
        if (i > 0)
            out_ += ',';
        writeValue(array.value(i));
    }
    out_ += ']';
}

void JsonWriter::writeDataSet(const DataSet& dataSet)
{
    // The data-set object's opening is written raw, with the slash in the member name already
    // escaped.
    writeRaw(R"({"\/dsfields":[)");
    // Each name is escaped once, not once per row.
    std::vector<std::string> memberNames;
    for (int i = 0; i < dataSet.fieldCount(); ++i) {
        const FieldDef& field = dataSet.field(i);
        if (i > 0)
            out_ += ',';
        writeRecord(fieldDefRecord(field));
        // Each field's escaped name and its colon are kept in memberNames at the field's index, so
        // a row only appends the ready bytes.
        std::string& name = memberNames.emplace_back();
        appendString(name, field.name);
        name += ':';
    }
    writeRaw(R"(],"\/dsrows":[)");
    for (int row = 0; row < dataSet.rowCount(); ++row) {
        if (row > 0)
            out_ += ',';
        out_ += '{';
        bool first = true;
        for (int field = 0; field < dataSet.fieldCount(); ++field) {
            const Value& value = dataSet.value(row, field);
            // Null cells are left out, so a row object holds only its non-null fields, and a row
            // of all nulls is written as {}.
            if (value.isNull())
                continue;
            if (!first)
                out_ += ',';
            first = false;
            const std::string& name = memberNames[static_cast<std::size_t>(field)];
            out_.append(name.data(), static_cast<qsizetype>(name.size()));
            writeValue(value);
        }
        out_ += '}';
    }
    writeRaw("]}");
}

// Writes a whole value as JSON text through a fresh writer.
QByteArray writeJson(const Value& value)
{
    JsonWriter writer;
    writer.writeValue(value);
    return writer.text();
}

} // namespace rpc
