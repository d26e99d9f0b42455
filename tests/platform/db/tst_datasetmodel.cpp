/*
 * Checks that db::DataSetModel mirrors a data set as a Qt item model: rows, columns, texts and the
 * current row follow inserts, edits, deletes, batch updates, closing and destruction of the data
 * set. Stays is an in-memory table with a text, a date and a float column. Most tests change the
 * data set directly and read the model back, while QAbstractItemModelTester checks every signal
 * the model sends on the way.
 */
#include "db/CloneCursor.h"
#include "db/DataSetModel.h"
#include "db/MemTable.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QTest>

using db::FieldType;
using sysutils::DateTime;

namespace {

// Opened in its constructor, so tests can add rows straight away.
class Stays : public db::MemTable {
public:
    Stays()
    {
        addFieldDef(QStringLiteral("Cognome"), FieldType::ftWideString, 50);
        addFieldDef(QStringLiteral("DataArrivo"), FieldType::ftDateTime);
        addFieldDef(QStringLiteral("Prezzo"), FieldType::ftFloat);
        open();
    }

    // Dates go in as text, day first, with an optional time written with dots; no price leaves
    // Prezzo NULL.
    void add(const QString& surname, const QString& arrival, const QVariant& price = QVariant())
    {
        append();
        fieldByName(QStringLiteral("Cognome")).setText(surname);
        fieldByName(QStringLiteral("DataArrivo")).setText(arrival);
        fieldByName(QStringLiteral("Prezzo")).setValue(price);
        post();
    }
};

// Reads the display text of one column for every row the model reports.
QStringList shownColumn(const QAbstractItemModel& model, int column)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.index(row, column).data().toString();
    return texts;
}

} // namespace

class DataSetModelTest : public QObject {
    Q_OBJECT

private slots:
    void passesModelTester();
    void cloneModelFollowsSource();
    void texts();
    void showsRowBeingInserted();
    void followsCurrentRow();
    void proxySortLeavesDataSetAlone();
    void batchModeSendsOneReset();
    void followsClosing();
};

void DataSetModelTest::passesModelTester()
{
    Stays stays;
    db::DataSetModel model(stays);
    // The tester checks the model's signals and state after every step below and fails the test on
    // any mismatch.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);

    stays.add(QStringLiteral("ROSSI"), QStringLiteral("05/03/2014"));
    stays.add(QStringLiteral("BIANCHI"), QStringLiteral("06/03/2014 10.00"));
    stays.first();
    stays.insert();
    stays.fieldByName(QStringLiteral("Cognome")).setText(QStringLiteral("VERDI"));
    stays.cancel();
    stays.edit();
    stays.fieldByName(QStringLiteral("Cognome")).setText(QStringLiteral("NERI"));
    stays.post();
    // insert was cancelled and the edit posted, so this deletes the NERI row and leaves BIANCHI.
    stays.deleteRow();
    stays.refresh();
    // GIALLI is added while controls are disabled, so the model hears of it only at
    // enableControls.
    stays.disableControls();
    stays.add(QStringLiteral("GIALLI"), QStringLiteral("07/03/2014"));
    stays.enableControls();
    stays.close();
    stays.open();
    // Reopening the table shows no rows, because closing dropped them.
    QCOMPARE(model.rowCount(), 0);
}

void DataSetModelTest::cloneModelFollowsSource()
{
    Stays stays;
    stays.add(QStringLiteral("ROSSI"), QStringLiteral("05/03/2014"));
    stays.add(QStringLiteral("BIANCHI"), QStringLiteral("06/03/2014"));
    // The model watches the clone, while all changes below go through stays.
    db::CloneCursor clone(stays);
    db::DataSetModel model(clone);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);

    stays.first();
    stays.insert();
    stays.fieldByName(QStringLiteral("Cognome")).setText(QStringLiteral("VERDI"));
    stays.post();
    stays.last();
    // Rows are VERDI, ROSSI, BIANCHI; deleting BIANCHI leaves the cursor on ROSSI, which the edit
    // below renames NERI.
    stays.deleteRow();
    stays.edit();
    stays.fieldByName(QStringLiteral("Cognome")).setText(QStringLiteral("NERI"));
    stays.post();
    QCOMPARE(shownColumn(model, 0), QStringList({"VERDI", "NERI"}));
}

void DataSetModelTest::texts()
{
    Stays stays;
    stays.add(QStringLiteral("ROSSI"), QStringLiteral("05/03/2014"), 80.5);
    stays.add(QStringLiteral("BIANCHI"), QStringLiteral("06/03/2014 9.05.07"));
    db::DataSetModel model(stays);

    QCOMPARE(model.columnCount(), 3);
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("DataArrivo"));
    // A midnight date shows without a time; a time keeps the form it was entered in.
    QCOMPARE(shownColumn(model, 1), QStringList({"05/03/2014", "06/03/2014 9.05.07"}));
    // A float shows its shortest text, and NULL shows as an empty string.
    QCOMPARE(shownColumn(model, 2), QStringList({"80.5", ""}));
    // Numbers are aligned right.
    QVERIFY(model.index(0, 2).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);
    // The model is read-only; changes go through the data set.
    QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsEditable));
}

void DataSetModelTest::showsRowBeingInserted()
{
    Stays stays;
    stays.add(QStringLiteral("ROSSI"), QStringLiteral("05/03/2014"));
    db::DataSetModel model(stays);
    // The appended row is shown before post, so the model reports 2 rows.
    stays.append();
    QCOMPARE(model.rowCount(), 2);
    stays.fieldByName(QStringLiteral("Cognome")).setText(QStringLiteral("VERDI"));
    QCOMPARE(shownColumn(model, 0), QStringList({"ROSSI", "VERDI"}));
    // Cancel removes the pending row from the model.
    stays.cancel();
    QCOMPARE(model.rowCount(), 1);
    stays.edit();
    stays.fieldByName(QStringLiteral("Cognome")).setText(QStringLiteral("NERI"));
    // Unposted edits are shown at once.
    QCOMPARE(shownColumn(model, 0), QStringList({"NERI"}));
}

void DataSetModelTest::followsCurrentRow()
{
    Stays stays;
    stays.add(QStringLiteral("ROSSI"), QStringLiteral("05/03/2014"));
    stays.add(QStringLiteral("BIANCHI"), QStringLiteral("06/03/2014"));
    db::DataSetModel model(stays);
    // The spy starts after construction, so only the moves below are counted.
    QSignalSpy moves(&model, &db::DataSetModel::currentRowChanged);
    // The cursor stood on the last added row; moving to row 0 sends one signal.
    stays.first();
    QCOMPARE(model.currentRow(), 0);
    QCOMPARE(moves.count(), 1);
    QCOMPARE(moves.takeFirst().at(0).toInt(), 0);

    // Moving through the model moves the data set and sends the signal once as well.
    model.setCurrentRow(1);
    QCOMPARE(stays.fieldByName(QStringLiteral("Cognome")).text(), QStringLiteral("BIANCHI"));
    QCOMPARE(moves.count(), 1);
    QCOMPARE(moves.takeFirst().at(0).toInt(), 1);
}

void DataSetModelTest::proxySortLeavesDataSetAlone()
{
    Stays stays;
    stays.add(QStringLiteral("ROSSI"), QStringLiteral("10/03/2014"));
    stays.add(QStringLiteral("BIANCHI"), QStringLiteral("02/11/2013"));
    stays.add(QStringLiteral("VERDI"), QStringLiteral("05/03/2014"));
    stays.moveTo(1);
    db::DataSetModel model(stays);
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    // The proxy sorts by SortRole values, here the arrival column.
    proxy.setSortRole(db::DataSetModel::SortRole);
    proxy.sort(1);

    QCOMPARE(shownColumn(proxy, 0), QStringList({"BIANCHI", "VERDI", "ROSSI"}));
    QCOMPARE(shownColumn(model, 0), QStringList({"ROSSI", "BIANCHI", "VERDI"}));
    // Sorting leaves the data set's order and position untouched.
    QCOMPARE(stays.recNo(), 1);
    // Choosing the sorted view's first row moves the data set to that row.
    model.setCurrentRow(proxy.mapToSource(proxy.index(1, 0)).row());
    QCOMPARE(stays.fieldByName(QStringLiteral("Cognome")).text(), QStringLiteral("VERDI"));
}

void DataSetModelTest::batchModeSendsOneReset()
{
    Stays stays;
    db::DataSetModel model(stays);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    // Disabling twice needs two enables before the model hears anything.
    stays.disableControls();
    stays.disableControls();
    stays.add(QStringLiteral("ROSSI"), QStringLiteral("05/03/2014"));
    stays.add(QStringLiteral("BIANCHI"), QStringLiteral("06/03/2014"));
    stays.enableControls();
    QCOMPARE(resets.count(), 0);
    // Only the outer enable sends one reset and no row inserts for the two added rows.
    stays.enableControls();
    QCOMPARE(inserted.count(), 0);
    QCOMPARE(resets.count(), 1);
    QCOMPARE(model.rowCount(), 2);
}

void DataSetModelTest::followsClosing()
{
    auto stays = std::make_unique<Stays>();
    stays->add(QStringLiteral("ROSSI"), QStringLiteral("05/03/2014"));
    db::DataSetModel model(*stays);
    // A closed data set shows neither rows nor columns.
    stays->close();
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.columnCount(), 0);
    stays->open();
    QCOMPARE(model.columnCount(), 3);
    // After the data set is destroyed, the model reports no rows and no current row.
    stays.reset();
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.currentRow(), -1);
}

QTEST_GUILESS_MAIN(DataSetModelTest)
#include "tst_datasetmodel.moc"
