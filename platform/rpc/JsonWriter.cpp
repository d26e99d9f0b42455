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

void appendString(std::string& out, QStringView text)
{
    out += '"';
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        if (code >= 32 && code <= 126) {
            if (code == u'"' || code == u'\\' || code == u'/')
                out += '\\';
            out += static_cast<char>(code);
            continue;
        }
        out += '\\';
        switch (code) {
        case u'\b':
            out += 'b';
            break;
        case u'\t':
            out += 't';
            break;
        case u'\n':
            out += 'n';
            break;
        case u'\f':
            out += 'f';
            break;
        case u'\r':
            out += 'r';
            break;
        default: {
            const char escape[] = {'u', hexDigits[(code >> 12) & 0xF], hexDigits[(code >> 8) & 0xF],
                                   hexDigits[(code >> 4) & 0xF], hexDigits[code & 0xF]};
            out.append(escape, sizeof escape);
        }
        }
    }
    out += '"';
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
    case ValueKind::LargeInt:
        writeInteger(value.toLargeInt());
        break;
    case ValueKind::Float:
        writeFloat(value.toFloat());
        break;
    case ValueKind::Currency:
        out_.append(value.toCurrency().toString().toStdString());
        break;
    case ValueKind::String:
        writeString(value.toString());
        break;
    case ValueKind::DateTime: {
        const QByteArray text = formatDateTime(value.toDateTime());
        out_ += '"';
        out_.append(text.constData(), static_cast<std::size_t>(text.size()));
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
        throw Error(QStringLiteral("Un'eccezione può essere scritta solo come risposta."));
    }
}

void JsonWriter::writeString(QStringView text)
{
    appendString(out_, text);
}

void JsonWriter::writeInteger(qint64 value)
{
    char buffer[24];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    out_.append(buffer, written.ptr);
}

void JsonWriter::writeFloat(double value)
{
    const QByteArray text = formatFloat(value, FloatForm::General);
    out_.append(text.constData(), static_cast<std::size_t>(text.size()));
}

void JsonWriter::writeRecord(const Record& record)
{
    out_ += '{';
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
    writeRaw(R"({"\/dsfields":[)");
    // Each name is escaped once, not once per row.
    std::vector<std::string> memberNames;
    for (int i = 0; i < dataSet.fieldCount(); ++i) {
        const FieldDef& field = dataSet.field(i);
        if (i > 0)
            out_ += ',';
        writeRecord(fieldDefRecord(field));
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
            if (value.isNull())
                continue;
            if (!first)
                out_ += ',';
            first = false;
            out_.append(memberNames[static_cast<std::size_t>(field)]);
            writeValue(value);
        }
        out_ += '}';
    }
    writeRaw("]}");
}

QByteArray writeJson(const Value& value)
{
    JsonWriter writer;
    writer.writeValue(value);
    return writer.text();
}

} // namespace rpc
