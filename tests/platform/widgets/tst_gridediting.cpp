/*
 * Drives a DataGrid bound to an in-memory room table and checks how cell editing follows the
 * dataset's state. The grid has a lookup column against room types, a check-box column and a
 * currency column. EditableGrid builds the whole fixture, and its helpers map a row and field name
 * to a model index, read a cell's text the way its delegate draws it, and open the cell editor.
 * Each test builds its own grid, changes the dataset with edit, cancel, insert or post, and then
 * reads field values, editor widgets and item flags. Failures sent to the widgets failure handler
 * are collected for each test.
 */
#include "db/MemTable.h"
#include "sysutils/Exception.h"
#include "widgets/DataGrid.h"
#include "widgets/DataSource.h"
#include "widgets/Failure.h"
#include "widgets/GridView.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTest>

using db::FieldType;

namespace {

// Room types keyed by a number, and rooms that store one, a bed count, a flag and a price.
class RoomTypes : public db::MemTable {
public:
    // Fields must be defined before open(), and each append, set and post cycle adds one stored
    // row, so the table ends up holding IDs 1 and 2.
    RoomTypes()
    {
        addFieldDef(QStringLiteral("ID"), FieldType::ftInteger);
        addFieldDef(QStringLiteral("Nome"), FieldType::ftWideString, 20);
        open();
        for (const auto& [id, name] : {std::pair{1, "SINGOLA"}, {2, "DOPPIA"}}) {
            append();
            fieldByName(QStringLiteral("ID")).setInt(id);
            fieldByName(QStringLiteral("Nome")).setText(QLatin1String(name));
            post();
        }
    }
};

// Both rooms get type 2 and a price of 80.5, but POSTI and TV stay null, which the tests rely on
// when they check for a discarded edit or a cleared cell.
class Rooms : public db::MemTable {
public:
    Rooms()
    {
        addFieldDef(QStringLiteral("CAMERA_N"), FieldType::ftWideString, 10);
        addFieldDef(QStringLiteral("TIPO"), FieldType::ftInteger);
        addFieldDef(QStringLiteral("POSTI"), FieldType::ftInteger);
        addFieldDef(QStringLiteral("TV"), FieldType::ftInteger);
        addFieldDef(QStringLiteral("PREZZO"), FieldType::ftFloat);
        open();
        for (const char* number : {"11", "12"}) {
            append();
            fieldByName(QStringLiteral("CAMERA_N")).setText(QLatin1String(number));
            fieldByName(QStringLiteral("TIPO")).setInt(2);
            fieldByName(QStringLiteral("PREZZO")).setDouble(80.5);
            post();
        }
    }
};

// Columns are added in the same order as the Rooms fields, and the grid is made editable; whether
// a cell takes input still depends on the dataset's state, as the first test shows.
struct EditableGrid {
    EditableGrid()
    {
        source.setDataSet(&rooms);
        grid.setDataSource(source);
        grid.addColumn(QStringLiteral("colNumero"), QStringLiteral("CAMERA_N"), QStringLiteral("N°"));
        // TIPO shows the Nome of the RoomTypes row whose ID equals the stored number, so type 2
        // reads DOPPIA.
        grid.addColumn(QStringLiteral("colTipo"), QStringLiteral("TIPO"), QStringLiteral("Tipo"))
            .setList(types, QStringLiteral("ID"), QStringLiteral("Nome"));
        grid.addColumn(QStringLiteral("colPosti"), QStringLiteral("POSTI"), QStringLiteral("Posti"));
        grid.addColumn(QStringLiteral("colTv"), QStringLiteral("TV"), QStringLiteral("TV")).setCheckBox(true);
        grid.addColumn(QStringLiteral("colPrezzo"), QStringLiteral("PREZZO"), QStringLiteral("Prezzo"))
            .setCurrency(true);
        grid.setEditable(true);
        grid.resize(500, 200);
        // The grid is sized and shown so that visualRect gives real positions for the mouse click
        // in cellsTakeTheirKindOfValue.
        grid.show();
    }

    widgets::GridView* view() const { return grid.view(); }
    // Uses the field's index in Rooms as the model column, which holds only while the columns are
    // added in field order.
    QModelIndex cell(int row, const char* field) const
    {
        return view()->model()->index(row, rooms.fieldByName(QLatin1String(field)).index());
    }
    QString shown(int row, const char* field) const
    {
        const QModelIndex index = cell(row, field);
        const auto* delegate = qobject_cast<QStyledItemDelegate*>(view()->itemDelegateForIndex(index));
        // Goes through the delegate's displayText so lookup and currency formatting apply as
        // drawn; with no styled delegate it falls back to the raw value.
        return delegate ? delegate->displayText(index.data(), QLocale()) : index.data().toString();
    }
    QWidget* openEditor(int row, const char* field) const
    {
        // The index is made current before edit so the editor opens on that cell; a null return
        // means the view refused to edit, which the tests check.
        view()->setCurrentIndex(cell(row, field));
        view()->edit(cell(row, field));
        return view()->cellEditor();
    }

    // Declared before source and grid, so the tables are built first and destroyed last, outliving
    // the widgets that point at them.
    RoomTypes types;
    Rooms rooms;
    widgets::DataSource source;
    widgets::DataGrid grid;
};

} // namespace

class GridEditingTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    // Clears the handler so the lambda capturing this is not called after the test object's turn
    // is over.
    void cleanup() { widgets::setFailureHandler(nullptr); }

    void onlyTheRowBeingEditedTakesChanges();
    void cellsTakeTheirKindOfValue();
    void postWritesTheCellBeingTyped();

private:
    QStringList failures_;
};

void GridEditingTest::init()
{
    failures_.clear();
    // Every message is kept so a test can check that none was reported.
    widgets::setFailureHandler([this](const QString& message) { failures_ << message; });
}

void GridEditingTest::onlyTheRowBeingEditedTakesChanges()
{
    EditableGrid g;
    // Even with setEditable(true), no cell is editable while the dataset is browsing.
    QVERIFY(!(g.cell(1, "POSTI").flags() & Qt::ItemIsEditable));
    // Only the current record in edit state takes input, so row 1 becomes editable and row 0 does
    // not.
    g.rooms.moveTo(1);
    g.rooms.edit();
    QVERIFY(g.cell(1, "POSTI").flags() & Qt::ItemIsEditable);
    QVERIFY(!(g.cell(0, "POSTI").flags() & Qt::ItemIsEditable));
    QVERIFY(g.openEditor(1, "POSTI"));
    // Leaving edit state closes the editor without writing it.
    QTest::keyClicks(g.view()->cellEditor(), QStringLiteral("3"));
    g.rooms.cancel();
    QVERIFY(!g.view()->cellEditor());
    QVERIFY(!(g.cell(1, "POSTI").flags() & Qt::ItemIsEditable));
    // Rooms never set POSTI, so a null here proves the typed 3 was dropped.
    QVERIFY(g.rooms.fieldByName("POSTI").isNull());
}

void GridEditingTest::cellsTakeTheirKindOfValue()
{
    EditableGrid g;
    // Row 0 stores TIPO 2, which the lookup turns into DOPPIA, and the price 80.5 shows with two
    // decimals and a comma.
    QCOMPARE(g.shown(0, "TIPO"), QStringLiteral("DOPPIA"));
    QCOMPARE(g.shown(0, "PREZZO"), QStringLiteral("80,50"));
    g.rooms.first();
    g.rooms.edit();
    widgets::GridView* view = g.view();

    // A check box turns over on a click and on the space bar, storing "1" and "0".
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(g.cell(0, "TV")).center());
    // The click also makes TV the current cell, which is why the space bar that follows acts on
    // it.
    QCOMPARE(g.rooms.fieldByName("TV").text(), QStringLiteral("1"));
    QTest::keyClick(view, Qt::Key_Space);
    QCOMPARE(g.rooms.fieldByName("TV").text(), QStringLiteral("0"));

    auto* types = qobject_cast<QComboBox*>(g.openEditor(0, "TIPO"));
    QVERIFY(types);
    QCOMPARE(types->currentText(), QStringLiteral("DOPPIA"));
    // setCurrentIndex alone does not emit activated, so the test emits it to act as a user's
    // choice; index 0 is SINGOLA, whose ID is 1.
    types->setCurrentIndex(0);
    emit types->activated(0);
    QCOMPARE(g.rooms.fieldByName("TIPO").toInt(), 1);
    // Delete in the open combo clears the lookup, leaving TIPO null rather than picking another
    // entry.
    QTest::keyClick(types, Qt::Key_Delete);
    QVERIFY(g.rooms.fieldByName("TIPO").isNull());

    auto* price = qobject_cast<QLineEdit*>(g.openEditor(0, "PREZZO"));
    QVERIFY(price);
    QCOMPARE(price->text(), QStringLiteral("80,50"));
    price->selectAll();
    // After select-all, typing 7x,5 must store 7.5, so the x never reaches the field; moving the
    // current cell away commits the editor.
    QTest::keyClicks(price, QStringLiteral("7x,5"));
    view->setCurrentIndex(g.cell(0, "CAMERA_N"));
    QCOMPARE(g.rooms.fieldByName("PREZZO").toDouble(), 7.5);

    // Delete empties the current cell.
    QTest::keyClick(view, Qt::Key_Delete);
    QVERIFY(g.rooms.fieldByName("CAMERA_N").isNull());
    // None of these edits may report through the failure handler.
    QVERIFY(failures_.isEmpty());
}

void GridEditingTest::postWritesTheCellBeingTyped()
{
    EditableGrid g;
    // insert adds a third record, and recNo is used as its row in the view.
    g.rooms.insert();
    QVERIFY(g.openEditor(g.rooms.recNo(), "POSTI"));
    QTest::keyClicks(g.view()->cellEditor(), QStringLiteral("tre"));
    // post first writes the editor text; tre is not an integer, so post throws and the record
    // stays in insert state, keeping the editor and its text.
    QVERIFY_THROWS_EXCEPTION(sysutils::Exception, g.rooms.post());
    QCOMPARE(g.rooms.state(), db::DataSetState::Insert);
    auto* beds = qobject_cast<QLineEdit*>(g.view()->cellEditor());
    QVERIFY(beds);
    QCOMPARE(beds->text(), QStringLiteral("tre"));

    beds->selectAll();
    QTest::keyClicks(beds, QStringLiteral("3"));
    // With 3 typed over the selection, post succeeds: the two original rooms plus the new one make
    // three records, and the editor closes.
    g.rooms.post();
    QCOMPARE(g.rooms.state(), db::DataSetState::Browse);
    QCOMPARE(g.rooms.fieldByName("POSTI").toInt(), 3);
    QCOMPARE(g.rooms.recordCount(), 3);
    QVERIFY(!g.view()->cellEditor());
}

QTEST_MAIN(GridEditingTest)
#include "tst_gridediting.moc"
