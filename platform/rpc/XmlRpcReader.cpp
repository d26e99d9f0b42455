/*
 * Decodes XML-RPC calls and answers from text into Value trees with a QXmlStreamReader, descending
 * element by element. readAnswer and readCall check the document's frame, readValue and readTyped
 * turn each value element into a Value, and readStruct and readArray recurse through containers.
 * Before reading starts, countXmlItems scans the whole text once. Each container then takes its
 * hinted item count in start-tag order, to reserve room and charge the read budget ahead of time.
 * Nesting is limited by maxDepth, member names repeated across structs share one string, and a
 * struct of exactly Fields and Rows becomes a data set.
 */
#include "rpc/XmlRpcReader.h"

#include "rpc/Array.h"
#include "rpc/DataSet.h"
#include "rpc/DataSetBounds.h"
#include "rpc/DateTimeText.h"
#include "rpc/Error.h"
#include "rpc/FieldDefRecord.h"
#include "rpc/NameList.h"
#include "rpc/NumberText.h"
#include "rpc/Record.h"
#include "rpc/XmlItemCounts.h"

#include <limits>
#include <optional>

namespace rpc {

namespace {

[[noreturn]] void failXml(const QString& detail)
{
    throw Error(
        QStringLiteral("I dati ricevuti non sono in formato XML-RPC valido. Dettaglio tecnico: %1").arg(detail));
}

// "20140301T10:05:00" and "20140301T10:05:00.250", or any form of the JSON wire.
std::optional<sysutils::DateTime> parseXmlRpcDateTime(const QString& text)
{
    // The basic form has no dashes in its first eight characters and a 'T' at index 8. Dashes are
    // put in so that the shared parser reads it: "20140301T10:05:00" becomes
    // "2014-03-01T10:05:00", and a fraction after the seconds is kept.
    if (text.size() >= 17 && text[8] == u'T' && !text.first(8).contains(u'-')) {
        const QString extended = text.first(4) + u'-' + text.sliced(4, 2) + u'-' + text.sliced(6);
        return parseDateTime(extended);
    }
    return parseDateTime(text);
}

bool isDataSetShape(const Record& record)
{
    // The names must come in this order and no other member may be present, so a struct with Rows
    // first stays a record.
    return record.count() == 2 && record.name(0) == u"Fields" && record.name(1) == u"Rows" &&
           record.value(0).kind() == ValueKind::Array && record.value(1).kind() == ValueKind::Array;
}

// The data set a struct of "Fields" and "Rows" stands for, within the bounds of the text.
DataSet dataSetOf(const Record& record, DataSetBounds& bounds)
{
    DataSet dataSet;
    const Array& fields = record.value(0).array();
    for (int i = 0; i < fields.count(); ++i) {
        const auto field = fieldDefOfRecord(fields.value(i));
        if (!field)
            failXml(QStringLiteral("definizione di campo non valida"));
        dataSet.defineField(*field);
        // The bounds are checked after each field, row and cell, not only once at the end.
        bounds.check(dataSet);
    }
    const Array& rows = record.value(1).array();
    for (int i = 0; i < rows.count(); ++i) {
        // Each row must be a struct, and each of its members must have a non-empty name.
        if (rows.value(i).kind() != ValueKind::Record)
            failXml(QStringLiteral("riga della tabella di dati non valida"));
        const Record& row = rows.value(i).record();
        dataSet.appendRow();
        bounds.check(dataSet);
        for (int member = 0; member < row.count(); ++member) {
            if (row.name(member).isEmpty())
                failXml(QStringLiteral("campo senza nome"));
            dataSet.setValue(row.name(member), row.value(member));
            bounds.check(dataSet);
        }
    }
    bounds.spend(dataSet);
    return dataSet;
}

} // namespace

// fromRawData does not copy, so the bytes behind the view must stay alive and unchanged for as
// long as the reader is used.
XmlRpcReader::XmlRpcReader(QByteArrayView text)
    : text_(QByteArray::fromRawData(text.data(), text.size()))
    , device_(&text_)
    , bounds_(text.size())
    , budget_(text.size())
    , itemCounts_(countXmlItems(text, maxDepth))
{
    device_.open(QIODevice::ReadOnly);
    xml_.setDevice(&device_);
}

int XmlRpcReader::takeItemCount()
{
    // Past the last slot, as when the text was cut short or nested beyond maxDepth, the hint is
    // zero. A wrong hint only changes what is reserved and charged up front.
    if (nextContainer_ >= itemCounts_.size())
        return 0;
    return static_cast<int>(itemCounts_[nextContainer_++]);
}

void XmlRpcReader::fail(const QString& message) const
{
    failXml(message);
}

void XmlRpcReader::checkError()
{
    if (xml_.hasError())
        fail(xml_.errorString());
}

Value XmlRpcReader::readAnswer()
{
    // The root must hold exactly one params or fault element; readToEnd then drains the rest, so a
    // later syntax error still raises.
    readRoot(u"methodResponse");
    if (!nextChild())
        fail(QStringLiteral("atteso params o fault"));
    Value answer;
    if (xml_.name() == u"params")
        answer = readParams();
    else if (xml_.name() == u"fault")
        answer = readFault();
    else
        fail(QStringLiteral("atteso params o fault, trovato %1").arg(xml_.name()));
    if (nextChild())
        fail(QStringLiteral("elemento inatteso %1").arg(xml_.name()));
    readToEnd();
    return answer;
}

std::pair<QString, Value> XmlRpcReader::readCall()
{
    readRoot(u"methodCall");
    // methodName must be the first child; params may be absent, leaving a null value.
    if (!nextChild() || xml_.name() != u"methodName")
        fail(QStringLiteral("atteso methodName"));
    QString method = readText();
    Value params;
    if (nextChild()) {
        if (xml_.name() != u"params")
            fail(QStringLiteral("atteso params, trovato %1").arg(xml_.name()));
        params = readParams();
        if (nextChild())
            fail(QStringLiteral("elemento inatteso %1").arg(xml_.name()));
    }
    readToEnd();
    return {std::move(method), std::move(params)};
}

void XmlRpcReader::readRoot(QStringView name)
{
    while (!xml_.atEnd()) {
        switch (xml_.readNext()) {
        // A DTD is refused outright, before any element is read.
        case QXmlStreamReader::DTD:
            fail(QStringLiteral("le dichiarazioni di tipo di documento (DTD) non sono ammesse"));
        case QXmlStreamReader::StartElement:
            if (xml_.name() != name)
                fail(QStringLiteral("atteso %1, trovato %2").arg(name, xml_.name()));
            return;
        // Comments, processing instructions and whitespace before the root are passed over, while
        // checkError catches a stream error reported as an invalid token.
        default:
            checkError();
        }
    }
    checkError();
    fail(QStringLiteral("il documento finisce prima del tempo"));
}

void XmlRpcReader::readToEnd()
{
    while (!xml_.atEnd())
        xml_.readNext();
    checkError();
}

bool XmlRpcReader::nextChild()
{
    // Called with the reader inside an element: it returns true at the start of the next child and
    // false at the end of this element.
    while (!xml_.atEnd()) {
        switch (xml_.readNext()) {
        case QXmlStreamReader::StartElement:
            return true;
        case QXmlStreamReader::EndElement:
            return false;
        case QXmlStreamReader::Characters:
            // Only whitespace may stand between elements; comments and processing instructions are
            // passed over.
            if (!xml_.isWhitespace())
                fail(QStringLiteral("testo inatteso %1").arg(xml_.text().left(40)));
            break;
        default:
            checkError();
        }
    }
    checkError();
    fail(QStringLiteral("il documento finisce prima del tempo"));
}

QString XmlRpcReader::readText()
{
    // ErrorOnUnexpectedElement makes a child element inside the text a stream error, which
    // checkError turns into a failure.
    const QString text = xml_.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
    checkError();
    return text;
}

Value XmlRpcReader::readParams()
{
    Value answer;
    int count = 0;
    while (nextChild()) {
        // At most one param is allowed; a params element with none gives a null value.
        if (xml_.name() != u"param" || ++count > 1)
            fail(QStringLiteral("elemento inatteso %1").arg(xml_.name()));
        if (!nextChild() || xml_.name() != u"value")
            fail(QStringLiteral("atteso value"));
        answer = readValue();
        if (nextChild())
            fail(QStringLiteral("elemento inatteso %1").arg(xml_.name()));
    }
    return answer;
}

Value XmlRpcReader::readFault()
{
    if (!nextChild() || xml_.name() != u"value")
        fail(QStringLiteral("atteso value"));
    const Value fault = readValue();
    if (nextChild())
        fail(QStringLiteral("elemento inatteso %1").arg(xml_.name()));
    // The fault must be a struct with a string faultString; faultCode is not checked.
    if (fault.kind() != ValueKind::Record ||
        fault.record().value(QStringLiteral("faultString")).kind() != ValueKind::String)
        fail(QStringLiteral("fault non valido"));
    return Value::exception(fault.record().value(QStringLiteral("faultString")).toString());
}

Value XmlRpcReader::readValue()
{
    // depth_ counts nested values: an array inside an array holding one int reaches 3.
    if (++depth_ > maxDepth)
        fail(QStringLiteral("annidamento troppo profondo"));
    // A value without a type element is a string.
    QString text;
    std::optional<Value> typed;
    bool ended = false;
    // Text and at most one typed child element are gathered until the value's end tag.
    while (!ended && !xml_.atEnd()) {
        switch (xml_.readNext()) {
        case QXmlStreamReader::Characters:
            text += xml_.text();
            break;
        case QXmlStreamReader::StartElement:
            if (typed)
                fail(QStringLiteral("elemento inatteso %1").arg(xml_.name()));
            typed = readTyped();
            break;
        case QXmlStreamReader::EndElement:
            ended = true;
            break;
        default:
            checkError();
        }
    }
    checkError();
    if (!ended)
        fail(QStringLiteral("il documento finisce prima del tempo"));
    // Text around a typed element may only be whitespace.
    if (typed && !text.trimmed().isEmpty())
        fail(QStringLiteral("testo inatteso %1").arg(text.trimmed().left(40)));
    --depth_;
    if (typed)
        return std::move(*typed);
    // A value without a type keeps its text as it stands, spaces included, and its length is
    // charged to the budget.
    budget_.spendText(text.size());
    return Value(text);
}

Value XmlRpcReader::readTyped()
{
    const QString type = xml_.name().toString();
    if (type == u"struct")
        return readStruct();
    if (type == u"array")
        return readArray();
    if (type == u"string") {
        // A string keeps its text untrimmed; every other type is trimmed before parsing.
        QString text = readText();
        budget_.spendText(text.size());
        return Value(std::move(text));
    }
    const QString text = readText().trimmed();
    auto invalid = [&]() { fail(QStringLiteral("valore %1 non valido %2").arg(type, text.left(40))); };
    if (type == u"nil") {
        if (!text.isEmpty())
            invalid();
        return Value();
    }
    if (type == u"boolean") {
        // Only 0 and 1 are accepted.
        if (text != u"0" && text != u"1")
            invalid();
        return Value(text == u"1");
    }
    if (type == u"int" || type == u"i4" || type == u"i8") {
        const auto number = parseInteger(text.toLatin1());
        if (!number)
            invalid();
        // int, i4 and i8 are read alike: the result is 32-bit when it fits and 64-bit otherwise,
        // so "3000000000" gives a LargeInt even under int.
        if (*number >= std::numeric_limits<qint32>::min() && *number <= std::numeric_limits<qint32>::max())
            return Value(static_cast<int>(*number));
        return Value(*number);
    }
    if (type == u"double") {
        const auto number = parseFloat(text.toLatin1());
        if (!number)
            invalid();
        return Value(*number);
    }
    if (type == u"dateTime.iso8601") {
        const auto moment = parseXmlRpcDateTime(text);
        if (!moment)
            invalid();
        return Value(*moment);
    }
    if (type == u"base64") {
        QByteArray encoded = text.toLatin1();
        // Whitespace inside the encoding is dropped, and decoding then aborts on any other invalid
        // character. The bytes are read as UTF-8 into a string value.
        encoded.replace(' ', "").replace('\n', "").replace('\r', "").replace('\t', "");
        const auto decoded = QByteArray::fromBase64Encoding(encoded, QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            invalid();
        return Value(QString::fromUtf8(*decoded));
    }
    fail(QStringLiteral("tipo di valore sconosciuto %1").arg(type));
}

QString XmlRpcReader::readMemberName()
{
    const QString name = readText();
    // A name seen before returns the stored string, which shares its data with earlier uses and is
    // not charged again.
    if (const auto known = memberNames_.constFind(name); known != memberNames_.constEnd())
        return *known;
    budget_.spendText(name.size());
    // Past maxSharedNames the set stops growing; later new names are still returned but are
    // charged each time.
    if (memberNames_.size() < ReadBudget::maxSharedNames)
        memberNames_.insert(name);
    return name;
}

Value XmlRpcReader::readStruct()
{
    // The record, its name and value blocks, and an index once the count reaches
    // NameList::indexedFrom, are charged before any member is read, using the hinted count.
    budget_.spend(qsizetype(sizeof(Record)) + ReadBudget::blockOverhead);
    const int members = takeItemCount();
    budget_.spendBlock(members, qsizetype(sizeof(QString)));
    budget_.spendBlock(members, qsizetype(sizeof(Value)));
    if (members >= NameList::indexedFrom)
        budget_.spendBlock(members, ReadBudget::indexEntryBytes);
    Record record;
    record.reserve(members);
    while (nextChild()) {
        if (xml_.name() != u"member")
            fail(QStringLiteral("elemento inatteso %1").arg(xml_.name()));
        std::optional<QString> name;
        std::optional<Value> value;
        // A member needs exactly one name and one value, in either order; a repeated name or value
        // element fails.
        while (nextChild()) {
            if (xml_.name() == u"name" && !name)
                name = readMemberName();
            else if (xml_.name() == u"value" && !value)
                value = readValue();
            else
                fail(QStringLiteral("elemento inatteso %1").arg(xml_.name()));
        }
        if (!name || !value)
            fail(QStringLiteral("membro di struct non valido"));
        record.set(*name, std::move(*value));
    }
    // The data set check runs on the finished record, after every member has been read.
    if (isDataSetShape(record))
        return Value(dataSetOf(record, bounds_));
    return Value(std::move(record));
}

Value XmlRpcReader::readArray()
{
    budget_.spend(qsizetype(sizeof(Array)) + ReadBudget::blockOverhead);
    const int items = takeItemCount();
    budget_.spendBlock(items, qsizetype(sizeof(Value)));
    Array array;
    array.reserve(items);
    // An array with no child, such as <array/>, is empty; otherwise its one child must be data,
    // holding only value elements.
    if (!nextChild())
        return Value(std::move(array));
    if (xml_.name() != u"data")
        fail(QStringLiteral("elemento inatteso %1").arg(xml_.name()));
    while (nextChild()) {
        if (xml_.name() != u"value")
            fail(QStringLiteral("elemento inatteso %1").arg(xml_.name()));
        array.append(readValue());
    }
    // Nothing may follow the data element.
    if (nextChild())
        fail(QStringLiteral("elemento inatteso %1").arg(xml_.name()));
    return Value(std::move(array));
}

} // namespace rpc
