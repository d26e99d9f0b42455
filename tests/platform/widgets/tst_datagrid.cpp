/*
 * Tests DataGrid, its header and memo delegate, and RecordNavigator, against in-memory tables and,
 * in one test, a database file created for the run. Rooms and Guests are MemTables with fixed
 * fields, and build declares a grid over Rooms with three shown columns and one hidden column. The
 * helpers read what the grid shows through its view's model, so checks compare the displayed rows
 * and texts rather than the data set's own order. rowsSortedByQt produces the expected order by
 * running the same rows through a QSortFilterProxyModel. Footer sums are recounted through queued
 * events, so tests call settle before reading footerText, and init and cleanup install and remove
 * a handler that collects reported failures.
 */
#include "WindowGrab.h"
#include "db/Connection.h"
#include "db/DataSetModel.h"
#include "db/MemTable.h"
#include "db/Table.h"
#include "dbcreate/CreateDatabase.h"
#include "widgets/DataGrid.h"
#include "widgets/Failure.h"
#include "widgets/GridHeader.h"
#include "widgets/GridView.h"
#include "widgets/MemoDelegate.h"
#include "widgets/RecordNavigator.h"
#include "widgets/RowIndicator.h"

#include <QAbstractItemModelTester>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using db::FieldType;
using sysutils::DateTime;

namespace {

// Rooms in memory: number, beds, bathroom flag, bedrooms.
class Rooms : public db::MemTable {
public:
    // The table opens with no rows; tests add them through add.
    Rooms()
    {
        addFieldDef(QStringLiteral("ID"), FieldType::ftInteger);
        addFieldDef(QStringLiteral("CAMERA_N"), FieldType::ftWideString, 10);
        addFieldDef(QStringLiteral("N_POSTI_LETTO"), FieldType::ftInteger);
        addFieldDef(QStringLiteral("BAGNO_PRIV_COMPL"), FieldType::ftInteger);
        addFieldDef(QStringLiteral("N_CAMERE_PERNOTTAMENTO"), FieldType::ftInteger);
        open();
    }

    // beds is a QVariant so that a null QVariant can leave N_POSTI_LETTO null, which
    // footerSumsAndCounts needs. Every room gets N_CAMERE_PERNOTTAMENTO 1, so the hidden Camere
    // column sums to the number of rooms.
    void add(int id, const QString& number, const QVariant& beds, const QString& bathroom = QString())
    {
        append();
        fieldByName(QStringLiteral("ID")).setInt(id);
        fieldByName(QStringLiteral("CAMERA_N")).setText(number);
        fieldByName(QStringLiteral("N_POSTI_LETTO")).setValue(beds);
        fieldByName(QStringLiteral("BAGNO_PRIV_COMPL")).setText(bathroom);
        fieldByName(QStringLiteral("N_CAMERE_PERNOTTAMENTO")).setInt(1);
        post();
    }
};

// Guests whose values tie, are missing, carry accents and mixed case, in no order.
class Guests : public db::MemTable {
public:
    // Fourteen rows, including the extreme values 2147483647, 1e9 and -1e9, an empty surname next
    // to a null one, and several spellings of the same surnames. Each sort and filter below
    // therefore meets ties and nulls at once.
    Guests()
    {
        addFieldDef(QStringLiteral("Cognome"), FieldType::ftWideString, 30);
        addFieldDef(QStringLiteral("Eta"), FieldType::ftInteger);
        addFieldDef(QStringLiteral("Conto"), FieldType::ftFloat);
        addFieldDef(QStringLiteral("DataArrivo"), FieldType::ftDate);
        addFieldDef(QStringLiteral("TSInserimento"), FieldType::ftDateTime);
        addFieldDef(QStringLiteral("Tassa"), FieldType::ftBoolean);
        open();
        // none is a null QVariant and marks a missing value in any column.
        const QVariant none;
        add("Rossi", 30, 10.5, "10/03/2014", "10/03/2014 10:00", true);
        add("ROSSI", none, -2, "02/11/2013", none, false);
        add("Élan", 30, 0.0, none, "10/03/2014 09:59", none);
        add(none, 7, none, "10/03/2014", "01/01/2000 00:00", true);
        add("elan", -4, 10.5, "31/12/1999", "10/03/2014 10:00", false);
        add("Zeta", 30, 1e9, "02/11/2013", none, true);
        add("", 0, -2, "10/03/2014", "29/02/2016 23:59", none);
        add("rossi", none, 0.25, none, "01/01/2000 00:00", false);
        add("Ärger", 7, none, "01/01/2000", none, true);
        add("de Luca", 2147483647, -1e9, "02/11/2013", "10/03/2014 10:00", false);
        add("D'Angelo", -4, 0.25, "31/12/1999", "31/12/1999 12:00", none);
        add("Straße", 0, 10.5, none, none, true);
        add("STRASSE", 7, 0.0, "01/01/2000", "10/03/2014 09:59", false);
        add("bianchi", 30, none, "10/03/2014", "02/11/2013 08:00", none);
    }

private:
    // "dd/MM/yyyy" or "dd/MM/yyyy HH:mm" as a date and time; null stays null.
    static QVariant moment(const QVariant& text)
    {
        if (text.isNull())
            return text;
        // Both formats are tried. A text with a time parses only with the first format and a bare
        // date only with the second, and the valid result is kept.
        const QDateTime written = QDateTime::fromString(text.toString(), QStringLiteral("dd/MM/yyyy HH:mm"));
        const QDate day = QDate::fromString(text.toString(), QStringLiteral("dd/MM/yyyy"));
        // A bare date such as "10/03/2014" fails the first format and becomes a DateTime through
        // fromDate, as 10 March 2014.
        return QVariant::fromValue(written.isValid() ? DateTime::fromDateTime(written) : DateTime::fromDate(day));
    }

    // Each value is set exactly as given, so nulls stay null; only the two date columns pass
    // through moment.
    void add(const QVariant& surname, const QVariant& age, const QVariant& bill, const QVariant& arrival,
             const QVariant& inserted, const QVariant& tax)
    {
        append();
        fieldByName(QStringLiteral("Cognome")).setValue(surname);
        fieldByName(QStringLiteral("Eta")).setValue(age);
        fieldByName(QStringLiteral("Conto")).setValue(bill);
        fieldByName(QStringLiteral("DataArrivo")).setValue(moment(arrival));
        fieldByName(QStringLiteral("TSInserimento")).setValue(moment(inserted));
        fieldByName(QStringLiteral("Tassa")).setValue(tax);
        post();
    }
};

// The data set's rows as a grid shows them, from the top.
QList<int> shownRows(const widgets::DataGrid& grid)
{
    // Each view row is turned into a data-set row with dataSetRow, so the list can be compared
    // with rowsSortedByQt, which also returns source rows.
    QList<int> rows;
    for (int row = 0; row < grid.view()->model()->rowCount(); ++row)
        rows << grid.dataSetRow(row);
    return rows;
}

// The rows in the order Qt's own sorting proxy gives them (sort values, case ignored, stable),
// keeping those whose column's text begins with the filter (case ignored).
QList<int> rowsSortedByQt(db::DataSet& rows, int column, Qt::SortOrder order, int filterColumn = -1,
                          const QString& filter = QString())
{
    // A separate DataSetModel over the same rows. The proxy sorts by its SortRole rather than by
    // display text, with case ignored.
    db::DataSetModel model(rows);
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    proxy.setSortRole(db::DataSetModel::SortRole);
    proxy.setSortCaseSensitivity(Qt::CaseInsensitive);
    // A negative filterColumn means the rows are not filtered.
    if (filterColumn >= 0) {
        proxy.setFilterKeyColumn(filterColumn);
        // The filter text is escaped and anchored with ^, so it must match the start of the text
        // and characters such as '.' count literally. For example, "10/03" keeps only dates that
        // begin with it.
        proxy.setFilterRegularExpression(QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(filter),
                                                            QRegularExpression::CaseInsensitiveOption));
    }
    // The proxy sorts after filtering. Each proxy row is then mapped back to its source row, read
    // from column 0 because only the row matters.
    proxy.sort(column, order);
    QList<int> sorted;
    for (int row = 0; row < proxy.rowCount(); ++row)
        sorted << proxy.mapToSource(proxy.index(row, 0)).row();
    return sorted;
}

void clickCaption(widgets::DataGrid& grid, int section)
{
    // The click is 5 pixels into the section and 5 pixels from the top, on the caption, away from
    // the filter row near the bottom edge.
    QTest::mouseClick(grid.header()->viewport(), Qt::LeftButton, {},
                      QPoint(grid.header()->sectionViewportPosition(section) + 5, 5));
}

QStringList shownColumn(const widgets::DataGrid& grid, const QString& caption)
{
    // If two sections share a caption, the later one is used; an unknown caption leaves column at
    // -1.
    const QAbstractItemModel* model = grid.view()->model();
    int column = -1;
    for (int section = 0; section < model->columnCount(); ++section) {
        if (model->headerData(section, Qt::Horizontal).toString() == caption)
            column = section;
    }
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, column).data().toString();
    return texts;
}

QStringList shownCaptions(const widgets::DataGrid& grid)
{
    // Walks visual positions rather than logical sections, so the captions come in the order seen
    // on screen, and hidden sections are skipped.
    const QHeaderView* header = grid.view()->horizontalHeader();
    QStringList captions;
    for (int position = 0; position < header->count(); ++position) {
        const int section = header->logicalIndex(position);
        if (!header->isSectionHidden(section))
            captions << grid.view()->model()->headerData(section, Qt::Horizontal).toString();
    }
    return captions;
}

// The footer sums after the queued recount.
void settle()
{
    // A single pass over pending events; tests call this after rows change and before reading
    // footerText.
    QCoreApplication::processEvents();
}

} // namespace

class DataGridTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { widgets::setFailureHandler(nullptr); }

    void showsDeclaredColumnsInOrder();
    void fieldsTheDataSetLacksShowEmpty();
    void columnsDeclaredAtOnceLayOutAlike();
    void footerSumsAndCounts();
    void memoColumnShowsItsFirstLine();
    void sharesTheCurrentRow();
    void filterRow_data();
    void filterRow();
    void filterRowTakesTyping();
    void gridModeFiltersTheDataSetUntilTheFirstSort();
    void sortedListFollowsChanges();
    void filterOnASortedListKeepsItsOrder();
    void sortAndFilterAsQtsSortingProxy();
    void navigatorFollowsTheRows();
    void navigatorDeleteAsksFirst_data();
    void navigatorDeleteAsksFirst();

private:
    void build(widgets::DataGrid& grid, widgets::DataSource& source, db::DataSet& rows);

    QStringList failures_;
};

void DataGridTest::init()
{
    failures_.clear();
    widgets::setFailureHandler([this](const QString& message) { failures_ << message; });
}

void DataGridTest::build(widgets::DataGrid& grid, widgets::DataSource& source, db::DataSet& rows)
{
    // The four columns follow the field order of Rooms after ID. Number counts, beds sums, the
    // bathroom column is drawn as a check box, and the hidden Camere column still keeps its sum.
    source.setDataSet(&rows);
    grid.setDataSource(source);
    grid.addColumn(QStringLiteral("colNumero"), QStringLiteral("CAMERA_N"), QStringLiteral("N° Camera"))
        .setSummary(widgets::GridColumn::Summary::Count);
    grid.addColumn(QStringLiteral("colPosti"), QStringLiteral("N_POSTI_LETTO"), QStringLiteral("N° Posti Letto"))
        .setSummary(widgets::GridColumn::Summary::Sum);
    grid.addColumn(QStringLiteral("colBagno"), QStringLiteral("BAGNO_PRIV_COMPL"), QStringLiteral("Bagno"))
        .setCheckBox(true);
    grid.addColumn(QStringLiteral("colCamere"), QStringLiteral("N_CAMERE_PERNOTTAMENTO"), QStringLiteral("Camere"))
        .setSummary(widgets::GridColumn::Summary::Sum)
        .setHidden(true);
    // A fixed size and show give the header and the view real section positions for the mouse
    // clicks in the tests.
    grid.resize(400, 300);
    grid.show();
}

void DataGridTest::memoColumnShowsItsFirstLine()
{
    db::MemTable notes;
    notes.addFieldDef(QStringLiteral("Nota"), FieldType::ftMemo);
    notes.open();
    notes.append();
    // The text holds \r\n. The model returns both lines, while the delegate displays only the
    // first.
    notes.fieldByName(QStringLiteral("Nota")).setText(QStringLiteral("Prima riga\r\nseconda riga"));
    notes.post();
    widgets::DataSource source;
    source.setDataSet(&notes);
    widgets::DataGrid grid;
    grid.setDataSource(source);
    grid.addColumn(QStringLiteral("colNota"), QStringLiteral("Nota"), QStringLiteral("Nota")).setMemo(true);
    const QModelIndex cell = grid.view()->model()->index(0, 0);
    QCOMPARE(cell.data().toString(), QStringLiteral("Prima riga\r\nseconda riga"));
    const auto* delegate = qobject_cast<widgets::MemoDelegate*>(grid.view()->itemDelegateForColumn(0));
    QVERIFY(delegate);
    QCOMPARE(delegate->displayText(cell.data(), QLocale()), QStringLiteral("Prima riga"));
    // firstLine also cuts at a lone \r and returns a text without a line break whole.
    QCOMPARE(widgets::MemoDelegate::firstLine(QStringLiteral("solo\runa")), QStringLiteral("solo"));
    QCOMPARE(widgets::MemoDelegate::firstLine(QStringLiteral("una riga")), QStringLiteral("una riga"));
}

void DataGridTest::showsDeclaredColumnsInOrder()
{
    Rooms rooms;
    rooms.add(1, QStringLiteral("12"), 2, QStringLiteral("1"));
    widgets::DataSource source;
    widgets::DataGrid grid;
    build(grid, source, rooms);
    // The hidden Camere column is missing from the captions, yet it still exists as a child
    // GridColumn.
    QCOMPARE(shownCaptions(grid), (QStringList{"N° Camera", "N° Posti Letto", "Bagno"}));
    QVERIFY(grid.findChild<widgets::GridColumn*>(QStringLiteral("colCamere"))->isHidden());
    // The data set opened again keeps the grid's columns.
    rooms.close();
    rooms.open();
    QCOMPARE(shownCaptions(grid), (QStringList{"N° Camera", "N° Posti Letto", "Bagno"}));
    // Shown again, Camere takes its declared place, last.
    grid.column(QStringLiteral("colCamere"))->setHidden(false);
    QCOMPARE(shownCaptions(grid).last(), QStringLiteral("Camere"));
    // Each extra caption line adds one font height, so two lines give the one-line height plus
    // fontMetrics().height().
    const int oneLine = grid.header()->sizeHint().height();
    grid.setCaptionLines(2);
    QCOMPARE(grid.header()->sizeHint().height(), oneLine + grid.header()->fontMetrics().height());
}

// A declared column whose field the data set lacks (all of them while it is closed) keeps its
// place and caption, with empty cells; the columns follow the fields when it opens again.
void DataGridTest::fieldsTheDataSetLacksShowEmpty()
{
    // With no field definitions and the table not yet open, every declared column lacks its field.
    db::MemTable rooms;
    widgets::DataSource source;
    widgets::DataGrid grid;
    build(grid, source, rooms);
    QCOMPARE(shownCaptions(grid), (QStringList{"N° Camera", "N° Posti Letto", "Bagno"}));
    QCOMPARE(grid.view()->model()->rowCount(), 0);

    // Only N_POSTI_LETTO matches a declared column. PIANO is a field that no column declares, and
    // the captions show no column for it.
    rooms.addFieldDef(QStringLiteral("N_POSTI_LETTO"), FieldType::ftInteger);
    rooms.addFieldDef(QStringLiteral("PIANO"), FieldType::ftInteger);
    rooms.open();
    for (int beds : {2, 3}) {
        rooms.append();
        rooms.fieldByName(QStringLiteral("N_POSTI_LETTO")).setInt(beds);
        rooms.post();
    }
    QCOMPARE(shownCaptions(grid), (QStringList{"N° Camera", "N° Posti Letto", "Bagno"}));
    QCOMPARE(shownColumn(grid, QStringLiteral("N° Camera")), (QStringList{"", ""}));
    QCOMPARE(shownColumn(grid, QStringLiteral("N° Posti Letto")), (QStringList{"2", "3"}));
    settle();
    // Beds 2 + 3 give a sum of 5, while the count over the missing CAMERA_N is 0.
    QCOMPARE(grid.footerText(QStringLiteral("colPosti")), QStringLiteral("5"));
    QCOMPARE(grid.footerText(QStringLiteral("colNumero")), QStringLiteral("0"));
    // Sorting by an empty column and choosing a row in it keep the data set's rows.
    grid.view()->sortByColumn(grid.view()->horizontalHeader()->logicalIndex(0), Qt::DescendingOrder);
    grid.view()->setCurrentIndex(grid.view()->model()->index(1, grid.view()->horizontalHeader()->logicalIndex(0)));
    // Both rows are still there afterwards, and no failure was reported.
    QCOMPARE(rooms.recordCount(), 2);
    QVERIFY(failures_.isEmpty());
}

// Columns declared in one go end up as those declared one by one: widths (captions fitted
// into narrow ones), hidden columns, order, captions, delegates and footers.
void DataGridTest::columnsDeclaredAtOnceLayOutAlike()
{
    Rooms rooms;
    rooms.add(1, QStringLiteral("12"), 2, QStringLiteral("1"));
    rooms.add(2, QStringLiteral("14"), 3);
    // declare sets widths, hides Camere and later shows it again with width 5. Both grids
    // therefore go through the same changes, including one made after the column was added.
    const auto declare = [](widgets::DataGrid& grid) {
        grid.addColumn(QStringLiteral("colPosti"), QStringLiteral("N_POSTI_LETTO"), QStringLiteral("N° Posti Letto"))
            .setWidth(12)
            .setSummary(widgets::GridColumn::Summary::Sum);
        grid.addColumn(QStringLiteral("colCamere"), QStringLiteral("N_CAMERE_PERNOTTAMENTO"), QStringLiteral("Camere"))
            .setHidden(true);
        grid.addColumn(QStringLiteral("colBagno"), QStringLiteral("BAGNO_PRIV_COMPL"), QStringLiteral("Bagno privato"))
            .setWidth(30)
            .setCheckBox(true);
        grid.addColumn(QStringLiteral("colNumero"), QStringLiteral("CAMERA_N"), QStringLiteral("N° Camera"))
            .setSummary(widgets::GridColumn::Summary::Count);
        grid.column(QStringLiteral("colCamere"))->setHidden(false).setWidth(5);
    };
    widgets::DataSource source;
    source.setDataSet(&rooms);
    widgets::DataGrid oneByOne;
    widgets::DataGrid atOnce;
    for (widgets::DataGrid* grid : {&oneByOne, &atOnce}) {
        grid->setDataSource(source);
        // Three caption lines are set before any column exists, so both grids fit their captions
        // into the same header height.
        grid->setCaptionLines(3);
    }
    declare(oneByOne);
    // atOnce runs the same lambda inside declareColumns, and the comparison below checks that the
    // batching loses nothing.
    atOnce.declareColumns([&] { declare(atOnce); });
    settle();
    // For each logical section, layout lists the caption, size, hidden flag, visual index and
    // delegate class. It then adds three footers and the header height, so any difference fails
    // the comparison.
    const auto layout = [](const widgets::DataGrid& grid) {
        const QHeaderView& header = *grid.header();
        QStringList sections;
        for (int section = 0; section < header.count(); ++section) {
            const QAbstractItemDelegate* delegate = grid.view()->itemDelegateForColumn(section);
            sections << QStringLiteral("%1 %2 %3 %4 %5")
                            .arg(grid.view()->model()->headerData(section, Qt::Horizontal).toString())
                            .arg(header.sectionSize(section))
                            .arg(header.isSectionHidden(section))
                            .arg(header.visualIndex(section))
                            .arg(delegate ? QString::fromLatin1(delegate->metaObject()->className()) : QString());
        }
        for (const char* column : {"colPosti", "colNumero", "colCamere"})
            sections << grid.footerText(QLatin1String(column));
        sections << QString::number(header.sizeHint().height());
        return sections;
    };
    QCOMPARE(layout(atOnce), layout(oneByOne));
    QCOMPARE(shownCaptions(atOnce), (QStringList{"N° Posti Letto", "Camere", "Bagno privato", "N° Camera"}));
    // N° Posti Letto was given width 12, yet its section ends up wider as its caption is fitted
    // into it.
    QVERIFY(atOnce.header()->sectionSize(atOnce.header()->logicalIndex(0)) > 12);
}

void DataGridTest::footerSumsAndCounts()
{
    Rooms rooms;
    rooms.add(1, QStringLiteral("12"), 2);
    rooms.add(2, QStringLiteral("14"), 3);
    // The third room has no number and null beds. The count skips it, giving 2; the beds sum is 2
    // + 3 = 5; and the hidden Camere column sums 1 per room, giving 3.
    rooms.add(3, QString(), QVariant());
    widgets::DataSource source;
    widgets::DataGrid grid;
    build(grid, source, rooms);
    settle();
    QCOMPARE(grid.footerText(QStringLiteral("colNumero")), QStringLiteral("2"));
    QCOMPARE(grid.footerText(QStringLiteral("colPosti")), QStringLiteral("5"));
    QCOMPARE(grid.footerText(QStringLiteral("colCamere")), QStringLiteral("3"));
    // A fourth room raises the count to 3 and the beds sum to 9 once settle has run.
    rooms.add(4, QStringLiteral("15"), 4);
    settle();
    QCOMPARE(grid.footerText(QStringLiteral("colNumero")), QStringLiteral("3"));
    QCOMPARE(grid.footerText(QStringLiteral("colPosti")), QStringLiteral("9"));
    grid.setFilterRow(QStringLiteral("Fai clic qui per applicare un filtro"));
    grid.setCaptionLines(2);
    grid.column(QStringLiteral("colPosti"))->setWidth(60);
    SaveWindowGrab(&grid, QStringLiteral("grid"));
    // No room number begins with "9", so the grid shows no rows and its empty text appears in the
    // second grab.
    grid.setColumnFilter(QStringLiteral("colNumero"), QStringLiteral("9"));
    grid.setEmptyText(QStringLiteral("< Nessun elemento da visualizzare >"));
    settle();
    SaveWindowGrab(&grid, QStringLiteral("grid-empty"));
}

void DataGridTest::sharesTheCurrentRow()
{
    Rooms rooms;
    for (int id = 1; id <= 5; ++id)
        rooms.add(id, QString::number(10 + id), 2);
    // The data set is moved to row 3 before binding, so the grid starts with view row 3 current
    // and marked by the row indicator.
    rooms.moveTo(3);
    widgets::DataSource source;
    widgets::DataGrid grid;
    build(grid, source, rooms);
    QCOMPARE(grid.view()->currentIndex().row(), 3);
    QCOMPARE(grid.rowIndicator()->markedRow(), 3);

    const int number = rooms.fieldByName(QStringLiteral("CAMERA_N")).index();
    const QRect second = grid.view()->visualRect(grid.view()->model()->index(1, number));
    // Clicking the centre of view row 1 in the CAMERA_N column moves the data set to recNo 1.
    QTest::mouseClick(grid.view()->viewport(), Qt::LeftButton, {}, second.center());
    QCOMPARE(rooms.recNo(), 1);
    QCOMPARE(grid.rowIndicator()->markedRow(), 1);

    rooms.last();
    QCOMPARE(grid.view()->currentIndex().row(), 4);
    // Appending adds a sixth shown row, and the indicator marks it at 5.
    rooms.append();
    QCOMPARE(grid.rowIndicator()->markedRow(), 5);
    // The row dropped moves the view's current row; that moves nothing in the data set.
    rooms.fieldByName(QStringLiteral("CAMERA_N")).setText(QStringLiteral("99"));
    rooms.cancel();
    // Both the data set and the view are back to five rows.
    QCOMPARE(rooms.recordCount(), 5);
    QCOMPARE(grid.view()->model()->rowCount(), 5);
    QCOMPARE(grid.rowIndicator()->markedRow(), 4);
}

// The filter matches only at the start of the text, with case ignored. "01" occurs inside 101 and
// 201 but begins neither, so "inside only" shows nothing.
void DataGridTest::filterRow_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("none") << "" << QStringList{"101", "102", "201", "Suite"};
    QTest::newRow("begins with") << "10" << QStringList{"101", "102"};
    QTest::newRow("case ignored") << "su" << QStringList{"Suite"};
    QTest::newRow("inside only") << "01" << QStringList{};
}

void DataGridTest::filterRow()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, shown);
    Rooms rooms;
    rooms.add(1, QStringLiteral("101"), 2);
    rooms.add(2, QStringLiteral("102"), 2);
    rooms.add(3, QStringLiteral("201"), 2);
    rooms.add(4, QStringLiteral("Suite"), 4);
    widgets::DataSource source;
    widgets::DataGrid grid;
    build(grid, source, rooms);
    grid.setColumnFilter(QStringLiteral("colNumero"), filter);
    QCOMPARE(shownColumn(grid, QStringLiteral("N° Camera")), shown);
    // The grid filters on its own side; the data set keeps all four rows.
    QCOMPARE(rooms.recordCount(), 4);
}

void DataGridTest::filterRowTakesTyping()
{
    Rooms rooms;
    rooms.add(1, QStringLiteral("101"), 2);
    rooms.add(2, QStringLiteral("201"), 2);
    widgets::DataSource source;
    widgets::DataGrid grid;
    build(grid, source, rooms);
    grid.setFilterRow(QStringLiteral("Fai clic qui per applicare un filtro"));
    widgets::GridHeader* header = grid.header();
    const int section = rooms.fieldByName(QStringLiteral("CAMERA_N")).index();
    // 5 pixels into the CAMERA_N section and 4 pixels above the header's bottom edge, inside the
    // filter row that setFilterRow added.
    const QPoint inFilterRow(header->sectionViewportPosition(section) + 5, header->height() - 4);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, inFilterRow);
    // The click opens that section's filter editor. Typing "2" and Return then leave only "201".
    QLineEdit* editor = header->filterEditor(section);
    QVERIFY(editor && editor->isVisible());
    QTest::keyClicks(editor, QStringLiteral("2"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(shownColumn(grid, QStringLiteral("N° Camera")), QStringList{"201"});
    // A click in the filter row never sorts.
    QCOMPARE(header->sortIndicatorSection(), -1);
}

void DataGridTest::gridModeFiltersTheDataSetUntilTheFirstSort()
{
    // The database file sits in a temporary folder that is removed together with folder.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("OrvelDesktop.mdb"));
    dbcreate::createDatabase(path);
    db::Connection connection(QStringLiteral("Data Source=%1;").arg(path));
    connection.open();
    // Four rooms are inserted out of number order: 30, 10, 20 and 11 with 1, 3, 2 and 4 beds.
    for (const auto& [number, beds] : {std::pair{"30", 1}, std::pair{"10", 3}, std::pair{"20", 2}, std::pair{"11", 4}})
        connection.execute(QStringLiteral("INSERT INTO CAMERE (CAMERA_N, N_POSTI_LETTO) VALUES (:N, :P)"),
                           {{QStringLiteral("N"), QString::fromLatin1(number)}, {QStringLiteral("P"), beds}});
    db::Table rooms(connection);
    rooms.setTableName(QStringLiteral("CAMERE"));
    rooms.open();
    widgets::DataSource source;
    widgets::DataGrid grid;
    build(grid, source, rooms);
    // Grid mode is switched on after build, so setColumnFilter below narrows the table's own rows.
    grid.setGridMode(true);

    // In grid mode, "1" leaves the table itself holding only rooms 10 and 11.
    grid.setColumnFilter(QStringLiteral("colNumero"), QStringLiteral("1"));
    QCOMPARE(rooms.recordCount(), 2);
    QCOMPARE(shownColumn(grid, QStringLiteral("N° Camera")), (QStringList{"10", "11"}));

    // The first sort reads every row again, and the grid filters and sorts them itself.
    const int beds = rooms.fieldByName(QStringLiteral("N_POSTI_LETTO")).index();
    QTest::mouseClick(grid.header()->viewport(), Qt::LeftButton, {},
                      QPoint(grid.header()->sectionViewportPosition(beds) + 5, 5));
    QVERIFY(!grid.isGridMode());
    QCOMPARE(rooms.recordCount(), 4);
    // The filter still holds, now applied by the grid: the table has all 4 rows, and the grid
    // shows 10 and 11 in bed order 3, 4.
    QCOMPARE(shownColumn(grid, QStringLiteral("N° Camera")), (QStringList{"10", "11"}));
    grid.setColumnFilter(QStringLiteral("colNumero"), QString());
    // Cleared, the rows follow bed order 1, 2, 3, 4, which gives rooms 30, 20, 10 and 11.
    QCOMPARE(shownColumn(grid, QStringLiteral("N° Camera")), (QStringList{"30", "20", "10", "11"}));
    QCOMPARE(rooms.recordCount(), 4);
    // Grid mode is over for good.
    grid.setColumnFilter(QStringLiteral("colNumero"), QStringLiteral("3"));
    // Outside grid mode, a new filter no longer narrows the table, which keeps 4 rows.
    QCOMPARE(rooms.recordCount(), 4);
    QVERIFY(failures_.isEmpty());
}

void DataGridTest::sortedListFollowsChanges()
{
    Rooms rooms;
    rooms.add(1, QStringLiteral("b"), 2);
    rooms.add(2, QString(), 3);
    rooms.add(3, QStringLiteral("A"), 1);
    rooms.add(4, QStringLiteral("a"), 4);
    widgets::DataSource source;
    widgets::DataGrid grid;
    build(grid, source, rooms);
    const int number = rooms.fieldByName(QStringLiteral("CAMERA_N")).index();
    // Sorts ascending by CAMERA_N. The beds are read back to tell the tied "A" and "a" apart:
    // A(1), a(4), b(2), then the empty number(3).
    QTest::mouseClick(grid.header()->viewport(), Qt::LeftButton, {},
                      QPoint(grid.header()->sectionViewportPosition(number) + 5, 5));
    // Case ignored, equal texts in the order read, empty values last.
    QCOMPARE(shownColumn(grid, QStringLiteral("N° Posti Letto")), (QStringList{"1", "4", "2", "3"}));

    // A changed, an added and a deleted row take their places in the sorted list.
    QVERIFY(rooms.locate(QStringLiteral("ID"), 1));
    rooms.edit();
    // Room 1, "b", becomes "0" and moves to the top. The new "B" then goes after "a", and deleting
    // "A" leaves 0, a, B and the empty number.
    rooms.fieldByName(QStringLiteral("CAMERA_N")).setText(QStringLiteral("0"));
    rooms.post();
    QCOMPARE(shownColumn(grid, QStringLiteral("N° Camera")), (QStringList{"0", "A", "a", ""}));
    rooms.add(5, QStringLiteral("B"), 5);
    QCOMPARE(shownColumn(grid, QStringLiteral("N° Camera")), (QStringList{"0", "A", "a", "B", ""}));
    QVERIFY(rooms.locate(QStringLiteral("ID"), 3));
    rooms.deleteRow();
    QCOMPARE(shownColumn(grid, QStringLiteral("N° Camera")), (QStringList{"0", "a", "B", ""}));

    // A second click sorts descending, which puts the empty number first, then B, a and 0.
    QTest::mouseClick(grid.header()->viewport(), Qt::LeftButton, {},
                      QPoint(grid.header()->sectionViewportPosition(number) + 5, 5));
    QCOMPARE(shownColumn(grid, QStringLiteral("N° Camera")), (QStringList{"", "B", "a", "0"}));
    QVERIFY(failures_.isEmpty());
}

void DataGridTest::filterOnASortedListKeepsItsOrder()
{
    Rooms rooms;
    // Beds tie across the rows a filter lets through and holds back.
    const std::pair<const char*, int> stored[] = {{"11", 2}, {"21", 1}, {"12", 2}, {"22", 1},
                                                  {"13", 2}, {"23", 1}, {"14", 1}, {"24", 2}};
    // IDs run from 1 in the order the rows are read, which is the order ties must keep.
    int id = 0;
    for (const auto& [number, beds] : stored)
        rooms.add(++id, QString::fromLatin1(number), beds);
    widgets::DataSource source;
    widgets::DataGrid grid;
    build(grid, source, rooms);
    grid.setFilterRow(QStringLiteral("Fai clic qui per applicare un filtro"));
    const int beds = rooms.fieldByName(QStringLiteral("N_POSTI_LETTO")).index();
    QTest::mouseClick(grid.header()->viewport(), Qt::LeftButton, {},
                      QPoint(grid.header()->sectionViewportPosition(beds) + 5, 5));
    // Ascending by beds gives the 1-bed rooms in the order read (21, 22, 23, 14), then the 2-bed
    // rooms (11, 12, 13, 24).
    const QStringList sorted = {"21", "22", "23", "14", "11", "12", "13", "24"};
    QCOMPARE(shownColumn(grid, QStringLiteral("N° Camera")), sorted);

    // Each filter's expected list is the sorted list with the non-matching numbers dropped, so
    // filtering must never reorder ties.
    for (const QString& filter : {QStringLiteral("1"), QStringLiteral("2")}) {
        grid.setColumnFilter(QStringLiteral("colNumero"), filter);
        QStringList passing;
        for (const QString& number : sorted)
            if (number.startsWith(filter))
                passing << number;
        QCOMPARE(shownColumn(grid, QStringLiteral("N° Camera")), passing);
        // Cleared, the list is sorted as before, equal beds in the order read.
        grid.setColumnFilter(QStringLiteral("colNumero"), QString());
        QCOMPARE(shownColumn(grid, QStringLiteral("N° Camera")), sorted);
    }
    QVERIFY(failures_.isEmpty());
}

// Sorting by each kind of column, both ways, and filtering the sorted list, show the rows
// Qt's sorting proxy shows: nulls last going up, case ignored, ties in the order read.
void DataGridTest::sortAndFilterAsQtsSortingProxy()
{
    Guests guests;
    widgets::DataSource source;
    source.setDataSet(&guests);
    widgets::DataGrid grid;
    grid.setDataSource(source);
    // One column per field, named "col" plus the field name and captioned with that name, so a
    // field's index is also its column and section.
    for (const db::Field* field : guests.fields())
        grid.addColumn(QLatin1String("col") + field->name(), field->name(), field->name());
    grid.resize(900, 400);
    grid.show();
    // The tester checks the view's model for consistency through every sort, filter and row change
    // below, and reports through QtTest.
    QAbstractItemModelTester tester(grid.view()->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);

    for (const db::Field* field : guests.fields()) {
        const int column = field->index();
        // The first click on a caption sorts ascending and the second descending; each order must
        // equal the proxy's.
        clickCaption(grid, column);
        QCOMPARE(grid.header()->sortIndicatorOrder(), Qt::AscendingOrder);
        QCOMPARE(shownRows(grid), rowsSortedByQt(guests, column, Qt::AscendingOrder));
        clickCaption(grid, column);
        QCOMPARE(shownRows(grid), rowsSortedByQt(guests, column, Qt::DescendingOrder));
    }

    const int surname = guests.fieldByName(QStringLiteral("Cognome")).index();
    const int arrival = guests.fieldByName(QStringLiteral("DataArrivo")).index();
    // Surname ascending stays the sort for all the filter checks that follow.
    clickCaption(grid, surname);
    const struct {
        int column;
        QString filter;
    } filters[] = {{surname, "ro"}, {surname, "é"},     {surname, "STRA"},
                   {surname, "x"},  {arrival, "10/03"}, {arrival, "0"}};
    // Each filter is compared with the proxy's anchored, case-ignoring filter on the same column
    // and sort. It is then cleared, and the plain sorted order is checked again.
    for (const auto& [column, filter] : filters) {
        grid.setColumnFilter(QLatin1String("col") + guests.field(column).name(), filter);
        QCOMPARE(shownRows(grid), rowsSortedByQt(guests, surname, Qt::AscendingOrder, column, filter));
        grid.setColumnFilter(QLatin1String("col") + guests.field(column).name(), QString());
        QCOMPARE(shownRows(grid), rowsSortedByQt(guests, surname, Qt::AscendingOrder));
    }

    // A row changed, added or deleted in the sorted and filtered list takes its place among its ties.
    grid.setColumnFilter(QStringLiteral("colCognome"), QStringLiteral("r"));
    QVERIFY(guests.locate(QStringLiteral("Cognome"), QStringLiteral("Zeta")));
    guests.edit();
    guests.fieldByName(QStringLiteral("Cognome")).setText(QStringLiteral("rossi"));
    guests.post();
    QCOMPARE(shownRows(grid), rowsSortedByQt(guests, surname, Qt::AscendingOrder, surname, "r"));
    guests.first();
    guests.insert();
    // The inserted ROSSI ties with the other Rossi spellings when case is ignored, so its place
    // depends on its read position.
    guests.fieldByName(QStringLiteral("Cognome")).setText(QStringLiteral("ROSSI"));
    guests.post();
    QCOMPARE(shownRows(grid), rowsSortedByQt(guests, surname, Qt::AscendingOrder, surname, "r"));
    QVERIFY(guests.locate(QStringLiteral("Cognome"), QStringLiteral("Rossi")));
    guests.deleteRow();
    QCOMPARE(shownRows(grid), rowsSortedByQt(guests, surname, Qt::AscendingOrder, surname, "r"));
    // The final grab shows the filter row over the sorted, filtered list.
    grid.setFilterRow(QStringLiteral("Fai clic qui per applicare un filtro"));
    SaveWindowGrab(&grid, QStringLiteral("grid-sorted-filtered"));
    QVERIFY(failures_.isEmpty());
}

void DataGridTest::navigatorFollowsTheRows()
{
    Rooms rooms;
    rooms.add(1, QStringLiteral("12"), 2);
    rooms.add(2, QStringLiteral("14"), 3);
    rooms.first();
    widgets::DataSource source;
    source.setDataSet(&rooms);
    widgets::RecordNavigator navigator;
    navigator.setDataSource(source);
    using N = widgets::RecordNavigator;
    // One character per button value from First to Refresh, in enum order, with 1 meaning enabled.
    const auto enabled = [&] {
        QString states;
        for (int which = N::First; which <= N::Refresh; ++which)
            states += navigator.button(N::Button(which))->isEnabled() ? u'1' : u'0';
        return states;
    };
    // The first of two rows is current in Browse. After Next moves to the last row, every leading
    // button is enabled; in Edit, the last four characters flip from 1001 to 0110.
    QCOMPARE(enabled(), QStringLiteral("0011111001"));
    navigator.button(N::Next)->click();
    QCOMPARE(rooms.recNo(), 1);
    QCOMPARE(enabled(), QStringLiteral("1111111001"));
    navigator.button(N::Edit)->click();
    QCOMPARE(rooms.state(), db::DataSetState::Edit);
    QCOMPARE(enabled(), QStringLiteral("1111110110"));
    navigator.button(N::Cancel)->click();
    QCOMPARE(rooms.state(), db::DataSetState::Browse);
    // Button tooltips carry the Italian texts.
    QCOMPARE(navigator.button(N::First)->toolTip(), QStringLiteral("vai alla prima riga"));
}

void DataGridTest::navigatorDeleteAsksFirst_data()
{
    QTest::addColumn<bool>("consent");
    QTest::addColumn<int>("rowsLeft");
    QTest::newRow("yes") << true << 1;
    QTest::newRow("no") << false << 2;
}

void DataGridTest::navigatorDeleteAsksFirst()
{
    QFETCH(bool, consent);
    QFETCH(int, rowsLeft);
    Rooms rooms;
    rooms.add(1, QStringLiteral("12"), 2);
    rooms.add(2, QStringLiteral("14"), 3);
    widgets::DataSource source;
    source.setDataSet(&rooms);
    widgets::RecordNavigator navigator;
    navigator.setDataSource(source);
    int asked = 0;
    // confirmDelete is asked once per click, and its answer decides whether the current row goes,
    // leaving 1 or 2 of the two rows.
    navigator.confirmDelete = [&] {
        ++asked;
        return consent;
    };
    navigator.button(widgets::RecordNavigator::Delete)->click();
    QCOMPARE(asked, 1);
    QCOMPARE(rooms.recordCount(), rowsLeft);
}

QTEST_MAIN(DataGridTest)
#include "tst_datagrid.moc"
