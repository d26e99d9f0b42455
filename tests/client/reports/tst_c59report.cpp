// The ISTAT C/59 form of a day: the counts of the layout's own queries, the nations and
// provinces its script lists, the page's places, a replacement layout, and the second engine
// of developer mode.

#include "FailureMessage.h"
#include "ModalWindows.h"
#include "ModuleFixture.h"
#include "PdfWords.h"
#include "report/PagePainter.h"
#include "report/PdfExport.h"
#include "report/ui/OutputSystem.h"
#include "report/ui/PreviewDialog.h"
#include "reports/DMReports.h"
#include "sysutils/DateTime.h"
#include "widgets/Look.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>

using sysutils::DateTime;

namespace {

// A midnight DateTime for a day of the month in which every guest of these tests stays.
DateTime march(int day)
{
    return DateTime::fromDate(QDate(2014, 3, day));
}

// A path in the program's own directory, where a replacement layout file has to be placed.
QString besideProgram(const QString& fileName)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(fileName);
}

// Millimetres of the page, from its top-left corner.
constexpr double bandTop = 5.0;
// Top edge of the two side-by-side sub-reports; the lefts below are their left edges.
constexpr double subReportsTop = 100.7;
constexpr double leftSubReport = 5.1;
constexpr double rightSubReport = 109.2;
// The headings of the nations and of the provinces.
constexpr double leftHeadingHeight = 18.8;
// The right heading is 3.2 mm taller than the left, which is why it holds one row fewer per page
// in rowsPerPage.
constexpr double rightHeadingHeight = 22.0;

// The printed texts of one prepared page, with lookups by place or by content in millimetres.
struct PageTexts {
    std::vector<report::PreparedText> texts;

    // The text printed at that place; a null string when nothing is.
    QString at(double left, double top) const
    {
        for (const report::PreparedText& text : texts) {
            // The place must match within 0.01 mm on both axes; the first text that does is
            // returned.
            if (qAbs(text.rect.left() - left) < 0.01 && qAbs(text.rect.top() - top) < 0.01)
                return text.text;
        }
        return QString();
    }
    // The box of the first text equal to the content, or a null QRectF when no text is.
    QRectF rectOf(const QString& content) const
    {
        for (const report::PreparedText& text : texts) {
            if (text.text == content)
                return text.rect;
        }
        return QRectF();
    }
    // The rows a sub-report prints below its heading, each as its texts joined by blanks.
    QStringList rows(double left) const
    {
        // The left edge is compared exactly, so only leftSubReport picks the shorter heading; any
        // other left is taken as the right sub-report.
        const double headingHeight = left == leftSubReport ? leftHeadingHeight : rightHeadingHeight;
        QMap<double, QStringList> byTop;
        for (const report::PreparedText& text : texts) {
            // A text belongs to the sub-report when its left lies in the 101.6 mm wide column and
            // it starts at or below the bottom of that heading.
            if (text.rect.left() >= left && text.rect.left() < left + 101.6 &&
                text.rect.top() >= subReportsTop + headingHeight - 0.01)
                byTop[text.rect.top()] << text.text;
        }
        QStringList rows;
        // QMap keeps its keys sorted, so rows come out from top to bottom; within a row the texts
        // keep the page's order.
        for (const QStringList& row : byTop)
            rows << row.join(u' ');
        return rows;
    }
};

// Keeps only the text items of the page's variants, as copies, dropping every other kind of item.
PageTexts textsOf(const report::PreparedPage& page)
{
    PageTexts texts;
    for (const report::PreparedItem& item : page.items) {
        // get_if yields null for items that hold another type, and those are skipped.
        if (const auto* text = std::get_if<report::PreparedText>(&item))
            texts.texts.push_back(*text);
    }
    return texts;
}

} // namespace

// Tests of both ways of printing the C/59 form: the prepared preview of PrintFRModC59, and in
// developer mode the file output of PrintModC59.
class C59ReportTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void countsOfTheDay_data();
    void countsOfTheDay();
    void pageAtItsPlaces();
    void withoutFacilityRowFieldsStayEmpty();
    void longNamesPrintWhole();
    void rowsPerPage_data();
    void rowsPerPage();
    void replacementLayoutTakesTheParameters();
    void secondEngineInDeveloperMode();
    void secondEngineNeedsTheFacility();

private:
    void addGuests();
    // The pages of the preview that the print opens; saved as a picture under the name.
    std::optional<report::PreparedReport> preview(int number, DateTime day, const QString& name);

    // Made anew for every test in init, so no test sees another's guests or facility.
    std::unique_ptr<ModuleFixture> fixture_;
    std::unique_ptr<TDesktopReportModule> reports_;
    // Holds the PDF files; it is deleted with the test object.
    QTemporaryDir dir_;
};

void C59ReportTest::initTestCase()
{
    QIcon::setThemeSearchPaths({QStringLiteral("/usr/share/icons")});
    widgets::applyLook();
}

// Runs before each test: a fresh database with a facility row filled in, then the modules that
// read it.
void C59ReportTest::init()
{
    fixture_ = std::make_unique<ModuleFixture>();
    // The facility gets a name, place and stars plus the smallest type ID, so the page's facility
    // fields have values to print.
    fixture_->direct().execute(QStringLiteral("UPDATE Struttura SET Denominazione = 'Albergo Bellavista', Luogo = "
                                              "'Padova', Stelle = '3', TipologiaID = (SELECT MIN(ID) FROM "
                                              "TipoStruttura)"));
    // The global module pointer has to be set before the report module is made, which uses it.
    DesktopSQLModule = &fixture_->open();
    reports_ = std::make_unique<TDesktopReportModule>();
    // Every test starts outside developer mode; only the tests of the second engine turn it on.
    DeveloperMode = false;
}

// Undoes init in reverse order, so the report module goes before the database it points to.
void C59ReportTest::cleanup()
{
    reports_.reset();
    DesktopSQLModule = nullptr;
    fixture_.reset();
    DeveloperMode = false;
    // Deletes any replacement layout, so the built-in layout is back for the next test.
    QFile::remove(besideProgram(QStringLiteral("C59.fr3")));
}

// Five guests of March 2014: from France 08 to 10 and 09 to 12, from Padova on the 09 alone
// and 07 to 09, from Rome since the 05 without a departure.
void C59ReportTest::addGuests()
{
    // Comune IDs: the fixture's Padova and the literal 3; the French guests carry a nation and no
    // comune.
    const QVariant padova = fixture_->padova;
    const QVariant roma = 3;
    const struct {
        int arrival;
        int departure; // 0: none
        QVariant nation;
        QVariant comune;
    } guests[] = {
        {8, 10, fixture_->francia, QVariant()}, {9, 9, fixture_->italia, padova}, {5, 0, fixture_->italia, roma},
        {9, 12, fixture_->francia, QVariant()}, {7, 9, fixture_->italia, padova},
    };
    // Numbers the cards from 1, one per guest.
    int card = 0;
    for (const auto& guest : guests) {
        // Dates are stored as day numbers; a departure of 0 becomes an invalid QVariant, leaving
        // DataPartenza empty.
        fixture_->addGuest({{"NumeroScheda", ++card},
                            {"ProgressivoScheda", 1},
                            {"TipoAlloggiamentoID", 16},
                            {"Cognome", QStringLiteral("OSPITE%1").arg(card)},
                            {"DataArrivo", march(guest.arrival).days()},
                            {"DataPartenza", guest.departure ? QVariant(march(guest.departure).days()) : QVariant()},
                            {"ResidenzaNazioneID", guest.nation},
                            {"ResidenzaComuneID", guest.comune}});
    }
}

// Prints through the first engine and catches its modal preview, so the result exists only when
// that dialog actually opened.
std::optional<report::PreparedReport> C59ReportTest::preview(int number, DateTime day, const QString& name)
{
    ModalWindows modals;
    std::optional<report::PreparedReport> prepared;
    // The handler runs while PrintFRModC59 is still showing the modal dialog; it copies the report
    // before accept closes it.
    modals.expect(Answer::with<report::PreviewDialog>([&](report::PreviewDialog* dialog) {
        prepared = dialog->report();
        // 1275 × 1650 pixels at 150 per inch are 8.5 × 11 inches, the 215.9 × 279.4 mm page
        // checked in pageAtItsPlaces.
        QImage image(QSize(1275, 1650), QImage::Format_RGB32);
        image.setDotsPerMeterX(5906); // 150 per inch
        image.setDotsPerMeterY(5906);
        image.fill(Qt::white);
        QPainter painter(&image);
        // Only the first page is painted into the picture.
        report::paintPage(painter, dialog->report().pages.front());
        painter.end();
        // The picture goes next to the program, where it can be looked at after the run.
        image.save(QCoreApplication::applicationDirPath() + u'/' + name + QStringLiteral(".png"));
        dialog->accept();
    }));
    reports_->PrintFRModC59(number, day);
    // An empty optional means no preview dialog appeared, which the callers' QVERIFY catches.
    return prepared;
}

void C59ReportTest::countsOfTheDay_data()
{
    // Each row gives the day, the five counts of the right-hand column, and the nation and
    // province rows as "name arrivals departures".
    QTest::addColumn<int>("day");
    QTest::addColumn<QStringList>("counts"); // previous, arrived, total, departed, present
    QTest::addColumn<QStringList>("nations");
    QTest::addColumn<QStringList>("provinces");

    // The guest from France of 08 to 10 was there the day before, and still is at night.
    QTest::newRow("09/03") << 9 << QStringList{"2", "2", "4", "2", "2"} << QStringList{"FRANCIA 1 0"}
                           << QStringList{"PD 1 2"};
    // He leaves on the 10th: counted the day before and among the departures.
    QTest::newRow("10/03") << 10 << QStringList{"2", "0", "2", "1", "1"} << QStringList{"FRANCIA 0 1"} << QStringList();
    // The guest from Rome without a departure is never a guest of the day before.
    QTest::newRow("08/03") << 8 << QStringList{"1", "1", "2", "0", "2"} << QStringList{"FRANCIA 1 0"} << QStringList();
    // A day outside every stay prints five zeros and no rows at all.
    QTest::newRow("no movement") << 20 << QStringList{"0", "0", "0", "0", "0"} << QStringList() << QStringList();
}

// On the 9th: the night before, the French guest of 8 to 10 and the Padova guest of 7 to 9 make 2;
// arrivals are the guests from 9 to 9 and 9 to 12, 2; total 4; departures are both guests leaving
// on the 9th, 2; present, the two French guests, 2.
void C59ReportTest::countsOfTheDay()
{
    QFETCH(int, day);
    QFETCH(QStringList, counts);
    QFETCH(QStringList, nations);
    QFETCH(QStringList, provinces);
    addGuests();
    // The progressive number 7 plays no part in these checks.
    const auto prepared = preview(7, march(day), QStringLiteral("c59-%1").arg(day));
    QVERIFY(prepared);
    QCOMPARE(prepared->pages.size(), 1u);
    const PageTexts page = textsOf(prepared->pages.front());
    QStringList printed;
    // The five counts share the column at 185.3 mm; these are their tops below the band.
    for (double top : {52.8, 57.9, 63.0, 70.6, 75.7})
        printed << page.at(185.3, bandTop + top);
    QCOMPARE(printed, counts);
    // Only places with movement on the day get a row, so the Rome guest never adds one.
    QCOMPARE(page.rows(leftSubReport), nations);
    QCOMPARE(page.rows(rightSubReport), provinces);
}

// Checks where the built-in layout puts its texts on the letter-sized page, for the data of the
// 9th.
void C59ReportTest::pageAtItsPlaces()
{
    addGuests();
    const auto prepared = preview(57, march(9), QStringLiteral("c59-page"));
    QVERIFY(prepared);
    const PageTexts page = textsOf(prepared->pages.front());
    QCOMPARE(prepared->pages.front().size, QSizeF(215.9, 279.4));
    QCOMPARE(page.rectOf(QStringLiteral("Mod. ISTAT C/59")), QRectF(10.0, bandTop + 2.0, 45.7, 10.2));
    QCOMPARE(page.rectOf(QStringLiteral("Num. Progr.")).left(), 172.6);
    // The progressive number sits under its label at the same left edge.
    QCOMPARE(page.rectOf(QStringLiteral("57")).left(), 172.6);
    QCOMPARE(page.rectOf(QStringLiteral("RILEVAZIONE DEL MOVIMENTO DEI CLIENTI NEGLI ESERCIZI RICETTIVI")),
             QRectF(60.8, bandTop + 27.4, 104.1, 15.2));
    const std::tuple<double, double, QString> lines[] = {
        {12.5, bandTop + 42.6, "Anno"},
        {32.8, bandTop + 42.6, "2014"},
        {81.1, bandTop + 42.6, "Mese"},
        {101.4, bandTop + 42.6, "03"},
        {149.7, bandTop + 42.6, "Giorno"},
        {170.0, bandTop + 42.6, "09"},
        {12.5, bandTop + 52.8, "Comune"},
        {63.3, bandTop + 52.8, "Padova"},
        {63.3, bandTop + 68.1, "Albergo Bellavista"},
        {63.3, bandTop + 75.7, "3"},
        {119.2, bandTop + 52.8, "Clienti del giorno precedente"},
        {119.2, bandTop + 75.7, "Presenti nella notte"},
        {12.5, bandTop + 85.8, "CLIENTI DEL GIORNO"},
        {leftSubReport, subReportsTop + 1, "CLIENTI STRANIERI"},
        {rightSubReport, subReportsTop + 1, "CLIENTI ITALIANI"},
        {leftSubReport + 3.2, subReportsTop + leftHeadingHeight, "FRANCIA"},
        {rightSubReport + 3.2, subReportsTop + rightHeadingHeight, "PD"},
    };
    // Each text must be found, within 0.01 mm, at exactly the given top-left corner.
    for (const auto& [left, top, text] : lines)
        QCOMPARE(page.at(left, top), text);
    // The counts end at their columns' right edges: 66.4 and 98.9 mm, 71.4 and 100.9 mm.
    QCOMPARE(page.at(leftSubReport + 46.4, subReportsTop + leftHeadingHeight), QStringLiteral("1"));
    QCOMPARE(page.at(leftSubReport + 78.9, subReportsTop + leftHeadingHeight), QStringLiteral("0"));
    QCOMPARE(page.at(rightSubReport + 51.4, subReportsTop + rightHeadingHeight), QStringLiteral("1"));
    QCOMPARE(page.at(rightSubReport + 80.9, subReportsTop + rightHeadingHeight), QStringLiteral("2"));
}

// With no facility row the layout still prints: the four facility fields stay blank and the counts
// read 0.
void C59ReportTest::withoutFacilityRowFieldsStayEmpty()
{
    fixture_->direct().execute(QStringLiteral("DELETE FROM Struttura"));
    const auto prepared = preview(1, march(9), QStringLiteral("c59-senza-struttura"));
    QVERIFY(prepared);
    const PageTexts page = textsOf(prepared->pages.front());
    // The four facility fields at 63.3 mm.
    for (double top : {52.8, 60.4, 68.1, 75.7})
        QCOMPARE(page.at(63.3, bandTop + top), QString(""));
    QCOMPARE(page.at(185.3, bandTop + 52.8), QStringLiteral("0"));
}

// Names longer than their boxes print whole on their lines, never cut to a first word that
// names another nation.
void C59ReportTest::longNamesPrintWhole()
{
    // Names that are longer than their boxes; several begin with the same first word.
    const QStringList nations{"REPUBBLICA CENTRAFRICANA", "REPUBBLICA DEMOCRATICA DEL CONGO", "REPUBBLICA DOMINICANA",
                              "BOSNIA ED ERZEGOVINA", "S. VINCENT E GRENADINE"};
    const QString facility = QStringLiteral("Grand Hotel Terme e Benessere Bellavista");
    // A facility name too long for one line at normal size.
    fixture_->direct().execute(QStringLiteral("UPDATE Struttura SET Denominazione = '%1'").arg(facility));
    for (const QString& nation : nations) {
        // Each nation is inserted first and then looked up by name, so each guest points at the
        // nation just added.
        fixture_->direct().execute(QStringLiteral("INSERT INTO Nazione (Nome) VALUES ('%1')").arg(nation));
        fixture_->addGuest(
            {{"NumeroScheda", 1},
             {"ProgressivoScheda", 1},
             {"TipoAlloggiamentoID", 16},
             {"Cognome", QStringLiteral("OSPITE")},
             {"DataArrivo", march(9).days()},
             {"ResidenzaNazioneID",
              fixture_->direct().scalar(QStringLiteral("SELECT ID FROM Nazione WHERE Nome = '%1'").arg(nation))}});
    }
    const auto prepared = preview(1, march(9), QStringLiteral("c59-nomi-lunghi"));
    QVERIFY(prepared);
    const QString file = dir_.filePath(QStringLiteral("c59-nomi-lunghi.pdf"));
    // The checks use the word boxes of the exported PDF, not the prepared texts, so they see how
    // the names are really laid out.
    report::exportPdf(*prepared, file, {});
    const auto words = pdfWords(file);
    const QRectF denominazione = phraseBox(words, facility);
    // The facility name must stay inside its 53.3 × 5.3 mm field.
    QVERIFY(denominazione.left() >= 63.3 && denominazione.right() <= 63.3 + 53.3);
    QVERIFY(denominazione.top() >= bandTop + 68.1 && denominazione.bottom() <= bandTop + 68.1 + 5.3);
    for (const QString& nation : nations) {
        const QRectF box = phraseBox(words, nation);
        // Each nation must fit in the name column, from 3.2 to 46.2 mm into the sub-report, and
        // stay under 5.1 mm high, so on one line.
        QVERIFY2(box.left() >= leftSubReport + 3.2 && box.right() <= leftSubReport + 46.2, qPrintable(nation));
        QVERIFY2(box.height() < 5.1, qPrintable(nation));
    }
}

// How many rows of each sub-report fit on the first page, and when a second page starts.
void C59ReportTest::rowsPerPage_data()
{
    QTest::addColumn<int>("nations");
    QTest::addColumn<int>("provinces");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("nationsOnPage1");
    QTest::addColumn<int>("provincesOnPage1");
    // The last row fills page 1; the empty foot of the list needs no page of its own.
    QTest::newRow("31 nations") << 31 << 0 << 1 << 31 << 0;
    QTest::newRow("32 nations") << 32 << 0 << 2 << 31 << 0;
    // The provinces' heading is 3.2 mm taller.
    QTest::newRow("30 provinces") << 0 << 30 << 1 << 0 << 30;
    // The taller heading leaves room for 30 provinces; the 31st opens page 2.
    QTest::newRow("31 provinces") << 0 << 31 << 2 << 0 << 30;
}

void C59ReportTest::rowsPerPage()
{
    QFETCH(int, nations);
    QFETCH(int, provinces);
    QFETCH(int, pages);
    QFETCH(int, nationsOnPage1);
    QFETCH(int, provincesOnPage1);
    // Adds a guest arriving on the 9th with only the given residence column filled.
    const auto addGuest = [&](const QString& column, const QVariant& id) {
        fixture_->addGuest({{"NumeroScheda", 1},
                            {"ProgressivoScheda", 1},
                            {"TipoAlloggiamentoID", 16},
                            {"Cognome", QStringLiteral("OSPITE")},
                            {"DataArrivo", march(9).days()},
                            {column, id}});
    };
    for (int i = 0; i < nations; ++i) {
        // Each nation gets a fresh row, and the guest takes the highest ID, that of the row just
        // added.
        fixture_->direct().execute(QStringLiteral("INSERT INTO Nazione (Nome) VALUES ('NAZIONE %1')").arg(i));
        addGuest(QStringLiteral("ResidenzaNazioneID"),
                 fixture_->direct().scalar(QStringLiteral("SELECT MAX(ID) FROM Nazione")));
    }
    for (int i = 0; i < provinces; ++i) {
        // Each province gets its own comune, with IDs from 9000 and the names P0, P1 and so on.
        fixture_->direct().execute(
            QStringLiteral("INSERT INTO Comune (ID, Comune, Provincia) VALUES (%1, 'COMUNE', 'P%2')")
                .arg(9000 + i)
                .arg(i));
        addGuest(QStringLiteral("ResidenzaComuneID"), 9000 + i);
    }
    const auto prepared = preview(1, march(9), QStringLiteral("c59-righe"));
    QVERIFY(prepared);
    QCOMPARE(int(prepared->pages.size()), pages);
    const PageTexts page = textsOf(prepared->pages.front());
    // Only page 1 is counted, against the number that fits on it.
    QCOMPARE(int(page.rows(leftSubReport).size()), nationsOnPage1);
    QCOMPARE(int(page.rows(rightSubReport).size()), provincesOnPage1);
}

// A C59.fr3 beside the program is used in place of the built-in layout and receives the same
// parameters.
void C59ReportTest::replacementLayoutTakesTheParameters()
{
    QFile file(besideProgram(QStringLiteral("C59.fr3")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A layout with one text that shows the variables ANumProg and ADay, the day in dd/mm/yyyy
    // form.
    file.write(R"(<report><variables><category name=" Parametri"><variable name="ANumProg"/><variable name="ADay"/>
</category></variables><page><reportTitle height="10"><text width="100" height="5" format="dd/mm/yyyy">Modello [ANumProg] del [ADay]</text>
</reportTitle></page></report>)");
    file.close();
    const auto prepared = preview(58, march(9), QStringLiteral("c59-sostituito"));
    QVERIFY(prepared);
    const PageTexts page = textsOf(prepared->pages.front());
    // Only that one text is printed, so nothing of the built-in layout is left.
    QCOMPARE(page.texts.size(), 1u);
    QCOMPARE(page.texts.front().text, QStringLiteral("Modello 58 del 09/03/2014"));
}

// In developer mode PrintModC59 asks where to send its output; the test chooses a file and reads
// the PDF words back.
void C59ReportTest::secondEngineInDeveloperMode()
{
    DeveloperMode = true;
    addGuests();
    ModalWindows modals;
    const QString file = dir_.filePath(QStringLiteral("c59-rave"));
    // The chosen name has no extension; the check below reads it with ".pdf" added.
    modals.expect(Answer::with<report::OutputSetupDialog>([&](report::OutputSetupDialog* setup) {
        setup->setDestination(report::OutputDestination::File);
        setup->setFileName(file);
        setup->accept();
    }));
    reports_->PrintModC59(57, march(9));
    // Fails if the output dialog never appeared.
    QVERIFY(modals.allHandled());
    const auto words = pdfWords(file + QStringLiteral(".pdf"));
    QVERIFY(!words.empty());
    QVERIFY(!phraseBox(words, QStringLiteral("(giorno precedente: 08/03/2014)")).isNull());
    QVERIFY(!phraseBox(words, QStringLiteral("Albergo Bellavista")).isNull());
    // Year, month and day without leading zeros; the counts at their places.
    const auto textIn = [&](double left, double top, double width, double height) {
        std::vector<PdfWord> found;
        for (const PdfWord& word : words) {
            if (QRectF(left, top, width, height).contains(word.box))
                found.push_back(word);
        }
        std::sort(found.begin(), found.end(),
                  [](const PdfWord& a, const PdfWord& b) { return a.box.left() < b.box.left(); });
        QStringList texts;
        for (const PdfWord& word : found)
            texts << word.text;
        return texts.join(u' ');
    };
    // The month and the day of the 9th print as 3 and 9, without leading zeros.
    QCOMPARE(textIn(101.4, bandTop + 42.6, 38.1, 5.3), QStringLiteral("3"));
    QCOMPARE(textIn(170.0, bandTop + 42.6, 38.1, 5.3), QStringLiteral("9"));
    // The counts of the 9th, as in countsOfTheDay: 2 the night before, 4 in all, 2 present.
    QCOMPARE(textIn(185.3, bandTop + 52.8, 22.8, 5.3), QStringLiteral("2"));
    QCOMPARE(textIn(185.3, bandTop + 63.0, 22.8, 5.3), QStringLiteral("4"));
    QCOMPARE(textIn(185.3, bandTop + 75.7, 22.8, 5.3), QStringLiteral("2"));
    // Only the nations and provinces with movement.
    QCOMPARE(textIn(leftSubReport, subReportsTop + leftHeadingHeight, 101.6, 5.3), QStringLiteral("FRANCIA 1 0"));
    QCOMPARE(textIn(rightSubReport, subReportsTop + rightHeadingHeight, 101.6, 5.3), QStringLiteral("PD 1 2"));
}

// With no facility row only developer mode fails, with that message; neither call may leave a
// window the test did not expect.
void C59ReportTest::secondEngineNeedsTheFacility()
{
    ModalWindows modals;
    fixture_->direct().execute(QStringLiteral("DELETE FROM Struttura"));
    // Outside developer mode this call goes to the first engine.
    reports_->PrintModC59(57, march(9));
    DeveloperMode = true;
    QCOMPARE(failureMessageOf([&] { reports_->PrintModC59(57, march(9)); }),
             QStringLiteral("Impossibile ottenere i dati della struttura"));
    // Lets queued events run, so any late window is counted before the check.
    QCoreApplication::processEvents();
    QCOMPARE(modals.unexpected(), QStringList());
}

// Builds main for this test object, which runs its private slots in order.
QTEST_MAIN(C59ReportTest)
#include "tst_c59report.moc"
