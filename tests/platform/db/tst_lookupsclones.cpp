/*
 * Tests lookup fields on a db::Query and the read-only db::CloneCursor made from one. Each test
 * builds its own Fixture, which fills a TestDatabase, opens three list tables and opens a guest
 * query with four lookup fields, one of them keyed by another lookup. The lookup tests check
 * values for found, null, unmatched and over-long keys. They also check that a lookup follows
 * edits of its key and of its list, matches text keys without regard to case, goes empty while its
 * list is closed and refuses writes. The clone tests check that a clone shares the source's rows
 * but keeps its own position, sees posted changes, only reads and keeps its rows after the source
 * closes.
 */
#include "TestDatabase.h"

#include "db/CloneCursor.h"
#include "db/Error.h"
#include "db/Query.h"
#include "db/Table.h"
#include "sysutils/Exception.h"

#include <QTest>

using db::FieldType;

namespace {

// Nations, municipalities and guests, with the guest query and its lookup lists.
class Fixture {
public:
    // Every row is inserted before any data set opens, so each one reads them on open, and the
    // lookup fields are all declared before the guest query opens.
    Fixture()
        : nations(database.connection())
        , municipalities(database.connection())
        , regions(database.connection())
        , guests(database.connection())
    {
        database.execute(QStringLiteral("INSERT INTO Nazione (ID, Nome) VALUES (2, 'FRANCIA')"));
        // The name of municipality 11 has 45 characters, more than the 40 its lookup holds, so
        // guest 4 reads only the first 40: "CASTEL SAN PIETRO ROMANO IN PROVINCIA DI".
        database.execute(QStringLiteral("INSERT INTO Comune (ID, Comune, Provincia) VALUES (10, 'ROMA', 'RM'), "
                                        "(11, 'CASTEL SAN PIETRO ROMANO IN PROVINCIA DI ROMA', 'RM')"));
        // Maps province RM to region LAZ; the region lookup reaches it through the province that
        // the municipality lookup returns.
        database.execute(QStringLiteral("INSERT INTO ProvinciaRegione VALUES ('RM', 'LAZ')"));
        // Guest 1 has keys that match, guest 2 a matching nation and a null municipality, guest 3
        // keys 99 and 12 that name no row, and guest 4 the over-long municipality name.
        database.execute(QStringLiteral("INSERT INTO Ospite (ID, Cognome, NascitaNazioneID, NascitaComuneID) VALUES "
                                        "(1, 'ROSSI', 1, 10), (2, 'DUPONT', 2, NULL), (3, 'NESSUNO', 99, 12), "
                                        "(4, 'LUNGO', 1, 11)"));
        nations.setTableName(QStringLiteral("Nazione"));
        municipalities.setTableName(QStringLiteral("Comune"));
        regions.setTableName(QStringLiteral("ProvinciaRegione"));
        guests.setObjectName(QStringLiteral("tblOspite"));
        // ORDER BY ID fixes row positions: after open guest 1 is current, which tests that never
        // call locate rely on, and last() reaches guest 4.
        guests.setSql(QStringLiteral("SELECT * FROM Ospite ORDER BY ID"));
        // The braces give, in order, the guest field holding the key, the list data set, the list
        // field the key is matched against and the list field whose value is returned; 40 is the
        // size the result is cut to.
        guests.addLookupField(
            QStringLiteral("NascitaNazioneNome"), FieldType::ftWideString, 40,
            {QStringLiteral("NascitaNazioneID"), &nations, QStringLiteral("ID"), QStringLiteral("Nome")});
        guests.addLookupField(
            QStringLiteral("NascitaComuneNome"), FieldType::ftWideString, 40,
            {QStringLiteral("NascitaComuneID"), &municipalities, QStringLiteral("ID"), QStringLiteral("Comune")});
        // Same key field and list as the lookup above but returns the province, which the region
        // lookup then takes as its own key.
        guests.addLookupField(
            QStringLiteral("NascitaProvincia"), FieldType::ftWideString, 2,
            {QStringLiteral("NascitaComuneID"), &municipalities, QStringLiteral("ID"), QStringLiteral("Provincia")});
        // A lookup keyed by another lookup, matched on text.
        guests.addLookupField(
            QStringLiteral("NascitaRegione"), FieldType::ftWideString, 3,
            {QStringLiteral("NascitaProvincia"), &regions, QStringLiteral("provincia"), QStringLiteral("Regione")});
        // The lists open before the guest query, since a lookup on a closed list reads empty, as
        // lookupOnClosedListIsEmpty shows.
        nations.open();
        municipalities.open();
        regions.open();
        guests.open();
    }

    // Reads a field of the guest query's current row as text; a lookup that finds no row gives an
    // empty string here.
    QString text(const QString& field) { return guests.fieldByName(field).text(); }

    // Declared ahead of the data sets because members are built in declaration order: the tables
    // and query call database.connection() in their initialisers, so the database must already
    // exist, and it is destroyed after them.
    TestDatabase database;
    db::Table nations;
    db::Table municipalities;
    db::Table regions;
    db::Query guests;
};

} // namespace

class LookupsClonesTest : public QObject {
    Q_OBJECT

private slots:
    void lookupValues_data();
    void lookupValues();
    void lookupFollowsKeyChanges();
    void lookupFollowsListChanges();
    void lookupTextKeysIgnoreCase();
    void lookupOnClosedListIsEmpty();
    void lookupFieldsCannotBeWritten();
    void unknownKeyFieldFailsOpen();

    void cloneSharesRows();
    void cloneSeesChangesOfSource();
    void cloneOnlyReads();
    void cloneOutlivesClosedSource();
};

void LookupsClonesTest::lookupValues_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("nation");
    QTest::addColumn<QString>("municipality");
    QTest::addColumn<QString>("province");
    QTest::addColumn<QString>("region");

    // Guest 1: nation 1 and municipality 10 both match, and province RM leads on to LAZ.
    QTest::newRow("keys found") << 1 << "ITALIA"
                                << "ROMA"
                                << "RM"
                                << "LAZ";
    // A null municipality key empties the municipality and province lookups and, through the empty
    // province, the region too, while the nation lookup still finds FRANCIA.
    QTest::newRow("null key") << 2 << "FRANCIA"
                              << ""
                              << ""
                              << "";
    // Nation 99 and municipality 12 name no row, so all four lookups are empty, the region because
    // its key, the province, is empty.
    QTest::newRow("keys naming no row") << 3 << ""
                                        << ""
                                        << ""
                                        << "";
    // Only the municipality name is cut to 40 characters; province and region still come from
    // municipality 11.
    QTest::newRow("result cut to the lookup size") << 4 << "ITALIA"
                                                   << "CASTEL SAN PIETRO ROMANO IN PROVINCIA DI"
                                                   << "RM"
                                                   << "LAZ";
}

void LookupsClonesTest::lookupValues()
{
    QFETCH(int, id);
    QFETCH(QString, nation);
    QFETCH(QString, municipality);
    QFETCH(QString, province);
    QFETCH(QString, region);

    Fixture fixture;
    // locate makes the guest with that ID current, and every lookup below is read from that row.
    QVERIFY(fixture.guests.locate(QStringLiteral("ID"), id));
    QCOMPARE(fixture.text(QStringLiteral("NascitaNazioneNome")), nation);
    QCOMPARE(fixture.text(QStringLiteral("NascitaComuneNome")), municipality);
    QCOMPARE(fixture.text(QStringLiteral("NascitaProvincia")), province);
    QCOMPARE(fixture.text(QStringLiteral("NascitaRegione")), region);
    // An unmatched or null key leaves the lookup field null rather than holding an empty string,
    // so isNull must agree with the expected empty text.
    QCOMPARE(fixture.guests.fieldByName(QStringLiteral("NascitaComuneNome")).isNull(), municipality.isEmpty());
}

void LookupsClonesTest::lookupFollowsKeyChanges()
{
    Fixture fixture;
    // Guest 1 is current. Setting the key in edit mode changes the lookup at once, before any
    // post; clearing the key empties it, and cancel brings back the value for the stored key 1.
    fixture.guests.edit();
    fixture.guests.fieldByName(QStringLiteral("NascitaNazioneID")).setInt(2);
    QCOMPARE(fixture.text(QStringLiteral("NascitaNazioneNome")), QStringLiteral("FRANCIA"));
    fixture.guests.fieldByName(QStringLiteral("NascitaNazioneID")).clear();
    QCOMPARE(fixture.text(QStringLiteral("NascitaNazioneNome")), QString());
    fixture.guests.cancel();
    QCOMPARE(fixture.text(QStringLiteral("NascitaNazioneNome")), QStringLiteral("ITALIA"));
}

void LookupsClonesTest::lookupFollowsListChanges()
{
    Fixture fixture;
    QCOMPARE(fixture.text(QStringLiteral("NascitaNazioneNome")), QStringLiteral("ITALIA"));
    // An edit of the list posted through its own data set reaches the guest lookup without any
    // refresh of the guest query.
    QVERIFY(fixture.nations.locate(QStringLiteral("ID"), 1));
    fixture.nations.edit();
    fixture.nations.fieldByName(QStringLiteral("Nome")).setText(QStringLiteral("Italia"));
    fixture.nations.post();
    QCOMPARE(fixture.text(QStringLiteral("NascitaNazioneNome")), QStringLiteral("Italia"));

    // A row written straight to the database bypasses the nations table, so guest 3's nation 99
    // stays unmatched until the list is refreshed and reads it.
    fixture.database.execute(QStringLiteral("INSERT INTO Nazione (ID, Nome) VALUES (99, 'ATLANTIDE')"));
    QVERIFY(fixture.guests.locate(QStringLiteral("ID"), 3));
    QCOMPARE(fixture.text(QStringLiteral("NascitaNazioneNome")), QString());
    fixture.nations.refresh();
    QCOMPARE(fixture.text(QStringLiteral("NascitaNazioneNome")), QStringLiteral("ATLANTIDE"));
}

void LookupsClonesTest::lookupTextKeysIgnoreCase()
{
    Fixture fixture;
    // After the list is refreshed, the province lookup shows the lowercase "rm", yet the region
    // lookup still matches it against 'RM' and finds LAZ. The region lookup's list field was also
    // declared as "provincia", so field names are matched without regard to case too.
    fixture.database.execute(QStringLiteral("UPDATE Comune SET Provincia = 'rm' WHERE ID = 10"));
    fixture.municipalities.refresh();
    QCOMPARE(fixture.text(QStringLiteral("NascitaProvincia")), QStringLiteral("rm"));
    QCOMPARE(fixture.text(QStringLiteral("NascitaRegione")), QStringLiteral("LAZ"));
}

void LookupsClonesTest::lookupOnClosedListIsEmpty()
{
    Fixture fixture;
    // Closing the list empties the lookup, and reopening it brings the value back with no action
    // on the guest query.
    fixture.nations.close();
    QCOMPARE(fixture.text(QStringLiteral("NascitaNazioneNome")), QString());
    fixture.nations.open();
    QCOMPARE(fixture.text(QStringLiteral("NascitaNazioneNome")), QStringLiteral("ITALIA"));
}

void LookupsClonesTest::lookupFieldsCannotBeWritten()
{
    Fixture fixture;
    fixture.guests.edit();
    // A lookup field rejects a write with db::Error even while its query is in edit mode.
    QVERIFY_THROWS_EXCEPTION(
        db::Error, fixture.guests.fieldByName(QStringLiteral("NascitaNazioneNome")).setText(QStringLiteral("X")));
}

void LookupsClonesTest::unknownKeyFieldFailsOpen()
{
    Fixture fixture;
    db::Query guests(fixture.database.connection());
    guests.setSql(QStringLiteral("SELECT * FROM Ospite"));
    // "Nowhere" is not a column of the query; the error comes on open, not when the lookup is
    // added, and the query is left closed.
    guests.addLookupField(QStringLiteral("Nome2"), FieldType::ftWideString, 40,
                          {QStringLiteral("Nowhere"), &fixture.nations, QStringLiteral("ID"), QStringLiteral("Nome")});
    QVERIFY_THROWS_EXCEPTION(db::Error, guests.open());
    QVERIFY(!guests.isActive());
}

void LookupsClonesTest::cloneSharesRows()
{
    Fixture fixture;
    // The source moves to guest 4 before cloning, yet the clone starts at the first row, guest 1,
    // and moving it leaves the source where it was.
    fixture.guests.last();
    db::CloneCursor clone(fixture.guests);
    QCOMPARE(clone.recordCount(), 4);
    // The clone has every field of the source, lookup fields included, as the NascitaNazioneNome
    // read below shows.
    QCOMPARE(clone.fieldCount(), fixture.guests.fieldCount());
    QCOMPARE(clone.fieldByName(QStringLiteral("Cognome")).text(), QStringLiteral("ROSSI"));
    QVERIFY(clone.locate(QStringLiteral("ID"), 2));
    QCOMPARE(clone.fieldByName(QStringLiteral("NascitaNazioneNome")).text(), QStringLiteral("FRANCIA"));
    // The source keeps its own position.
    QCOMPARE(fixture.text(QStringLiteral("Cognome")), QStringLiteral("LUNGO"));
}

void LookupsClonesTest::cloneSeesChangesOfSource()
{
    Fixture fixture;
    // The clone sits on guest 2 while the source adds, changes and deletes rows.
    db::CloneCursor clone(fixture.guests);
    QVERIFY(clone.locate(QStringLiteral("ID"), 2));

    // A row appended through the source, while the clone reads the row it copies from.
    fixture.guests.append();
    // The surname is copied from the clone's current row into the pending append; until post the
    // clone still counts 4 rows.
    fixture.guests.fieldByName(QStringLiteral("Cognome")).setText(clone.fieldByName(QStringLiteral("Cognome")).text());
    QCOMPARE(clone.recordCount(), 4);
    // After post the clone counts the new row and stays on guest 2.
    fixture.guests.post();
    QCOMPARE(clone.recordCount(), 5);
    QCOMPARE(clone.fieldByName(QStringLiteral("ID")).toInt(), 2);

    fixture.guests.first();
    // first() then insert() puts the new row at the start of the source. With recNo counting from
    // zero, guest 2 moves from index 1 to 2, and the clone moves with it.
    fixture.guests.insert();
    fixture.guests.fieldByName(QStringLiteral("Cognome")).setText(QStringLiteral("PRIMO"));
    fixture.guests.post();
    // A row put before the clone's row leaves it on the same row.
    QCOMPARE(clone.fieldByName(QStringLiteral("ID")).toInt(), 2);
    QCOMPARE(clone.recNo(), 2);

    QVERIFY(fixture.guests.locate(QStringLiteral("ID"), 2));
    fixture.guests.edit();
    // An edit of guest 2 posted through the source changes what the clone reads on that row.
    fixture.guests.fieldByName(QStringLiteral("Cognome")).setText(QStringLiteral("DURAND"));
    fixture.guests.post();
    QCOMPARE(clone.fieldByName(QStringLiteral("Cognome")).text(), QStringLiteral("DURAND"));

    // Deleting guest 2, the clone's row, takes the count from 6 to 5 and leaves the clone at index
    // 2, which now holds the next row, guest 3.
    fixture.guests.deleteRow();
    QCOMPARE(clone.recordCount(), 5);
    QCOMPARE(clone.recNo(), 2);
    QCOMPARE(clone.fieldByName(QStringLiteral("Cognome")).text(), QStringLiteral("NESSUNO"));
}

void LookupsClonesTest::cloneOnlyReads()
{
    Fixture fixture;
    db::CloneCursor clone(fixture.guests);
    // Both writes fail with db::Error, and the source still holds its 4 rows.
    QVERIFY_THROWS_EXCEPTION(db::Error, clone.edit());
    QVERIFY_THROWS_EXCEPTION(db::Error, clone.deleteRow());
    QCOMPARE(fixture.guests.recordCount(), 4);
}

void LookupsClonesTest::cloneOutlivesClosedSource()
{
    Fixture fixture;
    db::CloneCursor clone(fixture.guests);
    // After the source closes, the clone still counts 4 rows and can move over them.
    fixture.guests.close();
    QCOMPARE(clone.recordCount(), 4);
    clone.last();
    QCOMPARE(clone.fieldByName(QStringLiteral("Cognome")).text(), QStringLiteral("LUNGO"));
}

QTEST_GUILESS_MAIN(LookupsClonesTest)
#include "tst_lookupsclones.moc"
