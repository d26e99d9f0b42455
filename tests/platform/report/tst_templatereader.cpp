/*
 * Checks that report::readTemplate turns template XML into a report::Layout, and that bad
 * templates fail with exact messages. One full template is read, and its variables, queries, data
 * sets, page, bands and objects are compared value by value. A table of broken texts feeds the
 * faults slot, which expects each one to fail with a message naming the source and the line of the
 * offending element. Two report::Report cases check that a failed load keeps the earlier layout
 * and source name, and that a file that cannot be opened fails with the system's error text.
 */
#include "FailureMessage.h"
#include "report/Report.h"
#include "report/TemplateReader.h"

#include <QTemporaryDir>
#include <QtTest>

class TemplateReaderTest : public QObject {
    Q_OBJECT

private slots:
    void readsALayout();
    // QtTest calls this before faults and runs faults once for each row added here, each row with
    // its own text and expected message.
    void faults_data();
    void faults();
    void faultKeepsThePreviousLayout();
    void unreadableFile();
};

// One template reaches every section the reader knows, so a single parse checks how each section
// maps into the layout.
void TemplateReaderTest::readsALayout()
{
    // Font family and size are set on the root. The title text gives its own fontSize and bold, so
    // it should end up with the root's family and its own 19 pixels, not the root's 13.
    const QByteArray text = R"(<?xml version="1.0" encoding="UTF-8"?>
<report font="Arial" fontSize="13px">
  <script language="PascalScript">begin end.</script>
  <variables>
    <category name=" Parametri">
      <variable name="ANumProg">0</variable>
      <variable name="ADay"/>
    </category>
    <variable name="Titolo">'C/59'</variable>
  </variables>
  <queries>
    <query name="QryArrivati">
      <sql>SELECT COUNT(ID) AS Totale FROM Ospite WHERE DataArrivo = :Data</sql>
      <parameter name="Data" type="date">ADay</parameter>
    </query>
  </queries>
  <dataSets><dataSet name="Ospiti"/></dataSets>
  <page name="Page1" width="215.9" height="279.4" leftMargin="0" topMargin="0" rightMargin="0" bottomMargin="0">
    <pageHeader name="PageHeader1" height="94">
      <text name="Titolo1" left="60.8" top="27.4" width="104.1" height="15.2" fontSize="19px" bold="true"
            align="center" frame="left top" format="dd/mm/yyyy">[Titolo] [QryArrivati.Totale]</text>
      <line left="12.5" top="50.3" width="195.6" height="0"/>
      <shape kind="ellipse" left="1" top="1" width="5" height="5" fill="#ff0000"/>
    </pageHeader>
    <header name="Header1" height="10"/>
    <masterData name="Righe" dataSet="Ospiti" height="5.1" onBeforePrint="RigheOnBeforePrint">
      <subReport name="Sotto" left="5.1" top="1" width="101.6">
        <masterData name="SottoRighe" height="5"/>
      </subReport>
    </masterData>
    <footer name="Footer1" height="6"/>
  </page>
</report>
)";
    // The second argument is the source name, which the faults rows show only inside fault
    // messages.
    const report::Layout layout = report::readTemplate(text, QStringLiteral("C59.fr3"));
    QCOMPARE(layout.scriptLanguage, QStringLiteral("PascalScript"));
    QCOMPARE(layout.script, QStringLiteral("begin end."));
    // Variables come out as one flat list in document order: ANumProg and ADay from the category,
    // then Titolo. So ADay is at index 1 with the category name kept as written, leading space
    // included, and Titolo has an empty category.
    QCOMPARE(layout.variables.size(), 3u);
    QCOMPARE(layout.variables[1].name, QStringLiteral("ADay"));
    QCOMPARE(layout.variables[1].category, QStringLiteral(" Parametri"));
    // A self-closing variable element gives an empty value.
    QVERIFY(layout.variables[1].value.isEmpty());
    QCOMPARE(layout.variables[2].category, QString());
    QCOMPARE(layout.queries.size(), 1u);
    QCOMPARE(layout.queries[0].parameters[0].type, report::ParameterType::Date);
    QCOMPARE(layout.dataSets, QStringList{QStringLiteral("Ospiti")});

    QCOMPARE(layout.pages.size(), 1u);
    const report::Page& page = layout.pages[0];
    QCOMPARE(page.width, 215.9);
    QCOMPARE(page.leftMargin, 0.0);
    // Four bands in document order: page header, header, master data, footer. The master data
    // nested in the sub-report is not among them; it sits inside the SubReport object.
    QCOMPARE(page.bands.size(), 4u);
    const report::Band& header = page.bands[0];
    QCOMPARE(header.type, report::BandType::PageHeader);
    // Objects are variant alternatives kept in document order: text, line, shape. std::get throws
    // on the wrong alternative, which fails the test.
    const auto& title = std::get<report::TextObject>(header.objects[0]);
    // The rect takes left, top, width and height exactly as written, with no change of unit.
    QCOMPARE(title.common.rect, QRectF(60.8, 27.4, 104.1, 15.2));
    QCOMPARE(title.style.font.family, QStringLiteral("Arial"));
    QCOMPARE(title.style.font.pixelSize, 19.0);
    QVERIFY(title.style.font.bold);
    QCOMPARE(title.style.align, report::HorizontalAlignment::Center);
    // frame lists sides separated by spaces, and a side not listed, such as right, stays off.
    QVERIFY(title.style.frame.left && title.style.frame.top && !title.style.frame.right);
    QCOMPARE(title.content.text(), QStringLiteral("[Titolo] [QryArrivati.Totale]"));
    // A colour written as #ff0000 must read as pure red.
    QCOMPARE(std::get<report::ShapeObject>(header.objects[2]).fill, QColor(Qt::red));
    const report::Band& rows = page.bands[2];
    QCOMPARE(rows.dataSet, QStringLiteral("Ospiti"));
    QCOMPARE(rows.onBeforePrint, QStringLiteral("RigheOnBeforePrint"));
    // The sub-report holds its own bands, here its single master data.
    QCOMPARE(std::get<report::SubReport>(rows.objects[0]).bands.size(), 1u);
}

void TemplateReaderTest::faults_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("message");

    const QString prefix = QStringLiteral("Errore nel modello \"Prova.fr3\" alla riga %1: %2");
    QTest::newRow("unknown element") << QByteArray("<report>\n<page>\n<masterData height=\"10\">\n<txt/>\n"
                                                   "</masterData></page></report>")
                                     << prefix.arg(4).arg("elemento sconosciuto <txt> in <masterData>");
    // An attribute outside the element's set is refused even though a valid height is also
    // present.
    QTest::newRow("unknown attribute")
        << QByteArray("<report>\n<page>\n<masterData height=\"10\" heigth=\"5\"/></page></report>")
        << prefix.arg(3).arg("attributo sconosciuto \"heigth\" in <masterData>");
    QTest::newRow("bad number") << QByteArray("<report>\n<page width=\"2l0\">\n</page></report>")
                                << prefix.arg(2).arg("valore \"2l0\" non valido per \"width\" in <page>: numero non "
                                                     "valido");
    // Numbers are bounded: a band height must lie from 0 to 10000.
    QTest::newRow("negative number")
        << QByteArray("<report><page>\n<masterData height=\"-1\"/></page></report>")
        << prefix.arg(2).arg("valore \"-1\" non valido per \"height\" in <masterData>: fuori dai limiti da 0 a 10000");
    QTest::newRow("missing height") << QByteArray("<report><page>\n<masterData/></page></report>")
                                    << prefix.arg(2).arg("manca l'attributo \"height\" in <masterData>");
    // A band may name only data sets declared under <dataSets>, and here none are declared.
    QTest::newRow("band on a missing data set")
        << QByteArray("<report>\n<page>\n<masterData height=\"10\" dataSet=\"Ospiti\"/></page></report>")
        << prefix.arg(3).arg("il data set \"Ospiti\" non è dichiarato nel modello");
    // Fields in text are checked against the declared data sets. Ospiti is declared and passes, so
    // the fault names Ospite.
    QTest::newRow("field of a missing data set")
        << QByteArray("<report><dataSets><dataSet name=\"Ospiti\"/></dataSets>\n<page>\n<masterData height=\"10\">\n"
                      "<text width=\"10\" height=\"5\">[Ospiti.Nome] [Ospite.Cognome]</text>"
                      "</masterData></page></report>")
        << prefix.arg(4).arg("il data set \"Ospite\" non è dichiarato nel modello");
    QTest::newRow("bad choice")
        << QByteArray("<report><page><masterData height=\"10\">\n<text width=\"10\" height=\"5\" align=\"middle\"/>"
                      "</masterData></page></report>")
        << prefix.arg(2).arg("valore \"middle\" non valido per \"align\" in <text>: valori ammessi: left, center, "
                             "right, justify");
    QTest::newRow("bad colour")
        << QByteArray("<report><page><masterData height=\"10\">\n<line width=\"10\" height=\"0\" color=\"#12\"/>"
                      "</masterData></page></report>")
        << prefix.arg(2).arg("valore \"#12\" non valido per \"color\" in <line>: colore non valido");
    // Content that does not decode to a PNG or JPEG image is refused.
    QTest::newRow("bad picture")
        << QByteArray(
               "<report><page><masterData height=\"10\">\n<picture width=\"10\" height=\"5\">iVBORw0KGgo=</picture>"
               "</masterData></page></report>")
        << prefix.arg(2).arg("l'immagine non è leggibile (serve un'immagine PNG o JPEG in base64)");
    // Names are compared without regard to case, so the band Riga and the line riga clash, and the
    // second one is reported.
    QTest::newRow("name used twice")
        << QByteArray("<report><page><masterData name=\"Riga\" height=\"10\">\n<line name=\"riga\" width=\"1\" "
                      "height=\"1\"/></masterData></page></report>")
        << prefix.arg(2).arg("il nome di banda o oggetto \"riga\" è già usato");
    // A header must be followed by a master data. A summary after it is a fault, reported at the
    // header's line.
    QTest::newRow("header without data")
        << QByteArray("<report><page>\n<header height=\"10\"/>\n<reportSummary height=\"10\"/></page></report>")
        << prefix.arg(2).arg("<header> deve precedere un <masterData>");
    QTest::newRow("sub-report in a sub-report")
        << QByteArray("<report><page><masterData height=\"10\"><subReport width=\"50\"><masterData height=\"5\">\n"
                      "<subReport width=\"20\"/></masterData></subReport></masterData></page></report>")
        << prefix.arg(2).arg("<subReport> non è ammesso qui");
    QTest::newRow("page header in a sub-report")
        << QByteArray("<report><page><masterData height=\"10\"><subReport width=\"50\">\n<pageHeader height=\"5\"/>"
                      "</subReport></masterData></page></report>")
        << prefix.arg(2).arg("<pageHeader> non è ammesso in un sotto-report");
    QTest::newRow("wrong root") << QByteArray("<?xml version=\"1.0\"?>\n<rapporto/>")
                                << prefix.arg(2).arg("elemento sconosciuto <rapporto>, atteso <report>");
    // With no page, the fault is reported where the root closes.
    QTest::newRow("no page") << QByteArray("<report>\n</report>") << prefix.arg(2).arg("il modello non ha pagine");
    QTest::newRow("stray text") << QByteArray("<report>\n<page>x</page></report>")
                                << prefix.arg(2).arg("testo inatteso \"x\"");
    // A width of 20 less margins of 10 and 10 leaves nothing, and a zero width is already refused.
    QTest::newRow("margins fill the page")
        << QByteArray("<report>\n<page width=\"20\" leftMargin=\"10\" rightMargin=\"10\"/></report>")
        << prefix.arg(2).arg("i margini non lasciano spazio nella pagina");
}

// The lambda runs only for the fault it raises, and its result is ignored.
void TemplateReaderTest::faults()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, message);
    QCOMPARE(failureMessageOf([&] { report::readTemplate(text, QStringLiteral("Prova.fr3")); }), message);
}

// After a good load, each broken text (empty, unclosed, not XML, mismatched tags) must fail. Width
// 100 and the source Buono.fr3 afterwards show that no failed load replaced the layout.
void TemplateReaderTest::faultKeepsThePreviousLayout()
{
    report::Report report;
    report.loadFromText("<report><page width=\"100\"/></report>", QStringLiteral("Buono.fr3"));
    const QStringList broken = {QString(), QStringLiteral("<report><page>"), QStringLiteral("\xff\xfe<"),
                                QStringLiteral("<report><page></report>")};
    for (const QString& text : broken) {
        // toLatin1 turns each text back into bytes, one per character, so the non-XML case reaches
        // the reader as those raw bytes.
        const QString message = failureMessageOf([&] { report.loadFromText(text.toLatin1(), "Rotto.fr3"); });
        // Only the prefix is checked because the line differs from text to text. QVERIFY2 prints
        // the actual message when it does not match.
        QVERIFY2(message.startsWith(QStringLiteral("Errore nel modello \"Rotto.fr3\" alla riga ")),
                 qPrintable(message));
    }
    QCOMPARE(report.layout().pages.at(0).width, 100.0);
    QCOMPARE(report.sourceName(), QStringLiteral("Buono.fr3"));
}

void TemplateReaderTest::unreadableFile()
{
    // The file is named inside a fresh temporary directory and never created, so opening it fails
    // and the message carries the system's text for a missing file.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Manca.fr3"));
    report::Report report;
    QCOMPARE(failureMessageOf([&] { report.loadFromFile(path); }),
             QStringLiteral("Impossibile aprire il modello \"%1\": No such file or directory").arg(path));
}

// Runs the tests with a QCoreApplication and no GUI. The moc include is needed because the
// Q_OBJECT class is declared in this file.
QTEST_GUILESS_MAIN(TemplateReaderTest)
#include "tst_templatereader.moc"
