/*
 * Drives the price page against a fixture database. Each test seeds the single PREZZI row, loads
 * the page, reads the grid through its delegate, types into grid editors and line edits, then
 * saves with the page's button. The grid has 2 rows (with bath, without bath) and 16 columns:
 * eight room or board kinds, each with a MIN and a MAX. cellColumns lists the column names in the
 * same order, so list index i is grid cell (i / 16, i % 16). Stored values are read back with SQL
 * through PricesPage::stored. Tests that check formatting set the default locale with
 * ItalianLocale, which puts back the C locale when it goes out of scope.
 */
#include "DesktopFixture.h"
#include "ProvinceLink.h"
#include "WindowGrab.h"
#include "rpc/Record.h"
#include "ui/DesktopApplication.h"
#include "ui/pages/PrezziPage.h"
#include "widgets/BandedHeader.h"
#include "widgets/CurrencyEdit.h"
#include "widgets/GridView.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QLocale>
#include <QStyledItemDelegate>
#include <QTest>
#include <QToolButton>

namespace {

// The price columns behind the grid's cells, row "Con Bagno" then row "No Bagno".
QStringList cellColumns()
{
    // Each prefix becomes two adjacent grid columns, MIN then MAX; for example "DOPPIE" is at
    // columns 4 and 5 and "PENS_COMPL" at columns 14 and 15.
    const char* const prefixes[] = {"SUITES",  "J_SUITES", "DOPPIE",     "DSINGOLE",
                                    "SINGOLE", "APPART",   "PENS_MEZZA", "PENS_COMPL"};
    QStringList columns;
    // The bath part is the outer loop, so the first 16 names belong to row 0 and the next 16 to
    // row 1. Index 18, for example, is J_SUITES_NB_MIN, which is cell (1, 2).
    for (const char* bath : {"_CB_", "_NB_"}) {
        for (const char* prefix : prefixes) {
            for (const char* bound : {"MIN", "MAX"})
                columns << QLatin1String(prefix) + QLatin1String(bath) + QLatin1String(bound);
        }
    }
    // Always 2 × 8 × 2 = 32 names.
    return columns;
}

// The price page on the fixture's database, loaded and shown.
struct PricesPage {
    // The optional SQL runs on the fixture's direct connection before LoadPrezzi, so the page
    // loads whatever row the test inserted.
    explicit PricesPage(const QString& row = QString())
    {
        if (!row.isEmpty())
            fixture.direct().execute(row);
        // The page is sized and loaded before show(), so the grid already holds the loaded row
        // when it first appears.
        page.resize(560, 400);
        page.LoadPrezzi();
        page.show();
    }

    // Looks a child up by object name; the result is null when no child has that name.
    template <typename T> T* child(const char* name) const { return page.findChild<T*>(QString::fromLatin1(name)); }
    widgets::GridView* grid() const { return child<widgets::GridView>("gridPrezziBandedTableView1"); }
    QModelIndex cell(int row, int column) const { return grid()->model()->index(row, column); }
    // The cell as the grid shows it.
    QString shown(int row, int column) const
    {
        const QModelIndex index = cell(row, column);
        // A default-constructed QLocale follows QLocale::setDefault, so the text comes out in
        // whatever locale ItalianLocale set (comma decimals under Italian).
        const auto* delegate = qobject_cast<QStyledItemDelegate*>(grid()->itemDelegateForIndex(index));
        return delegate->displayText(index.data(), QLocale());
    }
    // Leaves the editor open: moving to another cell or saving writes it.
    void typeIntoCell(int row, int column, const QString& text) const
    {
        // Moving the current cell first lets the grid write any editor that an earlier call left
        // open; a new editor is opened only when none is open after the move.
        grid()->setCurrentIndex(cell(row, column));
        if (!grid()->cellEditor())
            grid()->edit(cell(row, column));
        auto* editor = qobject_cast<widgets::CurrencyEdit*>(grid()->cellEditor());
        // QVERIFY inside this helper records the failure and returns from the helper only; the
        // calling test goes on.
        QVERIFY(editor);
        // Selecting all first makes the typed text replace the cell's value instead of adding to
        // it.
        editor->selectAll();
        QTest::keyClicks(editor, text);
    }
    void typeInto(const char* edit, const QString& text) const
    {
        auto* field = child<QLineEdit>(edit);
        // Same replace-not-append rule as for grid cells.
        field->selectAll();
        QTest::keyClicks(field, text);
    }
    void click(const char* button) const { child<QToolButton>(button)->click(); }
    QVariant stored(const QString& column)
    {
        // The argument is pasted into the query as an expression, so callers can pass COUNT(*) or
        // concatenations. There is no WHERE clause, so this relies on PREZZI holding a single row.
        return fixture.scalar(QStringLiteral("SELECT %1 FROM PREZZI").arg(column));
    }

    // Declared before page, so the fixture is built first and destroyed last; the page never
    // outlives its database.
    DesktopFixture fixture;
    TPrezziPage page;
};

// Sets the default locale for its lifetime: Italian gets Italy, and any other language gets the
// United States. The destructor always restores the C locale, not whatever default was in place
// before.
class ItalianLocale {
public:
    explicit ItalianLocale(QLocale::Language language = QLocale::Italian)
    {
        QLocale::setDefault(QLocale(language, language == QLocale::Italian ? QLocale::Italy : QLocale::UnitedStates));
    }
    ~ItalianLocale() { QLocale::setDefault(QLocale::c()); }
};

} // namespace

class PrezziPageTest : public QObject {
    Q_OBJECT

private slots:
    void loadAddsTheRowOnce();
    void loadShowsTheRow();
    void saveAndLoadAgain();
    void increaseDecimalKeys_data();
    void increaseDecimalKeys();
    void lettersInAnIncreaseKeepTheRowPending();
    void send_data();
    void send();
};

void PrezziPageTest::loadAddsTheRowOnce()
{
    // Loading an empty table adds one row with ID 1 and no prices. The three facts are joined into
    // one string, with COALESCE turning the null SUITES_CB_MIN into "-".
    PricesPage prices;
    QCOMPARE(prices.stored("COUNT(*) || '|' || MIN(ID) || '|' || COALESCE(MAX(SUITES_CB_MIN), '-')").toString(),
             QStringLiteral("1|1|-"));
    // A second page loading again must find the existing row and leave the count at 1.
    TPrezziPage again;
    again.LoadPrezzi();
    QCOMPARE(prices.stored("COUNT(*)").toInt(), 1);
    // With no prices stored, all 16 cells of row 0 show empty text.
    for (int column = 0; column < 16; ++column)
        QCOMPARE(prices.shown(0, column), QString());
    QVERIFY(!prices.child<QCheckBox>("cbxColazInclusa")->isChecked());
}

void PrezziPageTest::loadShowsTheRow()
{
    ItalianLocale italian;
    PricesPage prices("INSERT INTO PREZZI (ID, SUITES_CB_MIN, SUITES_CB_MAX, J_SUITES_CB_MIN, J_SUITES_NB_MAX, "
                      "DOPPIE_CB_MIN, DOPPIE_NB_MIN, DSINGOLE_CB_MAX, SINGOLE_NB_MIN, APPART_CB_MAX, "
                      "PENS_MEZZA_CB_MIN, PENS_COMPL_NB_MAX, IMP_PRANZO, IMP_CENA, COLAZIONE_INCLUSA, "
                      "AP_LETTO_AGG_DOPPIA, AP_LETTO_AGG_SINGOLA) VALUES (1, 180, 250.5, 120.5, 99, 80, 65, 75, 40, "
                      "900, 60, 85, 18.5, 22, 1, 10.5, 20)");
    // Ordinary price cells show two decimals in the Italian locale: 180 gives "180,00" and 250.5
    // gives "250,50".
    QCOMPARE(prices.shown(0, 0), QStringLiteral("180,00"));
    QCOMPARE(prices.shown(0, 1), QStringLiteral("250,50"));
    // The Junior Suites pair holds its values as text, left-aligned.
    QCOMPARE(prices.shown(0, 2), QStringLiteral("120,5"));
    // Cell (1, 3) is J_SUITES_NB_MAX; 99 shows without added decimals, like the other text-held
    // pair.
    QCOMPARE(prices.shown(1, 3), QStringLiteral("99"));
    // Cell (1, 4) is DOPPIE_NB_MIN (65), and cell (1, 15) is PENS_COMPL_NB_MAX (85).
    QCOMPARE(prices.shown(1, 4), QStringLiteral("65,00"));
    QCOMPARE(prices.shown(1, 15), QStringLiteral("85,00"));
    // SUITES_NB_MIN was not inserted, so a null shows as empty rather than "0,00".
    QCOMPARE(prices.shown(1, 0), QString());
    QCOMPARE(prices.grid()->model()->headerData(0, Qt::Vertical).toString(), QStringLiteral("Con Bagno"));
    QCOMPARE(prices.grid()->model()->headerData(1, Qt::Vertical).toString(), QStringLiteral("No Bagno"));
    auto* header = qobject_cast<widgets::BandedHeader*>(prices.grid()->horizontalHeader());
    // Section 6 is the DSINGOLE MIN column, and section 14 is PENS_COMPL MIN; each maps to its
    // band's caption.
    QCOMPARE(header->bandCaption(header->sectionBand(6)), QStringLiteral("Doppie uso Singolo"));
    QCOMPARE(header->bandCaption(header->sectionBand(14)), QStringLiteral("Completa"));
    QCOMPARE(prices.child<QLineEdit>("EdPrezzoPranzo")->text(), QStringLiteral("18,50"));
    QCOMPARE(prices.child<QLineEdit>("EdPrezzoColaz")->text(), QString());
    QVERIFY(prices.child<QCheckBox>("cbxColazInclusa")->isChecked());
    QCOMPARE(prices.child<QLineEdit>("EdAumLettoDoppia")->text(), QStringLiteral("10,5"));
    QCOMPARE(prices.child<QLineEdit>("EdAumLettoAppart")->text(), QString());
    SaveWindowGrab(&prices.page, QStringLiteral("prices-page"));
}

void PrezziPageTest::saveAndLoadAgain()
{
    // The row is seeded with PENS_COMPL_NB_MAX and AP_LETTO_AGG_APPART so the test can show that
    // save turns both back into nulls.
    PricesPage prices("INSERT INTO PREZZI (ID, PENS_COMPL_NB_MAX, AP_LETTO_AGG_APPART) VALUES (1, 77, 30)");
    const QStringList columns = cellColumns();
    QAbstractItemModel* model = prices.grid()->model();
    // Fills all 32 cells through the model. Index i gets 10 × (i + 1) + 0.25; for example, index 5
    // (cell (0, 5)) gets 60.25.
    for (int index = 0; index < columns.size(); ++index) {
        const int row = index / 16;
        const int column = index % 16;
        const double amount = 10 * (index + 1) + 0.25;
        // Columns 2 and 3 hold text, so they get a comma string: index 2 gives "30,25".
        if (column == 2 || column == 3)
            model->setData(prices.cell(row, column), QString::number(amount).replace(u'.', u','));
        else
            model->setData(prices.cell(row, column), amount);
    }
    // The cell starts at 10.25 and is overwritten by typing. This editor stays open until the next
    // call moves the current cell.
    prices.typeIntoCell(0, 0, QStringLiteral("1.5"));
    // Cell (1, 2) is J_SUITES_NB_MIN (index 18). It is left in an open editor that only the save
    // writes.
    prices.typeIntoCell(1, 2, QStringLiteral("7,25"));
    // Delete empties a cell.
    prices.grid()->setCurrentIndex(prices.cell(1, 15));
    QTest::keyClick(prices.grid(), Qt::Key_Delete);
    prices.typeInto("EdPrezzoPranzo", QStringLiteral("15,5"));
    // After save, IMP_CENA is 21, so the letters typed in front do not reach the row.
    prices.typeInto("EdPrezzoCena", QStringLiteral("abc21"));
    prices.child<QCheckBox>("cbxColazInclusa")->setChecked(true);
    prices.typeInto("EdAumLettoDoppia", QStringLiteral("12"));
    // Clearing the edit must turn the seeded 30 into a null.
    prices.child<QLineEdit>("EdAumLettoAppart")->clear();
    prices.click("BtnSalvaPrezzi");
    QVERIFY(prices.fixture.answerer().errors.isEmpty());
    // A successful save leaves the table in Browse, with no pending edit.
    QCOMPARE(prices.fixture.module().tblPrezzi.state(), db::DataSetState::Browse);

    QCOMPARE(prices.stored("SUITES_CB_MIN").toDouble(), 1.5);
    QCOMPARE(prices.stored("J_SUITES_NB_MIN").toDouble(), 7.25);
    QVERIFY(prices.stored("PENS_COMPL_NB_MAX").isNull());
    // Index 0 (typed), index 31 (deleted) and index 18 (typed) are checked separately; every other
    // index keeps its filled amount.
    for (int index = 1; index < columns.size() - 1; ++index) {
        if (index != 18)
            QCOMPARE(prices.stored(columns[index]).toDouble(), 10 * (index + 1) + 0.25);
    }
    QCOMPARE(prices.stored("IMP_PRANZO").toDouble(), 15.5);
    QCOMPARE(prices.stored("IMP_CENA").toDouble(), 21.0);
    // Fields never touched stay null rather than becoming 0.
    QVERIFY(prices.stored("IMP_PRIMACOLAZ").isNull());
    QCOMPARE(prices.stored("COLAZIONE_INCLUSA").toInt(), 1);
    QCOMPARE(prices.stored("AP_LETTO_AGG_DOPPIA").toDouble(), 12.0);
    QVERIFY(prices.stored("AP_LETTO_AGG_SINGOLA").isNull());
    QVERIFY(prices.stored("AP_LETTO_AGG_APPART").isNull());

    // A new run shows what was stored.
    prices.fixture.open();
    // A fresh page on the reopened connection must show the same cell data as the page that saved.
    TPrezziPage again;
    again.LoadPrezzi();
    const QAbstractItemModel* loaded = again.findChild<widgets::GridView*>("gridPrezziBandedTableView1")->model();
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 16; ++column)
            QCOMPARE(loaded->index(row, column).data(), model->index(row, column).data());
    }
    QCOMPARE(again.findChild<QLineEdit*>("EdPrezzoCena")->text(), QStringLiteral("21,00"));
    QVERIFY(again.findChild<QCheckBox*>("cbxColazInclusa")->isChecked());
    QCOMPARE(again.findChild<QLineEdit*>("EdAumLettoAppart")->text(), QString());
}

void PrezziPageTest::increaseDecimalKeys_data()
{
    QTest::addColumn<QLocale::Language>("language");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // Either decimal separator typed into an increase edit shows as the current locale's
    // separator: a comma under Italian, a point under English.
    QTest::newRow("Italian, comma") << QLocale::Italian << "12,5"
                                    << "12,5";
    QTest::newRow("Italian, point") << QLocale::Italian << "12.5"
                                    << "12,5";
    QTest::newRow("English, comma") << QLocale::English << "12,5"
                                    << "12.5";
    QTest::newRow("English, point") << QLocale::English << "12.5"
                                    << "12.5";
}

void PrezziPageTest::increaseDecimalKeys()
{
    QFETCH(QLocale::Language, language);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    // Despite its name, the guard takes the row's language; English selects the United States.
    ItalianLocale locale(language);
    PricesPage prices;
    // The same text goes into each of the three increase edits, and each must show the converted
    // separator right away.
    for (const char* increase : {"EdAumLettoDoppia", "EdAumLettoSingola", "EdAumLettoAppart"}) {
        prices.typeInto(increase, typed);
        QCOMPARE(prices.child<QLineEdit>(increase)->text(), shown);
    }
    prices.click("BtnSalvaPrezzi");
    // Whatever separator was typed, all three increases are stored as 12.5.
    for (const char* column : {"AP_LETTO_AGG_DOPPIA", "AP_LETTO_AGG_SINGOLA", "AP_LETTO_AGG_APPART"})
        QCOMPARE(prices.stored(QLatin1String(column)).toDouble(), 12.5);
}

void PrezziPageTest::lettersInAnIncreaseKeepTheRowPending()
{
    // Cell (0, 4) is DOPPIE_CB_MIN, seeded with 70.
    PricesPage prices("INSERT INTO PREZZI (ID, DOPPIE_CB_MIN) VALUES (1, 70)");
    prices.typeIntoCell(0, 4, QStringLiteral("75"));
    prices.typeInto("EdAumLettoSingola", QStringLiteral("dieci"));
    // The save is refused because "dieci" cannot be read as a number, and the error box names the
    // bad text.
    prices.click("BtnSalvaPrezzi");
    QCOMPARE(prices.fixture.answerer().errors, QStringList{QStringLiteral("'dieci' non è un numero valido")});
    db::Table& row = prices.fixture.module().tblPrezzi;
    // The row stays in Edit: the grid's 75 sits in the record buffer while the database still has
    // 70, and the bad text stays in the edit.
    QCOMPARE(row.state(), db::DataSetState::Edit);
    QCOMPARE(row.fieldByName("DOPPIE_CB_MIN").toDouble(), 75.0);
    QCOMPARE(prices.stored("DOPPIE_CB_MIN").toDouble(), 70.0);
    QCOMPARE(prices.child<QLineEdit>("EdAumLettoSingola")->text(), QStringLiteral("dieci"));

    // Once both values are valid, the same pending row saves and returns to Browse.
    prices.typeIntoCell(0, 4, QStringLiteral("78"));
    prices.typeInto("EdAumLettoSingola", QStringLiteral("10"));
    prices.click("BtnSalvaPrezzi");
    QCOMPARE(row.state(), db::DataSetState::Browse);
    // SQL joins the two stored reals into one string, which shows both values at once.
    QCOMPARE(prices.stored("DOPPIE_CB_MIN || '|' || AP_LETTO_AGG_SINGOLA").toString(), QStringLiteral("78.0|10.0"));
}

void PrezziPageTest::send_data()
{
    QTest::addColumn<bool>("fails");
    QTest::newRow("sent") << false;
    QTest::newRow("server refuses") << true;
}

void PrezziPageTest::send()
{
    QFETCH(bool, fails);
    // SUITES_CB_MIN and IMP_PRANZO are stored before the page opens, so they are what a send can
    // read.
    PricesPage prices("INSERT INTO PREZZI (ID, SUITES_CB_MIN, IMP_PRANZO) VALUES (1, 180, 18)");
    ProvinceLink province;
    // In the refusing case the province server answers the call with an exception whose text must
    // reach the error box.
    if (fails)
        province.server.replyValue(rpc::Value::exception(QStringLiteral("Struttura sconosciuta")));
    // Changes not saved are not sent.
    prices.typeIntoCell(0, 0, QStringLiteral("200"));
    // Neither typed change is saved before "ToolButton1" sends.
    prices.typeInto("EdPrezzoPranzo", QStringLiteral("25"));
    prices.click("ToolButton1");
    QCOMPARE(province.server.exchanges().size(), 1);
    // The call carries an array of records; the first record holds the stored 180 and 18, not the
    // typed 200 and 25.
    const rpc::Record& sent = province.sentValues().array().value(0).record();
    QCOMPARE(sent.value("SUITES_CB_MIN").toFloat(), 180.0);
    QCOMPARE(sent.value("IMP_PRANZO").toFloat(), 18.0);
    const RecordingAnswerer& answerer = prices.fixture.answerer();
    // A successful send adds one note and no error; a refused send adds only the server's text as
    // an error.
    QCOMPARE(answerer.notes,
             fails ? QStringList() : QStringList{QStringLiteral("L'elaborazione dei dati è andata a buon fine.")});
    QCOMPARE(answerer.errors, fails ? QStringList{QStringLiteral("Struttura sconosciuta")} : QStringList());
    // Sending does not save the typed cell either.
    QCOMPARE(prices.stored("SUITES_CB_MIN").toDouble(), 180.0);
}

DESKTOP_TEST_MAIN(PrezziPageTest)
#include "tst_prezzipage.moc"
