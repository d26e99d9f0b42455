// Reads JSON-RPC and XML-RPC answers of 16 MB, the largest the client takes, in the shapes the
// Province server sends (a data set of rows, records in an array, a long text) and in shapes
// built to take the most memory for their size or the deepest stack, and prints for each the growth of the process's
// peak resident memory while it is decoded, the decoded value included, before and now, and its ratio to the size of
// the answer. Goal: a small multiple of the answer.

#include "BenchFigures.h"
#include "rpc/Error.h"
#include "rpc/JsonRpcCodec.h"
#include "rpc/XmlRpcCodec.h"

#include <QCoreApplication>
#include <cstdio>
#include <functional>

namespace {

constexpr qsizetype answerSize = qsizetype(16) << 20;

// Items made by `item` (given its number), each after the separator but the first, between
// the head and the tail, until the answer is full.
QByteArray filledBetween(const QByteArray& head, const QByteArray& separator,
                         const std::function<QByteArray(int)>& item, const QByteArray& tail)
{
    QByteArray text = head;
    text.reserve(answerSize + 4096);
    for (int k = 0; text.size() < answerSize; ++k) {
        if (k > 0)
            text += separator;
        text += item(k);
    }
    return text + tail;
}

// A JSON-RPC answer whose result is `start`, the items separated by commas, and `end`.
QByteArray filled(const QByteArray& start, const std::function<QByteArray(int)>& item, const QByteArray& end)
{
    return filledBetween(R"({"jsonrpc":"2.0","id":1,"result":)" + start, ",", item, end + '}');
}

// An XML-RPC answer whose value holds `start`, the items and `end`.
QByteArray filledXml(const QByteArray& start, const std::function<QByteArray(int)>& item, const QByteArray& end)
{
    return filledBetween("<?xml version=\"1.0\"?><methodResponse><params><param><value>" + start, "", item,
                         end + "</value></param></params></methodResponse>");
}

QByteArray xmlMember(const QByteArray& name, const QByteArray& value)
{
    return "<member><name>" + name + "</name><value>" + value + "</value></member>";
}

// A guest as the server lists one.
QByteArray guestMembers(int k)
{
    return QByteArray(R"("CodiceIdentificativo":"PD123-)") + QByteArray::number(k) +
           R"(","Cognome":"Rossi","Nome":"Maria","Sesso":"F","DataNascita":"1970-05-12T00:00:00",)"
           R"("ComuneNascita":"Padova","Cittadinanza":"Italia","TipoAlloggiato":16,"Arrivo":"2014-03-05T00:00:00",)"
           R"("Partenza":"2014-03-09T00:00:00","Camera":)" +
           QByteArray::number(k % 40) + R"(,"Importo":85.5,"Validazione":"Scheda accettata senza rilievi"})";
}

QByteArray xmlGuest(int k)
{
    return "<value><struct>" + xmlMember("CodiceIdentificativo", "PD123-" + QByteArray::number(k)) +
           xmlMember("Cognome", "Rossi") + xmlMember("Nome", "Maria") + xmlMember("Sesso", "F") +
           xmlMember("DataNascita", "<dateTime.iso8601>19700512T00:00:00</dateTime.iso8601>") +
           xmlMember("ComuneNascita", "Padova") + xmlMember("Cittadinanza", "Italia") +
           xmlMember("TipoAlloggiato", "<i4>16</i4>") +
           xmlMember("Arrivo", "<dateTime.iso8601>20140305T00:00:00</dateTime.iso8601>") +
           xmlMember("Partenza", "<dateTime.iso8601>20140309T00:00:00</dateTime.iso8601>") +
           xmlMember("Camera", "<i4>" + QByteArray::number(k % 40) + "</i4>") +
           xmlMember("Importo", "<double>85.5</double>") + xmlMember("Validazione", "Scheda accettata senza rilievi") +
           "</struct></value>";
}

QByteArray xmlFieldDefinitions()
{
    QByteArray fields;
    const auto field = [&](const QByteArray& name, const QByteArray& type, int size) {
        fields += "<value><struct>" + xmlMember("name", name) + xmlMember("type", type) +
                  (size > 0 ? xmlMember("size", "<i4>" + QByteArray::number(size) + "</i4>") : QByteArray()) +
                  "</struct></value>";
    };
    field("CodiceIdentificativo", "S", 20);
    for (const char* name : {"Cognome", "Nome", "ComuneNascita", "Cittadinanza"})
        field(name, "S", 50);
    field("Sesso", "S", 1);
    for (const char* name : {"DataNascita", "Arrivo", "Partenza"})
        field(name, "D", 0);
    field("TipoAlloggiato", "I", 0);
    field("Camera", "I", 0);
    field("Importo", "F", 0);
    field("Validazione", "M", 0);
    return fields;
}

// One shape of answer, and the peak growth that reading it took before containers were made at
// their size, the result was moved out of the answer object and the reading had a budget.
struct Shape {
    const char* name;
    QByteArray answer;
    double megabytesBefore;
};

void measure(const Shape& shape, const rpc::Codec& codec)
{
    malloc_trim(0);
    const double before = statusMegabytes("VmRSS");
    resetPeakMemory();
    QString refused;
    const Seconds taken = timeOf([&] {
        try {
            return codec.readAnswer(shape.answer);
        } catch (const rpc::Error& error) {
            refused = QStringLiteral("  refused: ") + error.message();
            return rpc::Value();
        }
    });
    const double growth = statusMegabytes("VmHWM") - before;
    const double size = shape.answer.size() / 1048576.0;
    std::printf("%-30s %5.1f MB %7.1f MB %5.1f x %7.1f MB %5.1f x %5.2f s%s\n", shape.name, size, shape.megabytesBefore,
                shape.megabytesBefore / size, growth, growth / size, taken.wall, qPrintable(refused));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QByteArray fields =
        R"({"\/dsfields":[{"name":"CodiceIdentificativo","type":"S","size":20},{"name":"Cognome","type":"S","size":50},)"
        R"({"name":"Nome","type":"S","size":50},{"name":"Sesso","type":"S","size":1},{"name":"DataNascita","type":"D"},)"
        R"({"name":"ComuneNascita","type":"S","size":50},{"name":"Cittadinanza","type":"S","size":50},)"
        R"({"name":"TipoAlloggiato","type":"I"},{"name":"Arrivo","type":"D"},{"name":"Partenza","type":"D"},)"
        R"({"name":"Camera","type":"I"},{"name":"Importo","type":"F"},{"name":"Validazione","type":"M"}],"\/dsrows":[)";
    const auto guest = [](int k) { return '{' + guestMembers(k); };
    const Shape shapes[] = {
        {"data set of guests", filled(fields, guest, "]}"), 72.5},
        {"rows that define their fields", filled(R"({"\/dsrows":[)", guest, "]}"), 72.0},
        {"array of guest records", filled("[", guest, "]"), 155.1},
        {"array of numbers",
         filled(
             "[", [](int k) { return QByteArray::number(k % 10); }, "]"),
         575.9},
        {"array of short texts",
         filled(
             "[", [](int) { return QByteArray(R"("PD")"); }, "]"),
         307.1},
        {"array of empty records",
         filled(
             "[", [](int) { return QByteArray("{}"); }, "]"),
         1194.5},
        {"records of one member",
         filled(
             "[", [](int) { return QByteArray(R"({"a":1})"); }, "]"),
         831.7},
        {"data set rows of one value", filled(R"({"\/dsrows":[)", [](int) { return QByteArray(R"({"a":1})"); }, "]}"),
         287.8},
        {"one long text",
         filled(
             "\"", [](int) { return QByteArray("Consistenza della struttura "); }, "\""),
         32.0},
        {"deep nesting",
         filledBetween(R"({"jsonrpc":"2.0","id":1,"result":)", "", [](int) { return QByteArray("["); }, ""), 223.8},
    };
    const QByteArray xmlRows = "<array><data>" + xmlFieldDefinitions() + "</data></array>";
    const Shape xmlShapes[] = {
        {"data set of guests",
         filledXml("<struct>" + xmlMember("Fields", xmlRows) + "<member><name>Rows</name><value><array><data>",
                   xmlGuest, "</data></array></value></member></struct>"),
         92.9},
        {"array of guest records", filledXml("<array><data>", xmlGuest, "</data></array>"), 85.2},
        {"array of numbers",
         filledXml(
             "<array><data>", [](int k) { return "<value><i4>" + QByteArray::number(k % 10) + "</i4></value>"; },
             "</data></array>"),
         100.3},
        {"array of empty values",
         filledXml(
             "<array><data>", [](int) { return QByteArray("<value/>"); }, "</data></array>"),
         144.0},
        {"array of empty structs",
         filledXml(
             "<array><data>", [](int) { return QByteArray("<value><struct/></value>"); }, "</data></array>"),
         125.2},
        {"structs of one member",
         filledXml(
             "<array><data>", [](int) { return "<value><struct>" + xmlMember("a", "") + "</struct></value>"; },
             "</data></array>"),
         97.1},
        {"one struct of many members",
         filledXml(
             "<struct>", [](int k) { return xmlMember("m" + QByteArray::number(k), "<i4>1</i4>"); }, "</struct>"),
         100.2},
        {"deep nesting",
         filledXml(
             "", [](int) { return QByteArray("<array><data><value>"); }, ""),
         48.3},
        {"text of entities",
         filledXml(
             "<string>", [](int) { return QByteArray("&amp;&lt;&gt;&#233;&#x20AC;"); }, "</string>"),
         64.8},
        {"one long text",
         filledXml(
             "<string>", [](int) { return QByteArray("Consistenza della struttura "); }, "</string>"),
         141.0},
    };
    std::printf("%-30s %8s %16s %16s %7s\n", "JSON-RPC answer", "size", "peak before", "peak now", "time");
    for (const Shape& shape : shapes)
        measure(shape, rpc::JsonRpcCodec());
    std::printf("\n%-30s %8s %16s %16s %7s\n", "XML-RPC answer", "size", "peak before", "peak now", "time");
    for (const Shape& shape : xmlShapes)
        measure(shape, rpc::XmlRpcCodec());
    return 0;
}
