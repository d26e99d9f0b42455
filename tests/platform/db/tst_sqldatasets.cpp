/*
 * Tests db::Table and db::Query on a TestDatabase that init() builds anew for each test and
 * cleanup() drops. The tests read field types from the schema or from values and read stored
 * values back exactly. They write appends, edits and deletes back to the table and tell updatable
 * data sets from read-only ones. They also check transactions, the lock held around beforeWrite,
 * parameters, refresh, record filters with refilter, calculated fields, row order, refreshColumns
 * and one-direction reading. Errors are checked through failureMessageOf against their exact text,
 * and many checks compare the data set with a direct query on the database.
 */
#include "FailureMessage.h"
#include "TestDatabase.h"

#include "db/Error.h"
#include "db/Query.h"
#include "db/Statement.h"
#include "db/Table.h"
#include "db/Transaction.h"
#include "sysutils/Exception.h"

#include <QTest>
#include <limits>
#include <sqlite3.h>

using db::DataSetState;
using db::FieldType;
using sysutils::DateTime;

// Registers db::FieldType with the Qt meta-type system so that fieldTypesFromSchema_data can use
// it as a QTest column type.
Q_DECLARE_METATYPE(db::FieldType)

namespace {

// Inserts one guest through named parameters and leaves ID to the database; with the default
// invalid QVariant the arrival is stored as NULL.
void addGuest(TestDatabase& database, const QString& surname, const QVariant& arrival = QVariant())
{
    database.execute(QStringLiteral("INSERT INTO Ospite (Cognome, DataArrivo) VALUES (:Cognome, :Arrivo)"),
                     {{QStringLiteral("Cognome"), surname}, {QStringLiteral("Arrivo"), arrival}});
}

// Lists only the rows the data set shows, in shown order, by index through shownValue, so rows a
// filter hides are left out. Each value goes through QVariant::toString: a null becomes an empty
// string and a boolean "true" or "false".
QStringList column(db::DataSet& set, const QString& field)
{
    QStringList values;
    for (int row = 0; row < set.shownRowCount(); ++row)
        values << set.shownValue(row, set.fieldByName(field)).toString();
    return values;
}

} // namespace

class SqlDataSetsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void fieldTypesFromSchema_data();
    void fieldTypesFromSchema();
    void expressionTypesFromValues();
    void dateColumnsReadAsDateTimes();
    void valuesReadBackExactly();
    void appendTakesAssignedKey();
    void editWritesChangedColumnsOnly();
    void updateOfVanishedRowFails();
    void deleteWritesBack();
    void queryWritesBackToItsTable();
    void readOnlyDataSets_data();
    void readOnlyDataSets();
    void worksInsideTransaction();
    void beforeWriteHoldsTheWriteLock();
    void parameters();
    void refreshKeepsRowByKey();
    void tableConditionAndOrder();
    void filterEvaluatedWhenRowsAreRead();
    void refilterShowsRowsTheFilterTakesNow();
    void refilterAfterFilterSetOrRemoved();
    void calculationForEveryRowRead();
    void rowOrderSortsRowsRead();
    void statementsWithoutRowsAreRefused();
    void faultySqlLeavesDataSetClosed();
    void declaredFieldsAloneAreRead();
    void refreshColumnsOfListedRows();
    void refreshColumnsReadsAllWhenItMust_data();
    void refreshColumnsReadsAllWhenItMust();
    void unidirectionalReadsOneRowAtATime();
    void unidirectionalRefusesGoingBack_data();
    void unidirectionalRefusesGoingBack();
    void unidirectionalFailedOpeningLeavesItClosed();

private:
    // Held by pointer so each test gets a fresh database built in init() and released in
    // cleanup(), and no rows carry over from one test to the next.
    std::unique_ptr<TestDatabase> database_;
};

void SqlDataSetsTest::init()
{
    database_ = std::make_unique<TestDatabase>();
}

void SqlDataSetsTest::cleanup()
{
    database_.reset();
}

void SqlDataSetsTest::fieldTypesFromSchema_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("field");
    QTest::addColumn<FieldType>("type");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("required");

    // The autoincrement key is not required, and size is 0 for every type but sized text.
    QTest::newRow("autoincrement key") << "Ospite"
                                       << "ID" << FieldType::ftAutoInc << 0 << false;
    QTest::newRow("integer") << "Ospite"
                             << "NumeroScheda" << FieldType::ftInteger << 0 << false;
    QTest::newRow("sized text") << "Ospite"
                                << "Cognome" << FieldType::ftWideString << 50 << false;
    QTest::newRow("date-time") << "Ospite"
                               << "DataArrivo" << FieldType::ftDateTime << 0 << false;
    QTest::newRow("memo") << "Ospite"
                          << "Firma" << FieldType::ftWideMemo << 0 << false;
    QTest::newRow("number") << "CAMERE"
                            << "PREZZO_MIN" << FieldType::ftFloat << 0 << false;
    // A plain integer key that the program must supply is reported as required.
    QTest::newRow("key given by the program") << "Struttura"
                                              << "FID" << FieldType::ftInteger << 0 << true;
}

void SqlDataSetsTest::fieldTypesFromSchema()
{
    QFETCH(QString, table);
    QFETCH(QString, field);
    QFETCH(FieldType, type);
    QFETCH(int, size);
    QFETCH(bool, required);

    db::Table set(database_->connection());
    set.setTableName(table);
    set.open();
    const db::Field& found = set.fieldByName(field);
    QCOMPARE(found.type(), type);
    QCOMPARE(found.size(), size);
    QCOMPARE(found.isRequired(), required);
}

void SqlDataSetsTest::expressionTypesFromValues()
{
    addGuest(*database_, QStringLiteral("ROSSI"), 41703.5);
    db::Query query(database_->connection());
    // COUNT and YEAR give integer columns and 1.5 a float column. The second ID gets a numbered
    // name so the two do not clash, and field(6) is the seventh column, counting from zero.
    // fieldByName("ANNO") finding Anno shows that field names are matched without regard to case.
    query.setSql(QStringLiteral("SELECT COUNT(ID) AS N, YEAR(DataArrivo) AS Anno, 1.5 AS Mezzo, "
                                "\"x\" AS Testo, NULL AS Niente, ID, ID AS id FROM Ospite"));
    query.open();
    QCOMPARE(query.fieldByName(QStringLiteral("N")).type(), FieldType::ftInteger);
    QCOMPARE(query.fieldByName(QStringLiteral("ANNO")).type(), FieldType::ftInteger);
    QCOMPARE(query.fieldByName(QStringLiteral("Anno")).toInt(), 2014);
    QCOMPARE(query.fieldByName(QStringLiteral("Mezzo")).type(), FieldType::ftFloat);
    QCOMPARE(query.fieldByName(QStringLiteral("Testo")).text(), QStringLiteral("x"));
    QVERIFY(query.fieldByName(QStringLiteral("Niente")).isNull());
    // A repeated column name gets a number.
    QCOMPARE(query.field(6).name(), QStringLiteral("id_1"));
}

void SqlDataSetsTest::dateColumnsReadAsDateTimes()
{
    // A whole day count comes back from the engine as an integer.
    addGuest(*database_, QStringLiteral("ROSSI"), 41703);
    db::Table guests(database_->connection());
    guests.setTableName(QStringLiteral("Ospite"));
    guests.open();
    const db::Field& arrival = guests.fieldByName(QStringLiteral("DataArrivo"));
    // The column's declared date-time type decides: the integer is held as a sysutils::DateTime,
    // and its text is in day/month/year form.
    QCOMPARE(arrival.value().typeId(), qMetaTypeId<DateTime>());
    QCOMPARE(arrival.toDateTime().date(), QDate(2014, 3, 5));
    QCOMPARE(arrival.text(), QStringLiteral("05/03/2014"));
}

void SqlDataSetsTest::valuesReadBackExactly()
{
    database_->execute(QStringLiteral("CREATE TABLE Valori (ID INTEGER PRIMARY KEY, Intero INTEGER, Grande BIGINT, "
                                      "Reale DOUBLE, Momento DATETIME, Breve VARCHAR(50), Lungo MEMO, Vero BIT, "
                                      "Dati BLOB)"));
    // 3000 copies of a non-ASCII letter plus a character outside the Basic Multilingual Plane,
    // which UTF-16 stores as a surrogate pair, check that long text survives the round trip. The
    // bytes start with a zero byte and include high ones; the explicit length 9 keeps the zero
    // byte from ending the array.
    const QString longText = QString(3000, u'è') + QStringLiteral("\U0001F600 fine");
    const QByteArray bytes("\0\xff\x80 dati", 9);
    const QString insert = QStringLiteral("INSERT INTO Valori VALUES (:ID, :Intero, :Grande, :Reale, :Momento, :Breve, "
                                          ":Lungo, :Vero, :Dati)");
    const QStringList names = {QStringLiteral("ID"),    QStringLiteral("Intero"),  QStringLiteral("Grande"),
                               QStringLiteral("Reale"), QStringLiteral("Momento"), QStringLiteral("Breve"),
                               QStringLiteral("Lungo"), QStringLiteral("Vero"),    QStringLiteral("Dati")};
    // Row 1 is null in every column but its key. Rows 2 and 3 hold the smallest and largest values
    // of each type, including negative and fractional day counts. Row 4 puts values of the wrong
    // kind in each column.
    const QList<QVariantList> rows = {
        {1, {}, {}, {}, {}, {}, {}, {}, {}},
        {2, std::numeric_limits<int>::min(), std::numeric_limits<qlonglong>::min(), -0.1, -36522.75,
         QStringLiteral("àé"), longText, 1, bytes},
        {3, std::numeric_limits<int>::max(), std::numeric_limits<qlonglong>::max(), 1e308, 45000.999988426,
         QStringLiteral("\U0001D11Ex"), QString(), 0, QByteArray("x")},
        // Values that do not fit their column's type are kept as they are.
        {4, QStringLiteral("12a"), 2.5, QStringLiteral("molto"), QStringLiteral("ieri"), 7, 8, 2, QStringLiteral("t")},
    };
    for (const QVariantList& row : rows) {
        QVariantMap values;
        for (qsizetype i = 0; i < names.size(); ++i)
            values.insert(names[i], row[i]);
        database_->execute(insert, values);
    }
    // Date-time columns come back as DateTime, and BIT as bool, 1 and 2 giving true and 0 false.
    // The null QString of row 3 comes back as a null value. In row 4 the 2.5 in BIGINT comes back
    // as 2LL, the 7 and 8 in text columns as strings and "t" in BLOB as bytes, while "12a",
    // "molto" and "ieri" stay strings.
    const QList<QVariantList> expected = {
        {1, {}, {}, {}, {}, {}, {}, {}, {}},
        {2, std::numeric_limits<int>::min(), std::numeric_limits<qlonglong>::min(), -0.1,
         QVariant::fromValue(DateTime(-36522.75)), QStringLiteral("àé"), longText, true, bytes},
        {3,
         std::numeric_limits<int>::max(),
         std::numeric_limits<qlonglong>::max(),
         1e308,
         QVariant::fromValue(DateTime(45000.999988426)),
         QStringLiteral("\U0001D11Ex"),
         {},
         false,
         QByteArray("x")},
        {4, QStringLiteral("12a"), 2LL, QStringLiteral("molto"), QStringLiteral("ieri"), QStringLiteral("7"),
         QStringLiteral("8"), true, QByteArray("t")},
    };

    // Every row held at once, and one row at a time, read the same values.
    for (const bool unidirectional : {false, true}) {
        // The same checks run once with all rows held and once with rows read one at a time, so
        // both reading paths must convert values alike.
        db::Query query(database_->connection());
        query.setSql(QStringLiteral("SELECT * FROM Valori ORDER BY ID"));
        query.setUnidirectional(unidirectional);
        query.open();
        for (const QVariantList& row : expected) {
            QVERIFY(!query.isEof());
            for (qsizetype i = 0; i < names.size(); ++i) {
                const QVariant value = query.fieldByName(names[i]).value();
                const QString where = QStringLiteral("%1 of row %2, unidirectional %3")
                                          .arg(names[i], row[0].toString())
                                          .arg(unidirectional);
                // The type is compared before the value because QVariant equality can hold across
                // numeric types, which would let an int pass for a qlonglong.
                QVERIFY2(value.typeId() == row[i].typeId(), qPrintable(where));
                QVERIFY2(value == row[i], qPrintable(where));
            }
            query.next();
        }
        // After the last expected row, next() must leave the query at its end, so no extra row was
        // read.
        QVERIFY(query.isEof());
    }
}

void SqlDataSetsTest::appendTakesAssignedKey()
{
    addGuest(*database_, QStringLiteral("ROSSI"));
    db::Table guests(database_->connection());
    guests.setTableName(QStringLiteral("Ospite"));
    guests.open();
    // The new row exists only in the data set until post inserts it; post then reads back the ID
    // the database gave it.
    guests.append();
    guests.fieldByName(QStringLiteral("Cognome")).setText(QStringLiteral("BIANCHI"));
    // Date-time text with a dot between hour and minute is parsed; the stored value must equal the
    // day count DateTime::fromDateAndTime builds for the same moment.
    guests.fieldByName(QStringLiteral("DataArrivo")).setText(QStringLiteral("05/03/2014 9.30"));
    guests.post();

    const qlonglong id = guests.fieldByName(QStringLiteral("ID")).toInt64();
    // The ID read back after post equals the highest ID in the table.
    QCOMPARE(id, database_->scalar(QStringLiteral("SELECT MAX(ID) FROM Ospite")).toLongLong());
    QCOMPARE(database_->scalar(QStringLiteral("SELECT Cognome FROM Ospite WHERE ID = :Id"), {{"Id", id}}).toString(),
             QStringLiteral("BIANCHI"));
    const double stored =
        database_->scalar(QStringLiteral("SELECT DataArrivo FROM Ospite WHERE ID = :Id"), {{"Id", id}}).toDouble();
    QCOMPARE(stored, DateTime::fromDateAndTime(QDate(2014, 3, 5), QTime(9, 30)).days());

    guests.append();
    guests.fieldByName(QStringLiteral("Cognome")).setText(QStringLiteral("VERDI"));
    guests.post();
    // The second append gets the next ID, and the data set holds the seeded row and both new ones,
    // 3 in all.
    QCOMPARE(guests.fieldByName(QStringLiteral("ID")).toInt64(), id + 1);
    QCOMPARE(guests.recordCount(), 3);
}

void SqlDataSetsTest::editWritesChangedColumnsOnly()
{
    addGuest(*database_, QStringLiteral("ROSSI"));
    database_->execute(QStringLiteral("UPDATE Ospite SET TSInvioProvincia = 41000"));
    db::Table guests(database_->connection());
    guests.setTableName(QStringLiteral("Ospite"));
    guests.open();
    // Only Cognome changes in this edit. The UPDATE before post changes another column, and post
    // writes only the changed column, so that value survives.
    guests.edit();
    guests.fieldByName(QStringLiteral("Cognome")).setText(QStringLiteral("BIANCHI"));
    // Someone else stamps the row meanwhile; saving the surname must not undo that.
    database_->execute(QStringLiteral("UPDATE Ospite SET TSInvioProvincia = 41703"));
    guests.post();
    QCOMPARE(database_->scalar(QStringLiteral("SELECT Cognome FROM Ospite")).toString(), QStringLiteral("BIANCHI"));
    QCOMPARE(database_->scalar(QStringLiteral("SELECT TSInvioProvincia FROM Ospite")).toInt(), 41703);
}

void SqlDataSetsTest::updateOfVanishedRowFails()
{
    addGuest(*database_, QStringLiteral("ROSSI"));
    db::Table guests(database_->connection());
    guests.setTableName(QStringLiteral("Ospite"));
    guests.open();
    guests.edit();
    guests.fieldByName(QStringLiteral("Cognome")).setText(QStringLiteral("BIANCHI"));
    // With the row deleted behind the data set's back, post finds no row to update and fails. The
    // data set stays in Edit with the typed surname, so the pending change is not lost.
    database_->execute(QStringLiteral("DELETE FROM Ospite"));
    QCOMPARE(failureMessageOf([&] { guests.post(); }),
             QStringLiteral("Row cannot be located for updating. Some values may have been changed since it was "
                            "last read."));
    QCOMPARE(guests.state(), DataSetState::Edit);
    QCOMPARE(guests.fieldByName(QStringLiteral("Cognome")).text(), QStringLiteral("BIANCHI"));
}

void SqlDataSetsTest::deleteWritesBack()
{
    addGuest(*database_, QStringLiteral("ROSSI"));
    addGuest(*database_, QStringLiteral("BIANCHI"));
    db::Table guests(database_->connection());
    guests.setTableName(QStringLiteral("Ospite"));
    guests.open();
    // Deleting the current row removes it from the table, and BIANCHI, the row after it, becomes
    // current.
    QVERIFY(guests.locate(QStringLiteral("Cognome"), QStringLiteral("ROSSI")));
    guests.deleteRow();
    QCOMPARE(database_->scalar(QStringLiteral("SELECT COUNT(*) FROM Ospite")).toInt(), 1);
    QCOMPARE(database_->scalar(QStringLiteral("SELECT Cognome FROM Ospite")).toString(), QStringLiteral("BIANCHI"));
    QCOMPARE(guests.fieldByName(QStringLiteral("Cognome")).text(), QStringLiteral("BIANCHI"));
}

void SqlDataSetsTest::queryWritesBackToItsTable()
{
    addGuest(*database_, QStringLiteral("ROSSI"), 41703);
    db::Query guests(database_->connection());
    // The ORDER BY holds an expression, yet the query reads one table and includes its key, so it
    // is still updatable; the edit and the append below both write to Ospite.
    guests.setSql(QStringLiteral("SELECT * FROM Ospite ORDER BY YEAR(DataArrivo), NumeroScheda, ProgressivoScheda"));
    guests.open();
    QVERIFY(guests.isUpdatable());
    guests.edit();
    guests.fieldByName(QStringLiteral("NumeroScheda")).setInt(7);
    guests.post();
    guests.append();
    guests.fieldByName(QStringLiteral("Cognome")).setText(QStringLiteral("VERDI"));
    guests.post();
    QCOMPARE(database_->scalar(QStringLiteral("SELECT NumeroScheda FROM Ospite WHERE Cognome = 'ROSSI'")).toInt(), 7);
    // The ID the query holds for the appended row equals the one the database stored for VERDI.
    QCOMPARE(database_->scalar(QStringLiteral("SELECT ID FROM Ospite WHERE Cognome = 'VERDI'")).toLongLong(),
             guests.fieldByName(QStringLiteral("ID")).toInt64());
}

void SqlDataSetsTest::readOnlyDataSets_data()
{
    QTest::addColumn<QString>("sql");
    // A join, a select without the table's key, a table without a key and a select of expressions
    // only: none of these can be written back.
    QTest::newRow("join") << "SELECT Comune.Comune, ProvinciaRegione.Regione FROM Comune INNER JOIN "
                             "ProvinciaRegione ON Comune.Provincia = ProvinciaRegione.Provincia";
    QTest::newRow("key left out") << "SELECT Cognome FROM Ospite";
    QTest::newRow("table without key") << "SELECT * FROM Contatore";
    QTest::newRow("expressions only") << "SELECT 1 AS Uno";
}

void SqlDataSetsTest::readOnlyDataSets()
{
    QFETCH(QString, sql);
    addGuest(*database_, QStringLiteral("ROSSI"));
    database_->execute(QStringLiteral("INSERT INTO ProvinciaRegione VALUES ('RM', 'LAZ')"));
    database_->execute(QStringLiteral("INSERT INTO Comune (ID, Comune, Provincia) VALUES (1, 'ROMA', 'RM')"));
    db::Query query(database_->connection());
    query.setSql(sql);
    query.open();
    QVERIFY(!query.isUpdatable());
    // All three writes fail with the same message and leave the data set browsing.
    QCOMPARE(failureMessageOf([&] { query.edit(); }), QStringLiteral("L'insieme di dati è di sola lettura"));
    QCOMPARE(failureMessageOf([&] { query.append(); }), QStringLiteral("L'insieme di dati è di sola lettura"));
    QCOMPARE(failureMessageOf([&] { query.deleteRow(); }), QStringLiteral("L'insieme di dati è di sola lettura"));
    QCOMPARE(query.state(), DataSetState::Browse);
}

void SqlDataSetsTest::worksInsideTransaction()
{
    db::Table guests(database_->connection());
    guests.setTableName(QStringLiteral("Ospite"));
    guests.open();
    {
        // The transaction is never committed, so leaving the block rolls back the insert; inside
        // it the same connection already counts the row.
        db::Transaction transaction(database_->connection());
        guests.append();
        guests.fieldByName(QStringLiteral("Cognome")).setText(QStringLiteral("ROSSI"));
        guests.post();
        QCOMPARE(database_->scalar(QStringLiteral("SELECT COUNT(*) FROM Ospite")).toInt(), 1);
    }
    QCOMPARE(database_->scalar(QStringLiteral("SELECT COUNT(*) FROM Ospite")).toInt(), 0);
    {
        db::Transaction transaction(database_->connection());
        // The data set still holds the rolled-back row, so the update finds nothing; cancel and
        // refresh bring it in line with the empty table before the second transaction commits.
        guests.edit();
        guests.fieldByName(QStringLiteral("Cognome")).setText(QStringLiteral("BIANCHI"));
        // The row was rolled back, so it cannot be found.
        QVERIFY_THROWS_EXCEPTION(db::Error, guests.post());
        guests.cancel();
        guests.refresh();
        QVERIFY(guests.isEmpty());
        transaction.commit();
    }
}

// What the handler reads stays true until the row is written: no other connection can write
// meanwhile. A failure of the handler stores nothing.
void SqlDataSetsTest::beforeWriteHoldsTheWriteLock()
{
    addGuest(*database_, QStringLiteral("ROSSI"));
    database_->execute(QStringLiteral("UPDATE Ospite SET NumeroScheda = 4"));
    // A second connection to the same database file, given a busy timeout of 0 so that a lock
    // makes its beginTransaction fail at once instead of waiting.
    db::Connection otherDesk(QStringLiteral("Data Source=%1;").arg(database_->path()));
    otherDesk.open();
    sqlite3_busy_timeout(otherDesk.handle(), 0);
    db::Table guests(database_->connection());
    guests.setTableName(QStringLiteral("Ospite"));
    guests.open();
    QString otherDeskSaw;
    // Runs inside post before the row is written. It tries to begin a transaction on the other
    // connection and keeps the failure message, then numbers the row one past the highest
    // NumeroScheda: 4 from the seeded row gives 5. A RIFIUTATO surname makes it throw.
    guests.beforeWrite = [&](db::DataSet& row) {
        otherDeskSaw = failureMessageOf([&] { otherDesk.beginTransaction(); });
        const int last = database_->scalar(QStringLiteral("SELECT MAX(NumeroScheda) FROM Ospite")).toInt();
        row.fieldByName(QStringLiteral("NumeroScheda")).setInt(last + 1);
        if (row.fieldByName(QStringLiteral("Cognome")).text() == u"RIFIUTATO")
            throw sysutils::Exception(QStringLiteral("rifiutato"));
    };

    guests.append();
    guests.fieldByName(QStringLiteral("Cognome")).setText(QStringLiteral("BIANCHI"));
    guests.post();
    // The message shows the other connection was locked out while the handler ran, so the MAX it
    // read could not change before the write; afterwards the main connection holds no open
    // transaction.
    QCOMPARE(otherDeskSaw, QStringLiteral("Il database è occupato da un altro programma o da un'altra operazione: "
                                          "riprovare tra poco. Dettaglio tecnico: database is locked"));
    QCOMPARE(database_->scalar(QStringLiteral("SELECT NumeroScheda FROM Ospite WHERE Cognome = 'BIANCHI'")).toInt(),
             5);
    QCOMPARE(guests.fieldByName(QStringLiteral("NumeroScheda")).toInt(), 5);
    QVERIFY(!database_->connection().inTransaction());

    guests.edit();
    guests.fieldByName(QStringLiteral("Cognome")).setText(QStringLiteral("RIFIUTATO"));
    // In this edit the handler sets NumeroScheda to 6 before throwing. Post fails with the
    // handler's own message and stays in Edit, storing neither the new surname nor the number, so
    // BIANCHI still holds 5.
    QCOMPARE(failureMessageOf([&] { guests.post(); }), QStringLiteral("rifiutato"));
    QCOMPARE(guests.state(), DataSetState::Edit);
    QVERIFY(!database_->connection().inTransaction());
    QCOMPARE(database_->scalar(QStringLiteral("SELECT Cognome FROM Ospite WHERE NumeroScheda = 5")).toString(),
             QStringLiteral("BIANCHI"));
    // The lock ends with the write.
    otherDesk.beginTransaction();
    // The transaction begun just above succeeds, which shows the write lock was released; it is
    // rolled back at once.
    otherDesk.rollback();
}

void SqlDataSetsTest::parameters()
{
    db::Query types(database_->connection());
    types.setSql(QStringLiteral("select * from TIPO_CAMERA where TipologiaID = :TipologiaID"));
    // Parameter names come from the :Name markers in the SQL. setParameter matches them without
    // regard to case, and a new value takes effect when the query is closed and opened again.
    QCOMPARE(types.parameterNames(), QStringList({"TipologiaID"}));
    types.setParameter(QStringLiteral("tipologiaid"), 2);
    types.open();
    QCOMPARE(column(types, QStringLiteral("TIPO")), QStringList({"MONOLOCALE", "BILOCALE", "TRILOCALE"}));
    types.close();
    types.setParameter(QStringLiteral("TipologiaID"), 5);
    types.open();
    QCOMPARE(column(types, QStringLiteral("TIPO")), QStringList({"CAMERA"}));

    // A name used twice is one parameter; an unset one is null.
    db::Query counter(database_->connection());
    // The SQL has CRLF line breaks. :Nome and :NOME count as one parameter; left unset it is null,
    // and Nome = NULL matches no row, so the first open is empty.
    counter.setSql(
        QStringLiteral("SELECT Valore + 1 AS NewValue\r\nFROM Contatore\r\nWHERE Nome = :Nome OR Nome = :NOME"));
    counter.open();
    QVERIFY(counter.isEmpty());
    counter.close();
    counter.setParameter(QStringLiteral("Nome"), QStringLiteral("ReportC59Num"));
    counter.open();
    QCOMPARE(counter.fieldByName(QStringLiteral("NEWVALUE")).toInt(), 1);
}

void SqlDataSetsTest::refreshKeepsRowByKey()
{
    addGuest(*database_, QStringLiteral("CARLI"));
    addGuest(*database_, QStringLiteral("ROSSI"));
    db::Table guests(database_->connection());
    guests.setTableName(QStringLiteral("Ospite"));
    // Ordered by surname, last() makes ROSSI current. After a guest is added and ROSSI's Nome is
    // changed behind the data set's back, refresh rereads and finds ROSSI again by key. It is now
    // at index 2, counting from zero, behind BIANCHI and CARLI, and shows the new Nome.
    guests.setOrderBy(QStringLiteral("Cognome"));
    guests.open();
    guests.last();
    addGuest(*database_, QStringLiteral("BIANCHI"));
    database_->execute(QStringLiteral("UPDATE Ospite SET Nome = 'MARIO' WHERE Cognome = 'ROSSI'"));
    guests.refresh();
    QCOMPARE(column(guests, QStringLiteral("Cognome")), QStringList({"BIANCHI", "CARLI", "ROSSI"}));
    QCOMPARE(guests.recNo(), 2);
    QCOMPARE(guests.fieldByName(QStringLiteral("Nome")).text(), QStringLiteral("MARIO"));
}

void SqlDataSetsTest::tableConditionAndOrder()
{
    // The condition drops Bari vecchia, which has an expiry; the expected order puts 'zagarolo'
    // after 'Milano', so case counts in this ORDER BY.
    database_->execute(QStringLiteral("INSERT INTO Comune (ID, Comune, DataScadenza) VALUES (1, 'zagarolo', NULL), "
                                      "(2, 'Ardea', NULL), (3, 'Bari vecchia', 30000), (4, 'Milano', NULL)"));
    db::Table current(database_->connection());
    current.setTableName(QStringLiteral("Comune"));
    current.setCondition(QStringLiteral("DataScadenza IS NULL"));
    current.setOrderBy(QStringLiteral("Comune"));
    current.open();
    QCOMPARE(column(current, QStringLiteral("Comune")), QStringList({"Ardea", "Milano", "zagarolo"}));
    // A condition and an order on one table still leave it updatable.
    QVERIFY(current.isUpdatable());
}

void SqlDataSetsTest::filterEvaluatedWhenRowsAreRead()
{
    // VECCHIO's expiry is the same day the test later uses as birth.
    database_->execute(QStringLiteral("INSERT INTO Comune (ID, Comune, DataScadenza) VALUES (1, 'ROMA', NULL), "
                                      "(2, 'VECCHIO', :Scadenza)"),
                       {{QStringLiteral("Scadenza"), QVariant::fromValue(DateTime::fromDate(QDate(1990, 1, 1)))}});
    QVariant birth;
    db::Table births(database_->connection());
    births.setTableName(QStringLiteral("Comune"));
    births.setOrderBy(QStringLiteral("Comune"));
    // The filter reads birth by reference. While birth is invalid only rows with no expiry pass,
    // and the <= lets a birth on the expiry day pass.
    births.filterRecord = [&](db::DataSet& row) {
        const db::Field& expiry = row.fieldByName(QStringLiteral("DataScadenza"));
        return expiry.isNull() || (birth.isValid() && birth.value<DateTime>() <= expiry.toDateTime());
    };
    births.open();
    QCOMPARE(column(births, QStringLiteral("Comune")), QStringList({"ROMA"}));
    birth = QVariant::fromValue(DateTime::fromDate(QDate(1990, 1, 1)));
    // Changing birth alone shows nothing new, because the filter runs as rows are read. VECCHIO
    // appears after refresh and goes again after the next refresh with a birth one day later.
    QCOMPARE(column(births, QStringLiteral("Comune")), QStringList({"ROMA"}));
    births.refresh();
    QCOMPARE(column(births, QStringLiteral("Comune")), QStringList({"ROMA", "VECCHIO"}));
    birth = QVariant::fromValue(DateTime::fromDate(QDate(1990, 1, 2)));
    births.refresh();
    QCOMPARE(column(births, QStringLiteral("Comune")), QStringList({"ROMA"}));
}

void SqlDataSetsTest::refilterShowsRowsTheFilterTakesNow()
{
    // Municipalities abolished in different years, and two that still exist.
    database_->execute(QStringLiteral("INSERT INTO Comune (ID, Comune, DataScadenza) VALUES (1, 'A', 1000), "
                                      "(2, 'B', NULL), (3, 'C', 3000), (4, 'D', 2000), (5, 'E', NULL), (6, 'F', 4000)"));
    // With birth 0 every row passes, since each expiry in the table is at least 1000.
    double birth = 0;
    db::Table births(database_->connection());
    births.setTableName(QStringLiteral("Comune"));
    births.setOrderBy(QStringLiteral("Comune"));
    births.filterRecord = [&](db::DataSet& row) {
        const db::Field& expiry = row.fieldByName(QStringLiteral("DataScadenza"));
        return expiry.isNull() || birth <= expiry.toDouble();
    };
    births.open();
    QCOMPARE(column(births, QStringLiteral("Comune")), QStringList({"A", "B", "C", "D", "E", "F"}));
    // C becomes the current row for the steps below.
    QVERIFY(births.locate(QStringLiteral("Comune"), QStringLiteral("C")));
    // Rows leave and come back in their places; the current row stays while it is shown.
    const struct {
        double birth;
        QStringList shown;
        const char* current;
    } steps[] = {
        {2500, {"B", "C", "E", "F"}, "C"},  {1500, {"B", "C", "D", "E", "F"}, "C"},
        {3500, {"B", "E", "F"}, "E"},       {500, {"A", "B", "C", "D", "E", "F"}, "E"},
        {9000, {"B", "E"}, "E"},            {0, {"A", "B", "C", "D", "E", "F"}, "E"},
    };
    // Traced: birth 2500 hides A (1000) and D (2000), and C (3000) stays current. Birth 3500 hides
    // C too, so the current row moves on to the next shown row, E, and stays there when the rows
    // come back. The lookup of ID 4 finds D only while D is shown.
    for (const auto& step : steps) {
        birth = step.birth;
        // refilter runs the filter again on the rows held, so each step shows what the filter
        // takes with the new birth.
        births.refilter();
        QCOMPARE(column(births, QStringLiteral("Comune")), step.shown);
        QCOMPARE(births.fieldByName(QStringLiteral("Comune")).text(), QString::fromLatin1(step.current));
        QCOMPARE(births.lookup(QStringLiteral("ID"), 4, QStringLiteral("Comune")).toString(),
                 step.shown.contains(QStringLiteral("D")) ? QStringLiteral("D") : QString());
    }
}

void SqlDataSetsTest::refilterAfterFilterSetOrRemoved()
{
    database_->execute(QStringLiteral("INSERT INTO Comune (ID, Comune, DataScadenza) VALUES (1, 'A', 1000), "
                                      "(2, 'B', NULL), (3, 'C', 3000), (4, 'D', 2000), (5, 'E', NULL)"));
    db::Table births(database_->connection());
    births.setTableName(QStringLiteral("Comune"));
    births.setOrderBy(QStringLiteral("Comune"));
    births.open();
    QVERIFY(births.locate(QStringLiteral("Comune"), QStringLiteral("C")));
    // Builds a filter with its own copy of the birth, so each step installs an independent filter.
    const auto bornIn = [](double birth) {
        return [birth](db::DataSet& row) {
            const db::Field& expiry = row.fieldByName(QStringLiteral("DataScadenza"));
            return expiry.isNull() || birth <= expiry.toDouble();
        };
    };
    // Set on rows read without one, changed, removed and set again: the current row stays while shown.
    const struct {
        double birth; // 0: no filter
        QStringList shown;
        const char* current;
    } steps[] = {
        {2500, {"B", "C", "E"}, "C"}, {1500, {"B", "C", "D", "E"}, "C"}, {0, {"A", "B", "C", "D", "E"}, "C"},
        {3500, {"B", "E"}, "E"},      {0, {"A", "B", "C", "D", "E"}, "E"},
    };
    for (const auto& step : steps) {
        // A birth of 0 installs no filter (nullptr), which shows every row again.
        births.filterRecord = step.birth > 0 ? std::function<bool(db::DataSet&)>(bornIn(step.birth)) : nullptr;
        births.refilter();
        QCOMPARE(column(births, QStringLiteral("Comune")), step.shown);
        QCOMPARE(births.fieldByName(QStringLiteral("Comune")).text(), QString::fromLatin1(step.current));
    }
    // Rows changed since they were read are read again, with what changed behind the data set's back.
    births.edit();
    // After the steps E is current, so its expiry becomes 500, and F is then added straight to the
    // table. With birth 1500, A (1000) and E (500) are hidden and F shows up.
    births.fieldByName(QStringLiteral("DataScadenza")).setDouble(500);
    births.post();
    database_->execute(QStringLiteral("INSERT INTO Comune (ID, Comune, DataScadenza) VALUES (6, 'F', NULL)"));
    births.filterRecord = bornIn(1500);
    births.refilter();
    QCOMPARE(column(births, QStringLiteral("Comune")), QStringList({"B", "C", "D", "F"}));
    births.filterRecord = nullptr;
    births.refilter();
    QCOMPARE(column(births, QStringLiteral("Comune")), QStringList({"A", "B", "C", "D", "E", "F"}));
}

void SqlDataSetsTest::calculationForEveryRowRead()
{
    addGuest(*database_, QStringLiteral("ROSSI"), 41703);
    addGuest(*database_, QStringLiteral("BIANCHI"));
    db::Query guests(database_->connection());
    guests.setSql(QStringLiteral("SELECT * FROM Ospite ORDER BY ID"));
    // onCalcFields fills the calculated Anno and counts its calls: once per row read, 2 on open
    // and 2 more on refresh. A null arrival leaves Anno null, listed as an empty string.
    guests.addCalculatedField(QStringLiteral("Anno"), FieldType::ftInteger);
    int calculations = 0;
    guests.onCalcFields = [&](db::DataSet& set) {
        ++calculations;
        const db::Field& arrival = set.fieldByName(QStringLiteral("DataArrivo"));
        if (!arrival.isNull())
            set.fieldByName(QStringLiteral("Anno")).setInt(arrival.toDateTime().year());
    };
    guests.open();
    QCOMPARE(calculations, 2);
    QCOMPARE(column(guests, QStringLiteral("Anno")), QStringList({"2014", ""}));
    guests.refresh();
    QCOMPARE(calculations, 4);
}

void SqlDataSetsTest::rowOrderSortsRowsRead()
{
    // Years, cards and places out of order, a guest without arrival, and two equal guests.
    const struct {
        const char* surname;
        QVariant arrival;
        int card;
        int place;
    } rows[] = {{"A", 45000, 2, 1}, {"B", 41703, 9, 1}, {"C", QVariant(), 5, 1}, {"D", 45000, 1, 2},
                {"E", 45000, 1, 1}, {"F", 41703.75, 3, 1}, {"G", 45000, 1, 1}, {"H", 41000, 12, 3}};
    for (const auto& row : rows)
        database_->execute(
            QStringLiteral("INSERT INTO Ospite (Cognome, DataArrivo, NumeroScheda, ProgressivoScheda) "
                           "VALUES (:Cognome, :Arrivo, :Scheda, :Progressivo)"),
            {{QStringLiteral("Cognome"), QString::fromLatin1(row.surname)},
             {QStringLiteral("Arrivo"), row.arrival},
             {QStringLiteral("Scheda"), row.card},
             {QStringLiteral("Progressivo"), row.place}});
    db::Query guests(database_->connection());
    // Rows are read newest first, so G, inserted after E with the same year, card and place, is
    // read before it.
    guests.setSql(QStringLiteral("SELECT * FROM Ospite ORDER BY ID DESC"));
    guests.addCalculatedField(QStringLiteral("Anno"), FieldType::ftInteger);
    guests.onCalcFields = [](db::DataSet& set) {
        const db::Field& arrival = set.fieldByName(QStringLiteral("DataArrivo"));
        if (!arrival.isNull())
            set.fieldByName(QStringLiteral("Anno")).setInt(arrival.toDateTime().year());
    };
    // Anno is a calculated field, so rows are ordered by their calculated values. Traced: C has no
    // arrival and comes first. H's year sorts before the shared year of F and B, which then go by
    // card, 3 before 9. Among the 45000 rows, G and E tie on card 1, place 1 and keep reading
    // order, then D (card 1, place 2), then A (card 2).
    guests.setRowOrder({QStringLiteral("Anno"), QStringLiteral("NumeroScheda"), QStringLiteral("ProgressivoScheda")});
    guests.open();
    // The database's own order by the same values; equal rows stay in the order read (G before E).
    const QStringList expected = {"C", "H", "F", "B", "G", "E", "D", "A"};
    QStringList sorted;
    // The database's own ORDER BY on the same values, with ID DESC for ties, yields the same list.
    for (db::Statement select(database_->connection(),
                              QStringLiteral("SELECT Cognome FROM Ospite ORDER BY YEAR(DataArrivo), NumeroScheda, "
                                             "ProgressivoScheda, ID DESC"));
         select.next();)
        sorted << select.value(0).toString();
    QCOMPARE(sorted, expected);
    QCOMPARE(column(guests, QStringLiteral("Cognome")), expected);
    // Refresh rereads the rows and sorts them again into the same order.
    guests.refresh();
    QCOMPARE(column(guests, QStringLiteral("Cognome")), expected);

    guests.close();
    // A row-order field that does not exist makes open fail with its name and leaves the query
    // closed.
    guests.setRowOrder({QStringLiteral("Cognome"), QStringLiteral("NonEsiste")});
    QCOMPARE(failureMessageOf([&] { guests.open(); }), QStringLiteral("Campo 'NonEsiste' non trovato"));
    QVERIFY(!guests.isActive());
}

void SqlDataSetsTest::statementsWithoutRowsAreRefused()
{
    addGuest(*database_, QStringLiteral("ROSSI"));
    db::Query query(database_->connection());
    // Open refuses a statement that returns no rows, and the count stays 1, so the DELETE was not
    // carried out.
    query.setSql(QStringLiteral("DELETE FROM Ospite"));
    QCOMPARE(failureMessageOf([&] { query.open(); }), QStringLiteral("L'istruzione SQL non restituisce righe"));
    QVERIFY(!query.isActive());
    QCOMPARE(database_->scalar(QStringLiteral("SELECT COUNT(*) FROM Ospite")).toInt(), 1);
}

void SqlDataSetsTest::faultySqlLeavesDataSetClosed()
{
    db::Query query(database_->connection());
    query.setSql(QStringLiteral("SELECT * FROM Nowhere"));
    // A failed open leaves the query closed but usable: with new SQL it opens normally.
    QVERIFY_THROWS_EXCEPTION(db::Error, query.open());
    QVERIFY(!query.isActive());
    query.setSql(QStringLiteral("SELECT * FROM Ospite"));
    query.open();
    QVERIFY(query.isEmpty());
}

void SqlDataSetsTest::declaredFieldsAloneAreRead()
{
    database_->execute(QStringLiteral("INSERT INTO Ospite (Cognome, Nome, TSInvioProvincia) VALUES ('ROSSI', 'MARIO', "
                                      "41000)"));
    db::Table guests(database_->connection());
    guests.setTableName(QStringLiteral("Ospite"));
    // Only the declared ID and Cognome are read: the data set has 2 fields and findField gives
    // nothing for Nome.
    guests.addDataField(QStringLiteral("ID"));
    guests.addDataField(QStringLiteral("Cognome"));
    guests.open();
    QCOMPARE(guests.fieldCount(), 2);
    QVERIFY(!guests.findField(QStringLiteral("Nome")));

    // The columns left unread keep what they hold, on update and on insert.
    guests.edit();
    guests.fieldByName(QStringLiteral("Cognome")).setText(QStringLiteral("BIANCHI"));
    guests.post();
    guests.append();
    guests.fieldByName(QStringLiteral("Cognome")).setText(QStringLiteral("VERDI"));
    guests.post();
    // The update left Nome and TSInvioProvincia of BIANCHI as they were, and the insert wrote no
    // Nome for VERDI.
    QCOMPARE(database_
                 ->scalar(QStringLiteral("SELECT Nome || TSInvioProvincia FROM Ospite WHERE Cognome = "
                                         "'BIANCHI'"))
                 .toString(),
             QStringLiteral("MARIO41000"));
    QVERIFY(database_->scalar(QStringLiteral("SELECT Nome FROM Ospite WHERE Cognome = 'VERDI'")).isNull());
}

void SqlDataSetsTest::refreshColumnsOfListedRows()
{
    // ROSSI, BIANCHI and VERDI are inserted into an empty table in that order; the data set lists
    // them by surname as BIANCHI, ROSSI, VERDI.
    for (const char* surname : {"ROSSI", "BIANCHI", "VERDI"})
        addGuest(*database_, QLatin1String(surname));
    db::Query guests(database_->connection());
    guests.setSql(QStringLiteral("SELECT * FROM Ospite ORDER BY Cognome"));
    // Inviato is true once TSInvioQuestura is set; counting calculations shows which rows were
    // recalculated.
    guests.addCalculatedField(QStringLiteral("Inviato"), FieldType::ftBoolean);
    int calculations = 0;
    guests.onCalcFields = [&](db::DataSet& set) {
        ++calculations;
        set.fieldByName(QStringLiteral("Inviato"))
            .setBool(!set.fieldByName(QStringLiteral("TSInvioQuestura")).isNull());
    };
    guests.open();
    QVERIFY(guests.locate(QStringLiteral("Cognome"), QStringLiteral("ROSSI")));
    guests.edit();
    // This edit is left pending while refreshColumns runs.
    guests.fieldByName(QStringLiteral("Nome")).setText(QStringLiteral("MARIO"));
    int announcements = 0;
    // Counts dataSetChanged signals from here on.
    connect(&guests, &db::DataSet::dataSetChanged, this, [&] { ++announcements; });
    calculations = 0;

    // Sets the stamp and renames every guest but BIANCHI, in the database only.
    database_->execute(QStringLiteral("UPDATE Ospite SET TSInvioQuestura = 41703, Cognome = 'ALTRI' WHERE Cognome "
                                      "<> 'BIANCHI'"));
    // Holds IDs 1 and 3 and 99, which names no row.
    const QList<qint64> ids = {database_->scalar(QStringLiteral("SELECT ID FROM Ospite WHERE ID = 1")).toLongLong(),
                               database_->scalar(QStringLiteral("SELECT ID FROM Ospite WHERE ID = 3")).toLongLong(),
                               99};
    // Only the named column, given in lowercase, is reread, and only for the listed IDs; 99
    // matches no row and is passed over. The surnames held stay ROSSI and VERDI, just the two
    // refreshed rows are recalculated, the change is announced once, and ROSSI stays current with
    // the new stamp.
    guests.refreshColumns({QStringLiteral("tsinvioquestura")}, ids);

    // The pending edit was posted first; the listed rows took the new stamp and nothing else.
    QCOMPARE(guests.state(), DataSetState::Browse);
    QCOMPARE(database_->scalar(QStringLiteral("SELECT Nome FROM Ospite WHERE ID = 1")).toString(),
             QStringLiteral("MARIO"));
    QCOMPARE(column(guests, QStringLiteral("Cognome")), QStringList({"BIANCHI", "ROSSI", "VERDI"}));
    QCOMPARE(column(guests, QStringLiteral("Inviato")), QStringList({"false", "true", "true"}));
    QCOMPARE(calculations, 2);
    QCOMPARE(announcements, 1);
    QCOMPARE(guests.fieldByName(QStringLiteral("Cognome")).text(), QStringLiteral("ROSSI"));
    QCOMPARE(guests.fieldByName(QStringLiteral("TSInvioQuestura")).text(), QStringLiteral("05/03/2014"));
}

// Two cases where refreshColumns rereads every row rather than the named column: a read-only query
// whose select leaves out the key, and a filtered query.
void SqlDataSetsTest::refreshColumnsReadsAllWhenItMust_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("filtered");
    QTest::newRow("read-only") << "SELECT Cognome, TSInvioQuestura FROM Ospite" << false;
    QTest::newRow("filtered") << "SELECT * FROM Ospite" << true;
}

void SqlDataSetsTest::refreshColumnsReadsAllWhenItMust()
{
    QFETCH(QString, sql);
    QFETCH(bool, filtered);
    addGuest(*database_, QStringLiteral("ROSSI"));
    db::Query guests(database_->connection());
    guests.setSql(sql);
    if (filtered)
        guests.filterRecord = [](db::DataSet& set) { return set.fieldByName(QStringLiteral("Cognome")).text() != "X"; };
    guests.open();
    database_->execute(QStringLiteral("UPDATE Ospite SET TSInvioQuestura = 41703, Cognome = 'BIANCHI'"));
    addGuest(*database_, QStringLiteral("X"));
    // With an empty ID list, the new surname BIANCHI shows though only TSInvioQuestura was named,
    // and the new guest X appears unless the filter hides it.
    guests.refreshColumns({QStringLiteral("TSInvioQuestura")}, {});
    QCOMPARE(column(guests, QStringLiteral("Cognome")),
             QStringList({"BIANCHI"}) + (filtered ? QStringList() : QStringList({"X"})));
    QCOMPARE(guests.fieldByName(QStringLiteral("TSInvioQuestura")).text(), QStringLiteral("05/03/2014"));
}

void SqlDataSetsTest::unidirectionalReadsOneRowAtATime()
{
    for (const char* surname : {"ROSSI", "BIANCHI", "VERDI", "NERI"})
        addGuest(*database_, QLatin1String(surname), 41703);
    db::Query guests(database_->connection());
    guests.setSql(QStringLiteral("SELECT ID, Cognome, YEAR(DataArrivo) AS Anno FROM Ospite ORDER BY ID"));
    // Rows are read one at a time, forward only. Only the declared Cognome and Anno are taken from
    // the select, Iniziale is calculated from Cognome, and the filter drops VERDI.
    guests.setUnidirectional(true);
    guests.addDataField(QStringLiteral("Cognome"));
    guests.addDataField(QStringLiteral("Anno"));
    guests.addCalculatedField(QStringLiteral("Iniziale"), FieldType::ftWideString, 1);
    guests.onCalcFields = [](db::DataSet& set) {
        set.fieldByName(QStringLiteral("Iniziale")).setText(set.fieldByName(QStringLiteral("Cognome")).text().left(1));
    };
    guests.filterRecord = [](db::DataSet& set) { return set.fieldByName(QStringLiteral("Cognome")).text() != "VERDI"; };
    guests.open();
    // A data set read in one direction is not updatable.
    QVERIFY(!guests.isUpdatable());
    // An expression column takes its type from its first value.
    QCOMPARE(guests.fieldByName(QStringLiteral("Anno")).type(), FieldType::ftInteger);
    // first() is accepted while the query is still on its first row; after a next() it is refused,
    // as unidirectionalRefusesGoingBack shows.
    guests.first();
    QStringList read;
    for (; !guests.isEof(); guests.next())
        read << guests.fieldByName(QStringLiteral("Iniziale")).text() +
                    guests.fieldByName(QStringLiteral("Anno")).text();
    // VERDI is filtered out, and each row's Iniziale is calculated as the row is read.
    QCOMPARE(read, QStringList({"R2014", "B2014", "N2014"}));
    // At the end the last row stays current.
    guests.next();
    QVERIFY(guests.isEof());
    QCOMPARE(guests.fieldByName(QStringLiteral("Cognome")).text(), QStringLiteral("NERI"));

    // Opened again, it reads from the start; without rows it is at its end at once.
    guests.close();
    guests.open();
    QCOMPARE(guests.fieldByName(QStringLiteral("Cognome")).text(), QStringLiteral("ROSSI"));
    guests.close();
    database_->execute(QStringLiteral("DELETE FROM Ospite"));
    guests.open();
    QVERIFY(guests.isEof() && guests.isEmpty());
}

void SqlDataSetsTest::unidirectionalRefusesGoingBack_data()
{
    QTest::addColumn<std::function<void(db::Query&)>>("operation");
    // Going back with first() fails only after a next(); prior, last, locate, recordCount and
    // refresh fail straight after open.
    QTest::newRow("first after moving") << std::function<void(db::Query&)>([](db::Query& set) {
        set.next();
        set.first();
    });
    QTest::newRow("prior") << std::function<void(db::Query&)>([](db::Query& set) { set.prior(); });
    QTest::newRow("last") << std::function<void(db::Query&)>([](db::Query& set) { set.last(); });
    QTest::newRow("locate") << std::function<void(db::Query&)>(
        [](db::Query& set) { set.locate(QStringLiteral("Cognome"), QStringLiteral("ROSSI")); });
    QTest::newRow("record count") << std::function<void(db::Query&)>([](db::Query& set) { set.recordCount(); });
    QTest::newRow("refresh") << std::function<void(db::Query&)>([](db::Query& set) { set.refresh(); });
}

void SqlDataSetsTest::unidirectionalRefusesGoingBack()
{
    QFETCH(std::function<void(db::Query&)>, operation);
    addGuest(*database_, QStringLiteral("ROSSI"));
    addGuest(*database_, QStringLiteral("BIANCHI"));
    db::Query guests(database_->connection());
    guests.setSql(QStringLiteral("SELECT * FROM Ospite ORDER BY ID"));
    guests.setUnidirectional(true);
    guests.open();
    QCOMPARE(failureMessageOf([&] { operation(guests); }),
             QStringLiteral("Operazione non possibile su un insieme di dati letto in una sola direzione"));
    // Edit fails with the read-only message, not the one-direction one, and neither failure closes
    // the query.
    QCOMPARE(failureMessageOf([&] { guests.edit(); }), QStringLiteral("L'insieme di dati è di sola lettura"));
    QVERIFY(guests.isActive());
}

void SqlDataSetsTest::unidirectionalFailedOpeningLeavesItClosed()
{
    addGuest(*database_, QStringLiteral("ROSSI"));
    db::Query guests(database_->connection());
    guests.setSql(QStringLiteral("SELECT * FROM Ospite"));
    guests.setUnidirectional(true);
    // Nessuno is not a column of the select, so open fails naming it and leaves the query closed
    // and without rows.
    guests.addDataField(QStringLiteral("Nessuno"));
    QCOMPARE(failureMessageOf([&] { guests.open(); }), QStringLiteral("Campo 'Nessuno' non trovato"));
    QVERIFY(!guests.isActive());
    QVERIFY(guests.isEmpty());
}

QTEST_GUILESS_MAIN(SqlDataSetsTest)
#include "tst_sqldatasets.moc"
