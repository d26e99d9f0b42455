/*
 * Turns calls and answers into JSON-RPC 2.0 text and reads them back. Both writers start with
 * writeHead, so each message they produce opens with "jsonrpc" and "id", then append the rest
 * through JsonWriter as raw punctuation, strings and values. Both readers parse with data-set
 * recognition and check the shape before taking values out. readAnswer hands its single value to
 * answerOf, which turns an "error" object into an exception value. readRequest checks the kinds of
 * its four members before building the Request.
 */
#include "rpc/JsonRpcCodec.h"

#include "rpc/Error.h"
#include "rpc/JsonReader.h"
#include "rpc/JsonWriter.h"
#include "rpc/Record.h"

namespace rpc {

namespace {

// The answer that one JSON-RPC object carries, moved out of it.
Value answerOf(Value object)
{
    // The object is this function's own, so the result can be moved out by take at the end instead
    // of copied.
    if (object.kind() != ValueKind::Record)
        throw Error(QStringLiteral("Invalid JSON-RPC Object"));
    Record& record = object.record();
    if (record.value(QStringLiteral("jsonrpc")).kind() != ValueKind::String)
        throw Error(QStringLiteral("Invalid JSON-RPC"));
    const Value& error = record.value(QStringLiteral("error"));
    // A missing "error" member reads as null and counts as success. A present one must be a record
    // with a string "message", which becomes the exception's text.
    if (!error.isNull()) {
        if (error.kind() != ValueKind::Record)
            throw Error(QStringLiteral("Invalid JSON-RPC"));
        const Value& message = error.record().value(QStringLiteral("message"));
        if (message.kind() != ValueKind::String)
            throw Error(QStringLiteral("Invalid JSON-RPC"));
        return Value::exception(message.toString());
    }
    // A missing "result" member gives a null answer.
    return record.take(QStringLiteral("result"));
}

void writeHead(JsonWriter& writer, qint64 id)
{
    // The id follows as a bare integer, so every message starts with these two members in this
    // order.
    writer.writeRaw(R"({"jsonrpc":"2.0","id":)");
    writer.writeInteger(id);
}

} // namespace

QByteArray JsonRpcCodec::contentType() const
{
    return QByteArrayLiteral("application/json; charset=UTF-8");
}

QByteArray JsonRpcCodec::writeRequest(qint64 id, const QString& method, const Record& params) const
{
    JsonWriter writer;
    writeHead(writer, id);
    writer.writeRaw(R"(,"method":)");
    writer.writeString(method);
    // An empty parameter record leaves "params" out altogether.
    if (params.count() > 0) {
        writer.writeRaw(R"(,"params":)");
        writer.writeRecord(params);
    }
    writer.writeRaw("}");
    return writer.text();
}

Value JsonRpcCodec::readAnswer(QByteArrayView body) const
{
    JsonReader reader(body, true);
    // An empty or all-white-space body is reported apart from malformed text, which the reader
    // itself raises.
    if (reader.atEnd())
        throw Error(QStringLiteral("Response missing a result."));
    Value answer = answerOf(reader.read());
    // Anything but white space after the first value counts as a second answer.
    if (!reader.atEnd())
        throw Error(QStringLiteral("More Results received than Calls sent."));
    return answer;
}

QByteArray JsonRpcCodec::writeAnswer(qint64 id, const Value& answer) const
{
    JsonWriter writer;
    writeHead(writer, id);
    if (answer.isException()) {
        // Every failure goes out with the same code. Only the message carries its text.
        writer.writeRaw(R"(,"error":{"code":-32000,"message":)");
        writer.writeString(answer.exceptionMessage());
        writer.writeRaw("}");
    } else {
        writer.writeRaw(R"(,"result":)");
        writer.writeValue(answer);
    }
    writer.writeRaw("}");
    return writer.text();
}

Request JsonRpcCodec::readRequest(QByteArrayView body) const
{
    const Value object = readJson(body, true);
    if (object.kind() != ValueKind::Record)
        throw Error(QStringLiteral("Invalid JSON-RPC Object"));
    const Record& record = object.record();
    const Value& id = record.value(QStringLiteral("id"));
    const Value& method = record.value(QStringLiteral("method"));
    const Value& params = record.value(QStringLiteral("params"));
    // An absent id or params passes and reads below as 0 and as an empty record. A present id must
    // be a 64-bit integer and present params a record.
    if (record.value(QStringLiteral("jsonrpc")).kind() != ValueKind::String || method.kind() != ValueKind::String ||
        (!id.isNull() && id.kind() != ValueKind::LargeInt) || (!params.isNull() && params.kind() != ValueKind::Record))
        throw Error(QStringLiteral("Invalid JSON-RPC"));
    return {id.toLargeInt(), method.toString(), params.isNull() ? Record() : params.record()};
}

} // namespace rpc
