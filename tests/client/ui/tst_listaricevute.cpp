// The receipts list against the stand-in Province server: the range it asks for, the grid of
// the last answer, the print of the chosen receipt, and what happens when the search or the
// answer fails.

#include "DesktopFixture.h"
#include "ModalWindows.h"
#include "ProvinceServer.h"
#include "WindowGrab.h"
#include "data/Features.h"
#include "data/UDMClient.h"
#include "report/ui/PreviewDialog.h"
#include "reports/DMReports.h"
#include "rpc/JsonRpcCodec.h"
#include "sysutils/Clock.h"
#include "ui/DesktopApplication.h"
#include "ui/FListaRicevute.h"
#include "widgets/DataGrid.h"
#include "widgets/GridView.h"

#include <QDateEdit>
#include <QDir>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QtTest>

using sysutils::DateTime;

namespace {

// Resolves a file name against the directory of the running program; printsTheChosenReceipt writes
// the "Ricevuta.fr3" layout there and cleanup deletes it, so no layout outlives a test.
QString besideProgram(const QString& fileName)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(fileName);
}

// A data set in the remote values' JSON form, whose member names start with "\/".
QByteArray dataSetJson(const QJsonArray& fields, const QJsonArray& rows)
{
    // QJsonDocument writes a slash unescaped, so the compact text is patched to the escaped form
    // the remote values use: {"/dsfields":[..],"/dsrows":[..]} becomes
    // {"\/dsfields":[..],"\/dsrows":[..]}. Only text starting with a quote followed by /ds is
    // touched.
    return QJsonDocument(QJsonObject{{"/dsfields", fields}, {"/dsrows", rows}})
        .toJson(QJsonDocument::Compact)
        .replace(R"("/ds)", R"("\/ds)");
}

// The validation rows of a receipt, as the server writes them into RISPOSTA.
QString validationRows(const QStringList& codes)
{
    // Each code gives one row whose Validazione is "OK " plus the code, e.g. "R3-2" gives "OK
    // R3-2". The whole data set is returned as text, so it travels as a string value inside the
    // RISPOSTA memo column rather than as nested JSON.
    QJsonArray rows;
    for (const QString& code : codes)
        rows.append(QJsonObject{{"CodiceIdentificativo", code}, {"Validazione", "OK " + code}});
    const QJsonArray fields{QJsonObject{{"name", "CodiceIdentificativo"}, {"type", "S"}, {"size", 50}},
                            QJsonObject{{"name", "Validazione"}, {"type", "M"}}};
    return QString::fromUtf8(dataSetJson(fields, rows));
}

// The answer to "GuestRicevute": receipts numbered from `first`, each with as many validation
// rows as its number; a column may be left out.
QByteArray receiptsAnswer(int first, int count, const QString& without = QString())
{
    // Name and type letter of each column, in the order they appear in the answer's field list.
    const std::pair<const char*, const char*> columns[] = {
        {"ID", "I"},         {"CODSTRUTTURA", "S"}, {"DATAOPERAZ", "D"}, {"OPERAZIONE", "S"},
        {"TOT_RECORD", "I"}, {"RECORD_OK", "I"},    {"RISULTATO", "S"},  {"RISPOSTA", "M"},
    };
    QJsonArray fields;
    // The default empty `without` matches no name, so all eight columns are kept.
    for (const auto& [name, type] : columns) {
        if (without != QLatin1StringView(name))
            fields.append(QJsonObject{{"name", name}, {"type", type}});
    }
    QJsonArray rows;
    // The IDs run from first to first + count - 1, and the receipt at position k (counting from 0)
    // gets k + 1 validation codes. Example: receiptsAnswer(1, 4) gives ID 3 the codes R3-1, R3-2
    // and R3-3, RECORD_OK 3 and DATAOPERAZ 2014-03-03T09:05:00.
    for (int id = first; id < first + count; ++id) {
        QStringList codes;
        for (int code = 1; code <= id - first + 1; ++code)
            codes << QStringLiteral("R%1-%2").arg(id).arg(code);
        QJsonObject row{{"ID", id},
                        {"CODSTRUTTURA", "PD123"},
                        {"DATAOPERAZ", QStringLiteral("2014-03-0%1T09:05:00").arg(id - first + 1)},
                        {"OPERAZIONE", "GuestSend"},
                        {"TOT_RECORD", 3},
                        {"RECORD_OK", int(codes.size())},
                        {"RISULTATO", QStringLiteral("Ricevuta %1 elaborata").arg(id)},
                        {"RISPOSTA", validationRows(codes)}};
        // Removing a key that is absent does nothing, so with no `without` every row keeps all its
        // values. Otherwise the field and the row values drop the same column.
        row.remove(without);
        rows.append(row);
    }
    // Wraps the data set as the result of a JSON-RPC 2.0 reply with id 1, which the server sends
    // back as the raw body.
    return R"({"jsonrpc":"2.0","id":1,"result":)" + dataSetJson(fields, rows) + "}";
}

// A receipt layout beside the program, as a facility writes one.
const QByteArray receiptLayout = R"(<report>
  <dataSets><dataSet name="DatasetRicevute"/><dataSet name="DatasetDettRicev"/></dataSets>
  <page>
    <reportTitle height="20">
      <text width="190" height="5">Ricevuta [DatasetRicevute.ID] [DatasetRicevute.RISULTATO] ([DatasetRicevute.RECORD_OK] su [DatasetRicevute.TOT_RECORD])</text>
    </reportTitle>
    <masterData dataSet="DatasetDettRicev" height="6">
      <text width="190" height="6">[DatasetDettRicev.CodiceIdentificativo] [DatasetDettRicev.Validazione]</text>
    </masterData>
  </page>
</report>)";

} // namespace

// init gives each test a fresh server, ini file, fixture, client, report module and form. cleanup
// takes them down in the reverse order.
class ListaRicevuteTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensOnToday();
    void searchSendsTheRangeAsChosen_data();
    void searchSendsTheRangeAsChosen();
    void secondSearchReplacesTheFirst();
    void failedSearchKeepsTheLast();
    void printsTheChosenReceipt();
    void printFailsWithoutItsColumns_data();
    void printFailsWithoutItsColumns();

private:
    // Finds a descendant of the form by object name. It yields null when the name is absent, and
    // the callers use the result without checking it.
    template <typename T> T* child(const char* name) { return form_->findChild<T*>(QLatin1StringView(name)); }
    void search(const QDate& from, const QDate& to);
    QStringList gridRows();
    // The texts of the receipt that "Stampa" shows; empty when no window opened.
    QStringList printed();

    std::unique_ptr<ProvinceServer> server_;
    std::unique_ptr<DesktopFixture> fixture_;
    // The global OrvelClient points at this object for as long as the test runs.
    std::unique_ptr<TOrvelClient> client_;
    std::unique_ptr<DesktopReportModuleScope> reports_;
    std::unique_ptr<TListaRicevuteForm> form_;
};

void ListaRicevuteTest::init()
{
    // Fixes "now" at 10 March 2014, 9:30, so the date edits open on 10/03/2014 and the shown dates
    // do not depend on the machine clock.
    sysutils::setFixedNow(DateTime::fromDateAndTime(QDate(2014, 3, 10), QTime(9, 30)));
    // The server is started first because the ini written next needs the port it listens on.
    server_ = std::make_unique<ProvinceServer>(std::make_unique<rpc::JsonRpcCodec>());
    QFile ini(DesktopIniPath());
    QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Points ServerAddr and ServerPort at the local ProvinceServer. The file is complete before
    // the fixture, the client and the form are created.
    ini.write(QStringLiteral("[Orvel]\r\nServerAddr=127.0.0.1\r\nServerPort=%1\r\n").arg(server_->port()).toUtf8());
    ini.close();
    fixture_ = std::make_unique<DesktopFixture>();
    // Sets the facility code and password that the search must send as Codice and Password. The
    // refresh makes tblStruttura see the values written by the direct SQL.
    fixture_->direct().execute("UPDATE Struttura SET Codice = 'PD123', Pwd = 'segreta'");
    fixture_->module().tblStruttura.refresh();
    client_ = std::make_unique<TOrvelClient>();
    OrvelClient = client_.get();
    // The report module stays alive while the form exists, because the print path of the form
    // needs it.
    reports_ = std::make_unique<DesktopReportModuleScope>();
    form_ = std::make_unique<TListaRicevuteForm>();
    form_->show();
}

void ListaRicevuteTest::cleanup()
{
    // The form goes first because it uses the report module and the client. OrvelClient is cleared
    // before the client is destroyed, so the global never points at a freed object.
    form_.reset();
    reports_.reset();
    OrvelClient = nullptr;
    client_.reset();
    fixture_.reset();
    server_.reset();
    QFile::remove(DesktopIniPath());
    QFile::remove(besideProgram(QStringLiteral("Ricevuta.fr3")));
    sysutils::setFixedNow(std::nullopt);
}

// Sets both dates exactly as given, even in reverse order, then clicks the search button.
void ListaRicevuteTest::search(const QDate& from, const QDate& to)
{
    child<QDateEdit>("cxDateEdit1")->setDate(from);
    child<QDateEdit>("cxDateEdit2")->setDate(to);
    QTest::mouseClick(child<QPushButton>("cxButton1"), Qt::LeftButton);
}

// Walks the header in visual order and skips hidden sections, so each row lists what a user sees.
// Cells are joined with '|', so an empty last cell leaves a trailing '|'.
QStringList ListaRicevuteTest::gridRows()
{
    const QAbstractItemModel* model = child<widgets::DataGrid>("cxGrid1")->view()->model();
    const QHeaderView* header = child<widgets::DataGrid>("cxGrid1")->view()->horizontalHeader();
    QStringList rows;
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int visual = 0; visual < header->count(); ++visual) {
            const int section = header->logicalIndex(visual);
            if (!header->isSectionHidden(section))
                cells << model->index(row, section).data().toString();
        }
        rows << cells.join(u'|');
    }
    return rows;
}

// Registers the expected PreviewDialog, then clicks "Stampa". The handler collects the text items
// of the first prepared page and accepts the dialog. processEvents lets any pending window run
// before the collected texts are returned.
QStringList ListaRicevuteTest::printed()
{
    ModalWindows modals;
    QStringList texts;
    modals.expect(Answer::with<report::PreviewDialog>([&](report::PreviewDialog* preview) {
        for (const report::PreparedItem& item : preview->report().pages.front().items) {
            if (const auto* text = std::get_if<report::PreparedText>(&item))
                texts << text->text;
        }
        preview->accept();
    }));
    QTest::mouseClick(child<QPushButton>("cxButton2"), Qt::LeftButton);
    QCoreApplication::processEvents();
    // Any other window shows as its class name.
    return texts + modals.unexpected();
}

// Both dates show the fixed "now" as dd/MM/yyyy. VirtualTable1 stays closed until the first search
// loads an answer.
void ListaRicevuteTest::opensOnToday()
{
    QCOMPARE(form_->windowTitle(), QStringLiteral("Elenco Ricevute"));
    QCOMPARE(child<QDateEdit>("cxDateEdit1")->text(), QStringLiteral("10/03/2014"));
    QCOMPARE(child<QDateEdit>("cxDateEdit2")->text(), QStringLiteral("10/03/2014"));
    QVERIFY(!form_->VirtualTable1.isActive());
    SaveWindowGrab(form_.get(), QStringLiteral("TListaRicevuteForm-opening"));
}

void ListaRicevuteTest::searchSendsTheRangeAsChosen_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::newRow("in order") << QDate(2014, 3, 1) << QDate(2014, 3, 10);
    // The reversed range checks that the request carries the dates as chosen, with no swapping.
    QTest::newRow("the other way round") << QDate(2014, 3, 10) << QDate(2014, 3, 1);
}

void ListaRicevuteTest::searchSendsTheRangeAsChosen()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    server_->replyBody(receiptsAnswer(1, 2));
    search(from, to);
    // Each search makes exactly one call to the server.
    QCOMPARE(server_->exchanges().size(), 1);
    const rpc::Request& call = server_->exchanges()[0].call;
    QCOMPARE(call.method, QStringLiteral("GuestRicevute"));
    QCOMPARE(call.params.value("Codice").toString(), QStringLiteral("PD123"));
    QCOMPARE(call.params.value("Password").toString(), QStringLiteral("segreta"));
    // Checks the raw body so that order and adjacency count: the reversed row must contain
    // "Inizio":"2014-03-10","Fine":"2014-03-01".
    QVERIFY(server_->exchanges()[0].body.contains(QStringLiteral(R"("Inizio":"%1","Fine":"%2")")
                                                      .arg(from.toString(Qt::ISODate), to.toString(Qt::ISODate))
                                                      .toUtf8()));
}

void ListaRicevuteTest::secondSearchReplacesTheFirst()
{
    // The queued answers are used in order: three receipts for the first search, then IDs 7 and 8
    // for the second.
    server_->replyBody(receiptsAnswer(1, 3));
    server_->replyBody(receiptsAnswer(7, 2));
    search(QDate(2014, 3, 1), QDate(2014, 3, 10));
    QCOMPARE(gridRows().size(), 3);
    search(QDate(2014, 3, 1), QDate(2014, 3, 2));
    // Only the two new rows remain, so a new answer replaces the grid rather than adding to it. ID
    // 7 sits at position 0 and so shows 01/03/2014 with RECORD_OK 1; ID 8 shows 02/03/2014 with
    // RECORD_OK 2. ID and RISPOSTA are not among the visible cells.
    QCOMPARE(gridRows(), (QStringList{"PD123|01/03/2014 9.05.00|GuestSend|3|1|Ricevuta 7 elaborata",
                                      "PD123|02/03/2014 9.05.00|GuestSend|3|2|Ricevuta 8 elaborata"}));
    // The last receipt of the answer is the current one.
    QCOMPARE(form_->VirtualTable1.fieldByName("ID").toInt(), 8);
    const QHeaderView* header = child<widgets::DataGrid>("cxGrid1")->view()->horizontalHeader();
    QStringList captions;
    // Captions are read in visual order, skipping hidden sections, to match gridRows.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int section = header->logicalIndex(visual);
        if (!header->isSectionHidden(section))
            captions << header->model()->headerData(section, Qt::Horizontal).toString();
    }
    QCOMPARE(captions,
             (QStringList{"Cod.Struttura", "Data Operazione", "Tipo Operazione", "Inviati", "Inseriti", "Risultato"}));
    // A fixed size keeps the saved grab the same from run to run.
    form_->resize(710, 347);
    SaveWindowGrab(form_.get(), QStringLiteral("TListaRicevuteForm"));
}

void ListaRicevuteTest::failedSearchKeepsTheLast()
{
    server_->replyBody(receiptsAnswer(1, 3));
    // The second reply is an exception. Its text must reach the error messages exactly once, while
    // the three rows of the first answer stay shown and the form stays open.
    server_->replyValue(rpc::Value::exception(QStringLiteral("Credenziali non valide")));
    search(QDate(2014, 3, 1), QDate(2014, 3, 10));
    search(QDate(2014, 3, 1), QDate(2014, 3, 2));
    QCOMPARE(fixture_->answerer().errors, QStringList{"Credenziali non valide"});
    QCOMPARE(gridRows().size(), 3);
    QVERIFY(form_->isVisible());
}

void ListaRicevuteTest::printsTheChosenReceipt()
{
    QFile layout(besideProgram(QStringLiteral("Ricevuta.fr3")));
    QVERIFY(layout.open(QIODevice::WriteOnly));
    layout.write(receiptLayout);
    layout.close();
    server_->replyBody(receiptsAnswer(1, 4));
    search(QDate(2014, 3, 1), QDate(2014, 3, 10));
    widgets::GridView* view = child<widgets::DataGrid>("cxGrid1")->view();
    // Clicks column 1 of row 2, which makes ID 3 the current receipt.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(2, 1)).center());
    QCOMPARE(form_->VirtualTable1.fieldByName("ID").toInt(), 3);
    // The title uses the current receipt: "3 su 3" comes from RECORD_OK 3 and TOT_RECORD 3. The
    // three detail lines are the validation rows parsed from that receipt's RISPOSTA text.
    QCOMPARE(printed(),
             (QStringList{"Ricevuta 3 Ricevuta 3 elaborata (3 su 3)", "R3-1 OK R3-1", "R3-2 OK R3-2", "R3-3 OK R3-3"}));
    QVERIFY(fixture_->answerer().errors.isEmpty());
}

void ListaRicevuteTest::printFailsWithoutItsColumns_data()
{
    QTest::addColumn<QString>("missing"); // empty: no search made
    QTest::addColumn<QString>("message");
    // Before any search, the first missing column reported is ID.
    QTest::newRow("before any search") << QString() << "Campo 'ID' non trovato";
    QTest::newRow("an answer without RISULTATO") << "RISULTATO"
                                                 << "Campo 'RISULTATO' non trovato";
}

void ListaRicevuteTest::printFailsWithoutItsColumns()
{
    QFETCH(QString, missing);
    QFETCH(QString, message);
    if (!missing.isEmpty()) {
        // The answer lacks RISULTATO in both its fields and its rows.
        server_->replyBody(receiptsAnswer(1, 2, missing));
        search(QDate(2014, 3, 1), QDate(2014, 3, 10));
        // The column is there, without values.
        QVERIFY(gridRows().first().endsWith(u'|'));
    }
    // No preview and no other window opens, and exactly one error names the missing column.
    QCOMPARE(printed(), QStringList());
    QCOMPARE(fixture_->answerer().errors, QStringList{message});
}

DESKTOP_TEST_MAIN(ListaRicevuteTest)
#include "tst_listaricevute.moc"
