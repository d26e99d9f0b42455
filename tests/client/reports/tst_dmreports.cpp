/*
 * Drives the desktop report module through its guest-card and receipt prints against a fixture
 * database. ModalWindows catches each preview, designer or output dialog the print opens, and the
 * tests read back what was printed. previewWords arms a handler for the next PreviewDialog and
 * then runs the print. That handler exports the prepared report to a PDF in the temporary
 * directory, and the helper returns the PDF's words with their boxes, so tests check both text and
 * position in millimetres. init gives each test a fresh fixture and module with DeveloperMode off,
 * and cleanup deletes the layout files written beside the program so a replacement layout never
 * reaches the next test. Failures are checked through failureMessageOf, together with a check that
 * no unexpected window appeared.
 */
#include "FailureMessage.h"
#include "ModalWindows.h"
#include "ModuleFixture.h"
#include "PdfWords.h"
#include "WindowGrab.h"
#include "report/PagePainter.h"
#include "report/PdfExport.h"
#include "report/ui/DesignerDialog.h"
#include "report/ui/OutputSystem.h"
#include "report/ui/PreviewDialog.h"
#include "reports/DMReports.h"
#include "sysutils/DateTime.h"
#include "widgets/Look.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>

namespace {

// Converts a calendar date to the day count that DateTime::days returns, wrapped in a QVariant so
// it can go straight into a guest map.
QVariant day(int year, int month, int dayOfMonth)
{
    return sysutils::DateTime::fromDate(QDate(year, month, dayOfMonth)).days();
}

// Path of a file in the directory of the running test executable; the tests write replacement
// layouts there and expect the module to use them, and PNG snapshots are saved there too.
QString besideProgram(const QString& fileName)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(fileName);
}

void writeFile(const QString& path, const QByteArray& text)
{
    QFile file(path);
    // On failure QVERIFY marks the running test failed and returns from this helper only, so the
    // caller goes on without the file.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// A receipt layout such as a facility writes: the receipt's values and its validation rows.
const QByteArray receiptLayout = R"(<?xml version="1.0" encoding="UTF-8"?>
<report font="DejaVu Sans" fontSize="13px">
  <dataSets><dataSet name="DatasetRicevute"/><dataSet name="DatasetDettRicev"/></dataSets>
  <page width="210" height="297" leftMargin="10" topMargin="10" rightMargin="10" bottomMargin="10">
    <reportTitle height="40">
      <text left="0" top="0" width="190" height="9" fontSize="21px" bold="true" align="center">Ricevuta N. [DatasetRicevute.ID]</text>
      <text left="0" top="12" width="40" height="5">Operazione</text>
      <text left="40" top="12" width="150" height="5" bold="true">[DatasetRicevute.OPERAZIONE]</text>
      <text left="0" top="18" width="40" height="5">Data</text>
      <text left="40" top="18" width="150" height="5" bold="true" format="dd/mm/yyyy hh.nn">[DatasetRicevute.DATAOPERAZ]</text>
      <text left="0" top="24" width="40" height="5">Esito</text>
      <text left="40" top="24" width="150" height="5" bold="true">[DatasetRicevute.RISULTATO] ([DatasetRicevute.RECORD_OK] su [DatasetRicevute.TOT_RECORD])</text>
    </reportTitle>
    <header height="7">
      <text left="0" top="0" width="50" height="6" frame="bottom" bold="true">Codice</text>
      <text left="50" top="0" width="140" height="6" frame="bottom" bold="true">Validazione</text>
    </header>
    <masterData name="Righe" dataSet="DatasetDettRicev" height="6">
      <text left="0" top="0" width="50" height="6">[DatasetDettRicev.CodiceIdentificativo]</text>
      <text left="50" top="0" width="140" height="6">[DatasetDettRicev.Validazione]</text>
    </masterData>
  </page>
</report>
)";

} // namespace

// Each slot gets its own fixture and report module from init; the members hold what the helpers
// share within one test, and the temporary directory lives as long as the test object, so all PDFs
// of the run share it.
class DesktopReportModuleTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void guestCardPrintsValuesInPlace_data();
    void guestCardPrintsValuesInPlace();
    void replacementGuestCardTakesEffectAndGoes();
    void faultyReplacementNamesFileAndLine();
    void receiptOffersItsValidationRows_data();
    void receiptOffersItsValidationRows();
    void invalidResponseStopsTheReceipt_data();
    void invalidResponseStopsTheReceipt();
    void builtInReceiptIsABlankPage();
    void developerModeRunsBothEnginesAndTheDesigner();
    void secondEngineWaitsForDeveloperMode();

private:
    // Inserts a guest built from a fixed complete record with the given changes laid over it, and
    // returns the new ID.
    qint64 addGuest(const QVariantMap& changes);
    // Leaves the fixture's guest table positioned on the given ID and returns that table.
    db::DataSet& guestRow(qint64 id);
    // The pages of the preview that the print opens, written to a PDF file and read back.
    std::optional<std::vector<PdfWord>> previewWords(const std::function<void()>& print, const QString& name);
    // Defines, opens and fills receipt_ with one receipt row whose RISPOSTA column holds the given
    // text.
    void receiptTable(const QString& risposta);

    std::unique_ptr<ModuleFixture> fixture_;
    std::unique_ptr<TDesktopReportModule> reports_;
    // Defined per test by receiptTable; cleanup closes it and clears its field definitions so the
    // next receiptTable can add the columns afresh.
    db::MemTable receipt_;
    // Names differ by test and data tag, so files from different tests do not overwrite each other
    // here.
    QTemporaryDir dir_;
};

void DesktopReportModuleTest::initTestCase()
{
    QIcon::setThemeSearchPaths({QStringLiteral("/usr/share/icons")});
    widgets::applyLook();
}

void DesktopReportModuleTest::init()
{
    fixture_ = std::make_unique<ModuleFixture>();
    // The facility name is changed before open so the opened module loads it; the guest-card and
    // developer-mode tests look for this name on the printed page.
    fixture_->direct().execute(QStringLiteral("UPDATE Struttura SET Denominazione = 'Albergo Bellavista'"));
    fixture_->open();
    reports_ = std::make_unique<TDesktopReportModule>();
    // DeveloperMode is a global flag; resetting it here and again in cleanup keeps the
    // developer-mode test from changing what later tests see.
    DeveloperMode = false;
}

void DesktopReportModuleTest::cleanup()
{
    // The module goes before the fixture it reads from; then the receipt table is closed and its
    // definitions dropped.
    reports_.reset();
    fixture_.reset();
    receipt_.close();
    receipt_.clearFieldDefs();
    DeveloperMode = false;
    // A layout left beside the program would replace the built-in one in every later test;
    // QFile::remove just returns false when the file is absent.
    for (const char* name : {"GuestItem.fr3", "Ricevuta.fr3"})
        QFile::remove(besideProgram(QLatin1StringView(name)));
}

qint64 DesktopReportModuleTest::addGuest(const QVariantMap& changes)
{
    // A complete guest: card 12 with progressive 2, staying 5 to 8 March 2014, born 1 December
    // 1970, with birth and residence places, citizenship and an identity document taken from
    // fixture IDs; the guest-card test expects these values on the page.
    QVariantMap guest = {{"NumeroScheda", 12},
                         {"ProgressivoScheda", 2},
                         {"TipoAlloggiamentoID", 17},
                         {"Cognome", "ROSSI"},
                         {"Nome", "Mario"},
                         {"Sesso", 1},
                         {"DataArrivo", day(2014, 3, 5)},
                         {"DataPartenza", day(2014, 3, 8)},
                         {"NascitaData", day(1970, 12, 1)},
                         {"NascitaComuneID", fixture_->padova},
                         {"NascitaNazioneID", fixture_->italia},
                         {"CittadinanzaNazioneID", fixture_->italia},
                         {"ResidenzaComuneID", fixture_->padova},
                         {"ResidenzaNazioneID", fixture_->italia},
                         {"DocumentoTipoID", fixture_->ident},
                         {"DocumentoNumero", "AB1234567"},
                         {"DocumentoNazioneID", fixture_->italia},
                         {"DocumentoTipoEnteID", fixture_->scalar("SELECT ID FROM TipoEnte WHERE Tipo = 'COMUNE'")}};
    // Each change replaces or adds one key, so a QVariant() value blanks a field, as the abroad
    // rows do with the comune IDs.
    for (auto change = changes.cbegin(); change != changes.cend(); ++change)
        guest.insert(change.key(), change.value());
    return fixture_->addGuest(guest);
}

db::DataSet& DesktopReportModuleTest::guestRow(qint64 id)
{
    db::DataSet& guests = fixture_->module().tblOspite;
    // Refreshed first so a guest just inserted through the fixture is visible to locate.
    guests.refresh();
    // qFatal aborts the whole process rather than failing one test, since the function must return
    // a positioned table.
    if (!guests.locate(QStringLiteral("ID"), id))
        qFatal("Guest %lld not found", id);
    return guests;
}

// Runs print, expecting it to open one modal preview; returns that preview's words, or nothing if
// no preview appeared.
std::optional<std::vector<PdfWord>> DesktopReportModuleTest::previewWords(const std::function<void()>& print,
                                                                          const QString& name)
{
    // Scoped to this call; the handler is armed before print runs because the preview is modal and
    // the print blocks until the handler accepts it.
    ModalWindows modals;
    // Stays empty if no preview opened, which the callers' QVERIFY(words) catches.
    std::optional<std::vector<PdfWord>> words;
    const QString file = dir_.filePath(name + QStringLiteral(".pdf"));
    modals.expect(Answer::with<report::PreviewDialog>([&](report::PreviewDialog* preview) {
        // Exported first, so the PDF exists even for a report with no pages.
        report::exportPdf(preview->report(), file, {});
        // A report without pages gets no snapshots; the page image is 1275 by 1650 pixels, which
        // at the density set below is 8.5 by 11 inches.
        if (!preview->report().pages.empty()) {
            QImage image(QSize(1275, 1650), QImage::Format_RGB32);
            image.setDotsPerMeterX(5906); // 150 per inch
            image.setDotsPerMeterY(5906);
            image.fill(Qt::white);
            QPainter painter(&image);
            report::paintPage(painter, preview->report().pages.front());
            painter.end();
            // The PNG and the window grab go beside the program under the print's name for viewing
            // by eye; no check reads them.
            image.save(QCoreApplication::applicationDirPath() + u'/' + name + QStringLiteral(".png"));
            SaveWindowGrab(preview, name + QStringLiteral("-window"));
        }
        // Accepting closes the modal preview, so the print call below can return.
        preview->accept();
        words = pdfWords(file);
    }));
    // Blocks until the handler above has run, so words is filled by the time it is returned.
    print();
    return words;
}

// Each row gives changes to the base guest plus the birth place and residence expected on the
// card; an empty birth place means the line must stay blank.
void DesktopReportModuleTest::guestCardPrintsValuesInPlace_data()
{
    QTest::addColumn<QVariantMap>("guest");
    QTest::addColumn<QString>("bornIn");
    QTest::addColumn<QString>("residentIn");

    QTest::newRow("resident in Italy") << QVariantMap() << "PADOVA"
                                       << "PADOVA";
    // ModuleFixture() builds a throwaway fixture only to look up an ID; this row, as its tag says,
    // is Italy written in another letter case, and the card is expected to print the comune with
    // ID 3 (ROMA) rather than a nation.
    const QVariant otherCase = ModuleFixture().scalar("SELECT ID FROM Nazione WHERE Nome = 'Italia' AND Sigla = 'X'");
    QTest::newRow("ITALIA in another letter case")
        << QVariantMap{{"ResidenzaNazioneID", otherCase}, {"ResidenzaComuneID", 3}} << "PADOVA"
        << "ROMA";
    // Resident abroad: with no comune the nation name FRANCIA is expected on the residence line.
    QTest::newRow("resident abroad") << QVariantMap{{"ResidenzaNazioneID", ModuleFixture().francia},
                                                    {"ResidenzaComuneID", QVariant()}}
                                     << "PADOVA"
                                     << "FRANCIA";
    // Born abroad: the birth-place line is expected empty, which is checked below as no word at
    // all in that band.
    QTest::newRow("born abroad") << QVariantMap{{"NascitaNazioneID", ModuleFixture().francia},
                                                {"NascitaComuneID", QVariant()}}
                                 << ""
                                 << "PADOVA";
}

void DesktopReportModuleTest::guestCardPrintsValuesInPlace()
{
    QFETCH(QVariantMap, guest);
    QFETCH(QString, bornIn);
    QFETCH(QString, residentIn);
    db::DataSet& row = guestRow(addGuest(guest));
    // The facility table is put on its first row before printing; its name is expected in the card
    // heading.
    fixture_->module().tblStruttura.first();
    // The file name takes the data tag with spaces turned into dashes, e.g. "scheda-born-abroad".
    const auto words = previewWords([&] { reports_->PrintFRGuestItem(fixture_->module().tblStruttura, row); },
                                    QStringLiteral("scheda-%1").arg(QTest::currentDataTag()).replace(u' ', u'-'));
    QVERIFY(words);
    // After the print the module's guest table is expected to be closed again.
    QVERIFY(!reports_->GuestItemTable.isActive());

    // Labels at 12.7 mm and values at 88.9 mm, from the line's top; letters start a gap inside.
    const auto printedAt = [&](const QString& text, double left, double top, double height = 5.3) {
        const auto boxes = phraseBoxes(*words, text);
        return std::any_of(boxes.begin(), boxes.end(), [&](const QRectF& box) {
            // A phrase matches when any of its boxes starts within 0.6 mm of left + 0.5 and lies
            // fully inside the band from top to top + height; for a value at 88.9 that means a box
            // left between 88.8 and 90.0.
            return qAbs(box.left() - left - 0.5) < 0.6 && box.top() > top && box.bottom() < top + height;
        });
    };
    // The heading band is 11 mm tall instead of the default 5.3.
    QVERIFY(printedAt(QStringLiteral("Albergo Bellavista"), 12.7, 12.7, 11));
    // Label, value and line top in mm; only the residence value comes from the data row.
    const QList<std::tuple<QString, QString, double>> lines = {
        {"Numero scheda", "12", 50.8},
        {"Data di arrivo", "05/03/2014", 58.4},
        {"Cognome e nome / Surname and name", "ROSSI Mario", 77.3},
        {"Il / Date of birth", "01/12/1970", 93.3},
        {"Cittadinanza / Nationality", "ITALIA", 101.2},
        {"Residente in / Address", residentIn, 109.2},
        {"Tipo documento", "CARTA DI IDENTITA'", 127.0},
        {"Numero documento", "AB1234567", 134.6},
        {"Rilasciato da", "COMUNE", 142.2},
    };
    for (const auto& [label, value, top] : lines) {
        QVERIFY2(printedAt(label, 12.7, top), qPrintable(label));
        QVERIFY2(printedAt(value, 88.9, top), qPrintable(value));
    }
    // Progressivo sits on the card number's line but further right, with its label at 144.8 mm and
    // its value at 177.8 mm.
    QVERIFY(printedAt(QStringLiteral("Progressivo"), 144.8, 50.8));
    QVERIFY(printedAt(QStringLiteral("2"), 177.8, 50.8));
    QVERIFY(printedAt(QStringLiteral("Nato a / Place of birth"), 12.7, 85.3));
    // Any word right of 88 mm inside the birth-place band counts, so an empty place is proven by
    // no word there at all, not only by a missing phrase.
    const bool placePrinted = std::any_of(words->begin(), words->end(), [](const PdfWord& word) {
        return word.box.left() > 88 && word.box.top() > 85.3 && word.box.bottom() < 90.6;
    });
    QCOMPARE(placePrinted, !bornIn.isEmpty());
    if (!bornIn.isEmpty())
        QVERIFY(printedAt(bornIn, 88.9, 85.3));
}

void DesktopReportModuleTest::replacementGuestCardTakesEffectAndGoes()
{
    db::DataSet& row = guestRow(addGuest({}));
    db::DataSet& facility = fixture_->module().tblStruttura;
    // A minimal layout with the single data set frxGuestData and one text band, whose
    // [frxGuestData.Cognome] field yields the surname.
    writeFile(
        besideProgram(QStringLiteral("GuestItem.fr3")),
        R"(<report><dataSets><dataSet name="frxGuestData"/></dataSets><page><masterData dataSet="frxGuestData" height="20">
<text width="150" height="8">Scheda personalizzata di [frxGuestData.Cognome]</text></masterData></page></report>)");
    auto words = previewWords([&] { reports_->PrintFRGuestItem(facility, row); }, QStringLiteral("personalizzata"));
    QVERIFY(words);
    // The whole page text equals that one line, so nothing of the built-in card was printed.
    QCOMPARE(pageText(*words), QStringLiteral("Scheda personalizzata di ROSSI"));

    // The next print, in a new module as the main window makes one for each print.
    QVERIFY(QFile::remove(besideProgram(QStringLiteral("GuestItem.fr3"))));
    // A fresh module after the file is removed; the built-in card is expected back, recognised by
    // its "Numero scheda" label.
    reports_ = std::make_unique<TDesktopReportModule>();
    words = previewWords([&] { reports_->PrintFRGuestItem(facility, row); }, QStringLiteral("ripristinata"));
    QVERIFY(words);
    QVERIFY(!phraseBox(*words, QStringLiteral("Numero scheda")).isNull());
}

void DesktopReportModuleTest::faultyReplacementNamesFileAndLine()
{
    // No handler is armed, so any modal window that opens is recorded as unexpected.
    ModalWindows modals;
    db::DataSet& row = guestRow(addGuest({}));
    const QString path = besideProgram(QStringLiteral("GuestItem.fr3"));
    writeFile(path, "<report>\n<page>\n<masterData height=\"10\" dataSet=\"frxGuestDati\"/>\n</page></report>");
    QCOMPARE(failureMessageOf([&] { reports_->PrintFRGuestItem(fixture_->module().tblStruttura, row); }),
             QStringLiteral("Errore nel modello \"%1\" alla riga 3: il data set \"frxGuestDati\" non è dichiarato nel "
                            "modello")
                 .arg(path));
    // Pending events are processed so that a window posted late would still be caught.
    QCoreApplication::processEvents();
    QCOMPARE(modals.unexpected(), QStringList());
    QVERIFY(!reports_->GuestItemTable.isActive());

    // Second case: the data set is declared, but the text object Camera refers to a field the
    // guest data lacks; this message names the object and expression instead of a line.
    writeFile(path, "<report><dataSets><dataSet name=\"frxGuestData\"/></dataSets><page><masterData "
                    "dataSet=\"frxGuestData\" height=\"10\"><text name=\"Camera\" width=\"9\" height=\"9\">"
                    "[frxGuestData.Camera]</text></masterData></page></report>");
    QCOMPARE(failureMessageOf([&] { reports_->PrintFRGuestItem(fixture_->module().tblStruttura, row); }),
             QStringLiteral("Modello \"%1\": oggetto \"Camera\": errore nell'espressione [frxGuestData.Camera]: Campo "
                            "'Camera' non trovato")
                 .arg(path));
}

void DesktopReportModuleTest::receiptTable(const QString& risposta)
{
    // Name, type and size; a size is given only for the string columns.
    const std::tuple<const char*, db::FieldType, int> columns[] = {
        {"ID", db::FieldType::ftLargeint, 0},         {"OPERAZIONE", db::FieldType::ftString, 30},
        {"DATAOPERAZ", db::FieldType::ftDateTime, 0}, {"RISPOSTA", db::FieldType::ftMemo, 0},
        {"RISULTATO", db::FieldType::ftString, 200},  {"CODSTRUTTURA", db::FieldType::ftString, 15},
        {"TOT_RECORD", db::FieldType::ftInteger, 0},  {"RECORD_OK", db::FieldType::ftInteger, 0},
    };
    for (const auto& [name, type, size] : columns)
        receipt_.addFieldDef(QLatin1StringView(name), type, size);
    receipt_.open();
    receipt_.append();
    // Values in column order: ID 4711, the operation, 10 March 2014 at 09:05, the response, the
    // result text, the facility code, 3 records in total and 2 accepted; the layout prints the
    // last two as "(2 su 3)".
    const QVariantList values = {
        4711,
        "GuestSend",
        QVariant::fromValue(sysutils::DateTime::fromDateAndTime(QDate(2014, 3, 10), QTime(9, 5))),
        risposta,
        "Elaborazione completata",
        "PD0001",
        3,
        2};
    // Set by position, so this list must stay in the same order as the columns above.
    for (int i = 0; i < values.size(); ++i)
        receipt_.field(i).setValue(values[i]);
    receipt_.post();
}

void DesktopReportModuleTest::receiptOffersItsValidationRows_data()
{
    QTest::addColumn<QString>("risposta");
    QTest::addColumn<QStringList>("rows");

    // A response with field definitions and three rows; each row is expected on the page as its
    // code and validation joined by a space.
    QTest::newRow("three rows")
        << R"({"\/dsfields":[{"name":"Riga","type":"I"},{"name":"CodiceIdentificativo","type":"S","size":50},)"
           R"({"name":"Validazione","type":"M"}],"\/dsrows":[{"Riga":1,"CodiceIdentificativo":"A001","Validazione":"OK"},)"
           R"({"Riga":2,"CodiceIdentificativo":"A002","Validazione":"Data di nascita mancante"},)"
           R"({"Riga":3,"CodiceIdentificativo":"A003","Validazione":"OK"}]})"
        << QStringList{"A001 OK", "A002 Data di nascita mancante", "A003 OK"};
    // An empty response: no detail rows, and the "Codice Validazione" header is expected to be
    // absent too.
    QTest::newRow("empty") << QString() << QStringList();
}

void DesktopReportModuleTest::receiptOffersItsValidationRows()
{
    QFETCH(QString, risposta);
    QFETCH(QStringList, rows);
    receiptTable(risposta);
    // The receipt layout above is written where the module reads replacement layouts; cleanup
    // removes it.
    writeFile(besideProgram(QStringLiteral("Ricevuta.fr3")), receiptLayout);
    const auto words = previewWords([&] { reports_->PrintRicevuta(receipt_); },
                                    QStringLiteral("ricevuta-%1").arg(QTest::currentDataTag()).replace(u' ', u'-'));
    QVERIFY(words);
    // The date goes through the layout's dd/mm/yyyy hh.nn format, giving 10/03/2014 09.05.
    QString expected = QStringLiteral("Ricevuta N. 4711 Operazione GuestSend Data 10/03/2014 09.05 Esito "
                                      "Elaborazione completata (2 su 3)");
    // The column header band appears only together with rows.
    if (!rows.isEmpty())
        expected += QStringLiteral(" Codice Validazione ") + rows.join(u' ');
    QCOMPARE(pageText(*words), expected);
    // After the print the detail link is expected to have no data set, while the receipt link
    // still points at receipt_.
    QVERIFY(!reports_->frxRicDetailData.dataSet());
    QCOMPARE(reports_->frxRicevuteData.dataSet(), &receipt_);
}

void DesktopReportModuleTest::invalidResponseStopsTheReceipt_data()
{
    QTest::addColumn<QString>("risposta");
    QTest::addColumn<QString>("message");

    // Each row pairs a bad response with the exact message the print must fail with: extra text
    // after the data, cut-off JSON, and a plain record instead of a data set.
    QTest::newRow("text after the data set") << R"({"\/dsfields":[],"\/dsrows":[]} x)"
                                             << "String contains more data than expected.";
    QTest::newRow("broken") << R"({"\/dsfields":[)"
                            << "JSON Error: End of Data (JSON broken).";
    QTest::newRow("a record") << R"({"Esito":"OK"})"
                              << "Impossibile leggere un valore di tipo record come tabella di dati.";
}

void DesktopReportModuleTest::invalidResponseStopsTheReceipt()
{
    ModalWindows modals;
    QFETCH(QString, risposta);
    QFETCH(QString, message);
    receiptTable(risposta);
    // The error is expected to come out as a failure message, not as a preview or any other
    // window.
    QCOMPARE(failureMessageOf([&] { reports_->PrintRicevuta(receipt_); }), message);
    QCoreApplication::processEvents();
    QCOMPARE(modals.unexpected(), QStringList());
    QVERIFY(!reports_->frxRicDetailData.dataSet());
}

// With no Ricevuta.fr3 beside the program (cleanup removes it), the print is expected to produce
// one empty 210 by 297 mm page.
void DesktopReportModuleTest::builtInReceiptIsABlankPage()
{
    ModalWindows modals;
    receiptTable(QString());
    const QString file = dir_.filePath(QStringLiteral("vuota.pdf"));
    modals.expect(Answer::with<report::PreviewDialog>([&](report::PreviewDialog* preview) {
        QCOMPARE(preview->report().pages.size(), 1u);
        QCOMPARE(preview->report().pages[0].size, QSizeF(210, 297));
        QVERIFY(preview->report().pages[0].items.empty());
        report::exportPdf(preview->report(), file, {});
        preview->accept();
    }));
    reports_->PrintRicevuta(receipt_);
    QVERIFY(modals.allHandled());
    // The exported PDF holds no words at all.
    QVERIFY(pdfWords(file).empty());
}

void DesktopReportModuleTest::developerModeRunsBothEnginesAndTheDesigner()
{
    ModalWindows modals;
    // Set before the guest is added; init and cleanup reset it.
    DeveloperMode = true;
    db::DataSet& row = guestRow(addGuest({}));
    db::DataSet& facility = fixture_->module().tblStruttura;
    facility.first();
    const QString file = dir_.filePath(QStringLiteral("rave"));
    // The first print opens the output setup dialog; it is pointed at a file, and the PDF is
    // expected at that name plus ".pdf".
    modals.expect(Answer::with<report::OutputSetupDialog>([&](report::OutputSetupDialog* setup) {
        QCOMPARE(setup->windowTitle(), QStringLiteral("Opzioni di output"));
        setup->setDestination(report::OutputDestination::File);
        setup->setFileName(file);
        setup->accept();
    }));
    reports_->PrintGuestItem(facility, row);
    QVERIFY(modals.allHandled());
    const auto words = pdfWords(file + QStringLiteral(".pdf"));
    // In this output the dates are expected as digits without separators.
    QVERIFY(!phraseBox(words, QStringLiteral("05032014")).isNull());
    QVERIFY(!phraseBox(words, QStringLiteral("01121970")).isNull());
    QVERIFY(!phraseBox(words, QStringLiteral("ROSSI Mario")).isNull());
    QVERIFY(!phraseBox(words, QStringLiteral("Albergo Bellavista")).isNull());
    // Needs the pdfinfo tool on the path; waitForFinished(-1) waits with no time limit.
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {file + QStringLiteral(".pdf")});
    pdfinfo.waitForFinished(-1);
    QVERIFY(pdfinfo.readAllStandardOutput().contains("Producer:        ZOVAR Desktop"));

    // The second print in developer mode is expected to open the designer on GuestItem.fr3, which
    // reports the layout correct with one page and has a prepared text with the guest's full name.
    modals.expect(Answer::with<report::DesignerDialog>([&](report::DesignerDialog* designer) {
        QCOMPARE(designer->windowTitle(), QStringLiteral("Progettazione report - GuestItem.fr3"));
        QCOMPARE(designer->status(), QStringLiteral("Modello corretto (1 pagina)"));
        const auto& items = designer->preview().pages.at(0).items;
        QVERIFY(std::any_of(items.begin(), items.end(), [](const report::PreparedItem& item) {
            const auto* text = std::get_if<report::PreparedText>(&item);
            return text && text->text == u"ROSSI Mario";
        }));
        designer->accept();
    }));
    reports_->PrintFRGuestItem(facility, row);
    QVERIFY(modals.allHandled());
}

// Without developer mode, PrintGuestItem is expected to open no window at all.
void DesktopReportModuleTest::secondEngineWaitsForDeveloperMode()
{
    ModalWindows modals;
    db::DataSet& row = guestRow(addGuest({}));
    reports_->PrintGuestItem(fixture_->module().tblStruttura, row);
    QCoreApplication::processEvents();
    QCOMPARE(modals.unexpected(), QStringList());
}

QTEST_MAIN(DesktopReportModuleTest)
#include "tst_dmreports.moc"
