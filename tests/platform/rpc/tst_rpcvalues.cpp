/*
 * Checks the rpc value model through what it does when used: Record members found by name without
 * regard to case, Array gaps, the DataSet cursor and field definitions, conversions between value
 * kinds, field type codes, QVariant bridging and Currency parsing limits. Most cases build a
 * value, read it back through an accessor, and compare either its writeJson output or the Italian
 * Error message, so a change to any wording or JSON form shows up here. Calls that should throw
 * are wrapped in failureMessageOf, and its result is compared with the expected message. Each
 * data-driven case pairs a _data slot that fills rows with a slot that fetches one row per run.
 */
#include "FailureMessage.h"
#include "rpc/Array.h"
#include "rpc/DataSet.h"
#include "rpc/Error.h"
#include "rpc/FieldType.h"
#include "rpc/JsonWriter.h"
#include "rpc/Record.h"

#include <QTest>

using namespace rpc;

// Registers Value and ValueKind with the meta-type system so QTest::addColumn and QFETCH can carry
// them as test data columns.
Q_DECLARE_METATYPE(rpc::Value)
Q_DECLARE_METATYPE(rpc::ValueKind)

namespace {

// Builds a date-time from calendar parts with time parts defaulting to zero, so moment(2014, 3, 1)
// is midnight of that day.
sysutils::DateTime moment(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int ms = 0)
{
    return sysutils::DateTime::fromDateAndTime(QDate(year, month, day), QTime(hour, minute, second, ms));
}

// The value read through the accessor of the kind.
Value readAs(const Value& value, ValueKind kind)
{
    // Each case calls the one accessor that converts to that kind and wraps the result back into a
    // Value so writeJson can print it; a conversion that cannot succeed throws Error from inside
    // the accessor.
    switch (kind) {
    case ValueKind::Boolean:
        return value.toBoolean();
    case ValueKind::Integer:
        return value.toInteger();
    case ValueKind::LargeInt:
        return value.toLargeInt();
    case ValueKind::Float:
        return value.toFloat();
    case ValueKind::Currency:
        return value.toCurrency();
    case ValueKind::String:
        return value.toString();
    case ValueKind::DateTime:
        return value.toDateTime();
    // Kinds without a converting accessor here pass the value through unchanged.
    default:
        return value;
    }
}

} // namespace

// Each private slot is one QtTest case run by QTEST_GUILESS_MAIN; a slot named X_data supplies the
// rows that slot X fetches.
class TestRpcValues : public QObject {
    Q_OBJECT

private slots:
    void recordKeepsFirstSettingOrderAndSpelling();
    void recordNullOnAbsentMemberAddsNothing();
    void recordFindsManyMembersWithoutRegardToCase();
    void nestedContainersStayReachable();
    void arrayFillsGapsWithNull();
    void dataSetRowsAndCursor();
    void dataSetSettingUnknownFieldDefinesIt();
    void dataSetRefusesValuesWithoutCurrentRow();
    void conversions_data();
    void conversions();
    void convertedKeepsNull();
    void containersReadOnlyAsThemselves();
    void fieldTypesHaveTheirOrdinalsAndCodes();
    void fieldTypeValueKinds();
    void variants();
    void currencyLimits_data();
    void currencyLimits();
};

// Names match without regard to case, but a member keeps the spelling and position it had when
// first set: setting CODICE replaces the value of Codice, count stays 2, and the JSON still writes
// Codice first.
void TestRpcValues::recordKeepsFirstSettingOrderAndSpelling()
{
    Record record;
    record.set(QStringLiteral("Codice"), QStringLiteral("A1"));
    record.set(QStringLiteral("Password"), QStringLiteral("x"));
    record.set(QStringLiteral("CODICE"), QStringLiteral("B2"));
    QCOMPARE(record.count(), 2);
    QCOMPARE(record.name(0), QStringLiteral("Codice"));
    QCOMPARE(record.value(QStringLiteral("codice")).toString(), QStringLiteral("B2"));
    QCOMPARE(writeJson(record), QByteArray(R"({"Codice":"B2","Password":"x"})"));
}

// Setting null on a member that does not exist is a no-op, yet setting null on an existing member
// keeps it with a null value, which is why PREZZO_MAX still appears in the JSON as null.
void TestRpcValues::recordNullOnAbsentMemberAddsNothing()
{
    Record record;
    record.set(QStringLiteral("PREZZO_MIN"), Value());
    QCOMPARE(record.count(), 0);
    QVERIFY(record.value(QStringLiteral("PREZZO_MIN")).isNull());
    record.set(QStringLiteral("PREZZO_MAX"), 0.0);
    record.set(QStringLiteral("PREZZO_MAX"), Value());
    QCOMPARE(writeJson(record), QByteArray(R"({"PREZZO_MAX":null})"));
}

// Forty members test lookup by name at a larger size: CAMPO7 overwrites Campo7 in place, so count
// stays 40 and name(7) keeps the first spelling, while indexOf gives -1 for a name never set.
void TestRpcValues::recordFindsManyMembersWithoutRegardToCase()
{
    Record record;
    for (int i = 0; i < 40; ++i)
        record.set(QStringLiteral("Campo%1").arg(i), i);
    record.set(QStringLiteral("CAMPO7"), 700);
    QCOMPARE(record.count(), 40);
    QCOMPARE(record.value(QStringLiteral("campo7")).toInteger(), 700);
    QCOMPARE(record.value(QStringLiteral("campo39")).toInteger(), 39);
    QCOMPARE(record.indexOf(QStringLiteral("Campo40")), -1);
    QCOMPARE(record.name(7), QStringLiteral("Campo7"));
}

// The references returned by newRecord, newDataSet and newArray are only used after thirty more
// members are added, so adding members must never move earlier containers; storage that relocated
// them would leave these references dangling.
void TestRpcValues::nestedContainersStayReachable()
{
    Record params;
    Record& struttura = params.newRecord(QStringLiteral("Struttura"));
    DataSet& ospiti = params.newDataSet(QStringLiteral("Ospiti"));
    Array& values = params.newArray(QStringLiteral("Values"));
    for (int i = 0; i < 30; ++i)
        params.set(QStringLiteral("Extra%1").arg(i), i);
    struttura.set(QStringLiteral("Codice"), QStringLiteral("A1"));
    ospiti.defineField({QStringLiteral("Camera"), FieldType::ft_String, 25});
    // Setting index 1 of an empty array fills index 0 with null, hence the leading null in the
    // JSON.
    values.newRecord(1).set(QStringLiteral("ID"), 0);
    QCOMPARE(params.value(QStringLiteral("Struttura")).record().value(QStringLiteral("Codice")).toString(),
             QStringLiteral("A1"));
    QCOMPARE(params.value(QStringLiteral("Ospiti")).dataSet().fieldCount(), 1);
    QCOMPARE(writeJson(params.value(QStringLiteral("Values"))), QByteArray(R"([null,{"ID":0}])"));
}

void TestRpcValues::arrayFillsGapsWithNull()
{
    Array array;
    // Setting index 2 grows the array to three items, the two skipped ones null.
    array.set(2, QStringLiteral("c"));
    QCOMPARE(array.count(), 3);
    QVERIFY(array.value(0).isNull());
    // Reading past the end gives null instead of failing.
    QVERIFY(array.value(7).isNull());
    QCOMPARE(writeJson(array), QByteArray(R"([null,null,"c"])"));
    // A negative index is refused with an Error instead of growing the array.
    QCOMPARE(failureMessageOf([&] { array.set(-1, 1); }),
             QStringLiteral("L'indice -1 è fuori dai limiti dell'elenco di valori."));
}

void TestRpcValues::dataSetRowsAndCursor()
{
    DataSet dataSet;
    dataSet.defineField({QStringLiteral("CodiceIdentificativo"), FieldType::ft_String, 50});
    dataSet.defineField({QStringLiteral("Validazione"), FieldType::ft_String, 200, true});
    // With no rows the cursor is already at end.
    QVERIFY(dataSet.eof());
    // appendRow both adds a row and makes it current, so the setValue that follows writes into it;
    // after the second append row() is 1.
    dataSet.appendRow();
    dataSet.setValue(QStringLiteral("codiceidentificativo"), QStringLiteral("000012-001"));
    dataSet.appendRow();
    QCOMPARE(dataSet.row(), 1);
    // Fields can also be addressed by position, and position 1 is Validazione.
    dataSet.setValue(1, QStringLiteral("Errore"));

    QStringList seen;
    // first, next and eof walk the rows in order; unset cells read as null, which toString turns
    // into an empty string, giving 000012-001| and |Errore.
    for (dataSet.first(); !dataSet.eof(); dataSet.next())
        seen << dataSet.value(QStringLiteral("CodiceIdentificativo")).toString() + u'|' +
                    dataSet.value(QStringLiteral("VALIDAZIONE")).toString();
    QCOMPARE(seen, QStringList({QStringLiteral("000012-001|"), QStringLiteral("|Errore")}));
    QVERIFY(dataSet.value(0, 1).isNull());

    // A definition whose name matches an existing field without regard to case replaces that field
    // in place: the count stays 2, the first spelling stays, and size and the last flag fall back
    // to 0 and false.
    dataSet.defineField({QStringLiteral("validazione"), FieldType::ft_Memo});
    QCOMPARE(dataSet.fieldCount(), 2);
    QCOMPARE(dataSet.field(1), (FieldDef{QStringLiteral("Validazione"), FieldType::ft_Memo, 0, false}));
    // clear drops both the field definitions and the rows.
    dataSet.clear();
    QCOMPARE(dataSet.fieldCount(), 0);
    QCOMPARE(dataSet.rowCount(), 0);
}

void TestRpcValues::dataSetSettingUnknownFieldDefinesIt()
{
    DataSet dataSet;
    dataSet.appendRow();
    // Setting null on an unknown field defines nothing, the same rule Record uses for absent
    // members.
    dataSet.setValue(QStringLiteral("Nota"), Value());
    QCOMPARE(dataSet.fieldCount(), 0);
    // A non-null value on an unknown field defines it, with the type taken from the value's kind:
    // a qint64 gives ft_Largeint and a date-time gives ft_DateTime, in the order they were first
    // set.
    dataSet.setValue(QStringLiteral("Ricevuta"), qint64(5));
    dataSet.setValue(QStringLiteral("Arrivo"), moment(2014, 3, 1));
    QCOMPARE(dataSet.field(0), (FieldDef{QStringLiteral("Ricevuta"), FieldType::ft_Largeint}));
    QCOMPARE(dataSet.field(1), (FieldDef{QStringLiteral("Arrivo"), FieldType::ft_DateTime}));
}

void TestRpcValues::dataSetRefusesValuesWithoutCurrentRow()
{
    DataSet dataSet;
    dataSet.defineField({QStringLiteral("A"), FieldType::ft_Integer});
    // With no rows there is no current row, so writing by position fails.
    QCOMPARE(failureMessageOf([&] { dataSet.setValue(0, 1); }),
             QStringLiteral("La tabella di dati non ha una riga corrente."));
    dataSet.appendRow();
    // next past the only row leaves the cursor at end, which again counts as no current row.
    dataSet.next();
    QCOMPARE(failureMessageOf([&] { dataSet.setValue(QStringLiteral("A"), 1); }),
             QStringLiteral("La tabella di dati non ha una riga corrente."));
    // setRow checks its bound: with one row, row 5 is out of range.
    QCOMPARE(failureMessageOf([&] { dataSet.setRow(5); }),
             QStringLiteral("La riga 5 è fuori dai limiti della tabella di dati."));
    // Reading, unlike writing, gives null when there is no current row.
    QVERIFY(dataSet.value(QStringLiteral("A")).isNull());
}

void TestRpcValues::conversions_data()
{
    QTest::addColumn<Value>("value");
    QTest::addColumn<ValueKind>("kind");
    // The converted value as JSON, or the error when it cannot be converted.
    QTest::addColumn<QByteArray>("json");
    // An empty error means the conversion must succeed; otherwise the json column is empty and the
    // caught message must match the error exactly.
    QTest::addColumn<QString>("error");

    // Null reads as the kind's default: 0 for an integer and an empty string for text or a
    // date-time.
    QTest::newRow("null as integer") << Value() << ValueKind::Integer << QByteArray("0") << QString();
    QTest::newRow("null as string") << Value() << ValueKind::String << QByteArray(R"("")") << QString();
    QTest::newRow("null as date-time") << Value() << ValueKind::DateTime << QByteArray(R"("")") << QString();
    // Booleans become capitalised text, True.
    QTest::newRow("true as string") << Value(true) << ValueKind::String << QByteArray(R"("True")") << QString();
    // Text to Boolean accepts TRUE without regard to case and 0 as false, but refuses si.
    QTest::newRow("string TRUE as Boolean")
        << Value(QStringLiteral("TRUE")) << ValueKind::Boolean << QByteArray("true") << QString();
    QTest::newRow("string 0 as Boolean") << Value(QStringLiteral("0")) << ValueKind::Boolean << QByteArray("false")
                                         << QString();
    QTest::newRow("string si as Boolean") << Value(QStringLiteral("si")) << ValueKind::Boolean << QByteArray()
                                          << QStringLiteral("'si' non è un valore vero/falso valido");
    // Any non-zero integer reads as true.
    QTest::newRow("integer 2 as Boolean") << Value(2) << ValueKind::Boolean << QByteArray("true") << QString();
    // Floats read as integers round half to even: 2.5 gives 2 and 3.5 gives 4, while -2.6 simply
    // rounds to the nearest value, -3.
    QTest::newRow("float 2.5 as integer rounds to even")
        << Value(2.5) << ValueKind::Integer << QByteArray("2") << QString();
    QTest::newRow("float 3.5 as integer") << Value(3.5) << ValueKind::Integer << QByteArray("4") << QString();
    QTest::newRow("float -2.6 as integer") << Value(-2.6) << ValueKind::Integer << QByteArray("-3") << QString();
    // Range is checked on the rounded value: 3e9 exceeds the 32-bit maximum of 2147483647 but fits
    // 64 bits, whereas 1e19 exceeds 9223372036854775807 too, and the message prints it as 1E19.
    QTest::newRow("float 3e9 as integer") << Value(3e9) << ValueKind::Integer << QByteArray()
                                          << QStringLiteral("3000000000 è fuori dall'intervallo degli interi a 32 bit");
    QTest::newRow("float 3e9 as 64-bit integer")
        << Value(3e9) << ValueKind::LargeInt << QByteArray("3000000000") << QString();
    QTest::newRow("float 1e19 as 64-bit integer")
        << Value(1e19) << ValueKind::LargeInt << QByteArray()
        << QStringLiteral("1E19 è fuori dall'intervallo degli interi a 64 bit");
    // A 64-bit value above the 32-bit range is refused, not truncated.
    QTest::newRow("64-bit integer as integer")
        << Value(qint64(5000000000)) << ValueKind::Integer << QByteArray()
        << QStringLiteral("5000000000 è fuori dall'intervallo degli interi a 32 bit");
    QTest::newRow("string 42 as integer")
        << Value(QStringLiteral("42")) << ValueKind::Integer << QByteArray("42") << QString();
    // Numeric text with a fraction is parsed and then rounded, so 42.5 gives 42 under half to
    // even; trailing letters, as in 4x, are refused.
    QTest::newRow("string 42.5 as integer")
        << Value(QStringLiteral("42.5")) << ValueKind::Integer << QByteArray("42") << QString();
    QTest::newRow("string 4x as integer") << Value(QStringLiteral("4x")) << ValueKind::Integer << QByteArray()
                                          << QStringLiteral("'4x' non è un numero intero valido");
    QTest::newRow("string 12.5 as float")
        << Value(QStringLiteral("12.5")) << ValueKind::Float << QByteArray("12.5") << QString();
    // Only a dot separates decimals, and the text nan is not accepted as a number.
    QTest::newRow("string with comma as float") << Value(QStringLiteral("12,5")) << ValueKind::Float << QByteArray()
                                                << QStringLiteral("'12,5' non è un numero valido");
    QTest::newRow("string nan as float") << Value(QStringLiteral("nan")) << ValueKind::Float << QByteArray()
                                         << QStringLiteral("'nan' non è un numero valido");
    QTest::newRow("integer as string") << Value(-17) << ValueKind::String << QByteArray(R"("-17")") << QString();
    QTest::newRow("float as string") << Value(0.1) << ValueKind::String << QByteArray(R"("0.1")") << QString();
    // Currency keeps four decimals, so the float 0.30000000000000004 from 0.1 + 0.2 becomes 0.3;
    // the text -12.34565 rounds its fifth decimal half away from zero, to -12.3457.
    QTest::newRow("float as currency") << Value(0.1 + 0.2) << ValueKind::Currency << QByteArray("0.3") << QString();
    QTest::newRow("string as currency, rounded")
        << Value(QStringLiteral("-12.34565")) << ValueKind::Currency << QByteArray("-12.3457") << QString();
    // fromUnits counts ten-thousandths, so 25000 units is 2.5, which reads as the integer 2 under
    // half to even.
    QTest::newRow("currency as integer rounds to even")
        << Value(Currency::fromUnits(25000)) << ValueKind::Integer << QByteArray("2") << QString();
    // Date-times are written in ISO form with a T; the two rows show milliseconds omitted when
    // zero and kept as .250 when set.
    QTest::newRow("date-time as string") << Value(moment(2014, 3, 1, 10, 5)) << ValueKind::String
                                         << QByteArray(R"("2014-03-01T10:05:00")") << QString();
    QTest::newRow("string with milliseconds as date-time")
        << Value(QStringLiteral("2014-03-01T10:05:00.250")) << ValueKind::DateTime
        << QByteArray(R"("2014-03-01T10:05:00.250")") << QString();
    // Text holding only a date or only a time is accepted and, as the expected JSON shows, written
    // back in the same reduced form.
    QTest::newRow("string date as date-time")
        << Value(QStringLiteral("1899-12-29")) << ValueKind::DateTime << QByteArray(R"("1899-12-29")") << QString();
    QTest::newRow("string time as date-time")
        << Value(QStringLiteral("23:59:59")) << ValueKind::DateTime << QByteArray(R"("23:59:59")") << QString();
    // Empty text reads as a date-time that writes the same empty string as null.
    QTest::newRow("empty string as date-time")
        << Value(QString()) << ValueKind::DateTime << QByteArray(R"("")") << QString();
    // Parsing rejects a date that does not exist, a blank in place of T, and day/month/year order.
    QTest::newRow("impossible date") << Value(QStringLiteral("2014-02-30")) << ValueKind::DateTime << QByteArray()
                                     << QStringLiteral("'2014-02-30' non è una data e ora valida");
    QTest::newRow("date with blank before time")
        << Value(QStringLiteral("2014-03-01 10:05:00")) << ValueKind::DateTime << QByteArray()
        << QStringLiteral("'2014-03-01 10:05:00' non è una data e ora valida");
    QTest::newRow("Italian date") << Value(QStringLiteral("01/03/2014")) << ValueKind::DateTime << QByteArray()
                                  << QStringLiteral("'01/03/2014' non è una data e ora valida");
    // A number is read as a day count whose fraction is the time of day: the .5 of 41699.5 gives
    // 12:00, while a count as large as 1e300 is refused.
    QTest::newRow("day count as date-time")
        << Value(41699.5) << ValueKind::DateTime << QByteArray(R"("2014-03-01T12:00:00")") << QString();
    QTest::newRow("huge day count as date-time") << Value(1e300) << ValueKind::DateTime << QByteArray()
                                                 << QStringLiteral("1E300 è fuori dall'intervallo delle date");
    // Booleans and exception values have no date-time or text reading, and the Error names both
    // the stored and the requested kind.
    QTest::newRow("Boolean as date-time")
        << Value(true) << ValueKind::DateTime << QByteArray()
        << QStringLiteral("Impossibile leggere un valore di tipo vero/falso come data e ora.");
    QTest::newRow("exception as string") << Value::exception(QStringLiteral("x")) << ValueKind::String << QByteArray()
                                         << QStringLiteral(
                                                "Impossibile leggere un valore di tipo eccezione come testo.");
}

// The JSON comparison runs only when the conversion did not throw; otherwise the caught message is
// compared, so a row expecting an error also fails when the conversion succeeds, because failure
// stays empty.
void TestRpcValues::conversions()
{
    QFETCH(Value, value);
    QFETCH(ValueKind, kind);
    QFETCH(QByteArray, json);
    QFETCH(QString, error);
    QString failure;
    try {
        QCOMPARE(writeJson(readAs(value, kind)), json);
    } catch (const Error& e) {
        failure = e.message();
    }
    QCOMPARE(failure, error);
}

void TestRpcValues::convertedKeepsNull()
{
    // Unlike toInteger, which reads null as 0, converted leaves null as null; a non-null value
    // changes kind, here from text to LargeInt.
    QVERIFY(Value().converted(ValueKind::Integer).isNull());
    const Value converted = Value(QStringLiteral("7")).converted(ValueKind::LargeInt);
    QCOMPARE(converted.kind(), ValueKind::LargeInt);
    QCOMPARE(converted.toLargeInt(), 7);
}

void TestRpcValues::containersReadOnlyAsThemselves()
{
    // Containers have no scalar or cross-container reading, and null, though readable as scalar
    // defaults, cannot be read as a record; each message names the stored kind and the requested
    // one.
    const Value record{Record()};
    QCOMPARE(failureMessageOf([&] { record.toString(); }),
             QStringLiteral("Impossibile leggere un valore di tipo record come testo."));
    QCOMPARE(failureMessageOf([&] { record.dataSet(); }),
             QStringLiteral("Impossibile leggere un valore di tipo record come tabella di dati."));
    QCOMPARE(failureMessageOf([] { Value().record(); }),
             QStringLiteral("Impossibile leggere un valore di tipo nullo come record."));
    QCOMPARE(failureMessageOf([] { Value(DataSet()).toInteger(); }),
             QStringLiteral("Impossibile leggere un valore di tipo tabella di dati come intero."));
    // An exception value carries its text, returned unchanged by exceptionMessage.
    QCOMPARE(Value::exception(QStringLiteral("Codice errato")).exceptionMessage(), QStringLiteral("Codice errato"));
}

void TestRpcValues::fieldTypesHaveTheirOrdinalsAndCodes()
{
    // The codes in ordinal order: position i holds the code of the FieldType whose value is i.
    const QStringList codes = QStringLiteral("U S SI I WI B F C BC DD T D BY VB AI O M G FM PO DO TB CU FC W L AD AR "
                                             "RF DS OB OC V IT ID GU DT FB WC WM OT OI WL SH BB FE CO PA ST TO OJ SN")
                                  .split(u' ');
    QCOMPARE(codes.size(), fieldTypeCount);
    QCOMPARE(fieldTypeCount, 52);
    // Each ordinal must map to its code and each code back to the same enum value, so the two
    // lookups stay inverse.
    for (int i = 0; i < fieldTypeCount; ++i) {
        QCOMPARE(QString(fieldTypeCode(fieldTypeFromOrdinal(i))), codes[i]);
        QCOMPARE(fieldTypeFromCode(codes[i]), std::optional(static_cast<FieldType>(i)));
    }
    // Two enum values are pinned to fixed ordinals, so inserting a member earlier in the enum
    // breaks these checks as well as the loop.
    QCOMPARE(static_cast<int>(FieldType::ft_Largeint), 25);
    QCOMPARE(static_cast<int>(FieldType::ft_TimeStamp), 36);
    // Code lookup is case-sensitive: lowercase s matches nothing.
    QCOMPARE(fieldTypeFromCode(u"s"), std::nullopt);
    // Ordinals outside 0 to 51 throw instead of yielding an invalid enum value.
    QCOMPARE(failureMessageOf([] { fieldTypeFromOrdinal(52); }), QStringLiteral("Unknown or unsupported Field Type"));
    QCOMPARE(failureMessageOf([] { fieldTypeFromOrdinal(-1); }), QStringLiteral("Unknown or unsupported Field Type"));
}

void TestRpcValues::fieldTypeValueKinds()
{
    // Several field types share one value kind: ft_WideMemo reads as String, ft_Word as Integer
    // and ft_AutoInc as LargeInt.
    QCOMPARE(valueKindOfFieldType(FieldType::ft_WideMemo), std::optional(ValueKind::String));
    QCOMPARE(valueKindOfFieldType(FieldType::ft_Word), std::optional(ValueKind::Integer));
    QCOMPARE(valueKindOfFieldType(FieldType::ft_AutoInc), std::optional(ValueKind::LargeInt));
    QCOMPARE(valueKindOfFieldType(FieldType::ft_BCD), std::optional(ValueKind::Float));
    QCOMPARE(valueKindOfFieldType(FieldType::ft_Currency), std::optional(ValueKind::Currency));
    QCOMPARE(valueKindOfFieldType(FieldType::ft_TimeStamp), std::optional(ValueKind::DateTime));
    // Some field types have no value kind and give nullopt instead of a fallback kind.
    QCOMPARE(valueKindOfFieldType(FieldType::ft_FMTBcd), std::nullopt);
    QCOMPARE(valueKindOfFieldType(FieldType::ft_Shortint), std::nullopt);
}

void TestRpcValues::variants()
{
    // An invalid QVariant becomes null, but a null QString still gives a String value.
    QVERIFY(Value::fromVariant(QVariant()).isNull());
    QCOMPARE(Value::fromVariant(QVariant(QString())).kind(), ValueKind::String);
    // qlonglong and int variants keep their width, as LargeInt and Integer.
    QCOMPARE(Value::fromVariant(QVariant(qlonglong(7))).kind(), ValueKind::LargeInt);
    QCOMPARE(Value::fromVariant(QVariant(7)).kind(), ValueKind::Integer);
    const Value date = Value::fromVariant(QVariant::fromValue(moment(2014, 3, 5, 17, 45)));
    QCOMPARE(date.toDateTime(), moment(2014, 3, 5, 17, 45));
    // A QDate is taken as midnight of that day.
    QCOMPARE(Value::fromVariant(QVariant(QDate(2014, 3, 1))).toDateTime(), moment(2014, 3, 1));
    // A variant type with no matching kind, such as QPoint, is refused with an Error naming the
    // type.
    QCOMPARE(failureMessageOf([] { Value::fromVariant(QVariant(QPoint(1, 2))); }),
             QStringLiteral("Un valore di tipo QPoint non può essere inviato."));

    // toVariant turns currency into a double: 125000 units is 12.5.
    QCOMPARE(Value(Currency::fromUnits(125000)).toVariant(), QVariant(12.5));
    QCOMPARE(Value(moment(2014, 3, 1)).toVariant().value<sysutils::DateTime>(), moment(2014, 3, 1));
    // Null becomes an invalid QVariant, the reverse of the first check.
    QVERIFY(!Value().toVariant().isValid());
}

void TestRpcValues::currencyLimits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("units");
    QTest::addColumn<QString>("error");
    // The limits are the qint64 extremes counted in ten-thousandths: 922337203685477.5807 is
    // 9223372036854775807 units.
    QTest::newRow("highest") << QStringLiteral("922337203685477.5807") << std::numeric_limits<qint64>::max()
                             << QString();
    QTest::newRow("lowest") << QStringLiteral("-922337203685477.5808") << std::numeric_limits<qint64>::min()
                            << QString();
    // One unit past the maximum is refused, and so is text whose fifth decimal rounds it past the
    // maximum.
    QTest::newRow("above highest") << QStringLiteral("922337203685477.5808") << qint64(0)
                                   << QStringLiteral("922337203685477.5808 è fuori dall'intervallo degli importi");
    QTest::newRow("rounding over the highest")
        << QStringLiteral("922337203685477.58075") << qint64(0)
        << QStringLiteral("922337203685477.58075 è fuori dall'intervallo degli importi");
    // Rounding is half away from zero: -0.00005 is half a unit and becomes -1.
    QTest::newRow("rounded away from zero") << QStringLiteral("-0.00005") << qint64(-1) << QString();
    // Text needs at least one digit, and exponent notation is not accepted.
    QTest::newRow("no digits") << QStringLiteral("-.") << qint64(0) << QStringLiteral("'-.' non è un importo valido");
    QTest::newRow("exponent") << QStringLiteral("1e3") << qint64(0) << QStringLiteral("'1e3' non è un importo valido");
}

void TestRpcValues::currencyLimits()
{
    QFETCH(QString, text);
    QFETCH(qint64, units);
    QFETCH(QString, error);
    QString failure;
    try {
        const Currency amount = Currency::fromString(text);
        QCOMPARE(amount.units(), units);
        // Writing the amount as text and parsing it again must give an equal amount, so toString
        // must keep every unit, even at the extremes.
        QCOMPARE(Currency::fromString(amount.toString()), amount);
    } catch (const Error& e) {
        failure = e.message();
    }
    QCOMPARE(failure, error);
}

// Runs the cases without a GUI application; the moc include is needed because the Q_OBJECT class
// is declared in this source file.
QTEST_GUILESS_MAIN(TestRpcValues)
#include "tst_rpcvalues.moc"
