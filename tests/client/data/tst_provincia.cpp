/*
 * Integration tests for the desktop module's sends to the Province: guests from the database or
 * from a fixed-width file, rooms, prices and the capacity form. init gives each test a fresh
 * ModuleFixture database with facility code PD123 and no password, a ProvinceServer decoding
 * JSON-RPC on a local port written into the desktop ini file, and a TOrvelClient installed as the
 * global OrvelClient, with the clock fixed at 20/05/2014 10:30. Each test queues server replies,
 * calls the module, then checks the recorded exchanges, the TSInvioProvincia stamps in the Ospite
 * table, and that the HTTP connection is no longer open. cleanup clears the global, destroys the
 * objects and deletes the ini file.
 */
#include "ModuleFixture.h"
#include "ProvinceServer.h"
#include "data/Features.h"
#include "data/UDMClient.h"
#include "rpc/Array.h"
#include "rpc/DataSet.h"
#include "rpc/HttpClient.h"
#include "rpc/JsonRpcCodec.h"
#include "rpc/Record.h"
#include "sysutils/Clock.h"
#include "sysutils/Exception.h"
#include "tests.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sqlite3.h>

using sysutils::DateTime;

namespace {

// Returns the day count of a date as a plain number, the form in which the fixture's date columns
// are filled and TSInvioProvincia is later compared with now().days().
QVariant day(int y, int m, int d)
{
    return DateTime::fromDate(QDate(y, m, d)).days();
}

// A JSON-RPC answer carrying receipt 7, SpedizioneOK false, error text "Rifiutato" and empty log
// data; the tests use it both for a normal send and for a refused one.
const QByteArray acceptedAnswer = R"({"jsonrpc":"2.0","id":1,"result":{"Ricevuta":7,"SpedizioneOK":false,)"
                                  R"("Inseriti":0,"Errore":"Rifiutato","LogData":{"\/dsfields":[],"\/dsrows":[]}}})";

// A guest line of the file: a head of family arriving 05/03/2014 and leaving 08/03/2014.
QString guestLine(const QString& type = "17", int length = 317)
{
    QString line(length, u' ');
    // put takes 1-based column positions and overwrites in place, so the line keeps its full
    // length.
    const auto put = [&line](int position, const QString& text) { line.replace(position - 1, text.size(), text); };
    put(1, type);
    put(3, "05/03/2014");
    put(93, "1");
    put(94, "01/01/1980");
    put(104, "405028060PD100000100100000100405028060PD100000100");
    put(237, "08/03/2014");
    // ID-1 goes to column 307 in the 317-wide layout and to column 318 in any other length, and
    // the last column gets "2".
    put(length == 317 ? 307 : 318, "ID-1");
    put(length, "2");
    return line;
}

} // namespace

class ProvinceSendsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void guestsFromTheDatabase();
    void refusedSendStillStamps();
    void abortOnThirdRowSendsNothing();
    void failedCallStampsNothing();
    void refusedStampSaysTheProvinceHasTheGuests_data();
    void refusedStampSaysTheProvinceHasTheGuests();
    void guestFile();
    void faultyGuestFileSendsNothing();
    void hostileGuestFiles_data();
    void hostileGuestFiles();
    void rooms();
    void prices();
    void capacityForm();

private:
    // Returns the Ospiti dataset of the given recorded call; the index must be within the
    // exchanges the server recorded.
    const rpc::DataSet& sentGuests(int exchange = 0) const;
    // Truncates any earlier content; if the file cannot be opened nothing is written.
    void writeFile(const QString& name, const QByteArray& bytes);

    std::unique_ptr<ModuleFixture> fixture_;
    std::unique_ptr<ProvinceServer> server_;
    std::unique_ptr<TOrvelClient> client_;
    // Lives as long as the test object rather than one test, so a file written by one test stays
    // until a later test overwrites it.
    QTemporaryDir dir_;
};

void ProvinceSendsTest::init()
{
    sysutils::setFixedNow(DateTime::fromDateTime(QDateTime(QDate(2014, 5, 20), QTime(10, 30))));
    fixture_ = std::make_unique<ModuleFixture>();
    // The rooms test expects this code as Codice and the cleared password as an empty Password.
    fixture_->direct().execute("UPDATE Struttura SET Codice = 'PD123', Pwd = NULL");
    server_ = std::make_unique<ProvinceServer>(std::make_unique<rpc::JsonRpcCodec>());
    // The ini points the client at the local server's port and is written before the client is
    // created.
    QFile ini(DesktopIniPath());
    QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(QStringLiteral("[Orvel]\r\nServerAddr=127.0.0.1\r\nServerPort=%1\r\n").arg(server_->port()).toUtf8());
    ini.close();
    client_ = std::make_unique<TOrvelClient>();
    // cleanup clears this global before destroying the client, so it never points at a freed
    // object.
    OrvelClient = client_.get();
}

void ProvinceSendsTest::cleanup()
{
    OrvelClient = nullptr;
    client_.reset();
    fixture_.reset();
    server_.reset();
    QFile::remove(DesktopIniPath());
    sysutils::setFixedNow(std::nullopt);
}

const rpc::DataSet& ProvinceSendsTest::sentGuests(int exchange) const
{
    return server_->exchanges().at(exchange).call.params.value("Ospiti").dataSet();
}

void ProvinceSendsTest::writeFile(const QString& name, const QByteArray& bytes)
{
    QFile file(dir_.filePath(name));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

void ProvinceSendsTest::guestsFromTheDatabase()
{
    ModuleFixture& f = *fixture_;
    // Head of card 12 with a 40-character Motivo, departure equal to arrival and 2 occupied rooms.
    const qint64 head = f.addGuest({{"NumeroScheda", 12},
                                    {"ProgressivoScheda", 1},
                                    {"TipoAlloggiamentoID", 17},
                                    {"DataArrivo", day(2014, 3, 5)},
                                    {"DataPartenza", day(2014, 3, 5)},
                                    {"NascitaData", day(1980, 1, 1)},
                                    {"NascitaComuneID", f.padova},
                                    {"NascitaNazioneID", f.italia},
                                    {"CittadinanzaNazioneID", f.italia},
                                    {"ResidenzaComuneID", f.padova},
                                    {"ResidenzaNazioneID", f.italia},
                                    {"Sesso", 1},
                                    {"Motivo", QString(40, u'M')},
                                    {"Mezzo", "AUTO"},
                                    {"Camera", "12"},
                                    {"CAMERE_OCCUPATE", 2},
                                    {"TASSA_DI_SOGGIORNO", 1}});
    // Member of card 12, resident in France, with a town name holding characters the Province's
    // code page cannot show.
    const qint64 member = f.addGuest({{"NumeroScheda", 12},
                                      {"ProgressivoScheda", 2},
                                      {"TipoAlloggiamentoID", 19},
                                      {"DataArrivo", day(2014, 3, 5)},
                                      {"ResidenzaNazioneID", f.francia},
                                      {"TEXT_COMUNE_RESIDENZA", QStringLiteral("Łódź\U0001F600")}});
    // Already stamped as sent, so it is left out; the two sent rows below prove it.
    f.addGuest({{"NumeroScheda", 3}, {"ProgressivoScheda", 1}, {"TSInvioProvincia", day(2014, 1, 1)}});
    server_->replyBody(acceptedAnswer);
    TDesktopSQLModule& module = f.open();
    QList<int> progress;
    // The maximum is logged negated, so {-2, 1, 2} reads as a maximum of 2 followed by steps 1 and
    // 2, one per unsent guest.
    module.OnMaxProgress = [&progress](int max) { progress << -max; };
    module.OnProgress = [&progress](int step, bool&) { progress << step; };

    const std::unique_ptr<TGuestSendResult> answer = module.OspitiSendProvincia();

    QCOMPARE(progress, (QList<int>{-2, 1, 2}));
    QCOMPARE(server_->exchanges().size(), 1);
    QCOMPARE(server_->exchanges()[0].call.method, QStringLiteral("GuestSend"));
    const rpc::DataSet& rows = sentGuests();
    QCOMPARE(rows.fieldCount(), 27);
    QCOMPARE(rows.field(26).name, QStringLiteral("Modo"));
    QCOMPARE(rows.rowCount(), 2);
    const auto cell = [&rows](int row, const char* name) { return rows.value(row, rows.fieldIndex(name)); };
    // The identifier is card and progressive zero-padded to six and three digits, 12 and 1 giving
    // 000012-001.
    QCOMPARE(cell(0, "CodiceIdentificativo").toString(), QStringLiteral("000012-001"));
    QCOMPARE(cell(0, "TipoAlloggiamento").toString(), QStringLiteral("CAPO FAMIGLIA"));
    // A departure equal to the arrival date goes out as the following day, 06/03.
    QCOMPARE(cell(0, "DataPartenza").toDateTime(), DateTime::fromDate(QDate(2014, 3, 6)));
    QCOMPARE(cell(0, "ComuneResidenza").toString(), QStringLiteral("PADOVA"));
    QCOMPARE(cell(0, "RegioneResidenza").toString(), QStringLiteral("05"));
    QCOMPARE(cell(0, "StatoResidenza").toString(), QStringLiteral("I"));
    QCOMPARE(cell(0, "CodComuneNascita").toString(), QStringLiteral("028060"));
    QCOMPARE(cell(0, "CodStatoNascita").toString(), QStringLiteral("100"));
    // Motivo is cut to its first 30 characters for TipoTurismo.
    QCOMPARE(cell(0, "TipoTurismo").toString(), QString(30, u'M'));
    QCOMPARE(cell(0, "CamereOccup").toInteger(), 2);
    QCOMPARE(cell(0, "TassaDiSoggiorno").toInteger(), 1);
    // Modo is 2 for the head and 1 for the member, and DataInvio is the fixed now.
    QCOMPARE(cell(0, "Modo").toInteger(), 2);
    QCOMPARE(cell(0, "DataInvio").toDateTime(), sysutils::now());
    QVERIFY(cell(0, "Tipologia").isNull());
    // The member: abroad, no departure, nothing stored for sex or rooms.
    // The Province's code page lacks Ł, ź and the emoji: Windows' own replacements.
    QCOMPARE(cell(1, "ComuneResidenza").toString(), QStringLiteral("Lódz?"));
    QCOMPARE(cell(1, "StatoResidenza").toString(), QStringLiteral("F"));
    QCOMPARE(cell(1, "CodStatoResidenza").toString(), QStringLiteral("215"));
    QVERIFY(cell(1, "ProvinciaResidenza").isNull());
    // No departure and no birth date travel as day zero, written "", not as missing members.
    for (const char* name : {"DataPartenza", "DataNascita"}) {
        QVERIFY2(!cell(1, name).isNull(), name);
        QCOMPARE(cell(1, name).toString(), QString());
    }
    // The member's row is found in the raw JSON body by its identifier, to check on the wire that
    // an empty departure is written as "" and that the null Tipologia member is left out entirely.
    const QByteArray body = server_->exchanges()[0].body;
    const QByteArray memberRow = body.mid(body.lastIndexOf(R"({"CodiceIdentificativo":"000012-002")"));
    QVERIFY(memberRow.contains(R"("DataPartenza":"")"));
    QVERIFY(!memberRow.contains(R"("Tipologia")"));
    QCOMPARE(cell(1, "Modo").toInteger(), 1);
    // Sex and available rooms that were never stored go out as 0.
    QCOMPARE(cell(1, "Sesso").toInteger(), 0);
    QCOMPARE(cell(1, "CamereDisp").toInteger(), 0);

    QVERIFY(answer);
    QCOMPARE(answer->Ricevuta, 7);
    // Both sent guests are stamped with the fixed now as a day number.
    for (const qint64 id : {head, member})
        QCOMPARE(f.scalar("SELECT TSInvioProvincia FROM Ospite WHERE ID = :ID", {{"ID", id}}).toDouble(),
                 sysutils::now().days());
    // Once the send ends the HTTP connection is closed and the province lookup query is no longer
    // active.
    QVERIFY(!client_->Http().isConnected());
    QVERIFY(!module.qryGetProvincia.isActive());
}

void ProvinceSendsTest::refusedSendStillStamps()
{
    // Even an answer with SpedizioneOK false and an error text carries a receipt, and the guest is
    // stamped as sent.
    fixture_->addGuest({{"NumeroScheda", 1}, {"ProgressivoScheda", 1}, {"DataArrivo", day(2014, 3, 5)}});
    server_->replyBody(acceptedAnswer);
    const auto answer = fixture_->open().OspitiSendProvincia();
    QVERIFY(!answer->SpedizioneOK);
    QCOMPARE(answer->Errore, QStringLiteral("Rifiutato"));
    QCOMPARE(fixture_->scalar("SELECT COUNT(*) FROM Ospite WHERE TSInvioProvincia IS NULL").toInt(), 0);
}

void ProvinceSendsTest::abortOnThirdRowSendsNothing()
{
    for (int card = 1; card <= 5; ++card)
        fixture_->addGuest({{"NumeroScheda", card}, {"ProgressivoScheda", 1}, {"DataArrivo", day(2014, 3, 5)}});
    TDesktopSQLModule& module = fixture_->open();
    // Aborting at step 3 of 5 makes the module throw "Operation aborted" before any call, so the
    // server records nothing and all five guests stay unstamped.
    module.OnProgress = [](int step, bool& abort) { abort = step == 3; };
    try {
        module.OspitiSendProvincia();
        QFAIL("not aborted");
    } catch (const sysutils::Exception& error) {
        QCOMPARE(error.message(), QStringLiteral("Operation aborted"));
    }
    QCOMPARE(server_->exchanges().size(), 0);
    QCOMPARE(fixture_->scalar("SELECT COUNT(*) FROM Ospite WHERE TSInvioProvincia IS NULL").toInt(), 5);
    QVERIFY(!client_->Http().isConnected());
}

void ProvinceSendsTest::failedCallStampsNothing()
{
    fixture_->addGuest({{"NumeroScheda", 1}, {"ProgressivoScheda", 1}, {"DataArrivo", day(2014, 3, 5)}});
    // A JSON-RPC error reply is thrown with the server's own message and leaves the guest
    // unstamped.
    server_->replyValue(rpc::Value::exception("Struttura sconosciuta"));
    TDesktopSQLModule& module = fixture_->open();
    try {
        module.OspitiSendProvincia();
        QFAIL("no failure");
    } catch (const sysutils::Exception& error) {
        QCOMPARE(error.message(), QStringLiteral("Struttura sconosciuta"));
    }
    QCOMPARE(fixture_->scalar("SELECT COUNT(*) FROM Ospite WHERE TSInvioProvincia IS NULL").toInt(), 1);
    QVERIFY(!client_->Http().isConnected());
}

void ProvinceSendsTest::refusedStampSaysTheProvinceHasTheGuests_data()
{
    // Rows with the otherProgram and detail columns come from the fixture.
    ModuleFixture::addOtherProgramRows();
}

// The other program strikes while the server holds the guests.
void ProvinceSendsTest::refusedStampSaysTheProvinceHasTheGuests()
{
    QFETCH(QString, otherProgram);
    QFETCH(QString, detail);
    for (int card = 1; card <= 2; ++card)
        fixture_->addGuest({{"NumeroScheda", card}, {"ProgressivoScheda", 1}, {"DataArrivo", day(2014, 3, 5)}});
    // While the call is in progress the server lets the other program act on the database, and
    // only then returns the accepted answer, so the stamping step that follows meets the other
    // program's hold.
    server_->reply([&](const ProvinceServer::Exchange&) {
        fixture_->otherProgram(otherProgram);
        return ProvinceServer::Answer{ProvinceServer::httpAnswer(acceptedAnswer)};
    });
    TDesktopSQLModule& module = fixture_->open();
    // A zero busy timeout makes SQLite fail at once while the other program holds the lock instead
    // of waiting.
    sqlite3_busy_timeout(module.dbConnection.handle(), 0); // no waiting for the lock to end
    try {
        module.OspitiSendProvincia();
        QFAIL("no failure");
    } catch (const sysutils::Exception& error) {
        // The message names the 2 guests and receipt 7, warns against sending them again, and ends
        // with the fixture's detail text.
        QCOMPARE(error.message(),
                 QStringLiteral("La Provincia ha ricevuto i dati degli ospiti (2 ospiti, ricevuta N. 7), ma non è "
                                "stato possibile segnarli come inviati: il prossimo invio li riproporrà, non inviarli "
                                "una seconda volta.\r\n") +
                     detail);
    }
    // Rolls back on the fixture's direct connection before the table is read.
    fixture_->direct().rollback();
    QCOMPARE(server_->exchanges().size(), 1);
    // Both guests stay unstamped, so the next send will offer them again.
    QCOMPARE(fixture_->scalar("SELECT COUNT(*) FROM Ospite WHERE TSInvioProvincia IS NULL").toInt(), 2);
    QVERIFY(!client_->Http().isConnected());
}

void ProvinceSendsTest::guestFile()
{
    // Line 2 is empty; the member of line 3 carries the head's residence.
    writeFile("ospiti.txt", (guestLine() + "\r\n\r\n" + guestLine("19", 328)).toUtf8());
    server_->replyBody(acceptedAnswer);
    TDesktopSQLModule& module = fixture_->open();
    QList<int> progress;
    module.OnMaxProgress = [&progress](int max) { progress << -max; };
    module.OnProgress = [&progress](int step, bool&) { progress << step; };
    const auto answer = module.OspitiSendProvinciaFromFile(dir_.filePath("ospiti.txt"));
    QVERIFY(answer);
    // All three lines count toward progress, the empty one included, while only two rows are sent.
    QCOMPARE(progress, (QList<int>{-3, 1, 2, 3}));
    const rpc::DataSet& rows = sentGuests();
    QCOMPARE(rows.rowCount(), 2);
    QCOMPARE(rows.value(1, rows.fieldIndex("TipoAlloggiamento")).toString(), QStringLiteral("FAMILIARE"));
    QCOMPARE(rows.value(1, rows.fieldIndex("ComuneResidenza")).toString(), QStringLiteral("PADOVA"));
    QCOMPARE(rows.value(1, rows.fieldIndex("RegioneResidenza")).toString(), QStringLiteral("05"));
    // Nothing of the file enters the database.
    QCOMPARE(fixture_->scalar("SELECT COUNT(*) FROM Ospite").toInt(), 0);
}

void ProvinceSendsTest::faultyGuestFileSendsNothing()
{
    const QStringList lines = {guestLine(),           guestLine(), guestLine(),
                               guestLine().left(316), guestLine(), guestLine("99")};
    // Joined with bare LF, which the reader accepts as line breaks just like CR LF.
    writeFile("ospiti.txt", lines.join("\n").toUtf8());
    TDesktopSQLModule& module = fixture_->open();
    try {
        module.OspitiSendProvinciaFromFile(dir_.filePath("ospiti.txt"));
        QFAIL("sent");
    } catch (const sysutils::Exception& error) {
        // Every faulty line is reported with its number and cause, each followed by a blank line,
        // and nothing is sent.
        QCOMPARE(
            error.message(),
            QStringLiteral("Errore imprevisto alla riga n. 4:\r\nIl record ha una lunghezza errata (316)(linea n 4) "
                           "[Exception]\r\n\r\nErrore imprevisto alla riga n. 6:\r\nTipo alloggiamento non valido. "
                           "[6] [Exception]\r\n\r\n"));
    }
    QCOMPARE(server_->exchanges().size(), 0);
    QVERIFY(!client_->Http().isConnected());
}

void ProvinceSendsTest::hostileGuestFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // -1 expects a failure with no fixed count, 0 expects the file to be sent, and a positive
    // value is the number of faulty lines expected.
    QTest::addColumn<int>("faultyLines");
    QByteArray binary;
    // 4096 bytes from a fixed formula, so the run is repeatable.
    for (int i = 0; i < 4096; ++i)
        binary += char((i * 7919) % 256);
    QByteArray invalidUtf8 = guestLine().toUtf8();
    // A 0xFF byte inside one field does not stop the send.
    invalidUtf8[20] = char(0xFF);
    QTest::newRow("binary bytes") << binary << -1;
    QTest::newRow("invalid utf-8 inside a line") << invalidUtf8 << 0;
    // A million lines, each of them faulty, far past the report limit.
    QTest::newRow("a million short lines") << QByteArray("x\n").repeated(1000000) << 1000000;
    // A single 5 MiB line with no terminator counts as one faulty line.
    QTest::newRow("one huge line") << QByteArray(5 * 1024 * 1024, 'A') << 1;
}

void ProvinceSendsTest::hostileGuestFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, faultyLines);
    writeFile("ospiti.txt", bytes);
    server_->replyBody(acceptedAnswer);
    TDesktopSQLModule& module = fixture_->open();
    try {
        module.OspitiSendProvinciaFromFile(dir_.filePath("ospiti.txt"));
        // Reaching this point means the send succeeded, which only a row with 0 allows.
        QCOMPARE(faultyLines, 0);
        QCOMPARE(server_->exchanges().size(), 1);
    } catch (const sysutils::Exception& error) {
        QVERIFY(faultyLines != 0);
        // The first thousand faults are listed, the others counted.
        if (faultyLines > 0)
            QCOMPARE(error.message().count(QStringLiteral("Errore imprevisto alla riga n. ")),
                     std::min(faultyLines, 1000));
        // Past 1000 faults the message ends with the total count.
        if (faultyLines > 1000)
            QVERIFY(error.message().endsWith(
                QStringLiteral("Le righe con errori sono %1 in tutto: sono elencate solo le prime 1000.\r\n")
                    .arg(faultyLines)));
        QCOMPARE(server_->exchanges().size(), 0);
    }
}

void ProvinceSendsTest::rooms()
{
    TDesktopSQLModule& module = fixture_->open();
    // With no rooms the call still goes out, carrying the facility's code, an empty password and
    // an empty Values array.
    module.CamereSendProvincia();
    QCOMPARE(server_->exchanges().size(), 1);
    const rpc::Record& empty = server_->exchanges()[0].call.params;
    QCOMPARE(empty.value("Codice").toString(), QStringLiteral("PD123"));
    QCOMPARE(empty.value("Password").toString(), QString());
    QCOMPARE(empty.value("Values").array().count(), 0);

    // FRIGO_BAR 2 and a NULL RISCALDAMENTO both go out as false and TELEVISORE 1 as true, while
    // the unset PREZZO_MIN is left out of the record.
    fixture_->direct().execute("INSERT INTO CAMERE (CAMERA_N, N_POSTI_LETTO, PREZZO_MAX, TELEVISORE, FRIGO_BAR, "
                               "RISCALDAMENTO) VALUES ('101', 3, 80.5, 1, 2, NULL)");
    // The rooms table is refreshed so the second send sees the inserted row.
    module.tblCamere.refresh();
    module.CamereSendProvincia();
    const rpc::Record& room = server_->exchanges()[1].call.params.value("Values").array().value(0).record();
    // CODSTRUTTURA and ID go out as an empty string and 0.
    QCOMPARE(room.value("CODSTRUTTURA").toString(), QString());
    QCOMPARE(room.value("ID").toInteger(), 0);
    QCOMPARE(room.value("CAMERA_N").toString(), QStringLiteral("101"));
    QCOMPARE(room.value("N_POSTI_LETTO").toInteger(), 3);
    QVERIFY(!room.contains("PREZZO_MIN"));
    QCOMPARE(room.value("PREZZO_MAX").toFloat(), 80.5);
    QCOMPARE(room.value("TELEVISORE").toBoolean(), true);
    QCOMPARE(room.value("FRIGO_BAR").toBoolean(), false);
    QCOMPARE(room.value("RISCALDAMENTO").toBoolean(), false);
    QCOMPARE(room.value("DATA_INVIO").toDateTime(), sysutils::now());
    QVERIFY(!client_->Http().isConnected());
}

void ProvinceSendsTest::prices()
{
    // J_SUITES_CB_MAX is sent as JSUITES_CB_MAX, the NULL SUITES_NB_MIN is omitted, and
    // CodStruttura goes out empty.
    fixture_->direct().execute("INSERT INTO PREZZI (ID, J_SUITES_CB_MAX, SUITES_NB_MIN, COLAZIONE_INCLUSA) "
                               "VALUES (1, 120, NULL, 1)");
    TDesktopSQLModule& module = fixture_->open();
    // The prices table is opened before sending.
    module.tblPrezzi.open();
    module.PrezziSendProvincia();
    const rpc::Record& prices = server_->exchanges()[0].call.params.value("Values").array().value(0).record();
    QCOMPARE(prices.value("JSUITES_CB_MAX").toFloat(), 120.0);
    QVERIFY(!prices.contains("SUITES_NB_MIN"));
    QCOMPARE(prices.value("COLAZIONE_INCLUSA").toBoolean(), true);
    QCOMPARE(prices.value("CodStruttura").toString(), QString());
}

void ProvinceSendsTest::capacityForm()
{
    // Replies are consumed in call order: the template for the first call, then an empty result
    // for the send.
    server_->replyValue(rpc::Value(QStringLiteral("<html><%= 1 %></html>")));
    server_->replyValue(rpc::Value());
    TDesktopSQLModule& module = fixture_->open();
    QCOMPARE(module.ConsistenzaGetTemplate(), QStringLiteral("<html><%= 1 %></html>"));
    // The values mix CR LF with a bare LF and must reach the server unchanged as the Values string
    // of the second exchange.
    const QString values = QStringLiteral("posti=12\r\nnote=a\nb\r\n");
    module.ConsistenzaSendProvincia(values);
    QCOMPARE(server_->exchanges()[1].call.method, QStringLiteral("GuestSendConsistenza"));
    QCOMPARE(server_->exchanges()[1].call.params.value("Values").toString(), values);
    QVERIFY(!client_->Http().isConnected());
}

REGISTER_TEST(ProvinceSendsTest);
#include "tst_provincia.moc"
