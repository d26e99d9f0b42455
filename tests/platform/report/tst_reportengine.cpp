/*
 * Drives report::Report from end to end. A template is loaded from XML text and bound either to
 * in-memory tables through DataLink objects or to a scratch database connection, then prepared
 * into pages. The text items of those pages are compared as "text@left,top". The tests cover how
 * bands flow and break across pages, bands that need rows, side-by-side subreports, a
 * script-engine hook that hides bands, query parameters, the read-only, time and memory bounds of
 * queries, and the messages of failing templates. Where the template sets no margins, positions
 * start at 10 on each axis.
 */
#include "FailureMessage.h"
#include "db/Connection.h"
#include "db/Query.h"
#include "dbcreate/CreateDatabase.h"
#include "platform/report/ReportRows.h"
#include "report/Report.h"
#include "report/Script.h"
#include "sysutils/DateTime.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// The texts of a prepared page as "text@left,top", in the order printed.
QStringList placed(const report::PreparedReport& prepared, int page)
{
    QStringList texts;
    // at() throws for a page the report did not produce. Items other than PreparedText are
    // skipped, so only texts are listed, in the order they were added to the page.
    for (const report::PreparedItem& item : prepared.pages.at(static_cast<std::size_t>(page)).items) {
        if (const auto* text = std::get_if<report::PreparedText>(&item))
            texts << QStringLiteral("%1@%2,%3").arg(text->text).arg(text->rect.left()).arg(text->rect.top());
    }
    return texts;
}

// Each name becomes a row with 1 arrived and 0 left.
QList<std::tuple<QString, int, int>> named(const QStringList& names)
{
    QList<std::tuple<QString, int, int>> rows;
    for (const QString& name : names)
        rows.append({name, 1, 0});
    return rows;
}

// A report on a table "Dati" of those rows.
struct DatiReport {
    // Members are built in declaration order and destroyed in reverse, so the report is destroyed
    // before the link and the rows it was given.
    explicit DatiReport(const QList<std::tuple<QString, int, int>>& data)
        : rows(data)
    {
        link.setDataSet(&rows);
        report.addDataLink(link);
    }

    ReportRows rows;
    report::DataLink link{QStringLiteral("Dati")};
    report::Report report;
};

// Creates dati.mdb inside the temporary folder and returns its path for the connection string.
QString createdDatabase(const QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("dati.mdb"));
    dbcreate::createDatabase(path);
    return path;
}

// A fresh database, open, for the queries of a template.
struct ScratchDatabase {
    // Opened on construction, so each test starts on a freshly created, open database.
    ScratchDatabase() { connection.open(); }

    // dir is declared before connection, so the folder exists when the connection string is built
    // from it, and it is removed only after the connection is gone.
    QTemporaryDir dir;
    db::Connection connection{QStringLiteral("Data Source=%1;").arg(createdDatabase(dir))};
};

// Hides the sender when the expression the script holds is true, as a layout script would.
class HidingScriptEngine : public report::ScriptEngine {
public:
    // Takes the whole script text as one condition; the script tag in scriptHidesRows holds only
    // an expression.
    class Script : public report::ReportScript {
    public:
        Script(QString condition, report::ScriptContext& context, QStringList& calls)
            : condition_(std::move(condition))
            , context_(context)
            , calls_(calls)
        {
        }
        // Records "procedure:sender", then hides the sender when the condition is true for the
        // current row. For GERMANIA (0, 0) the condition holds, so that band is hidden.
        void call(const QString& procedure, const QString& sender) override
        {
            calls_ << procedure + u':' + sender;
            context_.setVisible(sender, !context_.evaluate(condition_).toBool());
        }

    private:
        QString condition_;
        // These are references, so the context passed to compile and the engine's calls list must
        // outlive the script.
        report::ScriptContext& context_;
        QStringList& calls_;
    };

    // Remembers the language and hands out a script that appends to this engine's calls list; the
    // time limit is ignored.
    std::unique_ptr<report::ReportScript> compile(const QString& language, const QString& script,
                                                  report::ScriptContext& context, std::chrono::milliseconds) override
    {
        this->language = language;
        return std::make_unique<Script>(script, context, calls);
    }
    QString language;
    // The calls of every script compiled; a script lives only while its report is prepared.
    QStringList calls;
};

} // namespace

class ReportEngineTest : public QObject {
    Q_OBJECT

private slots:
    // Runs after each test function. scriptHidesRows registers an engine that lives on its stack,
    // and clearing it here keeps it from outliving that test. It also leaves
    // scriptIsKeptWithoutAnEngine with no engine at all.
    void cleanup() { report::setScriptEngine(nullptr); }

    void bandsFlowOverPages();
    void headerAndFooterNeedRows();
    void reportTitleOpensFirstPage();
    void subReportsGrowSideBySide();
    void scriptHidesRows();
    void scriptIsKeptWithoutAnEngine();
    void queriesTakeParameters();
    void queriesOnlyRead();
    void runawayQueryIsStopped();
    void faults_data();
    void faults();
};

void ReportEngineTest::bandsFlowOverPages()
{
    DatiReport dati(named({"Anna", "Bruno", "Carla", "Dario", "Elena"}));
    report::Report& report = dati.report;
    report.loadFromText(R"(<report><dataSets><dataSet name="Dati"/></dataSets>
<page width="100" height="100">
  <pageHeader height="10"><text width="50" height="5">Intestazione</text></pageHeader>
  <header height="5"><text width="50" height="5">Titoli</text></header>
  <masterData dataSet="Dati" height="20"><text left="3" width="50" height="5">[Dati.Nome]</text></masterData>
  <footer height="5"><text width="50" height="5">Fine</text></footer>
  <pageFooter height="10"><text width="50" height="5">Piede</text></pageFooter>
</page></report>)",
                        QStringLiteral("Prova.fr3"));
    QList<int> started;
    // prepare calls the callback with each page number as that page starts, counting from 1.
    const report::PreparedReport prepared = report.prepare([&](int page) { started << page; });
    QCOMPARE(started, (QList<int>{1, 2, 3}));
    QCOMPARE(prepared.pages.size(), 3u);
    QCOMPARE(prepared.pages[0].size, QSizeF(100, 100));
    // The page header sits at the top margin 10, and the page footer at 100 - 10 - 10 = 80,
    // leaving 20 to 80 for the body. Titoli takes 20..25, then each 20-high row follows: Anna at
    // 25, Bruno at 45. Carla would end at 85, so she moves on. The page footer is placed as the
    // page opens, before the body.
    QCOMPARE(placed(prepared, 0),
             (QStringList{"Intestazione@10,10", "Piede@10,80", "Titoli@10,20", "Anna@13,25", "Bruno@13,45"}));
    // Page 2 starts its body at 20 without repeating Titoli. Elena ends exactly at 80 and fits,
    // but the 5-high footer Fine would not, so it opens a third page.
    QCOMPARE(placed(prepared, 1),
             (QStringList{"Intestazione@10,10", "Piede@10,80", "Carla@13,20", "Dario@13,40", "Elena@13,60"}));
    QCOMPARE(placed(prepared, 2), (QStringList{"Intestazione@10,10", "Piede@10,80", "Fine@10,20"}));
}

void ReportEngineTest::headerAndFooterNeedRows()
{
    DatiReport dati({});
    report::Report& report = dati.report;
    report.loadFromText(R"(<report><dataSets><dataSet name="Dati"/></dataSets>
<page width="100" height="100" leftMargin="0" topMargin="0">
  <reportTitle height="7"><text width="50" height="5">Titolo</text></reportTitle>
  <header height="5"><text width="50" height="5">Titoli</text></header>
  <masterData dataSet="Dati" height="20"><text width="50" height="5">[Dati.Nome]</text></masterData>
  <footer height="5"><text width="50" height="5">Fine</text></footer>
  <masterData height="4"><text width="50" height="5">Una volta</text></masterData>
  <reportSummary height="5"><text width="50" height="5" visible="false">Nascosto</text></reportSummary>
</page></report>)",
                        QStringLiteral("Prova.fr3"));
    const report::PreparedReport prepared = report.prepare();
    // With no rows, the header and footer of the Dati band print nothing. A masterData without a
    // data set prints once, right below the 7-high title. A summary whose only text is invisible
    // adds no text.
    QCOMPARE(placed(prepared, 0), (QStringList{"Titolo@0,0", "Una volta@0,7"}));
}

// Wherever the template puts it, the title is the first thing of the first page; the page
// header follows it there and opens the later pages.
void ReportEngineTest::reportTitleOpensFirstPage()
{
    DatiReport dati(named({"Anna", "Bruno", "Carla"}));
    report::Report& report = dati.report;
    report.loadFromText(R"(<report><dataSets><dataSet name="Dati"/></dataSets>
<page width="100" height="100">
  <pageHeader height="10"><text width="50" height="5">Intestazione</text></pageHeader>
  <reportTitle height="15"><text width="50" height="5">Titolo</text></reportTitle>
  <masterData dataSet="Dati" height="30"><text width="50" height="5">[Dati.Nome]</text></masterData>
  <pageFooter height="10"><text width="50" height="5">Piede</text></pageFooter>
</page></report>)",
                        QStringLiteral("Prova.fr3"));
    const report::PreparedReport prepared = report.prepare();
    QCOMPARE(prepared.pages.size(), 2u);
    // The title takes 10..25 and pushes the page header to 25..35, so Anna fills 35..65. Bruno, 30
    // high, would pass the footer at 80, so page 2 holds Bruno at 20 and Carla at 50, ending
    // exactly at 80.
    QCOMPARE(placed(prepared, 0), (QStringList{"Piede@10,80", "Titolo@10,10", "Intestazione@10,25", "Anna@10,35"}));
    QCOMPARE(placed(prepared, 1), (QStringList{"Intestazione@10,10", "Piede@10,80", "Bruno@10,20", "Carla@10,50"}));
}

void ReportEngineTest::subReportsGrowSideBySide()
{
    ReportRows left(named({"L1", "L2", "L3", "L4", "L5", "L6", "L7"}));
    ReportRows right(named({"R1", "R2"}));
    report::DataLink leftLink(QStringLiteral("Sinistra"));
    leftLink.setDataSet(&left);
    report::DataLink rightLink(QStringLiteral("Destra"));
    rightLink.setDataSet(&right);
    report::Report report;
    report.addDataLink(leftLink);
    report.addDataLink(rightLink);
    report.loadFromText(R"(<report><dataSets><dataSet name="Sinistra"/><dataSet name="Destra"/></dataSets>
<page width="100" height="100">
  <pageHeader height="10"><text width="50" height="5">Testata</text></pageHeader>
  <masterData height="5">
    <text width="50" height="5">Corpo</text>
    <subReport left="0" top="2" width="45">
      <header height="4"><text width="40" height="4">Stranieri</text></header>
      <masterData dataSet="Sinistra" height="10"><text width="40" height="4">[Sinistra.Nome]</text></masterData>
      <footer height="6"/>
    </subReport>
    <subReport left="50" top="2" width="45">
      <masterData dataSet="Destra" height="10"><text width="40" height="4">[Destra.Nome]</text></masterData>
    </subReport>
  </masterData>
  <reportSummary height="5"><text width="50" height="5">Totale</text></reportSummary>
</page></report>)",
                        QStringLiteral("Prova.fr3"));
    const report::PreparedReport prepared = report.prepare();
    QCOMPARE(prepared.pages.size(), 2u);
    // Content from 20 to 90: the left column breaks after six rows, the right one fits; the
    // summary follows the longer column, after its footer.
    QCOMPARE(placed(prepared, 0),
             (QStringList{"Testata@10,10", "Corpo@10,20", "Stranieri@10,22", "L1@10,26", "L2@10,36", "L3@10,46",
                          "L4@10,56", "L5@10,66", "L6@10,76", "R1@60,22", "R2@60,32"}));
    // Page 2 carries on only the left column, without its Stranieri header: L7 takes 20..30 and
    // the empty 6-high footer runs to 36, where Totale follows.
    QCOMPARE(placed(prepared, 1), (QStringList{"Testata@10,10", "L7@10,20", "Totale@10,36"}));
}

void ReportEngineTest::scriptHidesRows()
{
    HidingScriptEngine engine;
    report::setScriptEngine(&engine);
    // Only GERMANIA has both counts at zero, so the condition is true for that row alone.
    DatiReport dati({{"FRANCIA", 2, 0}, {"GERMANIA", 0, 0}, {"SPAGNA", 0, 1}});
    report::Report& report = dati.report;
    report.loadFromText(R"(<report><dataSets><dataSet name="Dati"/></dataSets>
<script language="PascalScript">(Dati.Arrivati = 0) and (Dati.Partiti = 0)</script>
<page leftMargin="0" topMargin="0">
  <masterData name="Riga" dataSet="Dati" height="5" onBeforePrint="RigaOnBeforePrint">
    <text width="50" height="5">[Dati.Nome]</text>
  </masterData>
</page></report>)",
                        QStringLiteral("C59.fr3"));
    const report::PreparedReport prepared = report.prepare();
    QCOMPARE(engine.language, QStringLiteral("PascalScript"));
    QCOMPARE(engine.calls, QStringList(3, QStringLiteral("RigaOnBeforePrint:Riga")));
    // The script is called once per row before it prints. The hidden row takes no space, so SPAGNA
    // moves up to 5.
    QCOMPARE(placed(prepared, 0), (QStringList{"FRANCIA@0,0", "SPAGNA@0,5"}));
}

void ReportEngineTest::scriptIsKeptWithoutAnEngine()
{
    DatiReport dati({{"GERMANIA", 0, 0}});
    report::Report& report = dati.report;
    report.loadFromText(R"(<report><dataSets><dataSet name="Dati"/></dataSets><script>Riga.Visible := False;</script>
<page leftMargin="0" topMargin="0"><masterData name="Riga" dataSet="Dati" height="5" onBeforePrint="RigaOnBeforePrint">
<text width="50" height="5">[Dati.Nome]</text></masterData></page></report>)",
                        QStringLiteral("C59.fr3"));
    // With no engine registered, the script text is still kept in the layout but never run, so the
    // row it would hide prints.
    QCOMPARE(report.layout().script, QStringLiteral("Riga.Visible := False;"));
    QCOMPARE(placed(report.prepare(), 0), QStringList{QStringLiteral("GERMANIA@0,0")});
}

void ReportEngineTest::queriesTakeParameters()
{
    ScratchDatabase database;
    db::Connection& connection = database.connection;
    connection.execute(QStringLiteral("CREATE TABLE Arrivo (ID INTEGER PRIMARY KEY, DataArrivo REAL)"));
    // Dates are stored as their day numbers, the same form the date parameter is compared against.
    const auto day = [](int d) { return sysutils::DateTime::fromDate(QDate(2014, 3, d)).days(); };
    for (int d : {8, 9, 9, 10})
        connection.execute(QStringLiteral("INSERT INTO Arrivo (DataArrivo) VALUES (:d)"), {{"d", day(d)}});

    report::Report report;
    report.setConnection(&connection);
    // ADay carries a time of 15:00, yet the equality still counts both rows of 9 March, so the
    // date-typed parameter keeps only the day.
    report.setVariable(QStringLiteral("ADay"),
                       QVariant::fromValue(sysutils::DateTime::fromDateAndTime(QDate(2014, 3, 9), QTime(15, 0))));
    report.loadFromText(R"(<report>
<variables><category name=" Parametri"><variable name="ADay"/><variable name="Giorni">1</variable></category></variables>
<queries>
  <query name="QryClientiArrivati"><sql>SELECT COUNT(ID) as Totale
FROM Arrivo
WHERE DataArrivo = :Data</sql><parameter name="Data" type="date">ADay</parameter></query>
  <query name="QryPrima"><sql>SELECT COUNT(ID) AS Totale FROM Arrivo WHERE DataArrivo &lt; :Data</sql>
    <parameter name="Data" type="date">ADay - Giorni</parameter></query>
</queries>
<page leftMargin="0" topMargin="0"><reportTitle height="5">
<text width="90" height="5" format="dd/mm/yyyy">[ADay]: [QryClientiArrivati.Totale] + [QryPrima.Totale] = [QryClientiArrivati.Totale + QryPrima.Totale]</text>
</reportTitle></page></report>)",
                        QStringLiteral("C59.fr3"));
    // Giorni defaults to 1 from the template, so ADay - 1 is 8 March. No row is earlier, which
    // gives 2 + 0 = 2.
    QCOMPARE(placed(report.prepare(), 0), QStringList{QStringLiteral("09/03/2014: 2 + 0 = 2@0,0")});
    // Overriding Giorni with -1 moves the bound to 10 March. The rows of 8, 9 and 9 March then
    // count, giving 2 + 3 = 5.
    report.setVariable(QStringLiteral("Giorni"), -1);
    QCOMPARE(placed(report.prepare(), 0), QStringList{QStringLiteral("09/03/2014: 2 + 3 = 5@0,0")});
}

// A template's query reads: a statement that would change the database is refused before it
// runs, and the rows it read cannot be changed.
void ReportEngineTest::queriesOnlyRead()
{
    ScratchDatabase database;
    db::Connection& connection = database.connection;
    connection.execute(QStringLiteral("CREATE TABLE Arrivo (ID INTEGER PRIMARY KEY, Nome TEXT)"));
    connection.execute(QStringLiteral("INSERT INTO Arrivo (Nome) VALUES ('ROSSI'), ('BIANCHI')"));
    report::Report report;
    report.setConnection(&connection);
    const QString layout = QStringLiteral(R"(<report><queries><query name="Dati"><sql>%1</sql></query></queries>
<page><masterData dataSet="Dati" height="5"><text width="90" height="5">[Dati.Nome]</text></masterData></page></report>)");
    // DELETE with RETURNING yields rows like a SELECT, yet it is still refused.
    report.loadFromText(layout.arg(QStringLiteral("DELETE FROM Arrivo RETURNING ID, Nome")).toUtf8(),
                        QStringLiteral("Elenco.fr3"));
    QCOMPARE(failureMessageOf([&] { report.prepare(); }),
             QStringLiteral("Modello \"Elenco.fr3\": L'istruzione SQL modificherebbe il database: è ammessa solo una "
                            "lettura"));
    // Both rows are still present, so the statement was refused before it ran.
    QCOMPARE(connection.scalar(QStringLiteral("SELECT COUNT(*) FROM Arrivo")).toInt(), 2);

    db::Query query(connection);
    query.setReadOnly(true);
    query.setSql(QStringLiteral("SELECT ID, Nome FROM Arrivo"));
    query.open();
    // A read-only query opens and reads, but it refuses any edit.
    QVERIFY(!query.isUpdatable());
    QCOMPARE(failureMessageOf([&] { query.edit(); }), QStringLiteral("L'insieme di dati è di sola lettura"));
}

// A query that would read for ever is interrupted; the connection serves the next report.
void ReportEngineTest::runawayQueryIsStopped()
{
    ScratchDatabase database;
    db::Connection& connection = database.connection;
    connection.execute(QStringLiteral("CREATE TABLE Arrivo (ID INTEGER PRIMARY KEY)"));
    for (int i = 0; i < 100; ++i)
        connection.execute(QStringLiteral("INSERT INTO Arrivo (ID) VALUES (:ID)"), {{"ID", i}});
    report::Report report;
    report.setConnection(&connection);
    // The message reports this limit as 0,05 seconds.
    report.setQueryTimeLimit(std::chrono::milliseconds(50));
    const QString layout = QStringLiteral(R"(<report><queries><query name="Conta"><sql>%1</sql></query></queries>
<page><reportTitle height="5"><text width="90" height="5">[Conta.Totale]</text></reportTitle></page></report>)");
    // A hundred rows to the sixth power.
    report.loadFromText(layout
                            .arg(QStringLiteral("SELECT COUNT(*) AS Totale FROM Arrivo a, Arrivo b, Arrivo c, "
                                                "Arrivo d, Arrivo e, Arrivo f"))
                            .toUtf8(),
                        QStringLiteral("Conta.fr3"));
    QCOMPARE(failureMessageOf([&] { report.prepare(); }),
             QStringLiteral("Modello \"Conta.fr3\": Query \"Conta\": La lettura dei dati non è finita entro 0,05 "
                            "secondi ed è stata interrotta."));

    // After the interruption, the same connection answers a smaller join: 100 × 100 = 10000,
    // printed at the default margin 10,10.
    report.setQueryTimeLimit(std::chrono::seconds(30));
    report.loadFromText(layout.arg(QStringLiteral("SELECT COUNT(*) AS Totale FROM Arrivo a, Arrivo b")).toUtf8(),
                        QStringLiteral("Conta.fr3"));
    QCOMPARE(placed(report.prepare(), 0), QStringList{QStringLiteral("10000@10,10")});

    // Rows without end stop at the memory bound well before the time limit.
    report.setQueryMemoryLimit(1 << 20);
    report.loadFromText(layout
                            .arg(QStringLiteral("WITH RECURSIVE Riga(N) AS (SELECT 1 UNION ALL SELECT N + 1 FROM Riga) "
                                                "SELECT N AS Totale, 'una riga senza fine' AS Testo FROM Riga"))
                            .toUtf8(),
                        QStringLiteral("Infinito.fr3"));
    QCOMPARE(failureMessageOf([&] { report.prepare(); }),
             QStringLiteral("Modello \"Infinito.fr3\": Query \"Conta\": I dati letti superano 1 MB: la lettura è "
                            "stata interrotta."));
}

void ReportEngineTest::faults_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    // page wraps a band named Riga on Dati around the given content; declared puts the content
    // inside a report that declares only Dati.
    const QString page = QStringLiteral("<page><masterData name=\"Riga\" dataSet=\"Dati\" height=\"5\">%1</masterData>"
                                        "</page>");
    const QString declared = QStringLiteral("<report><dataSets><dataSet name=\"Dati\"/></dataSets>%1</report>");
    // Errors inside a band's text name the template, the object and the failing expression, in
    // that order.
    QTest::newRow("missing field") << declared.arg(page.arg(
                                          "<text name=\"Nome\" width=\"5\" height=\"5\">[Dati.Cognome]</text>"))
                                   << "Modello \"Prova.fr3\": oggetto \"Nome\": errore nell'espressione "
                                      "[Dati.Cognome]: Campo 'Cognome' non trovato";
    QTest::newRow("unknown variable")
        << declared.arg(page.arg("<text name=\"Totale\" width=\"5\" height=\"5\">[Dati.Arrivati + Extra]</text>"))
        << "Modello \"Prova.fr3\": oggetto \"Totale\": errore nell'espressione [Dati.Arrivati + Extra]: variabile "
           "\"Extra\" sconosciuta";
    // Only this row declares Altri, whose link has no data set. The other rows leave it undeclared
    // and fail for other reasons.
    QTest::newRow("data set not bound")
        << "<report><dataSets><dataSet name=\"Dati\"/><dataSet name=\"Altri\"/></dataSets><page/></report>"
        << "Modello \"Prova.fr3\": Il data set \"Altri\" del modello non è collegato a dati";
    QTest::newRow("query without a database")
        << "<report><queries><query name=\"Q\"><sql>SELECT 1</sql></query></queries><page/></report>"
        << "Modello \"Prova.fr3\": La query \"Q\" non ha un database su cui essere eseguita";
    // The text has no name, so the message uses "text" for the object. A's value refers to A
    // itself, and that self-reference is what gets reported.
    QTest::newRow("variable naming itself")
        << declared.arg("<variables><variable name=\"A\">A + 1</variable></variables>" +
                        page.arg("<text width=\"5\" height=\"5\">[A]</text>"))
        << "Modello \"Prova.fr3\": oggetto \"text\": errore nell'espressione [A]: la variabile \"A\" rimanda a "
           "se stessa";
}

// Every row gets the same set-up: Dati is bound to a single row, so a band's text is evaluated
// once, and Altri is linked to nothing. No connection is set.
void ReportEngineTest::faults()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    ReportRows rows({{"FRANCIA", 1, 0}});
    report::DataLink link(QStringLiteral("Dati"));
    link.setDataSet(&rows);
    report::DataLink unbound(QStringLiteral("Altri"));
    report::Report report;
    report.addDataLink(link);
    report.addDataLink(unbound);
    report.loadFromText(text.toUtf8(), QStringLiteral("Prova.fr3"));
    QCOMPARE(failureMessageOf([&] { report.prepare(); }), message);
}

QTEST_MAIN(ReportEngineTest)
#include "tst_reportengine.moc"
