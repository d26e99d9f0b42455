/*
 * Exercises the state rules of an in-memory data set: Browse, Insert, Edit and Inactive, posting
 * and cancelling, required and calculated fields, cursor flags, locate, and the order and failure
 * effects of the event callbacks. Guests defines a required number, a name, an arrival date and an
 * Anno year worked out from the arrival, with small helpers to add rows and read the shown names.
 * Failure texts are compared through failureMessageOf; messages raised by the data set start with
 * its object name, here Guests.
 */
#include "FailureMessage.h"
#include "db/Error.h"
#include "db/MemTable.h"
#include "sysutils/Exception.h"

#include <QTest>

using db::DataSetState;
using db::FieldType;

// Registers the state enum with Qt's meta-type system.
Q_DECLARE_METATYPE(db::DataSetState)

namespace {

// Guests held in memory: a required number, a name and an arrival with its year calculated.
class Guests : public db::MemTable {
public:
    Guests()
    {
        // The object name heads the data set's own failure messages, as in "Guests: ...".
        setObjectName(QStringLiteral("Guests"));
        // The last argument marks Numero required, so post fails while it is NULL.
        addFieldDef(QStringLiteral("Numero"), FieldType::ftInteger, 0, true);
        addFieldDef(QStringLiteral("Nome"), FieldType::ftWideString, 30);
        addFieldDef(QStringLiteral("DataArrivo"), FieldType::ftDateTime);
        addCalculatedField(QStringLiteral("Anno"), FieldType::ftInteger);
        // Runs whenever calculated fields are refreshed; a NULL arrival leaves Anno NULL.
        onCalcFields = [](db::DataSet& guests) {
            const db::Field& arrival = guests.fieldByName(QStringLiteral("DataArrivo"));
            if (!arrival.isNull())
                guests.fieldByName(QStringLiteral("Anno")).setInt(arrival.toDateTime().year());
        };
        open();
    }

    db::Field& numero() { return fieldByName(QStringLiteral("Numero")); }
    db::Field& nome() { return fieldByName(QStringLiteral("Nome")); }
    db::Field& arrivo() { return fieldByName(QStringLiteral("DataArrivo")); }
    db::Field& anno() { return fieldByName(QStringLiteral("Anno")); }

    // Appends and posts one row; Numero is set so the required check passes.
    void add(int numero, const QString& nome)
    {
        append();
        this->numero().setInt(numero);
        this->nome().setText(nome);
        post();
    }

    // Reads the shown rows, which include a row still being inserted, so a pending insert appears
    // in place.
    QStringList names()
    {
        QStringList list;
        for (int row = 0; row < shownRowCount(); ++row)
            list << shownValue(row, nome()).toString();
        return list;
    }
};

} // namespace

class DataSetStatesTest : public QObject {
    Q_OBJECT

private slots:
    void appendPostCancelDelete();
    void cancelRestoresEditedValues();
    void insertPositions();
    void writingOutsideEditFails();
    void failedPostKeepsStateAndValues();
    void requiredFieldMustHaveValue();
    void editOnEmptyAppends();
    void deleteOnEmptyFails();
    void derivedFieldsCannotBeWritten();
    void navigationFlags();
    void movingPostsModifiedRow();
    void movingDropsUntouchedNewRow();
    void locate();
    void locateFollowsChanges_data();
    void locateFollowsChanges();
    void closeDiscardsPendingChanges();
    void memTableDefinitionsAtRunTime();

    void eventOrder();
    void fieldChangeSeesCalculatedFields();
    void fieldChangeRunsForChangesInNewRecord();
    void failingNewRecordDiscardsRow();
    void failingBeforeDeleteKeepsRow();
    void failingBeforeOpenStaysClosed();
    void calculationAfterEveryChange();
};

void DataSetStatesTest::appendPostCancelDelete()
{
    Guests guests;
    QVERIFY(guests.isEmpty());
    // The pending row makes the set non-empty, yet recordCount counts only posted rows.
    guests.append();
    QCOMPARE(guests.state(), DataSetState::Insert);
    QVERIFY(!guests.isEmpty());
    QCOMPARE(guests.recordCount(), 0);
    guests.numero().setInt(1);
    guests.post();
    QCOMPARE(guests.state(), DataSetState::Browse);
    QCOMPARE(guests.recordCount(), 1);

    guests.append();
    guests.numero().setInt(2);
    // Cancelling an append drops the new row and returns to the last posted one.
    guests.cancel();
    QCOMPARE(guests.state(), DataSetState::Browse);
    QCOMPARE(guests.recordCount(), 1);
    QCOMPARE(guests.numero().toInt(), 1);

    // Deleting the only row leaves the set empty with both Bof and Eof set.
    guests.deleteRow();
    QVERIFY(guests.isEmpty());
    QVERIFY(guests.isBof() && guests.isEof());
}

void DataSetStatesTest::cancelRestoresEditedValues()
{
    Guests guests;
    guests.add(1, QStringLiteral("ROSSI"));
    guests.edit();
    guests.nome().setText(QStringLiteral("BIANCHI"));
    QCOMPARE(guests.nome().text(), QStringLiteral("BIANCHI"));
    QVERIFY(guests.isModified());
    // Cancel brings back the values held before edit.
    guests.cancel();
    QCOMPARE(guests.state(), DataSetState::Browse);
    QCOMPARE(guests.nome().text(), QStringLiteral("ROSSI"));
}

void DataSetStatesTest::insertPositions()
{
    Guests guests;
    guests.add(1, QStringLiteral("A"));
    guests.add(2, QStringLiteral("B"));
    guests.add(3, QStringLiteral("C"));
    guests.moveTo(1);

    // insert places the new row at the cursor, so X shows between A and B.
    guests.insert();
    QCOMPARE(guests.recNo(), 1);
    guests.nome().setText(QStringLiteral("X"));
    QCOMPARE(guests.names(), QStringList({"A", "X", "B", "C"}));
    guests.cancel();
    QCOMPARE(guests.names(), QStringList({"A", "B", "C"}));
    QCOMPARE(guests.nome().text(), QStringLiteral("B"));

    // append always adds at the end, at index 3, whatever row is current.
    guests.append();
    QCOMPARE(guests.recNo(), 3);
    guests.numero().setInt(4);
    guests.nome().setText(QStringLiteral("D"));
    guests.post();
    QCOMPARE(guests.names(), QStringList({"A", "B", "C", "D"}));
    QCOMPARE(guests.recNo(), 3);

    guests.moveTo(0);
    guests.append();
    guests.cancel();
    // A cancelled append leaves the cursor on the last row.
    QCOMPARE(guests.nome().text(), QStringLiteral("D"));
}

void DataSetStatesTest::writingOutsideEditFails()
{
    Guests guests;
    guests.add(1, QStringLiteral("ROSSI"));
    // Writing in Browse state fails and leaves both value and state unchanged.
    QCOMPARE(failureMessageOf([&] { guests.nome().setText(QStringLiteral("BIANCHI")); }),
             QStringLiteral("Guests: L'insieme di dati non è in modifica o in inserimento"));
    QCOMPARE(guests.nome().text(), QStringLiteral("ROSSI"));
    QCOMPARE(guests.state(), DataSetState::Browse);
}

void DataSetStatesTest::failedPostKeepsStateAndValues()
{
    Guests guests;
    // The message, including its CR LF, reaches the caller unchanged.
    guests.beforePost = [](db::DataSet&) { throw sysutils::Exception(QStringLiteral("Manca il cognome\r\n")); };
    guests.append();
    guests.numero().setInt(1);
    guests.nome().setText(QStringLiteral("ROSSI"));
    QCOMPARE(failureMessageOf([&] { guests.post(); }), QStringLiteral("Manca il cognome\r\n"));
    // A refused post stays in Insert with the typed values, and nothing is stored.
    QCOMPARE(guests.state(), DataSetState::Insert);
    QCOMPARE(guests.nome().text(), QStringLiteral("ROSSI"));
    QCOMPARE(guests.recordCount(), 0);

    // With no beforePost the same pending row now posts.
    guests.beforePost = nullptr;
    guests.post();
    guests.beforePost = [](db::DataSet&) { throw sysutils::Exception(QStringLiteral("no")); };
    guests.edit();
    guests.nome().setText(QStringLiteral("BIANCHI"));
    QVERIFY_THROWS_EXCEPTION(sysutils::Exception, guests.post());
    // A refused post while editing also keeps Edit and the new value, so cancel can still restore
    // ROSSI.
    QCOMPARE(guests.state(), DataSetState::Edit);
    QCOMPARE(guests.nome().text(), QStringLiteral("BIANCHI"));
    guests.cancel();
    QCOMPARE(guests.nome().text(), QStringLiteral("ROSSI"));
}

void DataSetStatesTest::requiredFieldMustHaveValue()
{
    Guests guests;
    guests.append();
    guests.nome().setText(QStringLiteral("ROSSI"));
    // Only Numero is missing, and the message names it.
    QCOMPARE(failureMessageOf([&] { guests.post(); }), QStringLiteral("Guests: Il campo 'Numero' deve avere un valore"));
    QCOMPARE(guests.state(), DataSetState::Insert);
    guests.numero().setInt(5);
    guests.post();
    QCOMPARE(guests.recordCount(), 1);
}

void DataSetStatesTest::editOnEmptyAppends()
{
    Guests guests;
    // edit on an empty set starts an append instead.
    guests.edit();
    QCOMPARE(guests.state(), DataSetState::Insert);
}

void DataSetStatesTest::deleteOnEmptyFails()
{
    Guests guests;
    QCOMPARE(failureMessageOf([&] { guests.deleteRow(); }),
             QStringLiteral("Guests: Operazione non possibile su un insieme di dati vuoto"));
}

void DataSetStatesTest::derivedFieldsCannotBeWritten()
{
    Guests guests;
    guests.append();
    // A calculated field refuses writes even in Insert state.
    QCOMPARE(failureMessageOf([&] { guests.anno().setInt(2014); }),
             QStringLiteral("Guests: Il campo 'Anno' non può essere modificato"));
}

void DataSetStatesTest::navigationFlags()
{
    Guests guests;
    QVERIFY(guests.isBof() && guests.isEof());
    // next on an empty set keeps Eof.
    guests.next();
    QVERIFY(guests.isEof());
    guests.add(1, QStringLiteral("A"));
    guests.add(2, QStringLiteral("B"));
    guests.add(3, QStringLiteral("C"));

    guests.first();
    QVERIFY(guests.isBof() && !guests.isEof());
    // prior on the first row keeps Bof and stays on A.
    guests.prior();
    QVERIFY(guests.isBof());
    QCOMPARE(guests.nome().text(), QStringLiteral("A"));
    guests.next();
    QVERIFY(!guests.isBof() && !guests.isEof());
    QCOMPARE(guests.nome().text(), QStringLiteral("B"));

    QStringList walked;
    // The next call past C sets Eof but leaves C current.
    for (guests.first(); !guests.isEof(); guests.next())
        walked << guests.nome().text();
    QCOMPARE(walked, QStringList({"A", "B", "C"}));
    QCOMPARE(guests.nome().text(), QStringLiteral("C"));

    // last also sets Eof, and prior clears it again.
    guests.last();
    QVERIFY(guests.isEof() && !guests.isBof());
    guests.prior();
    QVERIFY(!guests.isEof());
    QCOMPARE(guests.nome().text(), QStringLiteral("B"));
}

void DataSetStatesTest::movingPostsModifiedRow()
{
    Guests guests;
    guests.add(1, QStringLiteral("A"));
    guests.add(2, QStringLiteral("B"));
    guests.first();
    int posts = 0;
    guests.beforePost = [&](db::DataSet&) { ++posts; };
    guests.edit();
    guests.nome().setText(QStringLiteral("Z"));
    // Moving while editing posts first: beforePost runs once and the state returns to Browse.
    guests.next();
    QCOMPARE(posts, 1);
    QCOMPARE(guests.state(), DataSetState::Browse);
    QCOMPARE(guests.names(), QStringList({"Z", "B"}));

    // A refused post stops the move.
    guests.beforePost = [](db::DataSet&) { throw sysutils::Exception(QStringLiteral("no")); };
    guests.edit();
    guests.nome().setText(QStringLiteral("Y"));
    // The refused post's failure leaves first() with state Edit and the cursor still on row 1.
    QVERIFY_THROWS_EXCEPTION(sysutils::Exception, guests.first());
    QCOMPARE(guests.state(), DataSetState::Edit);
    QCOMPARE(guests.recNo(), 1);
}

void DataSetStatesTest::movingDropsUntouchedNewRow()
{
    Guests guests;
    guests.add(1, QStringLiteral("A"));
    // Values set in onNewRecord do not mark the row as modified.
    guests.onNewRecord = [](db::DataSet& set) { set.fieldByName(QStringLiteral("Numero")).setInt(99); };
    guests.append();
    QCOMPARE(guests.numero().toInt(), 99);
    QVERIFY(!guests.isModified());
    // Moving away from an unmodified new row drops it instead of posting it.
    guests.first();
    QCOMPARE(guests.recordCount(), 1);
    QCOMPARE(guests.state(), DataSetState::Browse);
}

void DataSetStatesTest::locate()
{
    Guests guests;
    guests.add(1, QStringLiteral("Rossi"));
    guests.add(2, QStringLiteral("Bianchi"));
    guests.add(3, QStringLiteral("Verdi"));
    guests.first();

    // The field name is matched without case, and the text "3" finds the integer 3.
    QVERIFY(guests.locate(QStringLiteral("numero"), QStringLiteral("3")));
    QCOMPARE(guests.nome().text(), QStringLiteral("Verdi"));
    QVERIFY(!guests.isBof() && !guests.isEof());
    // Names match without case.
    QVERIFY(guests.locate(QStringLiteral("Nome"), QStringLiteral("BIANCHI")));
    QCOMPARE(guests.numero().toInt(), 2);
    QVERIFY(!guests.locate(QStringLiteral("Numero"), 7));
    // A value that cannot become a number simply finds nothing and throws no error.
    QVERIFY(!guests.locate(QStringLiteral("Numero"), QStringLiteral("sette")));
    // Neither failed locate moved the cursor.
    QCOMPARE(guests.numero().toInt(), 2);
    // lookup returns a field of the matching row without moving the cursor.
    QCOMPARE(guests.lookup(QStringLiteral("Numero"), 1, QStringLiteral("Nome")).toString(), QStringLiteral("Rossi"));
    QCOMPARE(guests.numero().toInt(), 2);
}

void DataSetStatesTest::locateFollowsChanges_data()
{
    using Change = std::function<void(Guests&)>;
    QTest::addColumn<Change>("change");
    // Wraps a change so it first moves to the given row.
    const auto at = [](int row, auto then) {
        return Change([row, then](Guests& guests) {
            guests.moveTo(row);
            then(guests);
        });
    };
    QTest::newRow("appended at the end") << Change([](Guests& guests) { guests.add(9, QStringLiteral("Rossi")); });
    // A new Verdi row at 0 becomes Verdi's first holder ahead of row 2, and number 5 now has two
    // holders.
    QTest::newRow("inserted before the first holder")
        << at(0, [](Guests& guests) {
               guests.insert();
               guests.numero().setInt(5);
               guests.nome().setText(QStringLiteral("Verdi"));
               guests.post();
           });
    // Row 1 is the first Rossi; after the delete the first Rossi is the former row 3.
    QTest::newRow("first of two holders deleted") << at(1, [](Guests& guests) { guests.deleteRow(); });
    // Gialli exists only at row 0, so it must no longer be found.
    QTest::newRow("only holder deleted") << at(0, [](Guests& guests) { guests.deleteRow(); });
    // Row 1 becomes Neri with number 3, earlier than Neri at row 4 and Verdi's number 3 at row 2;
    // number 2 disappears.
    QTest::newRow("first holder edited to another key") << at(1, [](Guests& guests) {
        guests.edit();
        guests.nome().setText(QStringLiteral("Neri"));
        guests.numero().setInt(3);
        guests.post();
    });
    // Row 4 becomes Bianchi, earlier than row 5, and Neri disappears.
    QTest::newRow("later holder edited to an earlier key") << at(4, [](Guests& guests) {
        guests.edit();
        guests.nome().setText(QStringLiteral("Bianchi"));
        guests.post();
    });
    // Clearing row 2's name leaves row 6 as Verdi's first holder.
    QTest::newRow("key emptied") << at(2, [](Guests& guests) {
        guests.edit();
        guests.nome().clear();
        guests.post();
    });
}

// Found once, so that the lookup keeps its index, then changed: every key is still found at its
// first holder, as a walk over the rows finds it.
void DataSetStatesTest::locateFollowsChanges()
{
    QFETCH(std::function<void(Guests&)>, change);
    Guests guests;
    const QStringList names = {"Gialli", "Rossi", "Verdi", "Rossi", "Neri", "Bianchi", "Verdi"};
    for (int i = 0; i < names.size(); ++i)
        guests.add(i + 1, names[i]);
    // These two lookups run before the change, one on each field.
    QVERIFY(guests.locate(QStringLiteral("Nome"), QStringLiteral("verdi")));
    QVERIFY(guests.locate(QStringLiteral("Numero"), 4));

    change(guests);

    for (const QString& field : {QStringLiteral("Nome"), QStringLiteral("Numero")}) {
        QList<QVariant> keys = {QStringLiteral("Gialli"), QStringLiteral("Rossi"), QStringLiteral("Verdi"),
                                QStringLiteral("Neri"),   QStringLiteral("Bianchi")};
        // Number 9 exists only after the appended row.
        if (field == u"Numero")
            keys = {1, 2, 3, 4, 5, 6, 7, 9};
        for (const QVariant& key : keys) {
            int expected = -1;
            // The expected row is the first shown row whose value equals the key exactly.
            for (int row = 0; row < guests.shownRowCount() && expected < 0; ++row) {
                if (guests.shownValue(row, guests.fieldByName(field)) == key)
                    expected = row;
            }
            guests.first();
            QCOMPARE(guests.locate(field, key), expected >= 0);
            // When nothing is found, locate leaves the cursor at row 0, where first() put it.
            QCOMPARE(guests.recNo(), std::max(expected, 0));
        }
    }
}

void DataSetStatesTest::closeDiscardsPendingChanges()
{
    Guests guests;
    guests.append();
    guests.numero().setInt(1);
    // Closing in Insert state drops the pending row without posting it.
    guests.close();
    QCOMPARE(guests.state(), DataSetState::Inactive);
    guests.open();
    QCOMPARE(guests.recordCount(), 0);
}

void DataSetStatesTest::memTableDefinitionsAtRunTime()
{
    db::MemTable table;
    table.open();
    QCOMPARE(table.fieldCount(), 0);
    // Definitions cannot change while the table is open.
    QVERIFY_THROWS_EXCEPTION(db::Error, table.addFieldDef(QStringLiteral("ID"), FieldType::ftLargeint));
    table.close();

    table.addFieldDef(QStringLiteral("CodiceIdentificativo"), FieldType::ftWideString, 50, true);
    table.addFieldDef(QStringLiteral("Validazione"), FieldType::ftWideMemo);
    table.open();
    QCOMPARE(table.fieldCount(), 2);
    const db::Field& code = table.field(0);
    QCOMPARE(code.name(), QStringLiteral("CodiceIdentificativo"));
    QCOMPARE(code.type(), FieldType::ftWideString);
    QCOMPARE(code.size(), 50);
    QVERIFY(code.isRequired());
    // Defined fields are data fields, unlike the calculated Anno of Guests.
    QCOMPARE(code.kind(), db::FieldKind::Data);
    table.append();
    // fieldByName ignores case.
    table.fieldByName(QStringLiteral("codiceidentificativo")).setText(QStringLiteral("000012-001"));
    table.post();
    QCOMPARE(table.recordCount(), 1);

    // New definitions replace the old ones; closing dropped the rows.
    table.close();
    // The old definitions go, so Validazione no longer exists and the rows closing dropped do not
    // return.
    table.clearFieldDefs();
    table.addFieldDef(QStringLiteral("ID"), FieldType::ftLargeint);
    table.addFieldDef(QStringLiteral("DATAOPERAZ"), FieldType::ftDateTime);
    table.open();
    QCOMPARE(table.fieldCount(), 2);
    QVERIFY(!table.findField(QStringLiteral("Validazione")));
    QCOMPARE(table.recordCount(), 0);
}

void DataSetStatesTest::eventOrder()
{
    QStringList log;
    Guests guests;
    // name points to a string literal, so capturing the pointer stays valid for the whole test.
    auto record = [&](const char* name) { return [&log, name](db::DataSet&) { log << QString::fromLatin1(name); }; };
    // Closed first so that the open below runs the open callbacks.
    guests.close();
    guests.beforeOpen = record("beforeOpen");
    guests.afterOpen = record("afterOpen");
    guests.beforePost = record("beforePost");
    guests.afterPost = record("afterPost");
    guests.beforeDelete = record("beforeDelete");
    guests.afterDelete = record("afterDelete");
    guests.afterInsert = record("afterInsert");
    guests.afterScroll = record("afterScroll");
    guests.onNewRecord = [&](db::DataSet& set) {
        log << QStringLiteral("newRecord");
        set.fieldByName(QStringLiteral("Numero")).setInt(1);
    };
    // Registered as "numero" but reported as Numero, so handler names are matched without case.
    guests.setFieldChangeHandler(QStringLiteral("numero"), [&](db::Field& field) {
        log << QStringLiteral("change %1=%2").arg(field.name(), field.text());
    });

    guests.open();
    QCOMPARE(log, QStringList({"beforeOpen", "afterOpen", "afterScroll"}));
    log.clear();
    guests.append();
    // The write inside onNewRecord fires the change handler before afterInsert.
    QCOMPARE(log, QStringList({"newRecord", "change Numero=1", "afterInsert", "afterScroll"}));
    log.clear();
    guests.numero().setInt(2);
    guests.post();
    // post sends no afterScroll, since the cursor does not move.
    QCOMPARE(log, QStringList({"change Numero=2", "beforePost", "afterPost"}));
    log.clear();
    guests.deleteRow();
    // The delete moves the cursor, so afterScroll follows afterDelete.
    QCOMPARE(log, QStringList({"beforeDelete", "afterDelete", "afterScroll"}));
}

void DataSetStatesTest::fieldChangeSeesCalculatedFields()
{
    Guests guests;
    QVariant seen;
    // The handler runs after calculated fields are refreshed, so Anno already holds the new year.
    guests.setFieldChangeHandler(QStringLiteral("DataArrivo"), [&](db::Field& field) {
        seen = field.dataSet().fieldByName(QStringLiteral("Anno")).value();
    });
    guests.append();
    guests.arrivo().setText(QStringLiteral("31/12/2014"));
    QCOMPARE(seen, QVariant(2014));
    // A cleared arrival leaves Anno NULL, which value() returns as an invalid QVariant.
    guests.arrivo().clear();
    QVERIFY(!seen.isValid());
}

void DataSetStatesTest::fieldChangeRunsForChangesInNewRecord()
{
    Guests guests;
    int changes = 0;
    guests.setFieldChangeHandler(QStringLiteral("Nome"), [&](db::Field&) { ++changes; });
    // The write in onNewRecord counts as one change.
    guests.onNewRecord = [](db::DataSet& set) { set.fieldByName(QStringLiteral("Nome")).setText(QStringLiteral("X")); };
    guests.append();
    QCOMPARE(changes, 1);
    // Every assignment counts, also of the same value.
    guests.nome().setText(QStringLiteral("X"));
    QCOMPARE(changes, 2);
}

void DataSetStatesTest::failingNewRecordDiscardsRow()
{
    Guests guests;
    guests.add(1, QStringLiteral("A"));
    // A throwing onNewRecord makes append fail as a whole.
    guests.onNewRecord = [](db::DataSet&) {
        throw sysutils::Exception(QStringLiteral("Nessun CapoGruppo/CapoFamiglia inserito"));
    };
    QCOMPARE(failureMessageOf([&] { guests.append(); }), QStringLiteral("Nessun CapoGruppo/CapoFamiglia inserito"));
    QCOMPARE(guests.state(), DataSetState::Browse);
    // The new row is gone and the cursor is back on A.
    QCOMPARE(guests.shownRowCount(), 1);
    QCOMPARE(guests.nome().text(), QStringLiteral("A"));
}

void DataSetStatesTest::failingBeforeDeleteKeepsRow()
{
    Guests guests;
    guests.add(1, QStringLiteral("A"));
    guests.beforeDelete = [](db::DataSet&) { throw sysutils::Exception(QStringLiteral("no")); };
    QVERIFY_THROWS_EXCEPTION(sysutils::Exception, guests.deleteRow());
    QCOMPARE(guests.recordCount(), 1);
    QCOMPARE(guests.state(), DataSetState::Browse);
}

void DataSetStatesTest::failingBeforeOpenStaysClosed()
{
    Guests guests;
    guests.close();
    guests.beforeOpen = [](db::DataSet&) { throw sysutils::Exception(QStringLiteral("no")); };
    QVERIFY_THROWS_EXCEPTION(sysutils::Exception, guests.open());
    QVERIFY(!guests.isActive());
    // A refused open does not create the fields either.
    QCOMPARE(guests.fieldCount(), 0);
}

void DataSetStatesTest::calculationAfterEveryChange()
{
    Guests guests;
    guests.append();
    // Before any arrival, Anno stays NULL.
    QVERIFY(guests.anno().isNull());
    guests.arrivo().setText(QStringLiteral("05/03/2014"));
    QCOMPARE(guests.anno().toInt(), 2014);
    guests.numero().setInt(1);
    guests.post();
    QCOMPARE(guests.anno().toInt(), 2014);
    guests.edit();
    guests.arrivo().setText(QStringLiteral("05/03/2015"));
    QCOMPARE(guests.anno().toInt(), 2015);
    // Cancel restores the old arrival and recalculates Anno from it.
    guests.cancel();
    QCOMPARE(guests.anno().toInt(), 2014);
}

// No GUI is needed, only a QCoreApplication.
QTEST_GUILESS_MAIN(DataSetStatesTest)
#include "tst_datasetstates.moc"
