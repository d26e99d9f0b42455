// Writes the Province guest table of 50 000 guests as the "Ospiti" data set of a "GuestSend"
// JSON-RPC request and reads the body back, and copies the table between an in-memory table
// and the remote data set, printing the median time of a few runs each way.

#include "BenchFigures.h"
#include "data/MyRtcDBUtils.h"
#include "db/MemTable.h"
#include "rpc/DataSet.h"
#include "rpc/JsonReader.h"
#include "rpc/JsonRpcCodec.h"
#include "rpc/JsonWriter.h"
#include "rpc/Record.h"

#include <QElapsedTimer>
#include <QTextStream>

namespace {

// Fifty thousand rows make a request of several megabytes, and each timing is the median of five
// runs.
constexpr int guestCount = 50000;
constexpr int runs = 5;

// The size is the field size handed to defineField; date and integer columns carry 0.
struct Column {
    const char* name;
    rpc::FieldType type;
    int size;
};

// Each column's position here is the index that fillOspiti passes to setValue. Inserting or moving
// a column therefore shifts every later value into a different field. The 27 columns run from
// CodiceIdentificativo at 0 to Modo at 26.
const Column columns[] = {
    {"CodiceIdentificativo", rpc::FieldType::ft_String, 50},
    {"TipoAlloggiamento", rpc::FieldType::ft_String, 50},
    {"DataArrivo", rpc::FieldType::ft_DateTime, 0},
    {"DataPartenza", rpc::FieldType::ft_DateTime, 0},
    {"DataNascita", rpc::FieldType::ft_DateTime, 0},
    {"ComuneResidenza", rpc::FieldType::ft_String, 50},
    {"ProvinciaResidenza", rpc::FieldType::ft_String, 2},
    {"RegioneResidenza", rpc::FieldType::ft_String, 3},
    {"StatoResidenza", rpc::FieldType::ft_String, 10},
    {"DataInvio", rpc::FieldType::ft_DateTime, 0},
    {"Tipologia", rpc::FieldType::ft_Integer, 0},
    {"Sesso", rpc::FieldType::ft_Integer, 0},
    {"CodComuneNascita", rpc::FieldType::ft_String, 9},
    {"SiglaProvNascita", rpc::FieldType::ft_String, 2},
    {"CodStatoNascita", rpc::FieldType::ft_String, 9},
    {"CodCittadinanza", rpc::FieldType::ft_String, 9},
    {"CodComuneResidenza", rpc::FieldType::ft_String, 9},
    {"SiglaProvResidenza", rpc::FieldType::ft_String, 2},
    {"CodStatoResidenza", rpc::FieldType::ft_String, 9},
    {"TipoTurismo", rpc::FieldType::ft_String, 30},
    {"Camera", rpc::FieldType::ft_String, 25},
    {"CamereOccup", rpc::FieldType::ft_Integer, 0},
    {"CamereDisp", rpc::FieldType::ft_Integer, 0},
    {"LettiDisp", rpc::FieldType::ft_Integer, 0},
    {"TassaDiSoggiorno", rpc::FieldType::ft_Integer, 0},
    {"MezzoTrasporto", rpc::FieldType::ft_String, 30},
    {"Modo", rpc::FieldType::ft_Integer, 0},
};

// Three of the four names hold letters outside ASCII, so writing and reading must carry them.
// Guest k gets places[k % 4]; for example, guest 6 gets Forlì.
const QString places[] = {QStringLiteral("Città di Castello"), QStringLiteral("Perugia"), QStringLiteral("Forlì"),
                          QStringLiteral("München")};

// Each of the ten text keys gets "Valore di " followed by its own name, then comes one integer and
// one address. This gives the request a record beside the data set.
void fillStruttura(rpc::Record& struttura)
{
    for (const char* key : {"Codice", "Password", "Denominazione", "Indirizzo", "Luogo", "Comune", "Circoscrizione",
                            "Telefono", "Fax", "Email"})
        struttura.set(QLatin1StringView(key), QStringLiteral("Valore di %1").arg(QLatin1StringView(key)));
    struttura.set(QStringLiteral("TipologiaID"), 3);
    struttura.set(QStringLiteral("PAGINA_WEB"), QStringLiteral("http://www.example.it/albergo"));
}

// All fields are defined before the first row. After each appendRow, the setValue calls fill that
// new row by column index.
void fillOspiti(rpc::DataSet& ospiti)
{
    for (const Column& column : columns)
        ospiti.defineField({QLatin1StringView(column.name), column.type, column.size});
    const sysutils::DateTime sent =
        sysutils::DateTime::fromDateTime(QDateTime(QDate(2014, 3, 1), QTime(10, 5, 7, 250)));
    for (int guest = 0; guest < guestCount; ++guest) {
        // This is a day number with a half day. Guest 701 gets 41000 + 1 + 0.5 = 41001.5, and the
        // values repeat every 700 guests.
        const double arrival = 41000 + guest % 700 + 0.5;
        // Guests 0, 5, 10 and so on have not left: their DataPartenza is day 0 and their Modo is
        // 1. Every other guest leaves three days after arriving and has Modo 2.
        const bool departed = guest % 5 != 0;
        const QString place = places[guest % 4];
        ospiti.appendRow();
        ospiti.setValue(26, departed ? 2 : 1);
        // Three guests share a card number and are numbered 1 to 3 on it. Guest 4 gives 4 / 3 + 1
        // = 2 and 4 % 3 + 1 = 2, so its code is "000002-002".
        ospiti.setValue(0, QString::asprintf("%.6d-%.3d", guest / 3 + 1, guest % 3 + 1));
        ospiti.setValue(1, guest % 3 == 0 ? QStringLiteral("Capo Famiglia") : QStringLiteral("Familiare"));
        ospiti.setValue(2, sysutils::DateTime(arrival));
        ospiti.setValue(3, sysutils::DateTime(departed ? arrival + 3 : 0));
        // Birth days cycle through 15 000 values from day 20000.
        ospiti.setValue(4, sysutils::DateTime(20000 + guest % 15000));
        ospiti.setValue(5, place);
        ospiti.setValue(6, QStringLiteral("PG"));
        ospiti.setValue(7, QStringLiteral("UMB"));
        ospiti.setValue(8, QStringLiteral("I"));
        ospiti.setValue(9, sent);
        // Sesso alternates between 1 and 2, starting with 1 for guest 0.
        ospiti.setValue(11, guest % 2 + 1);
        ospiti.setValue(12, QStringLiteral("054012"));
        ospiti.setValue(13, QStringLiteral("PG"));
        ospiti.setValue(14, QStringLiteral("100"));
        ospiti.setValue(15, QStringLiteral("100"));
        ospiti.setValue(16, QStringLiteral("054039"));
        ospiti.setValue(17, QStringLiteral("PG"));
        ospiti.setValue(18, QStringLiteral("100"));
        ospiti.setValue(19, QStringLiteral("Vacanza"));
        // Rooms run from "100" to "159" and repeat every 60 guests.
        ospiti.setValue(20, QString::number(100 + guest % 60));
        ospiti.setValue(21, 1);
        ospiti.setValue(22, 0);
        ospiti.setValue(23, 0);
        ospiti.setValue(24, guest % 2);
        ospiti.setValue(25, QStringLiteral("Automobile"));
    }
}

} // namespace

int main()
{
    // The request's params hold the Struttura record and the Ospiti data set side by side.
    rpc::Record params;
    fillStruttura(params.newRecord(QStringLiteral("Struttura")));
    fillOspiti(params.newDataSet(QStringLiteral("Ospiti")));

    const rpc::JsonRpcCodec codec;
    const auto write = [&] { return codec.writeRequest(1, QStringLiteral("GuestSend"), params); };
    // This body is written once and kept, so that both the read timings and the comparison below
    // work on the same bytes.
    const QByteArray body = write();
    const double writeSeconds = medianSeconds(runs, write);
    const double readSeconds = medianSeconds(runs, [&] { return rpc::readJson(body, true); });

    const rpc::Value read = rpc::readJson(body, true);
    // The decoded request is an object, and its "params" member holds the record that carries the
    // data set.
    const rpc::Record& readParams = read.record().value(QStringLiteral("params")).record();
    const rpc::DataSet& ospiti = readParams.value(QStringLiteral("Ospiti")).dataSet();
    // Writing the decoded params again with the same id and method must give the same bytes.
    // Otherwise a value or field definition changed between writing and reading.
    const bool same = codec.writeRequest(1, QStringLiteral("GuestSend"), readParams) == body;

    db::MemTable table;
    // Every run copies the field definitions and then the rows into the same table, and returns
    // its record count.
    const double toTableSeconds = medianSeconds(runs, [&] {
        RemoteFieldDefsToDataSet(ospiti, table);
        RemoteRowsToDataSet(ospiti, table);
        return table.recordCount();
    });
    rpc::Record copied;
    const double toRemoteSeconds = medianSeconds(runs, [&] {
        // Each run asks `copied` for a new "Ospiti" data set and fills it from the table.
        DataSetToRemote(table, copied.newDataSet(QStringLiteral("Ospiti")));
        return 0;
    });
    // The data set that went to the table and back must write the same JSON as the one read from
    // the body.
    const bool copiedSame =
        rpc::writeJson(rpc::Value(copied.value(QStringLiteral("Ospiti")))) == rpc::writeJson(rpc::Value(ospiti));

    QTextStream out(stdout);
    out << "GuestSend request, " << ospiti.rowCount() << " guests of " << ospiti.fieldCount() << " columns, "
        << QString::number(body.size() / 1e6, 'f', 1) << " MB of JSON\n"
        << "  write: " << QString::number(writeSeconds, 'f', 3) << " s\n"
        << "  read:  " << QString::number(readSeconds, 'f', 3) << " s\n"
        << "  written again after reading: " << (same ? "identical" : "DIFFERENT") << "\n"
        << "  remote data set to in-memory table: " << QString::number(toTableSeconds, 'f', 3) << " s\n"
        << "  in-memory table to remote data set: " << QString::number(toRemoteSeconds, 'f', 3) << " s\n"
        << "  copied there and back: " << (copiedSame ? "identical" : "DIFFERENT") << "\n";
    // Either difference makes the program exit with 1, so a script running the bench can tell.
    return same && copiedSame ? 0 : 1;
}
