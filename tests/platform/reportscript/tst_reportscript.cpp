// Layout scripts run in the Pascal script engine: they hide and show bands by name, read
// fields and variables, and their faults stop the report with a message naming the place.

#include "FailureMessage.h"
#include "platform/report/ReportRows.h"
#include "report/Report.h"
#include "reportscript/PascalReportScript.h"

#include <QtTest>

namespace {

// The layout: a title, one band per row of "Dati" with the before-print procedure
// RigaOnBeforePrint, and a summary; the script is the case's.
QByteArray layout(const QString& script)
{
    // The script sits inside CDATA, so Pascal quotes and operators need no XML escaping. Scripts
    // reach bands and objects by the names given here, and the summary prints the variable Nota.
    QString text = QStringLiteral(R"(<report><dataSets><dataSet name="Dati"/></dataSets>
<variables><variable name="Soglia">1</variable><variable name="Nota"/></variables>
<script language="PascalScript"><![CDATA[%1]]></script>
<page leftMargin="0" topMargin="0">
  <reportTitle name="Titolo" height="5"><text name="TitoloTesto" width="50" height="5">Elenco</text></reportTitle>
  <masterData name="Riga" dataSet="Dati" height="5" onBeforePrint="RigaOnBeforePrint">
    <text name="Nome" width="50" height="5">[Dati.Nome]</text>
  </masterData>
  <reportSummary name="Fine" height="5"><text name="Nota" width="50" height="5">[Nota]</text></reportSummary>
</page></report>)");
    // QString::arg puts the script in place of %1, and the result goes to loadFromText as UTF-8
    // bytes.
    return text.arg(script).toUtf8();
}

// Collects the text of each text item on the first page in print order, skipping every other kind
// of item. Every case fits on one page.
QStringList printed(const report::PreparedReport& prepared)
{
    QStringList texts;
    for (const report::PreparedItem& item : prepared.pages.front().items) {
        if (const auto* text = std::get_if<report::PreparedText>(&item))
            texts << text->text;
    }
    return texts;
}

} // namespace

class ReportScriptTest : public QObject {
    Q_OBJECT

private slots:
    // The engine is installed before the first test slot and cleared after the last one, because
    // engine_ lives only as long as this object.
    void initTestCase() { report::setScriptEngine(&engine_); }
    void cleanupTestCase() { report::setScriptEngine(nullptr); }

    void scriptsShapeTheReport_data();
    void scriptsShapeTheReport();
    void faultsStopTheReport_data();
    void faultsStopTheReport();

private:
    reportscript::PascalReportScriptEngine engine_;
};

// The expected texts follow from the rows set up in scriptsShapeTheReport, taking the two numbers
// of each row as Arrivati and Partiti: FRANCIA 2 and 0, GERMANIA 0 and 0, SPAGNA 0 and 1. The last
// text of each list is the summary's [Nota].
void ReportScriptTest::scriptsShapeTheReport_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("texts");

    // Only GERMANIA has no movement, so only its band is hidden. Nota has no value, so the summary
    // prints an empty text.
    QTest::newRow("rows without movement hidden")
        << "procedure RigaOnBeforePrint;\n"
           "begin\n"
           "  Riga.Visible := (Evaluate('Dati.Arrivati') <> 0) or (Evaluate('Dati.Partiti') <> 0);\n"
           "end;\n"
           "begin end."
        << QStringList{"Elenco", "FRANCIA", "SPAGNA", ""};
    // Sender is the band being printed. Soglia is 1, so FRANCIA with 2 passes while GERMANIA and
    // SPAGNA with 0 are hidden.
    QTest::newRow("through the sender, against a variable")
        << "procedure RigaOnBeforePrint;\n"
           "begin\n"
           "  Sender.Visible := Evaluate('Dati.Arrivati') >= Get('Soglia');\n"
           "end;\n"
           "begin end."
        << QStringList{"Elenco", "FRANCIA", ""};
    // The main block runs before any band prints. It hides the title, so Elenco is absent, and the
    // empty handler leaves every row in place.
    QTest::newRow("an object hidden by the main block") << "procedure RigaOnBeforePrint;\nbegin\nend;\n"
                                                           "begin\n  Titolo.Visible := False;\nend."
                                                        << QStringList{"FRANCIA", "GERMANIA", "SPAGNA", ""};
    // The main block clears Nota, then each row's handler appends the band name, a colon, the
    // row's name and a space. The summary prints after the rows, so it shows all three, trailing
    // space included.
    QTest::newRow("a variable the script writes")
        << "procedure RigaOnBeforePrint;\n"
           "begin\n"
           "  SetVariable('Nota', Get('Nota') + Sender.Name + ':' + Evaluate('Dati.Nome') + ' ');\n"
           "end;\n"
           "begin\n  SetVariable('Nota', '');\nend."
        << QStringList{"Elenco", "FRANCIA", "GERMANIA", "SPAGNA", "Riga:FRANCIA Riga:GERMANIA Riga:SPAGNA "};
}

void ReportScriptTest::scriptsShapeTheReport()
{
    QFETCH(QString, script);
    QFETCH(QStringList, texts);
    // The same three rows serve every case, so only the script changes what prints.
    ReportRows rows({{"FRANCIA", 2, 0}, {"GERMANIA", 0, 0}, {"SPAGNA", 0, 1}});
    report::DataLink link(QStringLiteral("Dati"));
    link.setDataSet(&rows);
    report::Report report;
    report.addDataLink(link);
    report.loadFromText(layout(script), QStringLiteral("Elenco.fr3"));
    QCOMPARE(printed(report.prepare()), texts);
}

void ReportScriptTest::faultsStopTheReport_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("message");

    QTest::newRow("compile error")
        << "begin\n  Righe.Visible := False;\nend."
        << "Modello \"Elenco.fr3\": Errore nello script del modello: [Error] (2:3): Unknown identifier 'Righe'";
    QTest::newRow("a field that does not exist") << "procedure RigaOnBeforePrint;\n"
                                                    "begin\n"
                                                    "  Riga.Visible := Evaluate('Dati.Camera') <> '';\n"
                                                    "end;\n"
                                                    "begin end."
                                                 << "Modello \"Elenco.fr3\": Errore nello script del modello: "
                                                    "RigaOnBeforePrint, riga 3: Campo 'Camera' non trovato";
    QTest::newRow("a fault of the main block")
        << "var n: Integer;\nbegin\n  n := 0;\n  n := 10 div n;\nend."
        << "Modello \"Elenco.fr3\": Errore nello script del modello: riga 4: divide by Zero";
    QTest::newRow("a handler the script lacks")
        << "begin end."
        << "Modello \"Elenco.fr3\": Errore nello script del modello: RigaOnBeforePrint: Unknown procedure";
    // Scripts that never end are stopped.
    QTest::newRow("a handler that never ends")
        << "procedure RigaOnBeforePrint;\n"
           "begin\n"
           "  while True do Riga.Visible := not Riga.Visible;\n"
           "end;\n"
           "begin end."
        << "Modello \"Elenco.fr3\": Errore nello script del modello: RigaOnBeforePrint: Lo script è stato "
           "interrotto: non è terminato entro 0,05 secondi.";
    // The 50 ms limit set in faultsStopTheReport appears in the message as 0,05 seconds, written
    // with a decimal comma.
    QTest::newRow("a main block that never ends")
        << "var n: Integer;\nbegin\n  repeat\n    n := n + 1;\n  until False;\nend."
        << "Modello \"Elenco.fr3\": Errore nello script del modello: Lo script è stato interrotto: non è "
           "terminato entro 0,05 secondi.";
}

// One row is enough for the handler to run once. loadFromText does not fail even for the compile
// error, which surfaces from prepare. The time limit is set before prepare runs the scripts.
void ReportScriptTest::faultsStopTheReport()
{
    QFETCH(QString, script);
    QFETCH(QString, message);
    ReportRows rows({{"FRANCIA", 2, 0}});
    report::DataLink link(QStringLiteral("Dati"));
    link.setDataSet(&rows);
    report::Report report;
    report.addDataLink(link);
    report.loadFromText(layout(script), QStringLiteral("Elenco.fr3"));
    report.setScriptTimeLimit(std::chrono::milliseconds(50));
    QCOMPARE(failureMessageOf([&] { report.prepare(); }), message);
}

QTEST_GUILESS_MAIN(ReportScriptTest)
#include "tst_reportscript.moc"
