/*
 * Exercises the rpc JSON layer through writeJson, readJson, the streaming JsonReader and
 * JsonRpcCodec, comparing exact output bytes and exact error messages. Writing cases build Value,
 * Record and DataSet objects and compare the text byte for byte. Reading cases parse text, check
 * the ValueKind produced and write the value again, so one comparison covers both directions. Data
 * sets travel as objects whose first member is the escaped name \/dsfields or \/dsrows, and they
 * are recognised only when the reader is asked to. Failure cases compare the message of the thrown
 * Error through small helpers that return an empty string when nothing is thrown.
 */
#include "rpc/Array.h"
#include "rpc/DataSet.h"
#include "rpc/Error.h"
#include "rpc/JsonReader.h"
#include "rpc/JsonRpcCodec.h"
#include "rpc/JsonWriter.h"
#include "rpc/Record.h"

#include <QLocale>
#include <QTest>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <vector>

using namespace rpc;

// Registering both types lets QTest::addColumn store them in data rows and QFETCH read them back.
Q_DECLARE_METATYPE(rpc::Value)
Q_DECLARE_METATYPE(rpc::ValueKind)

namespace {

// Hour through milliseconds default to zero, so moment(2014, 3, 1) is midnight, which the writer
// renders as a date alone.
sysutils::DateTime moment(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int ms = 0)
{
    return sysutils::DateTime::fromDateAndTime(QDate(year, month, day), QTime(hour, minute, second, ms));
}

// The error that reading the text raises, the text copied into a buffer of its exact size so
// that a read past its end is caught by the address sanitizer.
QString readError(const QByteArray& text)
{
    const std::vector<char> exact(text.begin(), text.end());
    try {
        // Passing true asks the reader to recognise data sets, so data-set faults surface here
        // too; the value read is discarded because only the error matters.
        readJson(QByteArrayView(exact.data(), static_cast<qsizetype>(exact.size())), true);
    } catch (const Error& error) {
        return error.message();
    }
    // An empty string means the text was read without error; callers rely on this with isEmpty.
    return QString();
}

// Returns the message of the Error that readAnswer throws for body, or an empty string when the
// answer is accepted; unlike readError it reads the QByteArray directly, without the exact-size
// copy.
QString answerError(const QByteArray& body)
{
    try {
        JsonRpcCodec().readAnswer(body);
    } catch (const Error& error) {
        return error.message();
    }
    return QString();
}

// The message that every input stopping early must give, at whatever point it stops, including
// empty text and text of white space alone.
const QString endOfData = QStringLiteral("JSON Error: End of Data (JSON broken).");

// Parse faults that are not about running out of text carry this fixed Italian prefix followed by
// the detail the reader reports.
QString invalidJson(const QString& detail)
{
    return QStringLiteral("I dati ricevuti non sono in formato JSON valido. Dettaglio tecnico: ") + detail;
}

} // namespace

// Each private slot is a QtTest case; a slot with a _data companion runs once per row added there,
// reading its columns with QFETCH.
class TestRpcJson : public QObject {
    Q_OBJECT

private slots:
    void writesScalars_data();
    void writesScalars();
    void writesNumbersWithPointWhateverTheLocale();
    void refusesNumbersWithoutWrittenForm();
    void writesDataSet();
    void writesRequests();
    void writesAnswers();
    void readsRequests();
    void readsValues_data();
    void readsValues();
    void recognisesDataSetsOnlyWhenAsked();
    void refusesBadInput_data();
    void refusesBadInput();
    void everyTruncationIsEndOfData();
    void deepNestingIsRefused_data();
    void deepNestingIsRefused();
    void readsAnswers_data();
    void readsAnswers();
    void readsGuestSendAnswer();
};

// Each row pairs a value with the exact text writeJson must produce; doubles keep at most 15
// significant digits and switch between fixed and exponent notation as the rows show.
void TestRpcJson::writesScalars_data()
{
    QTest::addColumn<Value>("value");
    QTest::addColumn<QByteArray>("json");

    QTest::newRow("null") << Value() << QByteArray("null");
    QTest::newRow("true") << Value(true) << QByteArray("true");
    QTest::newRow("false") << Value(false) << QByteArray("false");
    QTest::newRow("integer") << Value(-42) << QByteArray("-42");
    QTest::newRow("lowest 64-bit") << Value(std::numeric_limits<qint64>::min()) << QByteArray("-9223372036854775808");
    QTest::newRow("float") << Value(12.5) << QByteArray("12.5");
    QTest::newRow("whole float") << Value(100.0) << QByteArray("100");
    // Negative zero loses its sign in the written form.
    QTest::newRow("negative zero") << Value(-0.0) << QByteArray("0");
    // 0.1 + 0.2 is 0.30000000000000004 in binary; rounding to 15 significant digits gives 0.3, so
    // the output is not the shortest form that round-trips.
    QTest::newRow("binary fraction") << Value(0.1 + 0.2) << QByteArray("0.3");
    QTest::newRow("third") << Value(1.0 / 3) << QByteArray("0.333333333333333");
    QTest::newRow("two thirds") << Value(-2.0 / 3) << QByteArray("-0.666666666666667");
    QTest::newRow("15 integer digits") << Value(123456789012345.0) << QByteArray("123456789012345");
    // Sixteen integer digits exceed the 15 kept, so 1234567890123456 rounds to 1.23456789012346
    // and is written with exponent 15.
    QTest::newRow("16 integer digits") << Value(1234567890123456.0) << QByteArray("1.23456789012346E15");
    // Exponents use a capital E with no plus sign and no leading zeros, and trailing zeros of the
    // mantissa are dropped.
    QTest::newRow("large") << Value(1e20) << QByteArray("1E20");
    QTest::newRow("largest") << Value(DBL_MAX) << QByteArray("1.79769313486232E308");
    // 0.00001 is still written in fixed notation, while 0.0000015 below it becomes 1.5E-6.
    QTest::newRow("smallest fixed") << Value(0.00001) << QByteArray("0.00001");
    QTest::newRow("small") << Value(0.0000015) << QByteArray("1.5E-6");
    QTest::newRow("tiny negative") << Value(-1e-300) << QByteArray("-1E-300");
    // Currency::fromUnits counts ten-thousandths: 125000 units is 12.5, 30000 is 3 and -1 is
    // -0.0001, all written as plain numbers.
    QTest::newRow("currency") << Value(Currency::fromUnits(125000)) << QByteArray("12.5");
    QTest::newRow("whole currency") << Value(Currency::fromUnits(30000)) << QByteArray("3");
    QTest::newRow("small currency") << Value(Currency::fromUnits(-1)) << QByteArray("-0.0001");

    QTest::newRow("slash, quote, CR LF, a grave")
        << Value(QStringLiteral("a/b\"c\r\nà")) << QByteArray(R"("a\/b\"c\r\n\u00e0")");
    QTest::newRow("backslash and control characters") << Value(QStringLiteral("\\\b\t\f\v") + QChar(0) + QChar(0x1F))
                                                      << QByteArray(R"("\\\b\t\f\u000b\u0000\u001f")");
    QTest::newRow("printable ASCII unchanged")
        << Value(QStringLiteral(" ~'<>&{}[]:,")) << QByteArray(R"(" ~'<>&{}[]:,")");
    QTest::newRow("delete and beyond") << Value(QStringLiteral("\x7f") + QChar(0xE8) + QChar(0x20AC))
                                       << QByteArray(R"("\u007f\u00e8\u20ac")");
    // A character outside the Basic Multilingual Plane is written as its two UTF-16 surrogates.
    QTest::newRow("surrogate pair") << Value(QString::fromUtf8("\xF0\x9F\x98\x80")) << QByteArray(R"("\ud83d\ude00")");

    // A default DateTime, day zero, is written as an empty string rather than as a date.
    QTest::newRow("day zero") << Value(sysutils::DateTime()) << QByteArray(R"("")");
    // Midnight drops the time part; other times are written with seconds, and milliseconds appear
    // only when non-zero, as three digits.
    QTest::newRow("date at midnight") << Value(moment(2014, 3, 1)) << QByteArray(R"("2014-03-01")");
    QTest::newRow("date and time") << Value(moment(2014, 3, 1, 10, 5)) << QByteArray(R"("2014-03-01T10:05:00")");
    QTest::newRow("milliseconds") << Value(moment(2014, 3, 1, 10, 5, 0, 250))
                                  << QByteArray(R"("2014-03-01T10:05:00.250")");
    // DateTime(0.5) is half a day after day zero, so no date part is written and the time reads
    // 12:00:00.
    QTest::newRow("time alone") << Value(sysutils::DateTime(0.5)) << QByteArray(R"("12:00:00")");
    QTest::newRow("time with milliseconds alone")
        << Value(sysutils::DateTime::fromDateAndTime(sysutils::dayZero(), QTime(0, 0, 0, 5)))
        << QByteArray(R"("00:00:00.005")");
    // A moment before day zero still writes its full date and time.
    QTest::newRow("before day zero") << Value(moment(1899, 12, 29, 6)) << QByteArray(R"("1899-12-29T06:00:00")");
    QTest::newRow("first year") << Value(moment(1, 1, 1)) << QByteArray(R"("0001-01-01")");
}

void TestRpcJson::writesScalars()
{
    QFETCH(Value, value);
    QFETCH(QByteArray, json);
    QCOMPARE(writeJson(value), json);
}

// Number formatting must follow neither Qt's default locale nor the C library locale, both
// switched here to Italian, whose decimal separator is a comma.
void TestRpcJson::writesNumbersWithPointWhateverTheLocale()
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    // When this locale is not installed setlocale leaves the C locale in place, and only the Qt
    // half of the check has effect.
    std::setlocale(LC_ALL, "it_IT.UTF-8");
    Record record;
    record.set(QStringLiteral("Prezzo"), 1234.5);
    record.set(QStringLiteral("Importo"), Currency::fromUnits(12345));
    record.set(QStringLiteral("Piccolo"), 2.5e-9);
    const QByteArray json = writeJson(record);
    // Both locales are restored before comparing, because a failing QCOMPARE returns from the slot
    // and would leave later cases under the Italian locale.
    std::setlocale(LC_ALL, "C");
    QLocale::setDefault(saved);
    // Members are written in insertion order, and the Currency of 12345 units becomes 1.2345.
    QCOMPARE(json, QByteArray(R"({"Prezzo":1234.5,"Importo":1.2345,"Piccolo":2.5E-9})"));
}

void TestRpcJson::refusesNumbersWithoutWrittenForm()
{
    // Only finite numbers have a JSON form, so NaN and both infinities make writeJson throw.
    for (const double value : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        QVERIFY_THROWS_EXCEPTION(Error, writeJson(value));
    }
    // Three million days after day zero lies beyond four-digit years, and an exception value has
    // no form through writeJson, though writeAnswer turns one into an error member.
    QVERIFY_THROWS_EXCEPTION(Error, writeJson(sysutils::DateTime(3e6)));
    QVERIFY_THROWS_EXCEPTION(Error, writeJson(Value::exception(QStringLiteral("x"))));
}

// A data set is written as \/dsfields, one definition per field with a one-letter type code, then
// \/dsrows; size appears only when non-zero and req only when true.
void TestRpcJson::writesDataSet()
{
    DataSet dataSet;
    dataSet.defineField({QStringLiteral("Camera"), FieldType::ft_String, 50});
    dataSet.defineField({QStringLiteral("Sesso"), FieldType::ft_Integer, 0, true});
    dataSet.defineField({QStringLiteral("Arrivo/Partenza"), FieldType::ft_DateTime});
    // appendRow makes the new row current, so the following setValue calls fill it; fields never
    // set in a row are left out of that row's object.
    dataSet.appendRow();
    dataSet.setValue(QStringLiteral("Camera"), QStringLiteral("12"));
    dataSet.setValue(QStringLiteral("Sesso"), 1);
    dataSet.appendRow();
    dataSet.setValue(QStringLiteral("Sesso"), 2);
    // Day zero is not the same as an unset value: it is written as an empty string, while unset
    // fields are omitted.
    dataSet.setValue(QStringLiteral("Arrivo/Partenza"), sysutils::DateTime());
    QCOMPARE(writeJson(dataSet), QByteArray(R"({"\/dsfields":[)"
                                            R"({"name":"Camera","type":"S","size":50},)"
                                            R"({"name":"Sesso","type":"I","req":true},)"
                                            R"({"name":"Arrivo\/Partenza","type":"D"}],)"
                                            R"("\/dsrows":[{"Camera":"12","Sesso":1},)"
                                            R"({"Sesso":2,"Arrivo\/Partenza":""}]})"));

    // An empty data set still writes both members, as empty arrays.
    QCOMPARE(writeJson(DataSet()), QByteArray(R"({"\/dsfields":[],"\/dsrows":[]})"));
}

void TestRpcJson::writesRequests()
{
    const JsonRpcCodec codec;
    QCOMPARE(codec.contentType(), QByteArray("application/json; charset=UTF-8"));

    Record credentials;
    credentials.set(QStringLiteral("Codice"), QStringLiteral("A1"));
    credentials.set(QStringLiteral("Password"), QStringLiteral("se/greto"));
    // Requests are written with members in the fixed order jsonrpc, id, method, params, and the
    // slash in the password is escaped.
    QCOMPARE(codec.writeRequest(1, QStringLiteral("GuestGetTemplConsis"), credentials),
             QByteArray(R"({"jsonrpc":"2.0","id":1,"method":"GuestGetTemplConsis",)"
                        R"("params":{"Codice":"A1","Password":"se\/greto"}})"));

    // An empty Record removes the params member altogether instead of writing it as {}.
    QCOMPARE(codec.writeRequest(2, QStringLiteral("Ping"), Record()),
             QByteArray(R"({"jsonrpc":"2.0","id":2,"method":"Ping"})"));

    Record params;
    // newRecord and newDataSet add a nested member and return a reference to it, so filling the
    // reference fills params.
    Record& struttura = params.newRecord(QStringLiteral("Struttura"));
    struttura.set(QStringLiteral("Codice"), QStringLiteral("A1"));
    // An empty QString and a zero stay as members, unlike the null Value set in the row below.
    struttura.set(QStringLiteral("Fax"), QString());
    struttura.set(QStringLiteral("TipologiaID"), 0);
    DataSet& ospiti = params.newDataSet(QStringLiteral("Ospiti"));
    ospiti.defineField({QStringLiteral("CodiceIdentificativo"), FieldType::ft_String, 50});
    ospiti.defineField({QStringLiteral("DataArrivo"), FieldType::ft_DateTime});
    ospiti.defineField({QStringLiteral("Tipologia"), FieldType::ft_Integer});
    ospiti.appendRow();
    ospiti.setValue(QStringLiteral("CodiceIdentificativo"), QStringLiteral("000012-001"));
    ospiti.setValue(QStringLiteral("DataArrivo"), moment(2014, 3, 1, 10, 5));
    // A null value is left out of the row object, although the field stays defined in \/dsfields.
    ospiti.setValue(QStringLiteral("Tipologia"), Value());
    QCOMPARE(codec.writeRequest(3, QStringLiteral("GuestSend"), params),
             QByteArray(R"({"jsonrpc":"2.0","id":3,"method":"GuestSend","params":{)"
                        R"("Struttura":{"Codice":"A1","Fax":"","TipologiaID":0},)"
                        R"("Ospiti":{"\/dsfields":[{"name":"CodiceIdentificativo","type":"S","size":50},)"
                        R"({"name":"DataArrivo","type":"D"},{"name":"Tipologia","type":"I"}],)"
                        R"("\/dsrows":[{"CodiceIdentificativo":"000012-001","DataArrivo":"2014-03-01T10:05:00"}]}}})"));
}

void TestRpcJson::writesAnswers()
{
    const JsonRpcCodec codec;
    // A plain value goes into result, null included, while an exception value becomes an error
    // object with code -32000 and its message.
    QCOMPARE(codec.writeAnswer(4, QStringLiteral("<html/>")),
             QByteArray(R"({"jsonrpc":"2.0","id":4,"result":"<html\/>"})"));
    QCOMPARE(codec.writeAnswer(5, Value()), QByteArray(R"({"jsonrpc":"2.0","id":5,"result":null})"));
    QCOMPARE(codec.writeAnswer(6, Value::exception(QStringLiteral("Password errata"))),
             QByteArray(R"({"jsonrpc":"2.0","id":6,"error":{"code":-32000,"message":"Password errata"}})"));
}

void TestRpcJson::readsRequests()
{
    const JsonRpcCodec codec;
    Record params;
    params.set(QStringLiteral("Codice"), QStringLiteral("A1"));
    params.newDataSet(QStringLiteral("Ospiti")).defineField({QStringLiteral("Nome"), FieldType::ft_String, 30});
    // A request is written and read back; params are then compared by writing both sides, so
    // member order and escaping must survive the round trip.
    const Request request = codec.readRequest(codec.writeRequest(7, QStringLiteral("GuestSend"), params));
    QCOMPARE(request.id, 7);
    QCOMPARE(request.method, QStringLiteral("GuestSend"));
    QCOMPARE(writeJson(Value(request.params)), writeJson(Value(params)));
    // The nested data set keeps its kind when read back, since readRequest recognises data sets
    // inside params.
    QCOMPARE(request.params.value(QStringLiteral("Ospiti")).kind(), ValueKind::DataSet);
    // A request without params reads as an empty Record.
    QCOMPARE(codec.readRequest(R"({"jsonrpc":"2.0","id":2,"method":"Ping"})").params.count(), 0);

    auto errorOf = [&](const QByteArray& body) {
        try {
            codec.readRequest(body);
        } catch (const Error& error) {
            return error.message();
        }
        return QString();
    };
    // A top-level value that is not an object gets one message; a missing method or params that
    // are not an object get the shorter one.
    QCOMPARE(errorOf("[1]"), QStringLiteral("Invalid JSON-RPC Object"));
    QCOMPARE(errorOf(R"({"jsonrpc":"2.0","id":1})"), QStringLiteral("Invalid JSON-RPC"));
    QCOMPARE(errorOf(R"({"jsonrpc":"2.0","id":1,"method":"A","params":[1]})"), QStringLiteral("Invalid JSON-RPC"));
    // Text left after the request object is refused, even a lone number after white space.
    QCOMPARE(errorOf(R"({"jsonrpc":"2.0","id":1,"method":"A"} 1)"),
             QStringLiteral("String contains more data than expected."));
}

// Each row reads text with data-set recognition on, checks the kind produced and writes the value
// again, so the written column shows how reading normalises the input.
void TestRpcJson::readsValues_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<ValueKind>("kind");
    // The value read, written again.
    QTest::addColumn<QByteArray>("written");

    // Whole numbers within 64 bits read as LargeInt; larger ones, and any with a point or
    // exponent, read as Float and write back with 15 significant digits.
    QTest::newRow("integer") << QByteArray("123") << ValueKind::LargeInt << QByteArray("123");
    // -0 reads as an integer, so it is simply zero.
    QTest::newRow("negative zero") << QByteArray("-0") << ValueKind::LargeInt << QByteArray("0");
    QTest::newRow("highest 64-bit") << QByteArray("9223372036854775807") << ValueKind::LargeInt
                                    << QByteArray("9223372036854775807");
    QTest::newRow("lowest 64-bit") << QByteArray("-9223372036854775808") << ValueKind::LargeInt
                                   << QByteArray("-9223372036854775808");
    QTest::newRow("beyond 64 bits") << QByteArray("12345678901234567890") << ValueKind::Float
                                    << QByteArray("1.23456789012346E19");
    QTest::newRow("22 digits") << QByteArray("1234567890123456789012") << ValueKind::Float
                               << QByteArray("1.23456789012346E21");
    QTest::newRow("decimals") << QByteArray("1.50") << ValueKind::Float << QByteArray("1.5");
    // An exponent makes a Float even when the value is whole, so 1E3 writes back as 1000.
    QTest::newRow("exponent") << QByteArray("1E3") << ValueKind::Float << QByteArray("1000");
    QTest::newRow("signed exponent") << QByteArray("-25e-1") << ValueKind::Float << QByteArray("-2.5");
    QTest::newRow("true") << QByteArray(" true ") << ValueKind::Boolean << QByteArray("true");
    QTest::newRow("null") << QByteArray("null") << ValueKind::Null << QByteArray("null");
    QTest::newRow("escapes") << QByteArray(R"("\"\\\/\b\f\n\r\t\u00E8")") << ValueKind::String
                             << QByteArray(R"("\"\\\/\b\f\n\r\t\u00e8")");
    // Raw UTF-8 is decoded into characters, which the writer then escapes.
    QTest::newRow("raw UTF-8") << QByteArray("\"\xC3\xA8 \xE2\x82\xAC\"") << ValueKind::String
                               << QByteArray(R"("\u00e8 \u20ac")");
    QTest::newRow("surrogate pair") << QByteArray(R"("\ud83d\ude00")") << ValueKind::String
                                    << QByteArray(R"("\ud83d\ude00")");
    // Dates are not recognised on reading and stay strings.
    QTest::newRow("date stays a string") << QByteArray(R"("2014-03-01")") << ValueKind::String
                                         << QByteArray(R"("2014-03-01")");
    QTest::newRow("array with white space")
        << QByteArray(" [ 1 ,\r\n null , \"a\" ,[] ] ") << ValueKind::Array << QByteArray(R"([1,null,"a",[]])");
    // Members whose value is null are dropped, while an empty nested object is kept.
    QTest::newRow("record drops null members")
        << QByteArray(R"({"a":null,"b":{}})") << ValueKind::Record << QByteArray(R"({"b":{}})");
    // Member names match without regard to case: the later INSERITI replaces the value, but the
    // name keeps its first spelling.
    QTest::newRow("record names without regard to case")
        << QByteArray(R"({"Inseriti":1,"INSERITI":2})") << ValueKind::Record << QByteArray(R"({"Inseriti":2})");
    // Multi-letter type codes such as WM survive the round trip, and an empty row object stays an
    // empty row.
    QTest::newRow("data set") << QByteArray(R"({"\/dsfields":[{"name":"x","type":"WM","size":5,"req":true}],)"
                                            R"("\/dsrows":[{"x":"v"},{}]})")
                              << ValueKind::DataSet
                              << QByteArray(R"({"\/dsfields":[{"name":"x","type":"WM","size":5,"req":true}],)"
                                            R"("\/dsrows":[{"x":"v"},{}]})");
    // Rows may precede the definitions; the written form puts the fields first, and y, null and
    // without a definition, disappears.
    QTest::newRow("data set, rows first") << QByteArray(R"({"\/dsrows":[{"x":1,"y":null}],)"
                                                        R"("\/dsfields":[{"name":"x","type":"SI"}]})")
                                          << ValueKind::DataSet
                                          << QByteArray(R"({"\/dsfields":[{"name":"x","type":"SI"}],)"
                                                        R"("\/dsrows":[{"x":1}]})");
    // Without definitions a field is created for the name met in the rows, here with type W.
    QTest::newRow("data set without definitions")
        << QByteArray(R"({"\/dsrows":[{"n":"a"}]})") << ValueKind::DataSet
        << QByteArray(R"({"\/dsfields":[{"name":"n","type":"W"}],"\/dsrows":[{"n":"a"}]})");
    QTest::newRow("slash not escaped: a record") << QByteArray(R"({"/dsfields":[],"/dsrows":[]})") << ValueKind::Record
                                                 << QByteArray(R"({"\/dsfields":[],"\/dsrows":[]})");
    QTest::newRow("slash as unicode escape: a record")
        << QByteArray(R"({"\u002fdsrows":[]})") << ValueKind::Record << QByteArray(R"({"\/dsrows":[]})");
    // Recognition looks only at the first member, so \/dsrows after another member is an ordinary
    // record member.
    QTest::newRow("data set as second member: a record")
        << QByteArray(R"({"a":1,"\/dsrows":[]})") << ValueKind::Record << QByteArray(R"({"a":1,"\/dsrows":[]})");
}

void TestRpcJson::readsValues()
{
    QFETCH(QByteArray, json);
    QFETCH(ValueKind, kind);
    QFETCH(QByteArray, written);
    const Value value = readJson(json, true);
    QCOMPARE(value.kind(), kind);
    QCOMPARE(writeJson(value), written);
}

void TestRpcJson::recognisesDataSetsOnlyWhenAsked()
{
    const QByteArray json = R"({"\/dsfields":[{"name":"x","type":"S"}],"\/dsrows":[{"x":"v"}]})";
    // With recognition off the same text is a record whose /dsrows member is a plain array, looked
    // up by its unescaped name.
    const Value value = readJson(json, false);
    QCOMPARE(value.kind(), ValueKind::Record);
    QCOMPARE(value.record().value(QStringLiteral("/dsrows")).array().count(), 1);

    const QByteArray twoValues = json + " " + json;
    // JsonReader returns one value per read call from text holding several, unlike readJson, which
    // refuses anything after the first value; atEnd turns true only after the last read.
    JsonReader reader(twoValues, true);
    QCOMPARE(reader.read().kind(), ValueKind::DataSet);
    QVERIFY(!reader.atEnd());
    // Data-set field names are also looked up without regard to case, so X finds the field x.
    QCOMPARE(reader.read().dataSet().value(QStringLiteral("X")).toString(), QStringLiteral("v"));
    QVERIFY(reader.atEnd());
}

// Each row gives text and the exact message readError must return: running out of text gives
// endOfData, other faults an English reader message or invalidJson with an Italian detail of what
// was expected and found.
void TestRpcJson::refusesBadInput_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("error");

    QTest::newRow("empty") << QByteArray() << endOfData;
    QTest::newRow("white space") << QByteArray(" \r\n\t") << endOfData;
    // A character that cannot start a value is named in the message; for invalid UTF-8 that is
    // U+FFFD, and for a NUL byte the NUL itself.
    QTest::newRow("letter") << QByteArray("x") << QStringLiteral("JSON Error: Type identifier expected, x found.");
    QTest::newRow("single quote") << QByteArray("'a'")
                                  << QStringLiteral("JSON Error: Type identifier expected, ' found.");
    QTest::newRow("plus sign") << QByteArray("+1") << QStringLiteral("JSON Error: Type identifier expected, + found.");
    QTest::newRow("non-ASCII character") << QByteArray("\xC3\xA8")
                                         << QStringLiteral("JSON Error: Type identifier expected, è found.");
    QTest::newRow("invalid UTF-8") << QByteArray("\xFF")
                                   << QStringLiteral("JSON Error: Type identifier expected, ") + QChar(0xFFFD) +
                                          QStringLiteral(" found.");
    QTest::newRow("nul byte") << QByteArray("\0", 1)
                              << QStringLiteral("JSON Error: Type identifier expected, ") + QChar(0) +
                                     QStringLiteral(" found.");
    // Literals are case sensitive, and a misspelt one is reported by its first character rather
    // than where it goes wrong.
    QTest::newRow("capital literal") << QByteArray("True")
                                     << QStringLiteral("JSON Error: Type identifier expected, T found.");
    QTest::newRow("misspelt literal") << QByteArray("nul1")
                                      << QStringLiteral("JSON Error: Type identifier expected, n found.");
    // A literal cut by the end of text counts as end of data, not as an unknown identifier.
    QTest::newRow("cut literal") << QByteArray("[fals") << endOfData;
    QTest::newRow("open object") << QByteArray(R"({"a":1)") << endOfData;
    QTest::newRow("open array") << QByteArray("[1,2") << endOfData;
    QTest::newRow("open string") << QByteArray(R"("abc)") << endOfData;
    QTest::newRow("missing colon") << QByteArray(R"({"a" 1})") << invalidJson(QStringLiteral("atteso ':', trovato 1"));
    QTest::newRow("missing comma in array")
        << QByteArray("[1 2]") << invalidJson(QStringLiteral("atteso ',' o ']', trovato 2"));
    QTest::newRow("missing comma in object")
        << QByteArray(R"({"a":1 "b":2})") << invalidJson(QStringLiteral("atteso ',' o '}', trovato \""));
    QTest::newRow("trailing comma in object")
        << QByteArray(R"({"a":1,})") << invalidJson(QStringLiteral("atteso '\"', trovato }"));
    // After a comma in an array a value is required, so ] is reported as a bad start of value,
    // unlike an object, where a quoted name is expected.
    QTest::newRow("trailing comma in array")
        << QByteArray("[1,]") << QStringLiteral("JSON Error: Type identifier expected, ] found.");
    QTest::newRow("name without quotes") << QByteArray("{a:1}")
                                         << invalidJson(QStringLiteral("atteso '\"', trovato a"));
    // Leading zeros, a sign without digits and a point without decimals are invalid; the detail
    // quotes the text read so far, including the character that broke it, as in 1.].
    QTest::newRow("leading zero") << QByteArray("01") << invalidJson(QStringLiteral("numero non valido 01"));
    QTest::newRow("minus alone") << QByteArray("-") << endOfData;
    QTest::newRow("minus letter") << QByteArray("-x") << invalidJson(QStringLiteral("numero non valido -x"));
    QTest::newRow("point without decimals")
        << QByteArray("[1.]") << invalidJson(QStringLiteral("numero non valido 1.]"));
    // An exponent sign with nothing after it is end of data, since digits could still follow.
    QTest::newRow("exponent without digits") << QByteArray("1e+") << endOfData;
    // Numbers that overflow or underflow a double are refused rather than turned into infinity or
    // zero; 1e-400 is below even the smallest subnormal.
    QTest::newRow("huge number") << QByteArray("1e999")
                                 << invalidJson(QStringLiteral("numero fuori dall'intervallo ammesso 1e999"));
    QTest::newRow("huge negative number")
        << QByteArray("-1.5E400") << invalidJson(QStringLiteral("numero fuori dall'intervallo ammesso -1.5E400"));
    QTest::newRow("tiny number") << QByteArray("1e-400")
                                 << invalidJson(QStringLiteral("numero fuori dall'intervallo ammesso 1e-400"));
    // A 401-digit integer also overflows; the detail keeps only its first 40 characters and
    // appends three dots.
    QTest::newRow("very long number") << QByteArray("1" + QByteArray(400, '0'))
                                      << invalidJson(QStringLiteral("numero fuori dall'intervallo ammesso 1") +
                                                     QString(39, u'0') + QStringLiteral("..."));
    QTest::newRow("invalid escape") << QByteArray(R"("a\x")")
                                    << invalidJson(QStringLiteral("sequenza di escape non valida \\x"));
    // The detail quotes the escape up to and including the first bad hex digit.
    QTest::newRow("invalid hex digit") << QByteArray(R"("\u12g4")")
                                       << invalidJson(QStringLiteral("sequenza di escape non valida \\u12g"));
    QTest::newRow("cut unicode escape") << QByteArray(R"("\u12)") << endOfData;
    QTest::newRow("cut escape") << QByteArray(R"("\)") << endOfData;
    QTest::newRow("lone high surrogate") << QByteArray(R"("\ud800")")
                                         << invalidJson(QStringLiteral("surrogato UTF-16 spaiato \\ud800"));
    QTest::newRow("high surrogate then letter")
        << QByteArray(R"("\ud800A")") << invalidJson(QStringLiteral("surrogato UTF-16 spaiato \\ud800"));
    QTest::newRow("high surrogate then other escape")
        << QByteArray(R"("\ud800\u0041")") << invalidJson(QStringLiteral("surrogato UTF-16 spaiato \\ud800\\u0041"));
    QTest::newRow("two high surrogates") << QByteArray(R"("\ud800\ud800")")
                                         << invalidJson(QStringLiteral("surrogato UTF-16 spaiato \\ud800\\ud800"));
    QTest::newRow("lone low surrogate") << QByteArray(R"("\udc00")")
                                        << invalidJson(QStringLiteral("surrogato UTF-16 spaiato \\udc00"));
    // readJson accepts exactly one value, with only white space after it.
    QTest::newRow("second value") << QByteArray("{} {}") << QStringLiteral("String contains more data than expected.");
    QTest::newRow("text after value") << QByteArray("[1]x")
                                      << QStringLiteral("String contains more data than expected.");
    // An unknown type code gets its own English message, while a missing name, a negative or
    // textual size, or a definition that is not an object share one Italian detail.
    QTest::newRow("unknown field type") << QByteArray(R"({"\/dsfields":[{"name":"a","type":"ZZ"}],"\/dsrows":[]})")
                                        << QStringLiteral("Unknown or unsupported Field Type");
    QTest::newRow("field without name") << QByteArray(R"({"\/dsfields":[{"type":"S"}]})")
                                        << invalidJson(QStringLiteral("definizione di campo non valida"));
    QTest::newRow("field with negative size") << QByteArray(R"({"\/dsfields":[{"name":"a","type":"S","size":-1}]})")
                                              << invalidJson(QStringLiteral("definizione di campo non valida"));
    QTest::newRow("field with text size") << QByteArray(R"({"\/dsfields":[{"name":"a","type":"S","size":"5"}]})")
                                          << invalidJson(QStringLiteral("definizione di campo non valida"));
    QTest::newRow("field that is no object")
        << QByteArray(R"({"\/dsfields":["a"]})") << invalidJson(QStringLiteral("definizione di campo non valida"));
    // A data-set object may hold only \/dsfields and \/dsrows, each once; the offending name is
    // quoted in its escaped written form.
    QTest::newRow("other data set member")
        << QByteArray(R"({"\/dsrows":[],"x":1})")
        << invalidJson(QStringLiteral("membro inatteso della tabella di dati \"x\""));
    QTest::newRow("rows twice") << QByteArray(R"({"\/dsrows":[],"\/dsrows":[]})")
                                << invalidJson(QStringLiteral("membro inatteso della tabella di dati \"\\/dsrows\""));
    QTest::newRow("rows not an array") << QByteArray(R"({"\/dsrows":{}})")
                                       << invalidJson(QStringLiteral("atteso '[', trovato {"));
    QTest::newRow("row not an object") << QByteArray(R"({"\/dsrows":[1]})")
                                       << invalidJson(QStringLiteral("atteso '{', trovato 1"));
    // The writer would write such a field, and the reader then refuse it.
    QTest::newRow("row member without a name")
        << QByteArray(R"({"\/dsrows":[{"":""}]})") << invalidJson(QStringLiteral("campo senza nome"));

    // Hostile answers that would take memory far beyond their size.
    QByteArray rowsDefineFields = R"({"jsonrpc":"2.0","id":1,"result":{"\/dsrows":[)";
    // Each of the 5000 single-member rows adds a new field, so the table grows as rows times
    // fields; the reader refuses it on reaching 549 rows and 549 fields, both counts shown in the
    // message.
    for (int i = 0; i < 5000; ++i)
        rowsDefineFields += (i > 0 ? ",{\"f" : "{\"f") + QByteArray::number(i) + "\":1}";
    QTest::newRow("rows that each name a new field")
        << rowsDefineFields + "]}}"
        << QStringLiteral("I dati ricevuti sono stati rifiutati: una loro tabella di 549 righe e 549 campi occuperebbe "
                          "troppa memoria per la dimensione del testo che la contiene.");
    QByteArray declared = R"({"\/dsfields":[)";
    // 1025 declared fields are one over the limit of 1024 given in the message.
    for (int i = 0; i < 1025; ++i)
        declared += (i > 0 ? ",{\"name\":\"f" : "{\"name\":\"f") + QByteArray::number(i) + "\",\"type\":\"S\"}";
    QTest::newRow("more fields than a data set may have")
        << declared + "]}"
        << QStringLiteral("I dati ricevuti sono stati rifiutati: una loro tabella ha più di 1024 campi.");
    // Chopping at the last ",{" removes the final definition, leaving exactly 1024 fields, ending
    // with f1023, for the texts built below.
    declared.chop(declared.size() - declared.lastIndexOf(",{"));
    QByteArray sparseRows = declared + R"(],"\/dsrows":[)";
    // Rows of one short value against 1024 fields are refused at 1266 rows, long before the 20000
    // written.
    for (int i = 0; i < 20000; ++i)
        sparseRows += i > 0 ? R"(,{"f1023":"x"})" : R"({"f1023":"x"})";
    QTest::newRow("many fields, rows of one value")
        << sparseRows + "]}"
        << QStringLiteral(
               "I dati ricevuti sono stati rifiutati: una loro tabella di 1266 righe e 1024 campi occuperebbe "
               "troppa memoria per la dimensione del testo che la contiene.");
    // However long the text, a table stays within what memory can hold.
    QByteArray beyondAnyAnswer = declared + R"(],"\/dsrows":[)";
    // 2049 rows of 1024 fields make 2,098,176 values, just above the maximum of 2,097,152, or 2048
    // rows; the 600 KiB of trailing spaces make the refusal come from that maximum rather than the
    // size-based check.
    for (int i = 0; i < 2049; ++i)
        beyondAnyAnswer += i > 0 ? R"(,{"f1023":1})" : R"({"f1023":1})";
    QTest::newRow("a table beyond what any answer holds")
        << beyondAnyAnswer + "]}" + QByteArray(600 * 1024, ' ')
        << QStringLiteral("I dati ricevuti sono stati rifiutati: una loro tabella di 2049 righe e 1024 campi supera il "
                          "massimo di 2097152 valori.");
}

void TestRpcJson::refusesBadInput()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, error);
    QCOMPARE(readError(json), error);
}

// A valid answer holding integers, literals, escapes, surrogates, exponents, a data set and empty
// containers is cut at every length short of the whole; each prefix must give endOfData, never
// another parse error.
void TestRpcJson::everyTruncationIsEndOfData()
{
    const QByteArray json = R"({"jsonrpc":"2.0","id":12,"result":{"Ricevuta":-9223372036854775808,)"
                            R"("SpedizioneOK":false,"Ok":true,"Nota":null,"Errore":"Citt\u00e0 \"x\" \ud83d\ude00",)"
                            R"("Prezzo":-12.5e-3,"LogData":{"\/dsfields":[{"name":"Validazione","type":"S",)"
                            R"("size":200,"req":true}],"\/dsrows":[{"Validazione":"OK"},{}]},"Lista":[[],{},0]}})";
    // The whole text must read without error first, so failures in the loop come from the cut
    // alone.
    QVERIFY(readError(json).isEmpty());
    for (qsizetype length = 0; length < json.size(); ++length)
        QCOMPARE(readError(json.left(length)), endOfData);
}

// Each row opens 100000 levels without closing them, far past JsonReader::maxDepth, so the depth
// check must fire before the end of text is reached.
void TestRpcJson::deepNestingIsRefused_data()
{
    QTest::addColumn<QByteArray>("json");
    const int levels = 100000;
    QTest::newRow("arrays") << QByteArray(levels, '[');
    QTest::newRow("records") << QByteArray(R"({"a":)").repeated(levels);
    // Nesting inside data-set rows counts against the same limit.
    QTest::newRow("inside data set rows") << QByteArray(R"({"\/dsrows":[{"a":)").repeated(levels);
}

void TestRpcJson::deepNestingIsRefused()
{
    QFETCH(QByteArray, json);
    QCOMPARE(readError(json), invalidJson(QStringLiteral("annidamento troppo profondo")));

    // Exactly maxDepth nested arrays, opened and closed, must still read without error.
    const QByteArray deepest = QByteArray(JsonReader::maxDepth, '[') + QByteArray(JsonReader::maxDepth, ']');
    QVERIFY(readError(deepest).isEmpty());
}

// Rows give a response body and either the expected result written as JSON or the expected error;
// an empty error means success.
void TestRpcJson::readsAnswers_data()
{
    QTest::addColumn<QByteArray>("body");
    // The answer written as JSON, or the error of the call.
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("error");

    QTest::newRow("result") << QByteArray(R"({"jsonrpc":"2.0","id":1,"result":"<form\/>"})")
                            << QByteArray(R"("<form\/>")") << QString();
    // Envelope member names also match without regard to case, id may be absent, and white space
    // around the object is allowed.
    QTest::newRow("names without regard to case")
        << QByteArray(R"( {"JSONRPC":"2.0","Result":5} )") << QByteArray("5") << QString();
    // An answer with neither result nor error yields a null value, not an error.
    QTest::newRow("neither result nor error")
        << QByteArray(R"({"jsonrpc":"2.0","id":1})") << QByteArray("null") << QString();
    // A null error member is ignored, as null members are dropped on reading.
    QTest::newRow("null error") << QByteArray(R"({"jsonrpc":"2.0","error":null,"result":1})") << QByteArray("1")
                                << QString();
    // A data set inside result is recognised and written back with its empty field list.
    QTest::newRow("data set result") << QByteArray(R"({"jsonrpc":"2.0","result":{"\/dsrows":[]}})")
                                     << QByteArray(R"({"\/dsfields":[],"\/dsrows":[]})") << QString();
    // An empty body and a repeated answer get their own messages, distinct from readJson's.
    QTest::newRow("empty body") << QByteArray("  ") << QByteArray() << QStringLiteral("Response missing a result.");
    QTest::newRow("two answers") << QByteArray(R"({"jsonrpc":"2.0","result":1}{"jsonrpc":"2.0","result":2})")
                                 << QByteArray() << QStringLiteral("More Results received than Calls sent.");
    QTest::newRow("array") << QByteArray("[1]") << QByteArray() << QStringLiteral("Invalid JSON-RPC Object");
    // The envelope itself must be a record; a data set at top level is refused like an array.
    QTest::newRow("data set") << QByteArray(R"({"\/dsfields":[],"\/dsrows":[]})") << QByteArray()
                              << QStringLiteral("Invalid JSON-RPC Object");
    QTest::newRow("without jsonrpc") << QByteArray(R"({"id":1,"result":1})") << QByteArray()
                                     << QStringLiteral("Invalid JSON-RPC");
    QTest::newRow("jsonrpc not a string")
        << QByteArray(R"({"jsonrpc":2,"result":1})") << QByteArray() << QStringLiteral("Invalid JSON-RPC");
    // An error member must be an object carrying a message.
    QTest::newRow("error not an object") << QByteArray(R"({"jsonrpc":"2.0","error":"boom"})") << QByteArray()
                                         << QStringLiteral("Invalid JSON-RPC");
    QTest::newRow("error without message")
        << QByteArray(R"({"jsonrpc":"2.0","error":{"code":1}})") << QByteArray() << QStringLiteral("Invalid JSON-RPC");
    QTest::newRow("broken") << QByteArray(R"({"jsonrpc":"2.0","result":)") << QByteArray() << endOfData;
    // A non-JSON page gives the reader's own message, naming its first character.
    QTest::newRow("HTML page") << QByteArray("<html>") << QByteArray()
                               << QStringLiteral("JSON Error: Type identifier expected, < found.");
}

void TestRpcJson::readsAnswers()
{
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, answer);
    QFETCH(QString, error);
    QCOMPARE(answerError(body), error);
    // A successful row calls readAnswer a second time to get the value to write.
    if (error.isEmpty())
        QCOMPARE(writeJson(JsonRpcCodec().readAnswer(body)), answer);
}

void TestRpcJson::readsGuestSendAnswer()
{
    const JsonRpcCodec codec;
    // An error object does not make readAnswer throw; it comes back as an exception value carrying
    // the message unchanged, CR LF included.
    const Value failure = codec.readAnswer(
        R"({"jsonrpc":"2.0","id":7,"error":{"code":-32000,"message":"Codice struttura \"A1\" errato\r\n"}})");
    QVERIFY(failure.isException());
    QCOMPARE(failure.exceptionMessage(), QStringLiteral("Codice struttura \"A1\" errato\r\n"));

    const QByteArray body = R"({"jsonrpc":"2.0","id":8,"result":{"Ricevuta":12345678901,"SpedizioneOK":false,)"
                            R"("Inseriti":1,"LogData":{"\/dsfields":[{"name":"CodiceIdentificativo","type":"S",)"
                            R"("size":50},{"name":"Validazione","type":"S","size":255}],"\/dsrows":[)"
                            R"({"CodiceIdentificativo":"000012-001","Validazione":"Data di nascita mancante"},)"
                            R"({"CodiceIdentificativo":"000012-002"}]}}})";
    const Value answer = codec.readAnswer(body);
    const Record& result = answer.record();
    // 12345678901 exceeds 32 bits, so it is read through toLargeInt.
    QCOMPARE(result.value(QStringLiteral("Ricevuta")).toLargeInt(), 12345678901);
    QCOMPARE(result.value(QStringLiteral("SpedizioneOK")).toBoolean(), false);
    QCOMPARE(result.value(QStringLiteral("Inseriti")).toInteger(), 1);
    // A member absent from the record reads as an empty string through toString.
    QCOMPARE(result.value(QStringLiteral("Errore")).toString(), QString());
    // Held by value and non-const because first and next move the current row.
    DataSet logData = result.value(QStringLiteral("LogData")).dataSet();
    // The definition compares equal to a FieldDef with req left at its default, so name, type and
    // size are kept from the text.
    QCOMPARE(logData.field(1), (FieldDef{QStringLiteral("Validazione"), FieldType::ft_String, 255}));
    QCOMPARE(logData.rowCount(), 2);
    logData.first();
    // Field lookup ignores case, so validazione finds Validazione.
    QCOMPARE(logData.value(QStringLiteral("validazione")).toString(), QStringLiteral("Data di nascita mancante"));
    logData.next();
    // The second row has no Validazione member, so its value is null.
    QVERIFY(logData.value(QStringLiteral("Validazione")).isNull());

    // Written with a plain slash the data set arrives as a record and cannot be read as one.
    QByteArray plain = body;
    plain.replace(R"(\/ds)", "/ds");
    const Value record = codec.readAnswer(plain).record().value(QStringLiteral("LogData"));
    QCOMPARE(record.kind(), ValueKind::Record);
    // dataSet() on a record throws instead of converting it.
    QVERIFY_THROWS_EXCEPTION(Error, record.dataSet());
}

// Runs the cases without a GUI application; the moc include supplies the meta-object code for the
// Q_OBJECT class defined in this .cpp.
QTEST_GUILESS_MAIN(TestRpcJson)
#include "tst_rpcjson.moc"
