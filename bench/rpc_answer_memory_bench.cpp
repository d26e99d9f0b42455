// Reads JSON-RPC answers of 16 MB, the largest the client takes, in the shapes the Province
// server sends (a data set of rows, records in an array, a long text) and in shapes built to
// take the most memory for their size, and prints for each the growth of the process's peak
// resident memory while it is decoded, the decoded value included, before and now, and its
// ratio to the size of the answer. Goal: a small multiple of the answer.

#include "BenchFigures.h"
#include "rpc/Error.h"
#include "rpc/JsonRpcCodec.h"

#include <QCoreApplication>
#include <cstdio>
#include <functional>

namespace {

constexpr qsizetype answerSize = qsizetype(16) << 20;

const char* const head = R"({"jsonrpc":"2.0","id":1,"result":)";

// Items made by `item` (given its number), separated by commas, until the answer is full.
QByteArray filled(const QByteArray& start, const std::function<QByteArray(int)>& item, const QByteArray& end)
{
    QByteArray text = head + start;
    text.reserve(answerSize + 4096);
    for (int k = 0; text.size() < answerSize; ++k) {
        if (k > 0)
            text += ',';
        text += item(k);
    }
    return text + end + '}';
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

// One shape of answer, and the peak growth that reading it took before containers were made at
// their size, the result was moved out of the answer object and the reading had a budget.
struct Shape {
    const char* name;
    QByteArray answer;
    double megabytesBefore;
};

void measure(const Shape& shape)
{
    const rpc::JsonRpcCodec codec;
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
        {"array of numbers", filled("[", [](int k) { return QByteArray::number(k % 10); }, "]"), 575.9},
        {"array of short texts", filled("[", [](int) { return QByteArray(R"("PD")"); }, "]"), 307.1},
        {"array of empty records", filled("[", [](int) { return QByteArray("{}"); }, "]"), 1194.5},
        {"records of one member", filled("[", [](int) { return QByteArray(R"({"a":1})"); }, "]"), 831.7},
        {"data set rows of one value", filled(R"({"\/dsrows":[)", [](int) { return QByteArray(R"({"a":1})"); }, "]}"),
         287.8},
        {"one long text", filled("\"", [](int) { return QByteArray("Consistenza della struttura "); }, "\""), 32.0},
    };
    std::printf("%-30s %8s %16s %16s %7s\n", "answer", "size", "peak before", "peak now", "time");
    for (const Shape& shape : shapes)
        measure(shape);
    return 0;
}
