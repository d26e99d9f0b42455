/*
 * Checks the conversions between db::MemTable tables and rpc::DataSet values: field types by
 * ordinal, DataSetToRemote copying definitions and rows out, and RemoteFieldDefsToDataSet with
 * RemoteRowsToDataSet building a table back. Most results are checked against the exact JSON of
 * the data set, so field order, type codes and the row keys left out are all fixed. remoteDataSet
 * parses the same JSON form from text, and fillGuests gives a shared source with one null. Reading
 * back takes definitions first, then rows, as roundTripKeepsNulls does.
 */
#include "FailureMessage.h"
#include "data/MyRtcDBUtils.h"
#include "db/MemTable.h"
#include "rpc/DataSet.h"
#include "rpc/JsonReader.h"
#include "rpc/JsonWriter.h"
#include "sysutils/Exception.h"
#include "tests.h"

#include <QtTest>

using db::FieldType;
using sysutils::DateTime;

namespace {

// Serializes the whole data set, so one comparison covers both definitions and rows.
QByteArray json(const rpc::DataSet& dataSet)
{
    return rpc::writeJson(rpc::Value(dataSet));
}

rpc::DataSet remoteDataSet(const QByteArray& text)
{
    // Parse failures, such as an unknown type code, surface here as exceptions.
    return rpc::readJson(text, true).dataSet();
}

// A guest table of three fields holding two rows, the second without arrival.
void fillGuests(db::MemTable& table)
{
    // Cognome has size 50 and is required, which the JSON checks show as "size" and "req".
    table.addFieldDef("Cognome", FieldType::ftString, 50, true);
    table.addFieldDef("Arrivo", FieldType::ftDateTime);
    table.addFieldDef("Camere", FieldType::ftInteger);
    table.open();
    table.append();
    table.fieldByName("Cognome").setText("Rossi");
    table.fieldByName("Arrivo").setDateTime(DateTime::fromDate(QDate(2014, 3, 5)));
    table.fieldByName("Camere").setInt(2);
    table.post();
    table.append();
    table.fieldByName("Cognome").setText("Bianchi");
    // Arrivo is not set on the second row, so it stays null.
    table.fieldByName("Camere").setInt(1);
    table.post();
}

} // namespace

class MyRtcDBUtilsTest : public QObject {
    Q_OBJECT

private slots:
    void fieldTypesMapByOrdinal();
    void unknownFieldTypeIsRefused();
    void copiesEveryFieldAndRowLeavingNullsUnset();
    void copiesNamedFieldsInListOrder();
    void sourceWithoutRowsGivesDefinitionsOnly();
    void valuesTravelInTheKindOfTheirFieldType();
    void roundTripKeepsNulls();
    void answerDataSetBecomesTable();
    void rowsFillOnlyTheTargetsOwnFields();
    void failingRowStopsTheCopy();
};

REGISTER_TEST(MyRtcDBUtilsTest);

void MyRtcDBUtilsTest::fieldTypesMapByOrdinal()
{
    // Both enums share ordinals across every local type, so each type maps to the same number and
    // back; two pairs are checked by name as well.
    for (int ordinal = 0; ordinal < db::fieldTypeCount; ++ordinal) {
        const auto local = static_cast<FieldType>(ordinal);
        const rpc::FieldType remote = LocalToRemoteFieldType(local);
        QCOMPARE(static_cast<int>(remote), ordinal);
        QCOMPARE(RemoteToLocalFieldType(remote), local);
    }
    QCOMPARE(LocalToRemoteFieldType(FieldType::ftWideString), rpc::FieldType::ft_WideString);
    QCOMPARE(RemoteToLocalFieldType(rpc::FieldType::ft_Largeint), FieldType::ftLargeint);
}

// Ordinal 52 lies outside both lists. Each direction throws the same message, and so does parsing
// a type code the reader does not know.
void MyRtcDBUtilsTest::unknownFieldTypeIsRefused()
{
    const QString message = QStringLiteral("Unknown or unsupported Field Type");
    QCOMPARE(failureMessageOf([] { LocalToRemoteFieldType(static_cast<FieldType>(52)); }), message);
    QCOMPARE(failureMessageOf([] { RemoteToLocalFieldType(static_cast<rpc::FieldType>(52)); }), message);
    // A data set of an answer that names a type outside the list.
    QCOMPARE(failureMessageOf([] { remoteDataSet(R"({"\/dsfields":[{"name":"X","type":"ZZ"}],"\/dsrows":[]})"); }),
             message);
}

// The remote starts with an Old field and a row and ends with only the guests' fields, so the copy
// replaces what was there. Bianchi's null Arrivo is left out of its row object rather than written
// as null, and the source cursor ends at EOF.
void MyRtcDBUtilsTest::copiesEveryFieldAndRowLeavingNullsUnset()
{
    db::MemTable guests;
    fillGuests(guests);
    rpc::DataSet remote;
    remote.defineField({"Old", rpc::FieldType::ft_Integer});
    remote.appendRow();
    remote.setValue("Old", 1);

    DataSetToRemote(guests, remote);

    QCOMPARE(json(remote), QByteArray(R"({"\/dsfields":[{"name":"Cognome","type":"S","size":50,"req":true},)"
                                      R"({"name":"Arrivo","type":"D"},{"name":"Camere","type":"I"}],)"
                                      R"("\/dsrows":[{"Cognome":"Rossi","Arrivo":"2014-03-05","Camere":2},)"
                                      R"({"Cognome":"Bianchi","Camere":1}]})"));
    QVERIFY(guests.isEof());
}

// Names match regardless of case, an unknown name such as Nessuno is skipped, and fields appear in
// the list's order under the table's own spelling.
void MyRtcDBUtilsTest::copiesNamedFieldsInListOrder()
{
    db::MemTable guests;
    fillGuests(guests);
    rpc::DataSet remote;

    DataSetToRemote(guests, remote, {"camere", "Nessuno", "COGNOME"});

    QCOMPARE(json(remote),
             QByteArray(R"({"\/dsfields":[{"name":"Camere","type":"I"},)"
                        R"({"name":"Cognome","type":"S","size":50,"req":true}],)"
                        R"("\/dsrows":[{"Camere":2,"Cognome":"Rossi"},{"Camere":1,"Cognome":"Bianchi"}]})"));
}

// With no rows the definitions are still written, and the row array is empty.
void MyRtcDBUtilsTest::sourceWithoutRowsGivesDefinitionsOnly()
{
    db::MemTable empty;
    empty.addFieldDef("Nota", FieldType::ftWideString, 50);
    empty.open();
    rpc::DataSet remote;

    DataSetToRemote(empty, remote);

    QCOMPARE(json(remote), QByteArray(R"({"\/dsfields":[{"name":"Nota","type":"W","size":50}],"\/dsrows":[]})"));
}

// Each field type sets the kind of the value it writes: BCD as Float, AutoInc as LargeInt,
// Smallint as Integer, Memo as String. Giorno holds a time of 10:05 yet is written as 2014-03-01,
// the date alone.
void MyRtcDBUtilsTest::valuesTravelInTheKindOfTheirFieldType()
{
    db::MemTable table;
    table.addFieldDef("Prezzo", FieldType::ftBCD);
    table.addFieldDef("ID", FieldType::ftAutoInc);
    table.addFieldDef("Importo", FieldType::ftCurrency);
    table.addFieldDef("Posti", FieldType::ftSmallint);
    table.addFieldDef("Colazione", FieldType::ftBoolean);
    table.addFieldDef("Giorno", FieldType::ftDate);
    table.addFieldDef("Nota", FieldType::ftMemo);
    table.addFieldDef("Peso", FieldType::ftExtended);
    table.open();
    table.append();
    table.fieldByName("Prezzo").setDouble(12.5);
    table.fieldByName("ID").setInt64(7);
    table.fieldByName("Importo").setDouble(80.25);
    table.fieldByName("Posti").setInt(3);
    table.fieldByName("Colazione").setBool(true);
    table.fieldByName("Giorno").setDateTime(DateTime::fromDateAndTime(QDate(2014, 3, 1), QTime(10, 5)));
    table.fieldByName("Nota").setText("vista \"mare\"");
    table.fieldByName("Peso").setDouble(0.1);
    table.post();
    rpc::DataSet remote;

    DataSetToRemote(table, remote);

    remote.first();
    QCOMPARE(remote.value("Prezzo").kind(), rpc::ValueKind::Float);
    QCOMPARE(remote.value("ID").kind(), rpc::ValueKind::LargeInt);
    QCOMPARE(remote.value("Importo").kind(), rpc::ValueKind::Currency);
    QCOMPARE(remote.value("Posti").kind(), rpc::ValueKind::Integer);
    QCOMPARE(remote.value("Colazione").kind(), rpc::ValueKind::Boolean);
    QCOMPARE(remote.value("Giorno").kind(), rpc::ValueKind::DateTime);
    QCOMPARE(remote.value("Nota").kind(), rpc::ValueKind::String);
    // A type without a kind of its own keeps the kind of its value.
    QCOMPARE(remote.value("Peso").kind(), rpc::ValueKind::Float);
    const QByteArray expected(
        R"({"\/dsfields":[{"name":"Prezzo","type":"BC"},{"name":"ID","type":"AI"},)"
        R"({"name":"Importo","type":"C"},{"name":"Posti","type":"SI"},)"
        R"({"name":"Colazione","type":"B"},{"name":"Giorno","type":"DD"},{"name":"Nota","type":"M"},)"
        R"({"name":"Peso","type":"FE"}],"\/dsrows":[{"Prezzo":12.5,"ID":7,"Importo":80.25,"Posti":3,)"
        R"("Colazione":true,"Giorno":"2014-03-01","Nota":"vista \"mare\"","Peso":0.1}]})");
    QCOMPARE(json(remote), expected);
}

// Definitions are built before rows. Afterwards the table is open, the size and required flag
// survive, and the missing Arrivo comes back null rather than as a default date.
void MyRtcDBUtilsTest::roundTripKeepsNulls()
{
    db::MemTable guests;
    fillGuests(guests);
    rpc::DataSet remote;
    DataSetToRemote(guests, remote);
    db::MemTable copy;

    RemoteFieldDefsToDataSet(remote, copy);
    RemoteRowsToDataSet(remote, copy);

    QVERIFY(copy.isActive());
    QCOMPARE(copy.fieldCount(), 3);
    QCOMPARE(copy.field(0).type(), FieldType::ftString);
    QCOMPARE(copy.field(0).size(), 50);
    QVERIFY(copy.field(0).isRequired());
    QCOMPARE(copy.recordCount(), 2);
    copy.first();
    QCOMPARE(copy.fieldByName("Cognome").text(), QString("Rossi"));
    QCOMPARE(copy.fieldByName("Arrivo").toDateTime(), DateTime::fromDate(QDate(2014, 3, 5)));
    copy.next();
    QCOMPARE(copy.fieldByName("Cognome").text(), QString("Bianchi"));
    QVERIFY(copy.fieldByName("Arrivo").isNull());
    QCOMPARE(copy.fieldByName("Camere").toInt(), 1);
}

// RemoteFieldDefsToDataSet drops the open table's Vecchio field and leaves the table closed with
// the answer's three definitions; RemoteRowsToDataSet then opens it and fills the rows.
void MyRtcDBUtilsTest::answerDataSetBecomesTable()
{
    const rpc::DataSet logData =
        remoteDataSet(R"({"\/dsfields":[{"name":"CodiceIdentificativo","type":"S","size":20},)"
                      R"({"name":"Validazione","type":"M"},{"name":"Data","type":"D"}],)"
                      R"("\/dsrows":[{"CodiceIdentificativo":12,"Validazione":"OK","Data":"2014-03-05T17:45:00"},)"
                      R"({"Validazione":"Comune errato"}]})");
    db::MemTable table;
    table.addFieldDef("Vecchio", FieldType::ftInteger);
    table.open();

    RemoteFieldDefsToDataSet(logData, table);

    QVERIFY(!table.isActive());
    QCOMPARE(table.fieldDefs().size(), std::size_t(3));
    QCOMPARE(table.fieldDefs()[0].name, QString("CodiceIdentificativo"));
    QCOMPARE(table.fieldDefs()[0].type, FieldType::ftString);
    QCOMPARE(table.fieldDefs()[0].size, 20);
    QCOMPARE(table.fieldDefs()[1].type, FieldType::ftMemo);

    RemoteRowsToDataSet(logData, table);

    QCOMPARE(table.recordCount(), 2);
    table.first();
    // An integer read into a text field, a date-time text into a date-time field.
    QCOMPARE(table.fieldByName("CodiceIdentificativo").value(), QVariant(QString("12")));
    QCOMPARE(table.fieldByName("Data").toDateTime(), DateTime::fromDateAndTime(QDate(2014, 3, 5), QTime(17, 45)));
    table.next();
    // A key absent from a row object leaves the field null.
    QVERIFY(table.fieldByName("CodiceIdentificativo").isNull());
    QCOMPARE(table.fieldByName("Validazione").text(), QString("Comune errato"));
}

// Remote fields are matched to the table's by name regardless of case. PIANO and Extra have no
// target and are dropped, and the table's own fields stay as they are. The new row goes after the
// existing one, with Letti null.
void MyRtcDBUtilsTest::rowsFillOnlyTheTargetsOwnFields()
{
    const rpc::DataSet remote = remoteDataSet(R"({"\/dsfields":[{"name":"CAMERA_N","type":"S"},)"
                                              R"({"name":"PIANO","type":"S"},{"name":"Extra","type":"I"}],)"
                                              R"("\/dsrows":[{"CAMERA_N":"12","PIANO":"1","Extra":5}]})");
    db::MemTable rooms;
    rooms.addFieldDef("camera_n", FieldType::ftWideString, 10);
    rooms.addFieldDef("Letti", FieldType::ftInteger);
    rooms.open();
    rooms.append();
    rooms.fieldByName("camera_n").setText("1");
    rooms.fieldByName("Letti").setInt(2);
    rooms.post();

    RemoteRowsToDataSet(remote, rooms);

    QCOMPARE(rooms.fieldCount(), 2);
    QCOMPARE(rooms.recordCount(), 2);
    rooms.last();
    QCOMPARE(rooms.fieldByName("camera_n").text(), QString("12"));
    QVERIFY(rooms.fieldByName("Letti").isNull());
}

// The table is not opened here, yet the first row is stored. The second value fails to convert,
// and the copy stops with that message; the pending row is discarded, so the state returns to
// Browse, and the third row is not added.
void MyRtcDBUtilsTest::failingRowStopsTheCopy()
{
    const rpc::DataSet remote = remoteDataSet(R"({"\/dsfields":[{"name":"Posti","type":"S"}],)"
                                              R"("\/dsrows":[{"Posti":"2"},{"Posti":"due"},{"Posti":"3"}]})");
    db::MemTable rooms;
    rooms.addFieldDef("Posti", FieldType::ftInteger);

    QCOMPARE(failureMessageOf([&] { RemoteRowsToDataSet(remote, rooms); }),
             QString("'due' non è un numero intero valido"));

    QCOMPARE(rooms.state(), db::DataSetState::Browse);
    QCOMPARE(rooms.recordCount(), 1);
    rooms.first();
    QCOMPARE(rooms.fieldByName("Posti").toInt(), 2);
}

#include "tst_myrtcdbutils.moc"
