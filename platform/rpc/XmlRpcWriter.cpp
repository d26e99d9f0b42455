/*
 * Turns remote values into XML-RPC markup through one QXmlStreamWriter that writes into an
 * in-memory byte array. writeValue dispatches on the value's kind and recurses through records,
 * arrays and data sets, while writeString and writeText choose base64 for text XML cannot hold and
 * keep carriage returns as character references. Callers may add their own elements through xml()
 * around these calls, then take the bytes with text(), which raises an error once the stream
 * writer has failed.
 */
#include "rpc/XmlRpcWriter.h"

#include "rpc/Array.h"
#include "rpc/DataSet.h"
#include "rpc/DateTimeText.h"
#include "rpc/Error.h"
#include "rpc/FieldDefRecord.h"
#include "rpc/NumberText.h"
#include "rpc/Record.h"

#include <limits>

namespace rpc {

namespace {

// Whether every character may stand in XML 1.0 text.
bool isXmlText(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // Accepts tab, line feed, carriage return and the ranges XML 1.0 allows within one UTF-16
        // unit; U+FFFE, U+FFFF and the other controls below 0x20 fall through to the refusal
        // below.
        if (c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD))
            continue;
        // A surrogate passes only as the first half of a well-formed pair, whose second unit is
        // then skipped; a lone high or low surrogate makes the whole text unwritable as XML.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
            ++i;
            continue;
        }
        return false;
    }
    return true;
}

QString dateTimeText(sysutils::DateTime value)
{
    checkDateTimeRange(value);
    const QDate date = value.date();
    const QTime time = value.time();
    QString text = QStringLiteral("%1%2%3T%4:%5:%6")
                       .arg(date.year(), 4, 10, QLatin1Char('0'))
                       .arg(date.month(), 2, 10, QLatin1Char('0'))
                       .arg(date.day(), 2, 10, QLatin1Char('0'))
                       .arg(time.hour(), 2, 10, QLatin1Char('0'))
                       .arg(time.minute(), 2, 10, QLatin1Char('0'))
                       .arg(time.second(), 2, 10, QLatin1Char('0'));
    // Milliseconds are added only when present, so a whole second reads as "...T10:05:00" and 250
    // ms as "...T10:05:00.250".
    if (time.msec() != 0)
        text += QStringLiteral(".%1").arg(time.msec(), 3, 10, QLatin1Char('0'));
    return text;
}

// Chooses between <int> and <i8>: 2147483647 still fits, 2147483648 goes out as <i8>.
bool fitsInteger(qint64 value)
{
    return value >= std::numeric_limits<qint32>::min() && value <= std::numeric_limits<qint32>::max();
}

} // namespace

XmlRpcWriter::XmlRpcWriter()
    : xml_(&out_)
{
}

QByteArray XmlRpcWriter::text() const
{
    // The stream writer only records an error, so it is checked here, when the bytes are taken,
    // rather than after each element.
    if (xml_.hasError())
        throw Error(QStringLiteral("Impossibile scrivere la chiamata in formato XML."));
    return out_;
}

void XmlRpcWriter::writeValue(const Value& value)
{
    xml_.writeStartElement(QStringLiteral("value"));
    switch (value.kind()) {
    case ValueKind::Null:
        xml_.writeEmptyElement(QStringLiteral("nil"));
        break;
    case ValueKind::Boolean:
        xml_.writeTextElement(QStringLiteral("boolean"), value.toBoolean() ? QStringLiteral("1") : QStringLiteral("0"));
        break;
    case ValueKind::Integer:
    // Both integer kinds are read as 64 bits, so the element depends on the number, not the kind:
    // a LargeInt of 5 is written as <int>.
    case ValueKind::LargeInt: {
        const qint64 number = value.toLargeInt();
        xml_.writeTextElement(fitsInteger(number) ? QStringLiteral("int") : QStringLiteral("i8"),
                              QString::number(number));
        break;
    }
    case ValueKind::Float:
        // Fixed form keeps the text free of an exponent.
        xml_.writeTextElement(QStringLiteral("double"),
                              QString::fromLatin1(formatFloat(value.toFloat(), FloatForm::Fixed)));
        break;
    case ValueKind::Currency:
        xml_.writeTextElement(QStringLiteral("double"), value.toCurrency().toString());
        break;
    case ValueKind::String:
        writeString(value.toString());
        break;
    case ValueKind::DateTime:
        xml_.writeTextElement(QStringLiteral("dateTime.iso8601"), dateTimeText(value.toDateTime()));
        break;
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
    xml_.writeEndElement();
}

void XmlRpcWriter::writeString(QStringView text)
{
    if (!isXmlText(text)) {
        // The text goes as base64 of its UTF-8 bytes, so characters XML forbids, such as U+0001,
        // can still travel.
        xml_.writeTextElement(QStringLiteral("base64"), QString::fromLatin1(text.toUtf8().toBase64()));
        return;
    }
    xml_.writeStartElement(QStringLiteral("string"));
    writeText(text);
    xml_.writeEndElement();
}

void XmlRpcWriter::writeText(QStringView text)
{
    // A carriage return written as it is would come back as a line feed.
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r')
            continue;
        // Each run before a carriage return is written as plain characters, then the return itself
        // as the reference &#13;, which the XML parser does not turn into a line feed; for "a\rb"
        // this writes "a&#13;b".
        xml_.writeCharacters(text.sliced(start, i - start).toString());
        xml_.writeEntityReference(QStringLiteral("#13"));
        start = i + 1;
    }
    xml_.writeCharacters(text.sliced(start).toString());
}

void XmlRpcWriter::writeMember(const QString& name, const Value& value)
{
    xml_.writeStartElement(QStringLiteral("member"));
    xml_.writeStartElement(QStringLiteral("name"));
    // A member name has no base64 fallback, unlike a string value.
    writeText(name);
    xml_.writeEndElement();
    writeValue(value);
    xml_.writeEndElement();
}

void XmlRpcWriter::writeRecord(const Record& record)
{
    xml_.writeStartElement(QStringLiteral("struct"));
    for (int i = 0; i < record.count(); ++i)
        writeMember(record.name(i), record.value(i));
    xml_.writeEndElement();
}

void XmlRpcWriter::writeArray(const Array& array)
{
    xml_.writeStartElement(QStringLiteral("array"));
    xml_.writeStartElement(QStringLiteral("data"));
    for (int i = 0; i < array.count(); ++i)
        writeValue(array.value(i));
    xml_.writeEndElement();
    xml_.writeEndElement();
}

void XmlRpcWriter::writeDataSet(const DataSet& dataSet)
{
    // The field definitions become an ordinary Array of records, so they go through the general
    // value path.
    Array fields;
    for (int i = 0; i < dataSet.fieldCount(); ++i)
        fields.append(fieldDefRecord(dataSet.field(i)));
    xml_.writeStartElement(QStringLiteral("struct"));
    writeMember(QStringLiteral("Fields"), fields);
    xml_.writeStartElement(QStringLiteral("member"));
    // Rows is written by hand rather than as a Value, so the rows stream straight from the data
    // set without building an Array of Records.
    xml_.writeTextElement(QStringLiteral("name"), QStringLiteral("Rows"));
    xml_.writeStartElement(QStringLiteral("value"));
    writeRows(dataSet);
    xml_.writeEndElement(); // value
    xml_.writeEndElement(); // member
    xml_.writeEndElement(); // struct
}

void XmlRpcWriter::writeRows(const DataSet& dataSet)
{
    xml_.writeStartElement(QStringLiteral("array"));
    xml_.writeStartElement(QStringLiteral("data"));
    for (int row = 0; row < dataSet.rowCount(); ++row) {
        xml_.writeStartElement(QStringLiteral("value"));
        xml_.writeStartElement(QStringLiteral("struct"));
        for (int field = 0; field < dataSet.fieldCount(); ++field) {
            const Value& value = dataSet.value(row, field);
            // Null fields are left out, so each row struct holds only its non-null members and two
            // rows of one data set may differ in member count.
            if (!value.isNull())
                writeMember(dataSet.field(field).name, value);
        }
        xml_.writeEndElement(); // struct
        xml_.writeEndElement(); // value
    }
    xml_.writeEndElement(); // data
    xml_.writeEndElement(); // array
}

} // namespace rpc
