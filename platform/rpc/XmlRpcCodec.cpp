/*
 * Turns calls and answers into XML-RPC documents through XmlRpcWriter and reads them back through
 * XmlRpcReader.
 */
#include "rpc/XmlRpcCodec.h"

#include "rpc/Error.h"
#include "rpc/Record.h"
#include "rpc/XmlRpcReader.h"
#include "rpc/XmlRpcWriter.h"

namespace rpc {

QByteArray XmlRpcCodec::contentType() const
{
    return QByteArrayLiteral("text/xml");
}

// The id is unused, because XML-RPC has no place for it.
QByteArray XmlRpcCodec::writeRequest(qint64, const QString& method, const Record& params) const
{
    XmlRpcWriter writer;
    QXmlStreamWriter& xml = writer.xml();
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("methodCall"));
    xml.writeTextElement(QStringLiteral("methodName"), method);
    xml.writeStartElement(QStringLiteral("params"));
    // With no parameters, params stays empty rather than holding an empty struct.
    if (params.count() > 0) {
        xml.writeStartElement(QStringLiteral("param"));
        xml.writeStartElement(QStringLiteral("value"));
        writer.writeRecord(params);
        xml.writeEndElement(); // value
        xml.writeEndElement(); // param
    }
    // writeEndDocument closes the elements still open, here params and methodCall.
    xml.writeEndDocument();
    return writer.text();
}

Value XmlRpcCodec::readAnswer(QByteArrayView body) const
{
    // A blank body is refused before the reader sees it, with its own message.
    if (body.trimmed().isEmpty())
        throw Error(QStringLiteral("Response missing a result."));
    return XmlRpcReader(body).readAnswer();
}

QByteArray XmlRpcCodec::writeAnswer(qint64, const Value& answer) const
{
    XmlRpcWriter writer;
    QXmlStreamWriter& xml = writer.xml();
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("methodResponse"));
    if (answer.isException()) {
        Record fault;
        // The fault code is always 1; only the text of the failure is carried.
        fault.set(QStringLiteral("faultCode"), 1);
        fault.set(QStringLiteral("faultString"), answer.exceptionMessage());
        xml.writeStartElement(QStringLiteral("fault"));
        writer.writeValue(fault);
    } else {
        xml.writeStartElement(QStringLiteral("params"));
        xml.writeStartElement(QStringLiteral("param"));
        writer.writeValue(answer);
    }
    // writeEndDocument closes param and params, or fault, and then methodResponse.
    xml.writeEndDocument();
    return writer.text();
}

Request XmlRpcCodec::readRequest(QByteArrayView body) const
{
    const auto [method, params] = XmlRpcReader(body).readCall();
    // A call without params gives a null value; it is read as an empty record, and the request id
    // is 0 because calls are not numbered.
    if (!params.isNull() && params.kind() != ValueKind::Record)
        throw Error(QStringLiteral("La chiamata XML-RPC ricevuta non è valida: i suoi parametri non sono un record."));
    return {0, method, params.isNull() ? Record() : params.record()};
}

} // namespace rpc
