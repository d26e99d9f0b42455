/*
 * Checks XmlRpcCodec on both sides of a call: writing requests and answers, reading them back, and
 * refusing malformed input. roundTrip and readsRequests push a value holding every kind through a
 * write and a read and compare the JSON of both, plus kinds that JSON alone cannot tell apart.
 * readsStandardForms feeds hand-written answers in forms other writers may produce.
 * refusesBadInput checks the Error for each kind of bad answer, where messages built by invalidXml
 * share one prefix and may end in the XML reader's own detail.
 */
#include "rpc/Array.h"
#include "rpc/DataSet.h"
#include "rpc/Error.h"
#include "rpc/JsonWriter.h"
#include "rpc/Record.h"
#include "rpc/XmlRpcCodec.h"
#include "rpc/XmlRpcReader.h"

#include <QTest>

using namespace rpc;

namespace {

// Builds a date-time from calendar parts, with time parts defaulting to zero.
sysutils::DateTime moment(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int ms = 0)
{
    return sysutils::DateTime::fromDateAndTime(QDate(year, month, day), QTime(hour, minute, second, ms));
}

// The message of malformed XML-RPC text; an empty detail gives its beginning.
QString invalidXml(const QString& detail)
{
    // With an empty detail the result ends in a blank, which refusesBadInput treats as a prefix to
    // match instead of a whole message.
    return QStringLiteral("I dati ricevuti non sono in formato XML-RPC valido. Dettaglio tecnico: ") + detail;
}

// Empty when readAnswer accepts the body, otherwise the message of the Error it threw.
QString answerError(const QByteArray& body)
{
    try {
        XmlRpcCodec().readAnswer(body);
    } catch (const Error& error) {
        return error.message();
    }
    return QString();
}

// Wraps one value's XML in a minimal methodResponse holding a single param.
QByteArray response(const QByteArray& value)
{
    return "<?xml version=\"1.0\"?><methodResponse><params><param><value>" + value +
           "</value></param></params></methodResponse>";
}

// A value of every kind, in the forms that survive the trip unchanged.
Value everyKind()
{
    Record record;
    // Text with the XML specials &, < and > and a quote, a CR LF pair, a tab and a trailing blank,
    // followed by further characters; all must come back unchanged.
    record.set(QStringLiteral("Testo"), QStringLiteral("Città & <casa> \"a\"\r\n\tfine ") + QChar(0x20AC) +
                                            QString::fromUtf8("\xF0\x9F\x98\x80"));
    // Control characters and U+FFFE cannot appear in XML 1.0 text, so this string has to travel as
    // base64, which roundTrip checks for.
    record.set(QStringLiteral("Controllo"), QStringLiteral("a\x01\x1f") + QChar(0xFFFE));
    record.set(QStringLiteral("Vuoto"), QString());
    // A carriage return inside a member name: XML readers turn a literal CR into a line feed, so
    // the name only survives if the writer escapes it.
    record.set(QStringLiteral("Nome\rcon a capo"), true);
    record.set(QStringLiteral("Falso"), false);
    // Written as -2147483647 - 1 because 2147483648 does not fit an int, so -2147483648 would not
    // be an int literal; this is the 32-bit minimum.
    record.set(QStringLiteral("Intero"), -2147483647 - 1);
    // Beyond 32 bits, so it must go out as i8; the -5 that follows is a 64-bit value small enough
    // for 32 bits.
    record.set(QStringLiteral("Ricevuta"), qint64(12345678901));
    record.set(QStringLiteral("Piccolo"), qint64(-5));
    record.set(QStringLiteral("Decimale"), 0.1);
    // A tiny and a huge double test the writer's decimal form; roundTrip looks for 0.00000015
    // written without an exponent.
    record.set(QStringLiteral("Minimo"), -1.5e-7);
    record.set(QStringLiteral("Grande"), 1e20);
    // -123456 ten-thousandths is -12.3456.
    record.set(QStringLiteral("Importo"), Currency::fromUnits(-123456));
    // Date-times with milliseconds, at midnight, at zero and as a fraction-only day count, each of
    // which must come back equal.
    record.set(QStringLiteral("Arrivo"), moment(2014, 3, 1, 10, 5, 0, 250));
    record.set(QStringLiteral("Giorno"), moment(2014, 3, 1));
    record.set(QStringLiteral("Zero"), sysutils::DateTime());
    record.set(QStringLiteral("Ora"), sysutils::DateTime(0.75));
    // An empty record, an array with null gaps and a record holding an empty array cover empty and
    // sparse containers.
    record.newRecord(QStringLiteral("Vuota"));
    Array& list = record.newArray(QStringLiteral("Lista"));
    list.set(2, QStringLiteral("terzo"));
    list.newRecord(3).newArray(QStringLiteral("Dentro"));

    // A data set with field definitions and two rows that each leave cells unset, plus a second
    // data set with a field but no rows.
    DataSet& logData = record.newDataSet(QStringLiteral("LogData"));
    logData.defineField({QStringLiteral("CodiceIdentificativo"), FieldType::ft_String, 50});
    logData.defineField({QStringLiteral("Validazione"), FieldType::ft_WideMemo, 0, true});
    logData.defineField({QStringLiteral("Arrivo"), FieldType::ft_DateTime});
    logData.appendRow();
    logData.setValue(QStringLiteral("CodiceIdentificativo"), QStringLiteral("000012-001"));
    logData.setValue(QStringLiteral("Arrivo"), moment(2014, 3, 1, 10, 5));
    logData.appendRow();
    logData.setValue(QStringLiteral("Validazione"), QStringLiteral("Errore"));
    DataSet& empty = record.newDataSet(QStringLiteral("Nessuna riga"));
    empty.defineField({QStringLiteral("ID"), FieldType::ft_AutoInc});
    return record;
}

} // namespace

class TestRpcXmlRpc : public QObject {
    Q_OBJECT

private slots:
    void writesRequests();
    void roundTrip();
    void readsRequests();
    void faultIsAnExceptionValue();
    void readsStandardForms_data();
    void readsStandardForms();
    void refusesBadInput_data();
    void refusesBadInput();
};

void TestRpcXmlRpc::writesRequests()
{
    const XmlRpcCodec codec;
    QCOMPARE(codec.contentType(), QByteArray("text/xml"));

    Record params;
    params.set(QStringLiteral("Codice"), QStringLiteral("A&1"));
    params.set(QStringLiteral("Inizio"), moment(2014, 3, 5));
    params.newArray(QStringLiteral("Values")).newRecord(0).set(QStringLiteral("PREZZO_MIN"), 12.5);
    // The parameter record goes out as one struct param; & is escaped, the date-time takes the
    // compact yyyymmddThh:mm:ss form, and the number passed first does not appear in the XML.
    QCOMPARE(codec.writeRequest(1, QStringLiteral("GuestRicevute"), params),
             QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                        "<methodCall><methodName>GuestRicevute</methodName><params><param><value><struct>"
                        "<member><name>Codice</name><value><string>A&amp;1</string></value></member>"
                        "<member><name>Inizio</name><value><dateTime.iso8601>20140305T00:00:00</dateTime.iso8601>"
                        "</value></member>"
                        "<member><name>Values</name><value><array><data><value><struct>"
                        "<member><name>PREZZO_MIN</name><value><double>12.5</double></value></member>"
                        "</struct></value></data></array></value></member>"
                        "</struct></value></param></params></methodCall>\n"));

    // An empty record writes an empty params element with no param in it.
    QCOMPARE(codec.writeRequest(2, QStringLiteral("Ping"), Record()),
             QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                        "<methodCall><methodName>Ping</methodName><params/></methodCall>\n"));

    // A string can travel as base64, a name cannot.
    Record badName;
    // The control character leaves the name unwritable, so writeRequest must throw Error.
    badName.set(QStringLiteral("a\x01"), 1);
    QVERIFY_THROWS_EXCEPTION(Error, codec.writeRequest(3, QStringLiteral("Ping"), badName));
}

void TestRpcXmlRpc::roundTrip()
{
    const XmlRpcCodec codec;
    const Value original = everyKind();
    const QByteArray body = codec.writeAnswer(1, original);
    // Checks the forms the writer picks: base64 for the control-character string, i8 for the
    // 64-bit value, and plain decimal notation for -1.5e-7.
    QVERIFY(body.contains("<base64>"));
    QVERIFY(body.contains("<i8>12345678901</i8>"));
    QVERIFY(body.contains("<double>0.00000015</double>") || body.contains("<double>-0.00000015</double>"));
    const Value back = codec.readAnswer(body);
    // Beyond equal JSON, LogData must come back as a DataSet instead of a plain record, and Arrivo
    // as a date-time, which writeJson prints as a string just like text.
    QCOMPARE(writeJson(back), writeJson(original));
    QCOMPARE(back.record().value(QStringLiteral("LogData")).kind(), ValueKind::DataSet);
    QCOMPARE(back.record().value(QStringLiteral("Arrivo")).kind(), ValueKind::DateTime);
}

void TestRpcXmlRpc::readsRequests()
{
    const XmlRpcCodec codec;
    const Value params = everyKind();
    // The method name and the parameter record come back from the written request unchanged.
    const Request request = codec.readRequest(codec.writeRequest(7, QStringLiteral("GuestSend"), params.record()));
    QCOMPARE(request.method, QStringLiteral("GuestSend"));
    QCOMPARE(writeJson(Value(request.params)), writeJson(params));
    // A request with no params reads back as an empty record.
    QCOMPARE(codec.readRequest(codec.writeRequest(8, QStringLiteral("Ping"), Record())).params.count(), 0);

    auto errorOf = [&](const QByteArray& body) {
        try {
            codec.readRequest(body);
        } catch (const Error& error) {
            return error.message();
        }
        return QString();
    };
    // readRequest refuses an answer envelope, a call without methodName, and a call whose single
    // param is not a struct; the last has its own message without the invalidXml prefix.
    QCOMPARE(errorOf("<methodResponse><params/></methodResponse>"),
             invalidXml(QStringLiteral("atteso methodCall, trovato methodResponse")));
    QCOMPARE(errorOf("<methodCall><params/></methodCall>"), invalidXml(QStringLiteral("atteso methodName")));
    QCOMPARE(errorOf("<methodCall><methodName>A</methodName><params><param><value><int>1</int></value></param>"
                     "</params></methodCall>"),
             QStringLiteral("La chiamata XML-RPC ricevuta non è valida: i suoi parametri non sono un record."));
}

void TestRpcXmlRpc::faultIsAnExceptionValue()
{
    const XmlRpcCodec codec;
    const QString text = QStringLiteral("Codice struttura <A1> errato\r\n");
    // An exception value is written as a fault and read back as an exception whose text, including
    // < > and CR LF, is unchanged.
    const Value answer = codec.readAnswer(codec.writeAnswer(1, Value::exception(text)));
    QVERIFY(answer.isException());
    QCOMPARE(answer.exceptionMessage(), text);
}

void TestRpcXmlRpc::readsStandardForms_data()
{
    QTest::addColumn<QByteArray>("body");
    // The answer written as JSON.
    QTest::addColumn<QByteArray>("json");

    // i4 reads as an integer, and int is accepted even past 32 bits.
    QTest::newRow("i4") << response("<i4>-12</i4>") << QByteArray("-12");
    QTest::newRow("int beyond 32 bits") << response("<int>5000000000</int>") << QByteArray("5000000000");
    // A value without a type element is a string, with leading and trailing blanks kept and
    // entities decoded.
    QTest::newRow("untyped string") << response(" Ciao &amp; arrivederci ") << QByteArray(R"(" Ciao & arrivederci ")");
    QTest::newRow("empty string") << response("<string/>") << QByteArray(R"("")");
    QTest::newRow("boolean") << response("<boolean>1</boolean>") << QByteArray("true");
    // Blanks around a double are ignored and an exponent is accepted when reading.
    QTest::newRow("double with exponent") << response("<double> -1.5E3 </double>") << QByteArray("-1500");
    // Both the compact and the dashed date form are read.
    QTest::newRow("standard date-time") << response("<dateTime.iso8601>19980717T14:08:55</dateTime.iso8601>")
                                        << QByteArray(R"("1998-07-17T14:08:55")");
    QTest::newRow("extended date-time") << response("<dateTime.iso8601>1998-07-17T14:08:55</dateTime.iso8601>")
                                        << QByteArray(R"("1998-07-17T14:08:55")");
    // Line breaks inside base64 are skipped before decoding.
    QTest::newRow("base64 with line breaks") << response("<base64>w6g=\r\n</base64>") << QByteArray(R"("\u00e8")");
    // Whitespace between struct elements is ignored.
    QTest::newRow("indented struct") << response("\n  <struct>\n    <member>\n      <name>a</name>\n"
                                                 "      <value><int>1</int></value>\n    </member>\n  </struct>\n")
                                     << QByteArray(R"({"a":1})");
    // A nil member is dropped, so the struct reads as empty.
    QTest::newRow("nil member dropped") << response(
                                               "<struct><member><name>a</name><value><nil/></value></member></struct>")
                                        << QByteArray("{}");
    QTest::newRow("array without data") << response("<array/>") << QByteArray("[]");
    // An answer without any param reads as null.
    QTest::newRow("no params") << QByteArray("<methodResponse><params/></methodResponse>") << QByteArray("null");
    // A comment before the root element is skipped.
    QTest::newRow("comment") << QByteArray("<!-- ok --><methodResponse><params><param><value><int>1</int></value>"
                                           "</param></params></methodResponse>")
                             << QByteArray("1");
    // Only a struct of the exact data set shape becomes a DataSet; here Rows is an int, so it
    // stays a record.
    QTest::newRow("struct of other shape stays a record")
        << response("<struct><member><name>Fields</name><value><array><data/></array></value></member>"
                    "<member><name>Rows</name><value><int>1</int></value></member></struct>")
        << QByteArray(R"({"Fields":[],"Rows":1})");
}

void TestRpcXmlRpc::readsStandardForms()
{
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, json);
    QCOMPARE(writeJson(XmlRpcCodec().readAnswer(body)), json);
}

void TestRpcXmlRpc::refusesBadInput_data()
{
    QTest::addColumn<QByteArray>("body");
    // The beginning of the message; the rest may be the XML reader's own words.
    QTest::addColumn<QString>("error");

    // 100000 nested arrays; the reader must stop with a depth error instead of reading them all.
    QByteArray deep;
    for (int i = 0; i < 100000; ++i)
        deep += "<array><data><value>";

    // Blank input gets its own message, without the XML prefix.
    QTest::newRow("empty") << QByteArray(" \n") << QStringLiteral("Response missing a result.");
    QTest::newRow("not XML") << QByteArray("{\"result\":1}") << invalidXml(QString());
    // chopped(10) cuts off the closing tags, leaving elements unclosed.
    QTest::newRow("truncated") << response("<int>1</int>").chopped(10) << invalidXml(QString());
    QTest::newRow("second root") << QByteArray("<methodResponse><params/></methodResponse><x/>")
                                 << invalidXml(QString());
    // Any document type declaration is refused, even one that only declares an entity.
    QTest::newRow("entity declaration") << QByteArray("<!DOCTYPE a [<!ENTITY e \"xxxxxxxx\">]>"
                                                      "<methodResponse><params/></methodResponse>")
                                        << invalidXml(QStringLiteral(
                                               "le dichiarazioni di tipo di documento (DTD) non sono ammesse"));
    // An entity that was never declared is a reader error.
    QTest::newRow("undeclared entity") << response("<string>&e;</string>") << invalidXml(QString());
    QTest::newRow("call instead of answer") << QByteArray("<methodCall><methodName>x</methodName></methodCall>")
                                            << invalidXml(QStringLiteral("atteso methodResponse, trovato methodCall"));
    QTest::newRow("neither params nor fault")
        << QByteArray("<methodResponse/>") << invalidXml(QStringLiteral("atteso params o fault"));
    QTest::newRow("two params") << QByteArray("<methodResponse><params><param><value>a</value></param>"
                                              "<param><value>b</value></param></params></methodResponse>")
                                << invalidXml(QStringLiteral("elemento inatteso param"));
    QTest::newRow("unknown type") << response("<float>1</float>")
                                  << invalidXml(QStringLiteral("tipo di valore sconosciuto float"));
    // A value holds exactly one type element and no text beside it.
    QTest::newRow("two types") << response("<int>1</int><int>2</int>")
                               << invalidXml(QStringLiteral("elemento inatteso int"));
    QTest::newRow("text beside type") << response("x<int>1</int>") << invalidXml(QStringLiteral("testo inatteso x"));
    QTest::newRow("invalid int") << response("<int>12x</int>")
                                 << invalidXml(QStringLiteral("valore int non valido 12x"));
    // Out-of-range numbers are refused, not clamped: twenty nines exceed 64 bits and 1e999
    // overflows a double.
    QTest::newRow("int beyond 64 bits") << response("<i8>99999999999999999999</i8>")
                                        << invalidXml(QStringLiteral("valore i8 non valido 99999999999999999999"));
    QTest::newRow("boolean 2") << response("<boolean>2</boolean>")
                               << invalidXml(QStringLiteral("valore boolean non valido 2"));
    QTest::newRow("huge double") << response("<double>1e999</double>")
                                 << invalidXml(QStringLiteral("valore double non valido 1e999"));
    // The date 30 February does not exist.
    QTest::newRow("invalid date-time") << response("<dateTime.iso8601>20140230T00:00:00</dateTime.iso8601>")
                                       << invalidXml(
                                              QStringLiteral("valore dateTime.iso8601 non valido 20140230T00:00:00"));
    QTest::newRow("invalid base64") << response("<base64>*</base64>")
                                    << invalidXml(QStringLiteral("valore base64 non valido *"));
    QTest::newRow("element in string") << response("<string><b/></string>") << invalidXml(QString());
    QTest::newRow("member without value") << response("<struct><member><name>a</name></member></struct>")
                                          << invalidXml(QStringLiteral("membro di struct non valido"));
    QTest::newRow("text in struct") << response("<struct>x</struct>") << invalidXml(QStringLiteral("testo inatteso x"));
    QTest::newRow("deep nesting") << response(deep) << invalidXml(QStringLiteral("annidamento troppo profondo"));
    // Fields naming an unknown type code get the plain field type message, the same one
    // fieldTypeFromOrdinal gives.
    QTest::newRow("unknown field type")
        << response("<struct><member><name>Fields</name><value><array><data><value><struct>"
                    "<member><name>name</name><value>a</value></member>"
                    "<member><name>type</name><value>ZZ</value></member>"
                    "</struct></value></data></array></value></member>"
                    "<member><name>Rows</name><value><array><data/></array></value></member></struct>")
        << QStringLiteral("Unknown or unsupported Field Type");
    // Each row must be a struct.
    QTest::newRow("row that is no struct")
        << response("<struct><member><name>Fields</name><value><array><data/></array></value></member>"
                    "<member><name>Rows</name><value><array><data><value>a</value></data></array></value>"
                    "</member></struct>")
        << invalidXml(QStringLiteral("riga della tabella di dati non valida"));
    // Builds a data set answer with no declared fields and the given rows, so the rows' member
    // names define the fields.
    const auto dataSet = [](const QByteArray& rows) {
        return response("<struct><member><name>Fields</name><value><array><data/></array></value></member>"
                        "<member><name>Rows</name><value><array><data>" +
                        rows + "</data></array></value></member></struct>");
    };
    // A row member needs a non-empty name.
    QTest::newRow("row member without a name")
        << dataSet("<value><struct><member><name></name><value>x</value></member></struct></value>")
        << invalidXml(QStringLiteral("campo senza nome"));
    // Rows that each name a new field would take memory far beyond the answer's size.
    QByteArray rowsDefineFields;
    // 5000 rows, each naming a field no earlier row used; the reader must stop once a table passes
    // 1024 fields.
    for (int i = 0; i < 5000; ++i)
        rowsDefineFields += "<value><struct><member><name>f" + QByteArray::number(i) +
                            "</name><value><int>1</int></value></member></struct></value>";
    QTest::newRow("rows that each name a new field")
        << dataSet(rowsDefineFields)
        << QStringLiteral("I dati ricevuti sono stati rifiutati: una loro tabella ha più di 1024 campi.");
    // A fault must carry its text; a code alone is refused.
    QTest::newRow("fault without text")
        << QByteArray("<methodResponse><fault><value><struct><member><name>faultCode</name><value><int>4</int>"
                      "</value></member></struct></value></fault></methodResponse>")
        << invalidXml(QStringLiteral("fault non valido"));
}

void TestRpcXmlRpc::refusesBadInput()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, error);
    const QString message = answerError(body);
    // An error ending in a blank is a prefix: the message must start with it and add a detail, as
    // with invalidXml(QString()); any other error must match exactly.
    if (error.endsWith(u' '))
        QVERIFY2(message.startsWith(error) && message.size() > error.size(), qPrintable(message));
    else
        QCOMPARE(message, error);
}

// Runs the cases without a GUI application; the moc include is needed because the Q_OBJECT class
// is declared in this source file.
QTEST_GUILESS_MAIN(TestRpcXmlRpc)
#include "tst_rpcxmlrpc.moc"
