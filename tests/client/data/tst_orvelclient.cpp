/*
 * Tests the province client end to end against a local ProvinceServer that records each HTTP
 * exchange and plays back queued answers. Each test first writes the [Orvel] ini section, because
 * the client reads its address, port, module path and data format when it is constructed. It then
 * drives one or more calls and checks the exact request bytes and the decoded parameters. It also
 * checks what the call returned or the text of the failure it raised. cleanup deletes the ini
 * after every test, so no settings carry over to the next one.
 */
#include "FailureMessage.h"
#include "ProvinceServer.h"
#include "core/DatabaseLocation.h"
#include "data/Features.h"
#include "data/UDMClient.h"
#include "db/Connection.h"
#include "db/Table.h"
#include "dbcreate/CreateDatabase.h"
#include "rpc/Array.h"
#include "rpc/ClientModule.h"
#include "rpc/DataSet.h"
#include "rpc/HttpClient.h"
#include "rpc/JsonRpcCodec.h"
#include "rpc/XmlRpcCodec.h"
#include "sysutils/Exception.h"
#include "tests.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using sysutils::DateTime;

// Lets QTest data columns hold rpc::DataFormat; without it QFETCH of the format column would not
// compile.
Q_DECLARE_METATYPE(rpc::DataFormat)

namespace {

const QString codice = QStringLiteral("PD123");
const QString password = QStringLiteral("segreta");

// Writes section "Orvel" of the ini file beside the program.
void writeIni(const QStringList& lines)
{
    // Truncate replaces any earlier ini, so only the lines of the current test are read.
    QFile file(DesktopIniPath());
    // On failure QVERIFY returns from this helper only; the test is marked failed but the caller
    // goes on.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Lines are joined with CRLF and closed with one, so the last key ends its line like the
    // others.
    file.write("[Orvel]\r\n" + lines.join("\r\n").toUtf8() + "\r\n");
}

// A client whose settings point at the server, with the further ini lines.
std::unique_ptr<TOrvelClient> clientOf(const ProvinceServer& server, const QStringList& lines = {})
{
    // The ini has to be written before the client is built, since the constructor is where the
    // settings are read; lines given by the caller come after address and port.
    writeIni(QStringList{"ServerAddr=127.0.0.1", QString("ServerPort=%1").arg(server.port())} + lines);
    return std::make_unique<TOrvelClient>();
}

std::unique_ptr<ProvinceServer> jsonServer()
{
    return std::make_unique<ProvinceServer>(std::make_unique<rpc::JsonRpcCodec>());
}

// Wraps an already encoded JSON value as a JSON-RPC 2.0 result for id 1, the id a client's first
// call carries.
QByteArray result(const QByteArray& json)
{
    return R"({"jsonrpc":"2.0","id":1,"result":)" + json + "}";
}

// Two guests, the second without arrival date.
void fillGuests(db::MemTable& guests)
{
    // The size 20 and the field types reappear in the expected request as "size":20 and the type
    // letters "S", "D" and "I".
    guests.addFieldDef("CodiceIdentificativo", db::FieldType::ftString, 20);
    guests.addFieldDef("DataArrivo", db::FieldType::ftDateTime);
    guests.addFieldDef("Sesso", db::FieldType::ftInteger);
    guests.open();
    guests.append();
    guests.fieldByName("CodiceIdentificativo").setText("000001-001");
    guests.fieldByName("DataArrivo").setDateTime(DateTime::fromDateAndTime(QDate(2014, 3, 5), QTime(17, 45)));
    guests.fieldByName("Sesso").setInt(1);
    guests.post();
    // The second row leaves DataArrivo unset; the expected body shows that a null field is left
    // out of its row instead of being sent as null.
    guests.append();
    guests.fieldByName("CodiceIdentificativo").setText("000001-002");
    guests.fieldByName("Sesso").setInt(2);
    guests.post();
}

// A database of its own whose facility row has no fax, no type and no web page.
class FacilityDatabase {
public:
    // Builds a fresh database in a temporary folder and then clears the facility's optional
    // columns. guestSendBody shows that the null text columns travel as "" and the null
    // TipologiaID travels as 0.
    FacilityDatabase()
    {
        const QString path = folder.filePath("OrvelDesktop.mdb");
        dbcreate::createDatabase(path);
        connection.setConnectionString(core::ConnectionStringFor(path));
        connection.open();
        connection.execute("UPDATE Struttura SET Codice = :Codice, Pwd = :Pwd, Denominazione = :Denominazione, "
                           "Indirizzo = :Indirizzo, Luogo = NULL, Comune = :Comune, Circoscrizione = NULL, "
                           "Telefono = :Telefono, Fax = NULL, Email = :Email, TipologiaID = NULL, PAGINA_WEB = NULL",
                           {{"Codice", codice},
                            {"Pwd", password},
                            {"Denominazione", "Albergo Sole"},
                            {"Indirizzo", "Via Roma 1"},
                            {"Comune", "Padova"},
                            {"Telefono", "049 123456"},
                            {"Email", "info@sole.it"}});
        // The table is opened after the UPDATE, so it reads the row as changed.
        tblStruttura.setTableName("Struttura");
        tblStruttura.open();
    }

    // Declared first so it is destroyed last; the table and the connection close the database file
    // before the folder holding it is deleted.
    QTemporaryDir folder;
    db::Connection connection;
    // Bound to connection, which is declared above it and so already exists when this member is
    // initialized.
    db::Table tblStruttura{connection};
};

// The exact request GuestSend must produce from FacilityDatabase and fillGuests. The facility goes
// as a record whose key is Password, not the column name Pwd. The guests go as a dataset whose
// marker names are written with an escaped slash. The arrival travels as local time without a
// zone, for example "2014-03-05T17:45:00".
const QByteArray guestSendBody =
    R"({"jsonrpc":"2.0","id":1,"method":"GuestSend","params":{"Struttura":{"Codice":"PD123","Password":"segreta",)"
    R"("Denominazione":"Albergo Sole","Indirizzo":"Via Roma 1","Luogo":"","Comune":"Padova","Circoscrizione":"",)"
    R"("Telefono":"049 123456","Fax":"","Email":"info@sole.it","TipologiaID":0,"PAGINA_WEB":""},)"
    R"("Ospiti":{"\/dsfields":[{"name":"CodiceIdentificativo","type":"S","size":20},{"name":"DataArrivo","type":"D"},)"
    R"({"name":"Sesso","type":"I"}],"\/dsrows":[{"CodiceIdentificativo":"000001-001",)"
    R"("DataArrivo":"2014-03-05T17:45:00","Sesso":1},{"CodiceIdentificativo":"000001-002","Sesso":2}]}}})";

// Dataset in the same encoding as the guests, with one validation text per guest; the server
// replies with it as LogData.
const QByteArray logData = R"({"\/dsfields":[{"name":"CodiceIdentificativo","type":"S","size":20},)"
                           R"({"name":"Validazione","type":"M"}],"\/dsrows":[{"CodiceIdentificativo":"000001-001",)"
                           R"("Validazione":"OK"},{"CodiceIdentificativo":"000001-002",)"
                           R"("Validazione":"Data di arrivo mancante"}]})";

// The message of an answer of the wrong kind to the method.
QString wrongAnswer(const char* method, const char* expected, const char* received)
{
    // Must match the client's message word for word, since the tests compare whole strings.
    return QString("Il server ha risposto a %1 in una forma inattesa: riprovare più tardi e, se l'errore si ripete, "
                   "avvisare l'assistenza. Dettaglio tecnico: atteso %2, ricevuto un valore di tipo %3.")
        .arg(method, expected, received);
}

} // namespace

class OrvelClientTest : public QObject {
    Q_OBJECT

private slots:
    // Removes the ini so that a test that fails halfway leaves no settings to the next.
    void cleanup();

    void defaultsWithoutIniFile();
    void dataFormatComparesExactly_data();
    void dataFormatComparesExactly();
    void firstCallsOnTheWire();
    void guestSendsFacilityAndGuests();
    void guestSendMissingItemsReadAsEmpty();
    void guestSendRefusedAnswers_data();
    void guestSendRefusedAnswers();
    void missingFacilityFieldFailsBeforePosting();
    void roomsTravelAsArrayOfRecords();
    void serverFailureOfRoomSendKeepsItsText();
    void priceListTravelsAsArrayOfOne();
    void receiptsSearchCutsTheTimeOff();
    void hostileReceiptsAnswersAreRefused_data();
    void hostileReceiptsAnswersAreRefused();
    void answersInEveryHttpForm_data();
    void answersInEveryHttpForm();
    void failedCallsLeaveTheClientUsable_data();
    void failedCallsLeaveTheClientUsable();
    void unreachableServer();
    void quitDuringCallEndsIt();
    void xmlRpcFormat();
    void rtcFormatSendsNothing();
    void connectAndDisconnectOnlyChangeState();
};

REGISTER_TEST(OrvelClientTest);

void OrvelClientTest::cleanup()
{
    QFile::remove(DesktopIniPath());
}

void OrvelClientTest::defaultsWithoutIniFile()
{
    // Removed here too, so the defaults are checked even if an ini was present before the first
    // test.
    QFile::remove(DesktopIniPath());
    const TOrvelClient client;
    QCOMPARE(client.Http().serverAddress(), QString("127.0.0.1"));
    // The port is kept as text, and 80 is what is used when no ServerPort is given.
    QCOMPARE(client.Http().serverPort(), QString("80"));
    QCOMPARE(client.ClientModule().moduleFileName(), QString("/orveldesktop"));
    QCOMPARE(client.ClientModule().dataFormat(), rpc::DataFormat::JsonRpc);
    QVERIFY(!client.Http().isConnected());
}

void OrvelClientTest::dataFormatComparesExactly_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<rpc::DataFormat>("format");
    QTest::newRow("missing") << QStringList() << rpc::DataFormat::JsonRpc;
    QTest::newRow("JSONRPC") << QStringList{"DataFormat=JSONRPC"} << rpc::DataFormat::JsonRpc;
    QTest::newRow("XMLRPC") << QStringList{"DataFormat=XMLRPC"} << rpc::DataFormat::XmlRpc;
    QTest::newRow("RTC") << QStringList{"DataFormat=RTC"} << rpc::DataFormat::Rtc;
    // The value is compared case-sensitively, so lower case falls to Rtc, not to JsonRpc.
    QTest::newRow("lower case") << QStringList{"DataFormat=jsonrpc"} << rpc::DataFormat::Rtc;
    QTest::newRow("leading blank") << QStringList{"DataFormat=\" JSONRPC\""} << rpc::DataFormat::Rtc;
    // Only a missing key gives JsonRpc; an empty value is a value, and every value other than the
    // two exact names means Rtc.
    QTest::newRow("empty") << QStringList{"DataFormat="} << rpc::DataFormat::Rtc;
}

void OrvelClientTest::dataFormatComparesExactly()
{
    QFETCH(QStringList, lines);
    QFETCH(rpc::DataFormat, format);
    writeIni(lines);
    QCOMPARE(TOrvelClient().ClientModule().dataFormat(), format);
}

void OrvelClientTest::firstCallsOnTheWire()
{
    auto server = jsonServer();
    server->replyValue(QString("<form>Consistenza</form>"));
    // ModuleFileName is given without a slash, but the request line below shows "/orveldesktop",
    // so the client adds the leading slash.
    const auto client = clientOf(*server, {"ModuleFileName=orveldesktop"});

    QCOMPARE(client->GuestGetTemplConsis(codice, password), QString("<form>Consistenza</form>"));
    // The text holds a slash, a quote, CRLF and a non-ASCII letter, to check the escaping seen in
    // the second body.
    client->GuestSendConsistenza(codice, password, "a/b\"c\r\nà");
    QCOMPARE(client->GuestGetTemplConsis(codice, password), QString());

    QCOMPARE(server->exchanges().size(), 3);
    const ProvinceServer::Exchange& first = server->exchanges()[0];
    // All three calls go to the one server; each call is a separate exchange.
    QCOMPARE(first.requestLine, QByteArray("POST /orveldesktop HTTP/1.1"));
    QCOMPARE(first.headers.value("host"), QByteArray("127.0.0.1"));
    QCOMPARE(first.headers.value("user-agent"), QByteArray("RTC Client"));
    QCOMPARE(first.headers.value("content-type"), QByteArray("application/json; charset=UTF-8"));
    QCOMPARE(first.headers.value("content-length"), QByteArray::number(first.body.size()));
    // Nothing more: no invitation to compress the answer, no language.
    QStringList headerNames;
    for (const QByteArray& name : first.headers.keys())
        headerNames << QString::fromLatin1(name);
    headerNames.sort();
    // Exactly four headers are accepted; any extra header such as Accept-Encoding would make the
    // sorted list differ.
    QCOMPARE(headerNames, (QStringList{"content-length", "content-type", "host", "user-agent"}));
    QCOMPARE(first.body, QByteArray(R"({"jsonrpc":"2.0","id":1,"method":"GuestGetTemplConsis",)"
                                    R"("params":{"Codice":"PD123","Password":"segreta"}})"));
    QCOMPARE(server->exchanges()[1].body,
             QByteArray(R"({"jsonrpc":"2.0","id":2,"method":"GuestSendConsistenza","params":{"Codice":"PD123",)"
                        R"("Password":"segreta","Values":"a\/b\"c\r\n\u00e0"}})"));
    // Ids grow by one with each call of a client: 1, 2, 3.
    QCOMPARE(server->exchanges()[2].call.id, 3);
}

void OrvelClientTest::guestSendsFacilityAndGuests()
{
    auto server = jsonServer();
    // Ricevuta is larger than a 32-bit int can hold, which checks that it is read as a 64-bit
    // value.
    server->replyBody(result(R"({"Ricevuta":123456789012,"SpedizioneOK":true,"Inseriti":2,"Errore":"",)"
                             R"("LogData":)" +
                             logData + "}"));
    const auto client = clientOf(*server);
    FacilityDatabase database;
    db::MemTable guests;
    fillGuests(guests);
    std::unique_ptr<TGuestSendResult> answer;

    client->GuestSend(database.tblStruttura, guests, answer);

    QCOMPARE(server->exchanges().size(), 1);
    QCOMPARE(server->exchanges()[0].body, guestSendBody);
    QVERIFY(answer);
    // 123456789012 needs 37 bits, so an int field would have lost it.
    QCOMPARE(answer->Ricevuta, Q_INT64_C(123456789012));
    QVERIFY(answer->SpedizioneOK);
    QCOMPARE(answer->Inseriti, 2);
    QCOMPARE(answer->Errore, QString());
    db::MemTable& rows = answer->LogData;
    QVERIFY(rows.isActive());
    QCOMPARE(rows.recordCount(), 2);
    // The second row is the guest without an arrival date, and its validation text says so.
    rows.last();
    QCOMPARE(rows.fieldByName("CodiceIdentificativo").text(), QString("000001-002"));
    QCOMPARE(rows.fieldByName("Validazione").text(), QString("Data di arrivo mancante"));
}

void OrvelClientTest::guestSendMissingItemsReadAsEmpty()
{
    auto server = jsonServer();
    // Only LogData is present; every other member of the answer takes its zero value.
    server->replyBody(result(R"({"LogData":{"\/dsfields":[],"\/dsrows":[]}})"));
    const auto client = clientOf(*server);
    FacilityDatabase database;
    db::MemTable guests;
    fillGuests(guests);
    std::unique_ptr<TGuestSendResult> answer;

    client->GuestSend(database.tblStruttura, guests, answer);

    QVERIFY(answer);
    // An absent Ricevuta reads as 0 and an absent SpedizioneOK as false, instead of raising an
    // error.
    QCOMPARE(answer->Ricevuta, 0);
    QVERIFY(!answer->SpedizioneOK);
    QCOMPARE(answer->Inseriti, 0);
    QCOMPARE(answer->Errore, QString());
    // An empty dataset is still a dataset: it is accepted, with no fields.
    QCOMPARE(answer->LogData.fieldCount(), 0);
}

void OrvelClientTest::guestSendRefusedAnswers_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("message");
    // A JSON-RPC error object becomes a failure whose text is the server's message alone, without
    // code or prefix.
    QTest::newRow("server failure") << QByteArray(
                                           R"({"jsonrpc":"2.0","id":1,"error":{"code":1,"message":"Password errata"}})")
                                    << "Password errata";
    // LogData is the one member GuestSend needs; leaving it out fails and names its type as null.
    QTest::newRow("without LogData") << result(R"({"Ricevuta":5,"SpedizioneOK":true})")
                                     << wrongAnswer("GuestSend", "una tabella di dati come LogData", "nullo");
    // A record whose marker names carry a plain slash is read as an ordinary record, not a
    // dataset, so only the escaped \/ form makes a table.
    QTest::newRow("LogData without escaped slash")
        << result(R"({"Ricevuta":5,"LogData":{"/dsfields":[],"/dsrows":[]}})")
        << wrongAnswer("GuestSend", "una tabella di dati come LogData", "record");
    // The top-level result must be a record; null and text are refused and the received type is
    // named.
    QTest::newRow("null") << result("null") << wrongAnswer("GuestSend", "un record", "nullo");
    QTest::newRow("string") << result(R"("OK")") << wrongAnswer("GuestSend", "un record", "testo");
}

void OrvelClientTest::guestSendRefusedAnswers()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, message);
    auto server = jsonServer();
    server->replyBody(body);
    const auto client = clientOf(*server);
    FacilityDatabase database;
    db::MemTable guests;
    fillGuests(guests);
    std::unique_ptr<TGuestSendResult> answer;

    // answer is only assigned when the whole reply has been read, so every refusal leaves it
    // empty.
    QCOMPARE(failureMessageOf([&] { client->GuestSend(database.tblStruttura, guests, answer); }), message);

    QVERIFY(!answer);
}

void OrvelClientTest::missingFacilityFieldFailsBeforePosting()
{
    auto server = jsonServer();
    const auto client = clientOf(*server);
    db::MemTable facility;
    // The facility table has Codice but lacks Pwd, so reading the facility fails on Pwd.
    facility.addFieldDef("Codice", db::FieldType::ftString, 50);
    facility.open();
    db::MemTable guests;
    fillGuests(guests);
    std::unique_ptr<TGuestSendResult> answer;

    QCOMPARE(failureMessageOf([&] { client->GuestSend(facility, guests, answer); }),
             QString("Campo 'Pwd' non trovato"));

    // Gives the server time to accept a connection if one had been opened, so a zero below is
    // meaningful.
    QTest::qWait(20);
    // The failure comes while the request is being built, before any connection is made.
    QCOMPARE(server->connectionsAccepted(), 0);
}

void OrvelClientTest::roomsTravelAsArrayOfRecords()
{
    auto server = jsonServer();
    const auto client = clientOf(*server);
    std::vector<TCameraObj> rooms(2);
    rooms[0].CAMERA_N = "1";
    rooms[1].CAMERA_N = "2";

    // An empty list is still sent, as an empty array.
    client->GuestSendCamere(codice, password, {});
    client->GuestSendCamere(codice, password, rooms);

    QCOMPARE(server->exchanges()[0].body,
             QByteArray(R"({"jsonrpc":"2.0","id":1,"method":"GuestSendCamere",)"
                        R"("params":{"Codice":"PD123","Password":"segreta","Values":[]}})"));
    const rpc::Record& params = server->exchanges()[1].call.params;
    // Values is the third parameter, after Codice and Password.
    QCOMPARE(params.name(2), QString("Values"));
    const rpc::Array& values = params.value("Values").array();
    QCOMPARE(values.count(), 2);
    // Every room is sent as a record of 51 members, whatever few of them were set.
    QCOMPARE(values.value(0).record().count(), 51);
    QCOMPARE(values.value(0).record().value("CAMERA_N").toString(), QString("1"));
    QCOMPARE(values.value(1).record().value("CAMERA_N").toString(), QString("2"));
}

void OrvelClientTest::serverFailureOfRoomSendKeepsItsText()
{
    auto server = jsonServer();
    const QString text = "Struttura \"PD123\" non abilitata: è scaduta\r\nRiprovare";
    // The server answers with an exception value; its text contains quotes, an accented letter and
    // CRLF, which must reach the caller unchanged.
    server->replyValue(rpc::Value::exception(text));
    const auto client = clientOf(*server);

    QCOMPARE(failureMessageOf([&] { client->GuestSendCamere(codice, password, std::vector<TCameraObj>(1)); }), text);
}

void OrvelClientTest::priceListTravelsAsArrayOfOne()
{
    auto server = jsonServer();
    const auto client = clientOf(*server);
    TPrezzoObj prices;
    // The value 120 has to come out as the number 120 in the request.
    prices.JSUITES_NB_MIN = {false, 120};

    client->GuestSendPrezzi(codice, password, prices);

    const rpc::Record& params = server->exchanges()[0].call.params;
    QCOMPARE(server->exchanges()[0].call.method, QString("GuestSendPrezzi"));
    const rpc::Array& values = params.value("Values").array();
    QCOMPARE(values.count(), 1);
    // A single price object still travels as an array of one record, with 41 members.
    QCOMPARE(values.value(0).record().count(), 41);
    QCOMPARE(values.value(0).record().value("JSUITES_NB_MIN").toFloat(), 120.0);
}

void OrvelClientTest::receiptsSearchCutsTheTimeOff()
{
    auto server = jsonServer();
    server->replyBody(
        result(R"({"\/dsfields":[{"name":"ID","type":"I"},{"name":"DATAOPERAZ","type":"D"},)"
               R"({"name":"RISPOSTA","type":"M"}],"\/dsrows":[{"ID":1,"DATAOPERAZ":"2014-03-05T18:00:00",)"
               R"("RISPOSTA":"OK"},{"ID":2}]})"));
    server->replyBody(result(R"({"\/dsfields":[{"name":"ID","type":"I"}],"\/dsrows":[{"ID":3}]})"));
    // The third answer is a record, not a dataset, to check the refusal of the third search.
    server->replyBody(result(R"({"ID":3})"));
    const auto client = clientOf(*server);
    db::MemTable receipts;
    // The old field Vecchia and its row must be gone after the search, replaced by the answer's
    // own structure.
    receipts.addFieldDef("Vecchia", db::FieldType::ftInteger);
    receipts.open();
    receipts.append();
    receipts.fieldByName("Vecchia").setInt(1);
    receipts.post();

    client->GuestRicevute(codice, password, DateTime::fromDateAndTime(QDate(2014, 3, 5), QTime(17, 45)),
                          DateTime::fromDateAndTime(QDate(2014, 3, 6), QTime(23, 59, 59)), receipts);

    // Start and end go as plain dates; the times 17:45 and 23:59:59 are dropped.
    QCOMPARE(server->exchanges()[0].body,
             QByteArray(R"({"jsonrpc":"2.0","id":1,"method":"GuestRicevute","params":{"Codice":"PD123",)"
                        R"("Password":"segreta","Inizio":"2014-03-05","Fine":"2014-03-06"}})"));
    QVERIFY(receipts.isActive());
    // Three fields and two rows come from the answer; Vecchia is no longer there.
    QCOMPARE(receipts.fieldCount(), 3);
    QCOMPARE(receipts.recordCount(), 2);
    receipts.first();
    // The ISO text 18:00:00 is read back as the same local date and time.
    QCOMPARE(receipts.fieldByName("DATAOPERAZ").toDateTime(),
             DateTime::fromDateAndTime(QDate(2014, 3, 5), QTime(18, 0)));

    // The next search shows only its own answer.
    client->GuestRicevute(codice, password, DateTime(), DateTime(), receipts);
    QCOMPARE(receipts.fieldCount(), 1);
    QCOMPARE(receipts.recordCount(), 1);

    // Empty DateTime() limits are accepted as arguments; the refusal comes from the record answer,
    // not from the dates.
    QCOMPARE(failureMessageOf([&] { client->GuestRicevute(codice, password, DateTime(), DateTime(), receipts); }),
             wrongAnswer("GuestRicevute", "una tabella di dati", "record"));
}

void OrvelClientTest::hostileReceiptsAnswersAreRefused_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("message");
    const QString tooManyFields =
        QStringLiteral("I dati ricevuti sono stati rifiutati: una loro tabella ha più di 1024 campi.");
    // Rows that each name a new field: 59 KB of answer once took 1.26 GB.
    QTest::newRow("JSON rows defining fields, 59 KB")
        << "jsonrpc_answer-rows-define-fields-59KB.json"
        << QStringLiteral("I dati ricevuti sono stati rifiutati: una loro tabella di 549 righe e 549 campi occuperebbe "
                          "troppa memoria per la dimensione del testo che la contiene.");
    QTest::newRow("JSON rows defining fields, 249 KB")
        << "jsonrpc_answer-rows-define-fields-249KB.json" << tooManyFields;
    QTest::newRow("JSON declared fields, 419 KB") << "jsonrpc_answer-declared-fields-419KB.json" << tooManyFields;
    QTest::newRow("XML-RPC rows defining fields, 469 KB") << "xmlrpc-rows-define-fields-469KB.xml" << tooManyFields;
    // Containers that take a hundred bytes each for three of text: 16 MB of them once took 1.2 GB.
    const QString tooLarge = QStringLiteral("I dati ricevuti sono stati rifiutati: occuperebbero troppa memoria per la "
                                            "dimensione del testo che li contiene.");
    QTest::newRow("JSON empty records, 300 KB") << "jsonrpc_answer-empty-records-300KB.json" << tooLarge;
    QTest::newRow("JSON records of one member, 400 KB") << "jsonrpc_answer-one-member-records-400KB.json" << tooLarge;
    // Arrays nested deeper than any stack holds, a reader that followed them would crash.
    QTest::newRow("JSON 1 000 000 nested arrays")
        << "jsonrpc_answer-nested-arrays-1000000.json"
        << QStringLiteral(
               "I dati ricevuti non sono in formato JSON valido. Dettaglio tecnico: annidamento troppo profondo");
    QTest::newRow("XML-RPC 50 000 nested arrays")
        << "xmlrpc-nested-arrays-50000.xml"
        << QStringLiteral(
               "I dati ricevuti non sono in formato XML-RPC valido. Dettaglio tecnico: annidamento troppo profondo");
}

// Answers built to take gigabytes once read are refused, and the receipts stay as they were.
void OrvelClientTest::hostileReceiptsAnswersAreRefused()
{
    // Each fixture is an answer crafted to exhaust memory or stack if it were read without limits.
    QFETCH(QString, fixture);
    QFETCH(QString, message);
    // The fixtures are found through ORVEL_SOURCE_DIR; if it is not set the open fails and the row
    // fails.
    QFile file(qEnvironmentVariable("ORVEL_SOURCE_DIR") + QStringLiteral("/tests/fixtures/rpc/") + fixture);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file extension picks both the server codec and the client's DataFormat, so request and
    // answer agree.
    const bool xml = fixture.endsWith(QStringLiteral(".xml"));
    auto server = xml ? std::make_unique<ProvinceServer>(std::make_unique<rpc::XmlRpcCodec>()) : jsonServer();
    server->replyBody(file.readAll());
    const auto client = clientOf(*server, {xml ? "DataFormat=XMLRPC" : "DataFormat=JSONRPC"});
    db::MemTable receipts;
    receipts.addFieldDef("ID", db::FieldType::ftInteger);
    receipts.open();

    QCOMPARE(failureMessageOf([&] { client->GuestRicevute(codice, password, DateTime(), DateTime(), receipts); }),
             message);
    // The refusal leaves the receipts table as it was: one field and no rows.
    QCOMPARE(receipts.fieldCount(), 1);
    QCOMPARE(receipts.recordCount(), 0);
}

void OrvelClientTest::answersInEveryHttpForm_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("close");
    const QByteArray body = result(R"("modulo")");
    // The body is split at byte 10, so that the JSON is cut in the middle and has to be joined
    // across the two chunks.
    const QByteArray half = body.left(10);
    const QByteArray rest = body.mid(10);
    QTest::newRow("content length") << ProvinceServer::httpAnswer(body) << false;
    // Chunk sizes are written in hex; the chunk extension ";x=1" and the X-Trailer header after
    // the last chunk must be skipped.
    QTest::newRow("chunks") << "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" +
                                   QByteArray::number(half.size(), 16) + ";x=1\r\n" + half + "\r\n" +
                                   QByteArray::number(rest.size(), 16) + "\r\n" + rest + "\r\n0\r\nX-Trailer: 1\r\n\r\n"
                            << false;
    // HTTP/1.0 with no length: the body ends when the server closes, and close tells the server to
    // do so.
    QTest::newRow("body up to the end of the connection") << "HTTP/1.0 200 OK\r\n\r\n" + body << true;
    // The interim 100 Continue has no body; the client must skip it and read the final answer
    // after it.
    QTest::newRow("interim answer first")
        << "HTTP/1.1 100 Continue\r\n\r\n" + ProvinceServer::httpAnswer(body) << false;
    QTest::newRow("server closes after the answer")
        << "HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" +
               body
        << true;
    // A 500 status does not stop the client from reading the JSON-RPC body it carries.
    QTest::newRow("status of failure still carries the answer")
        << "HTTP/1.1 500 Internal Server Error\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" +
               body
        << false;
}

void OrvelClientTest::answersInEveryHttpForm()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, close);
    auto server = jsonServer();
    // The first call gets the row's raw bytes, and close says whether the server then drops the
    // connection.
    server->reply([=](const ProvinceServer::Exchange&) { return ProvinceServer::Answer{answer, close}; });
    server->replyValue(QString("ancora"));
    const auto client = clientOf(*server);

    QCOMPARE(client->GuestGetTemplConsis(codice, password), QString("modulo"));
    // The next call finds the connection as the server left it.
    QCOMPARE(client->GuestGetTemplConsis(codice, password), QString("ancora"));
    QCOMPARE(server->exchanges().size(), 2);
}

void OrvelClientTest::failedCallsLeaveTheClientUsable_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("close");
    QTest::addColumn<QString>("message");
    // Builds a 200 answer with a correct Content-Length around the given body.
    const auto http = &ProvinceServer::httpAnswer;
    QTest::newRow("server failure")
        << http(R"({"jsonrpc":"2.0","id":1,"error":{"code":-32000,"message":"Servizio sospeso \"per manutenzione\""}})")
        << false << "Servizio sospeso \"per manutenzione\"";
    QTest::newRow("answer of another kind")
        << http(result(R"({"a":1})")) << false << "Impossibile leggere un valore di tipo record come testo.";
    // A body that is not JSON fails with the codec's own English error text.
    QTest::newRow("not JSON") << http("Bad gateway") << false << "JSON Error: Type identifier expected, B found.";
    QTest::newRow("JSON cut short") << http(R"({"jsonrpc":"2.0","id":1,"result":"abc)") << false
                                    << "JSON Error: End of Data (JSON broken).";
    QTest::newRow("empty body") << http("") << false << "Response missing a result.";
    // Two results for one call are refused instead of using the first.
    QTest::newRow("two answers") << http(result("1") + result("2")) << false
                                 << "More Results received than Calls sent.";
    QTest::newRow("not an object") << http("[1]") << false << "Invalid JSON-RPC Object";
    QTest::newRow("no jsonrpc member") << http(R"({"id":1,"result":"x"})") << false << "Invalid JSON-RPC";
    QTest::newRow("body shorter than its length")
        << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n{\"jsonrpc\"") << true
        << "Error: Connection problems, no response received.";
    // No bytes at all and a closed connection give the same message as a body cut short.
    QTest::newRow("dropped connection") << QByteArray() << true << "Error: Connection problems, no response received.";
    QTest::newRow("no HTTP") << QByteArray("SSH-2.0-OpenSSH\r\n\r\n") << true
                             << "Il server ha risposto in una forma che non è HTTP.";
    QTest::newRow("chunk size not a number")
        << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n") << true
        << "Il server ha risposto in una forma che non è HTTP.";
}

void OrvelClientTest::failedCallsLeaveTheClientUsable()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, close);
    QFETCH(QString, message);
    auto server = jsonServer();
    server->reply([=](const ProvinceServer::Exchange&) { return ProvinceServer::Answer{answer, close}; });
    server->replyValue(QString("modulo"));
    const auto client = clientOf(*server);

    QCOMPARE(failureMessageOf([&] { client->GuestGetTemplConsis(codice, password); }), message);
    // The second call must succeed on the same client whatever went wrong in the first, including
    // a half-read connection.
    QCOMPARE(client->GuestGetTemplConsis(codice, password), QString("modulo"));
    // A failed call is never sent again.
    QCOMPARE(server->exchanges().size(), 2);
    // Id 2 shows that the failed call was not sent again and that the count went on from it.
    QCOMPARE(server->exchanges()[1].call.id, 2);
}

void OrvelClientTest::unreachableServer()
{
    quint16 port = 0;
    {
        // Listens only to get a free local port; the listener closes at the end of the block, so a
        // connection to that port is refused.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        port = closed.serverPort();
    }
    writeIni({"ServerAddr=127.0.0.1", QString("ServerPort=%1").arg(port)});
    TOrvelClient client;

    QCOMPARE(failureMessageOf([&] { client.GuestGetTemplConsis(codice, password); }),
             QString("Error: Connection problems."));
}

void OrvelClientTest::quitDuringCallEndsIt()
{
    auto server = jsonServer();
    // The server quits the event loop as it receives the call and answers nothing, so the client
    // is still waiting when quit arrives.
    server->reply([](const ProvinceServer::Exchange&) {
        QCoreApplication::quit();
        return ProvinceServer::Answer();
    });
    const auto client = clientOf(*server);
    QString message;
    // The call is started from a zero-delay timer, so that it runs inside the exec loop below,
    // which quit ends.
    QTimer::singleShot(0, [&] { message = failureMessageOf([&] { client->GuestGetTemplConsis(codice, password); }); });

    QCoreApplication::exec();

    // The call ends with this failure, and exec returns once the test has its message.
    QCOMPARE(message, QString("Error: Application Terminating."));
    // The call was sent once and not repeated after quit.
    QCOMPARE(server->exchanges().size(), 1);
}

void OrvelClientTest::xmlRpcFormat()
{
    auto server = std::make_unique<ProvinceServer>(std::make_unique<rpc::XmlRpcCodec>());
    server->replyValue(QString("modulo"));
    // The second call is answered with an XML-RPC fault, whose text becomes the failure message
    // unchanged.
    server->replyValue(rpc::Value::exception("Codice errato"));
    const auto client = clientOf(*server, {"DataFormat=XMLRPC"});

    QCOMPARE(client->GuestGetTemplConsis(codice, password), QString("modulo"));
    QCOMPARE(failureMessageOf([&] { client->GuestSendConsistenza(codice, password, "x"); }), QString("Codice errato"));

    const ProvinceServer::Exchange& first = server->exchanges()[0];
    QCOMPARE(first.headers.value("content-type"), QByteArray("text/xml"));
    QCOMPARE(first.headers.value("user-agent"), QByteArray("RTC Client"));
    // An empty callError means the server decoded the XML request without error.
    QCOMPARE(first.callError, QString());
    QCOMPARE(first.call.method, QString("GuestGetTemplConsis"));
    // Only the two parameters of the call are sent, by name.
    QCOMPARE(first.call.params.count(), 2);
    QCOMPARE(first.call.params.value("Codice").toString(), codice);
    QCOMPARE(first.call.params.value("Password").toString(), password);
}

void OrvelClientTest::rtcFormatSendsNothing()
{
    auto server = jsonServer();
    const auto client = clientOf(*server, {"DataFormat=RTC"});

    // The message points the user at the two supported values and at the ini section.
    QCOMPARE(failureMessageOf([&] { client->GuestGetTemplConsis(codice, password); }),
             QString("Il formato dati RTC non è disponibile: scrivere DataFormat=JSONRPC oppure "
                     "DataFormat=XMLRPC nella sezione [Orvel] di OrvelDesktop.ini."));

    QTest::qWait(20);
    // Checked after a wait, as in missingFacilityFieldFailsBeforePosting: nothing was sent.
    QCOMPARE(server->connectionsAccepted(), 0);
}

void OrvelClientTest::connectAndDisconnectOnlyChangeState()
{
    auto server = jsonServer();
    const auto client = clientOf(*server);

    // Disconnecting a client that never connected does nothing and raises no error.
    client->Disconnect();
    QVERIFY(!client->Http().isConnected());
    client->Connect();
    QVERIFY(client->Http().isConnected());
    // isConnected changes at once, while the server's count needs the event loop, so it is polled
    // with QTRY_COMPARE.
    QTRY_COMPARE(server->connectionsOpen(), 1);
    // A second Connect on a connected client opens no other connection; the wait lets one appear
    // if it did.
    client->Connect();
    QTest::qWait(20);
    QCOMPARE(server->connectionsAccepted(), 1);

    client->Disconnect();
    QVERIFY(!client->Http().isConnected());
    QTRY_COMPARE(server->connectionsOpen(), 0);
    // A second Disconnect changes nothing.
    client->Disconnect();
    QVERIFY(!client->Http().isConnected());
}

#include "tst_orvelclient.moc"
