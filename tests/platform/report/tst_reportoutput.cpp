/*
 * Checks that a prepared report comes out right, both as a PDF and when painted onto an image.
 * Most tests load the fixed two-page layout below, prepare it, and export it to a file in the
 * shared temporary directory. They then read the result back from outside: the pdfinfo and
 * pdffonts command-line tools supply document items and fonts, and pdfWords/phraseBox supply word
 * boxes in millimetres. The raster test paints the first page onto a QImage at ten pixels per
 * millimetre and samples single pixels and regions.
 */
#include "PdfWords.h"
#include "report/PagePainter.h"
#include "report/PdfExport.h"
#include "report/Report.h"

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Page one is A4 with zero margins, so every object's millimetres are page millimetres. It holds a
// framed text at 20..100 x 10..18, a right-aligned one, a centred bold one at 29px, a clipped
// unwrapped text in a 30 mm box, a line at 60 mm and a blue square at 150..170 x 70..90. Page two
// is landscape with 10 mm margins, so its text should start near 10 mm.
const QByteArray sampleTemplate = R"(<report font="DejaVu Sans" fontSize="13px">
<page width="210" height="297" leftMargin="0" topMargin="0" rightMargin="0" bottomMargin="0">
  <reportTitle height="100">
    <text left="20" top="10" width="80" height="8" frame="all" frameWidth="0.5">Sinistra</text>
    <text left="20" top="20" width="80" height="8" align="right">Destra</text>
    <text left="20" top="30" width="80" height="8" align="center" bold="true" fontSize="29px">Centro</text>
    <text left="20" top="45" width="30" height="4" clip="true" wrap="false">Testo troppo lungo per la sua casella</text>
    <line left="10" top="60" width="190" height="0" lineWidth="1"/>
    <shape kind="rectangle" left="150" top="70" width="20" height="20" fill="#0000ff"/>
  </reportTitle>
</page>
<page width="297" height="210" leftMargin="10" topMargin="10">
  <reportTitle height="10"><text width="100" height="8">Seconda pagina</text></reportTitle>
</page>
</report>)";

// Each call loads and prepares from scratch, so no test sees pages another one changed.
report::PreparedReport prepared()
{
    report::Report report;
    report.loadFromText(sampleTemplate, QStringLiteral("Prova.fr3"));
    return report.prepare();
}

// The items pdfinfo lists, by name.
QHash<QString, QString> pdfInfo(const QString& file)
{
    // Waits with no timeout and splits each output line at its first colon only, so a value that
    // itself holds a colon stays whole. For example, "Subject: Oggetto: è" gives Subject →
    // "Oggetto: è", and "Pages:   2" gives Pages → "2".
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {file});
    process.waitForFinished(-1);
    QHash<QString, QString> items;
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split(u'\n'))
        items.insert(line.section(u':', 0, 0), line.section(u':', 1).trimmed());
    return items;
}

// Both loops are inclusive because QRect::bottom() is top + height - 1, so exactly width x height
// pixels are visited. The first pixel that is not pure white ends the scan with false.
bool blank(const QImage& image, const QRect& area)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixelColor(x, y) != Qt::white)
                return false;
        }
    }
    return true;
}

} // namespace

class ReportOutputTest : public QObject {
    Q_OBJECT

private slots:
    void pdfPrintsTextsInPlace();
    void pdfCarriesDocumentInformation();
    void designFontsPrintAsTheirStandIns_data();
    void designFontsPrintAsTheirStandIns();
    void textThatDoesNotFitPrintsWholeOnItsLine_data();
    void textThatDoesNotFitPrintsWholeOnItsLine();
    void imageShowsFramesLinesAndShapes();
    void unwritablePdf();

private:
    // Shared by every test and removed with the test object. Rows of a data-driven test reuse one
    // file name and overwrite it.
    QTemporaryDir dir_;
};

void ReportOutputTest::pdfPrintsTextsInPlace()
{
    const QString file = dir_.filePath(QStringLiteral("prova.pdf"));
    // The empty braces give no document information; this test only looks at placement.
    report::exportPdf(prepared(), file, {});
    const auto words = pdfWords(file);

    // A box from 20 mm with a small inset should start within half a millimetre of 20.5, and the
    // text must lie between the box's top (10) and bottom (18).
    const QRectF left = phraseBox(words, QStringLiteral("Sinistra"));
    QVERIFY(qAbs(left.left() - 20.5) < 0.5);
    QVERIFY(left.top() > 10 && left.bottom() < 18);
    const QRectF right = phraseBox(words, QStringLiteral("Destra"));
    // Right alignment in the 20..100 box should end the word about half a millimetre before 100.
    QVERIFY(qAbs(right.right() - 99.5) < 0.5);
    const QRectF centre = phraseBox(words, QStringLiteral("Centro"));
    // Centring in 20..100 puts the word's middle at 60.
    QVERIFY(qAbs(centre.center().x() - 60) < 0.5);
    // The 29px font against 13px should make the word more than twice as tall.
    QVERIFY(centre.height() > 2 * right.height());

    // The last argument picks page 2, where the 10 mm left margin should place the text near 10.5.
    const QRectF second = phraseBox(words, QStringLiteral("Seconda pagina"), 2);
    QVERIFY(qAbs(second.left() - 10.5) < 0.5);
    QCOMPARE(pdfInfo(file).value(QStringLiteral("Pages")), QStringLiteral("2"));
}

void ReportOutputTest::pdfCarriesDocumentInformation()
{
    const QString file = dir_.filePath(QStringLiteral("info.pdf"));
    // The five strings fill the information fields in the order matched below: title, author,
    // subject, creator and producer.
    report::exportPdf(prepared(), file,
                      {QStringLiteral("Scheda"), QStringLiteral("Autore"), QStringLiteral("Oggetto: è"),
                       QStringLiteral("Creatore"), QStringLiteral("Produttore")});
    const auto info = pdfInfo(file);
    QCOMPARE(info.value(QStringLiteral("Title")), QStringLiteral("Scheda"));
    QCOMPARE(info.value(QStringLiteral("Author")), QStringLiteral("Autore"));
    // The colon and the accented letter check, together, that pdfInfo keeps the value whole and
    // that non-ASCII text survives the export.
    QCOMPARE(info.value(QStringLiteral("Subject")), QStringLiteral("Oggetto: è"));
    QCOMPARE(info.value(QStringLiteral("Creator")), QStringLiteral("Creatore"));
    QCOMPARE(info.value(QStringLiteral("Producer")), QStringLiteral("Produttore"));
    // 210 x 297 mm at 72 points per inch is 595.3 x 841.9, which pdfinfo rounds and names as A4.
    QCOMPARE(info.value(QStringLiteral("Page size")), QStringLiteral("595 x 842 pts (A4)"));
    // Setting document information must not cost the second page.
    QVERIFY(!phraseBox(pdfWords(file), QStringLiteral("Seconda pagina"), 2).isNull());
}

// The fonts a PDF embeds, by their PostScript names without the subset prefix.
QStringList pdfFonts(const QString& file)
{
    // pdffonts prints a column header and a dashed rule before the rows, which mid(2) skips. The
    // first word of each row is the font name, and section('+', -1) drops a subset tag such as
    // "ABCDEF+" while leaving a name without one unchanged.
    QProcess process;
    process.start(QStringLiteral("pdffonts"), {file});
    process.waitForFinished(-1);
    QStringList fonts;
    const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    for (const QString& line : lines.mid(2))
        fonts << line.section(u' ', 0, 0).section(u'+', -1);
    return fonts;
}

void ReportOutputTest::designFontsPrintAsTheirStandIns_data()
{
    // "family" is pasted into the font attribute, and "embedded" is the one PostScript name the
    // PDF must then carry.
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("embedded");
    QTest::newRow("Arial") << "Arial"
                           << "LiberationSans";
    // The quote in this value closes the font attribute and adds bold="true". It checks a bold,
    // lower-case design name as well.
    QTest::newRow("Arial bold") << "arial\" bold=\"true"
                                << "LiberationSans-Bold";
    QTest::newRow("Times New Roman") << "Times New Roman"
                                     << "LiberationSerif";
    QTest::newRow("Courier New") << "Courier New"
                                 << "LiberationMono";
    QTest::newRow("Tahoma") << "Tahoma"
                            << "WineTahoma";
    QTest::newRow("Segoe UI") << "Segoe UI"
                              << "DejaVuSans";
    QTest::newRow("Candara") << "Candara"
                             << "DejaVuSans";
}

// Whatever else the machine has installed, each font a layout names prints as its stand-in.
void ReportOutputTest::designFontsPrintAsTheirStandIns()
{
    QFETCH(QString, family);
    QFETCH(QString, embedded);
    report::Report report;
    report.loadFromText(QStringLiteral(R"(<report><page><reportTitle height="10">
        <text width="100" height="8" font="%1">Scheda di notifica</text></reportTitle></page></report>)")
                            .arg(family)
                            .toUtf8(),
                        QStringLiteral("Caratteri.fr3"));
    const QString file = dir_.filePath(QStringLiteral("caratteri.pdf"));
    report::exportPdf(report.prepare(), file, {});
    // The whole list is compared, so an extra embedded font, such as a fallback for some glyph,
    // fails the row as surely as a wrong one.
    QCOMPARE(pdfFonts(file), QStringList{embedded});
}

void ReportOutputTest::textThatDoesNotFitPrintsWholeOnItsLine_data()
{
    // Widths are in millimetres. Each long row is meant to overflow its box, and the "fits" row is
    // the control with a short word.
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("width");
    QTest::addColumn<QString>("attributes");
    QTest::newRow("nation") << "REPUBBLICA CENTRAFRICANA" << 43.0 << "";
    QTest::newRow("longest nation") << "REPUBBLICA DEMOCRATICA DEL CONGO" << 43.0 << "";
    QTest::newRow("one long word") << "PRECIPITEVOLISSIMEVOLMENTE" << 30.0 << "";
    QTest::newRow("name, bold, centred") << "DELLA GHERARDESCA UGOLINO MARIA GIOVANNI BATTISTA" << 80.0
                                         << R"(bold="true" align="center")";
    QTest::newRow("right-aligned, unwrapped")
        << "Albergo Ristorante Bellavista sul Lago" << 53.3 << R"(wrap="false" align="right")";
    QTest::newRow("fits") << "FRANCIA" << 43.0 << "";
}

// A text its box cannot hold is never cut to the part that fits: it prints whole, on its one
// line, inside the box.
void ReportOutputTest::textThatDoesNotFitPrintsWholeOnItsLine()
{
    QFETCH(QString, text);
    QFETCH(double, width);
    QFETCH(QString, attributes);
    report::Report report;
    // %2 and %3 are filled in one arg() call, so text taken from the data is not scanned again for
    // placeholders. The second text "Riga" sits right under the 5.1 mm box and catches any
    // overflow onto a second line.
    report.loadFromText(QStringLiteral(R"(<report font="Arial"><page leftMargin="0" topMargin="0">
        <reportTitle height="20"><text left="20" top="10" width="%1" height="5.1" %2>%3</text>
        <text left="20" top="15" width="100" height="5.1">Riga</text></reportTitle></page></report>)")
                            .arg(width)
                            .arg(attributes, text)
                            .toUtf8(),
                        QStringLiteral("Lunghi.fr3"));
    const QString file = dir_.filePath(QStringLiteral("lunghi.pdf"));
    report::exportPdf(report.prepare(), file, {});
    const auto words = pdfWords(file);
    // The page text must be the whole phrase followed by "Riga": no word dropped, cut or added.
    QCOMPARE(pageText(words), text + QStringLiteral(" Riga"));
    const QRectF box = phraseBox(words, text);
    // Horizontally the phrase stays within left..left + width, for example 20..63 for a 43 mm box.
    QVERIFY2(box.left() >= 20 && box.right() <= 20 + width, qPrintable(QDebug::toString(box)));
    // Vertically it stays within the box's 10..15.1, so it has not wrapped below it.
    QVERIFY2(box.top() >= 10 && box.bottom() <= 15.1, qPrintable(QDebug::toString(box)));
    // Shrunk only as much as it must.
    QVERIFY(box.width() > (text.size() > 10 ? 0.9 * (width - 1.1) : 0));
}

void ReportOutputTest::imageShowsFramesLinesAndShapes()
{
    // Ten pixels to the millimetre.
    QImage image(2100, 2970, QImage::Format_RGB32);
    // 10000 dots per metre is 10 per millimetre, matching the 2100 x 2970 pixels of A4, so painter
    // coordinates in millimetres land on whole pixels.
    image.setDotsPerMeterX(10000);
    image.setDotsPerMeterY(10000);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Only the first prepared page is painted.
    report::paintPage(painter, prepared().pages.front());
    painter.end();
    // The PNG is kept in the temporary directory for a look by hand while the test object lives.
    image.save(dir_.filePath(QStringLiteral("prova.png")));

    // Pixel (600, 100) is 60 mm, 10 mm: the top edge of the frame around "Sinistra" (20..100 x
    // 10..18). Pixel (200, 140) is its left edge at mid-height.
    QCOMPARE(image.pixelColor(600, 100), QColor(Qt::black));  // top of the frame
    QCOMPARE(image.pixelColor(200, 140), QColor(Qt::black));  // its left side
    // The y of 20 mm is the top of the "Destra" box, which has no frame, so it must stay white.
    QCOMPARE(image.pixelColor(600, 200), QColor(Qt::white));  // no frame around "Destra"
    // The y of 60 mm is the line drawn across 10..200 mm.
    QCOMPARE(image.pixelColor(1000, 600), QColor(Qt::black)); // the line
    // Pixel (160, 80) mm is inside the 150..170 x 70..90 square. Pixel (140, 80) mm is just left
    // of it.
    QCOMPARE(image.pixelColor(1600, 800), QColor(Qt::blue));  // inside the shape
    QCOMPARE(image.pixelColor(1400, 800), QColor(Qt::white));
    // The long text stops at its box, 20 to 50 mm.
    QVERIFY(!blank(image, QRect(210, 450, 280, 40)));
    // From 50.1 to 100 mm across and 44 to 50 mm down, nothing may show: the long text is cut at
    // the box's right edge.
    QVERIFY(blank(image, QRect(501, 440, 500, 60)));
}

void ReportOutputTest::unwritablePdf()
{
    // The "manca" subfolder is never created, so the file cannot be opened for writing.
    const QString file = dir_.filePath(QStringLiteral("manca/prova.pdf"));
    try {
        // exportPdf must throw sysutils::Exception. Returning normally reaches QFAIL.
        report::exportPdf(prepared(), file, {});
        QFAIL("no failure");
    } catch (const sysutils::Exception& error) {
        // The message must begin with the quoted path of the file that could not be written.
        QVERIFY(error.message().startsWith(QStringLiteral("Impossibile scrivere il file \"%1\"").arg(file)));
    }
}

QTEST_MAIN(ReportOutputTest)
#include "tst_reportoutput.moc"
