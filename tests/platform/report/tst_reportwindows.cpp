/*
 * Drives the report windows as a user would: the preview dialog, the designer dialog and the
 * output system. Actions, boxes and views are found by object name and used through triggers, key
 * clicks and mouse clicks. Modal windows are answered by ModalWindows: each test queues an Answer
 * with expect() before the step that opens that window, and allHandled() then checks that every
 * queued answer ran. Results are read back from the written PDFs with pdfWords, phraseBox and
 * pdfinfo, or from the dialogs' own state. SaveWindowGrab stores screenshots, and all files go
 * into the shared dir_.
 */
#include "ModalWindows.h"
#include "PdfWords.h"
#include "WindowGrab.h"
#include "report/Report.h"
#include "report/ui/DesignerDialog.h"
#include "report/ui/OutputSystem.h"
#include "report/ui/PageView.h"
#include "report/ui/PreviewDialog.h"
#include "report/ui/Printing.h"
#include "widgets/Look.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

namespace {

// Three pages, each telling its number.
const QByteArray threePages = R"(<report font="DejaVu Sans">
<variables><variable name="Titolo">'Elenco'</variable></variables>
<page width="148" height="210" leftMargin="15" topMargin="15" rightMargin="15" bottomMargin="15">
  <pageHeader height="20"><text width="118" height="10" fontSize="19px" bold="true" frame="bottom">[Titolo]</text></pageHeader>
  <masterData height="60"><text width="118" height="8">Pagina uno</text></masterData>
  <masterData height="170"><text width="118" height="8">Pagina due</text></masterData>
  <masterData height="170"><text width="118" height="8">Pagina tre</text></masterData>
</page></report>)";

// The three masterData bands are 60, 170 and 170 mm tall, and the header is 20 mm. Between the 15
// mm margins there are 180 mm, and 20 + 60 + 170 and 20 + 170 + 170 both exceed that, which agrees
// with each band getting a page of its own.
report::PreparedReport preparedPages()
{
    report::Report report;
    report.loadFromText(threePages, QStringLiteral("Elenco.fr3"));
    return report.prepare();
}

} // namespace

class ReportWindowsTest : public QObject {
    Q_OBJECT

private slots:
    // The programs use the Breeze icons.
    void initTestCase()
    {
        // Set once for the run, before any dialog builds its toolbar. The icon check in
        // previewToolbarFitsAndOutlineOpensWide depends on the icons resolving.
        QIcon::setThemeSearchPaths({QStringLiteral("/usr/share/icons")});
        widgets::applyLook();
    }
    void previewNavigatesAndZooms();
    void previewToolbarFitsAndOutlineOpensWide();
    void previewExportsPdf();
    void printerGetsEveryPageAtItsSize();
    void previewFindsText();
    void previewEditsSavesAndOpens();
    void previewQuickExportsIntoDocuments();
    void previewPageSetupTurnsThePaper();
    void designerPreviewsWhatIsTyped();
    void designerSavesAndStartsNewLayouts();
    void designerStaysOpenWhenItCannotSave();
    void outputSystemWritesAFile();
    void outputSystemPreviews();

private:
    // The same titles, status texts and PDF format are shared by both output-system tests.
    report::OutputSettings outputSettings() const;
    // Shared by all tests and removed when the test object is destroyed.
    QTemporaryDir dir_;
};

void ReportWindowsTest::previewNavigatesAndZooms()
{
    // findChild looks widgets up by object name, so renaming one in the dialog makes the pointer
    // null and stops the test.
    report::PreviewDialog preview(preparedPages(), {});
    preview.resize(900, 700);
    preview.show();
    auto* view = preview.findChild<report::PageView*>(QStringLiteral("pageView"));
    auto* pageBox = preview.findChild<QSpinBox*>(QStringLiteral("pageBox"));
    auto* zoomBox = preview.findChild<QComboBox*>(QStringLiteral("zoomBox"));
    const auto action = [&](const char* name) { return preview.findChild<QAction*>(QLatin1StringView(name)); };
    // The view counts pages from 0 and the page box from 1, so box value 1 is page 0.
    QCOMPARE(view->pageCount(), 3);
    QCOMPARE(pageBox->value(), 1);
    // On the first page, going back is disabled.
    QVERIFY(!action("actionPreviousPage")->isEnabled());
    SaveWindowGrab(&preview, QStringLiteral("preview"));

    action("actionNextPage")->trigger();
    QCOMPARE(view->currentPage(), 1);
    QCOMPARE(pageBox->value(), 2);
    action("actionLastPage")->trigger();
    QCOMPARE(view->currentPage(), 2);
    QVERIFY(!action("actionNextPage")->isEnabled());
    // The page box drives the view as well as following it.
    pageBox->setValue(1);
    QCOMPARE(view->currentPage(), 0);

    // The zoom steps traced here are 1 → 1.25 on zoom in, then 1.25 → 1.0 → 0.75 on two zoom outs,
    // and the combo shows each value as a percentage.
    preview.setZoom(1);
    QCOMPARE(zoomBox->currentText(), QStringLiteral("100%"));
    action("actionZoomIn")->trigger();
    QCOMPARE(view->zoom(), 1.25);
    action("actionZoomOut")->trigger();
    action("actionZoomOut")->trigger();
    QCOMPARE(view->zoom(), 0.75);
    QCOMPARE(zoomBox->currentText(), QStringLiteral("75%"));
    action("actionZoomPage")->trigger();
    QCOMPARE(view->fit(), report::PageView::Fit::Page);
    // Fit to page must leave the whole page height inside the viewport.
    QVERIFY(view->widget()->height() <= view->viewport()->height());
}

void ReportWindowsTest::previewToolbarFitsAndOutlineOpensWide()
{
    report::PreviewDialog preview(preparedPages(), {});
    preview.resize(900, 700);
    preview.show();
    auto* toolBar = preview.findChild<QToolBar*>(QStringLiteral("toolBar"));
    // "qt_toolbar_ext_button" is the overflow button Qt adds when actions do not fit. It is either
    // absent or hidden here.
    const auto* overflow = toolBar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
    QVERIFY(!overflow || !overflow->isVisible());
    // Every non-separator action needs a visible widget wholly inside the toolbar. Tool buttons
    // also need a non-null icon, and a failure names the action.
    for (QAction* action : toolBar->actions()) {
        if (action->isSeparator())
            continue;
        const QWidget* widget = toolBar->widgetForAction(action);
        QVERIFY2(widget && widget->isVisible(), qPrintable(action->objectName()));
        QVERIFY2(toolBar->rect().contains(widget->geometry()), qPrintable(action->objectName()));
        if (qobject_cast<const QToolButton*>(widget))
            QVERIFY2(!action->icon().isNull(), qPrintable(action->objectName()));
    }

    auto* outline = preview.findChild<QTreeWidget*>(QStringLiteral("outlineTree"));
    // The toolbar button is clicked rather than the action triggered, so the real widget path is
    // exercised.
    QTest::mouseClick(toolBar->widgetForAction(preview.findChild<QAction*>(QStringLiteral("actionOutline"))),
                      Qt::LeftButton);
    QVERIFY(outline->isVisible());
    // With the outline open, it must be at least 200 px wide while the page view keeps at least
    // 500 of the 900 px.
    QVERIFY(outline->width() >= 200);
    QVERIFY(preview.findChild<report::PageView*>(QStringLiteral("pageView"))->width() >= 500);
    SaveWindowGrab(&preview, QStringLiteral("preview-struttura-aperta"));
}

void ReportWindowsTest::previewExportsPdf()
{
    ModalWindows modals;
    // The information gives a title, author and subject, and leaves the last two fields empty.
    report::PreviewDialog preview(
        preparedPages(), {QStringLiteral("Elenco"), QStringLiteral("Autore"), QStringLiteral("Oggetto"), {}, {}});
    preview.setDocumentName(QStringLiteral("Elenco"));
    const QString file = dir_.filePath(QStringLiteral("anteprima.pdf"));
    // The answer is queued first because the dialog blocks inside trigger() until it is answered.
    modals.expect(Answer::with<QFileDialog>([&](QFileDialog* dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Esporta in PDF"));
        dialog->selectFile(file);
        // The cast calls the public QDialog::accept, which still dispatches to QFileDialog's
        // protected override.
        static_cast<QDialog*>(dialog)->accept();
    }));
    preview.findChild<QAction*>(QStringLiteral("actionExportPdf"))->trigger();
    QVERIFY(modals.allHandled());
    const auto words = pdfWords(file);
    // The third page carries both its own text and the header's title, which repeats on every
    // page.
    QVERIFY(!phraseBox(words, QStringLiteral("Pagina tre"), 3).isNull());
    QVERIFY(!phraseBox(words, QStringLiteral("Elenco"), 3).isNull());
}

void ReportWindowsTest::printerGetsEveryPageAtItsSize()
{
    // The printer writes to a PDF file, so the printed pages can be read back like an export.
    QPrinter printer(QPrinter::HighResolution);
    const QString file = dir_.filePath(QStringLiteral("stampa.pdf"));
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    QList<int> printed;
    // The range 2..9 asks for more pages than exist. Only 2 and 3 are printed, and the callback
    // reports them by their one-based numbers.
    report::printReport(preparedPages(), printer, 2, 9, [&](int page) { printed << page; });
    QCOMPARE(printed, (QList<int>{2, 3}));
    const auto words = pdfWords(file);
    // The report's page 2 is the first page of this printout, hence index 1.
    const QRectF two = phraseBox(words, QStringLiteral("Pagina due"), 1);
    // 15 mm margin plus a small inset gives about 15.5 mm. The 15 mm margin plus the 20 mm header
    // puts the text's top near 36 mm.
    QVERIFY(qAbs(two.left() - 15.5) < 0.5);
    QVERIFY(qAbs(two.top() - 36) < 1.5);
    QVERIFY(!phraseBox(words, QStringLiteral("Pagina tre"), 2).isNull());
}

// The text found is shown and marked; F3 goes on to the next, and round to the first again.
void ReportWindowsTest::previewFindsText()
{
    ModalWindows modals;
    report::PreviewDialog preview(preparedPages(), {});
    preview.resize(900, 700);
    preview.show();
    auto* view = preview.findChild<report::PageView*>(QStringLiteral("pageView"));
    auto* findBox = preview.findChild<QLineEdit*>(QStringLiteral("findBox"));
    // The window must be active, or the key clicks would not reach the find box.
    preview.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&preview));
    // Lower-case "Pagina" is found by the upper-case query, so the search ignores case.
    QTest::keyClicks(findBox, QStringLiteral("PAGINA"));
    QTest::keyClick(findBox, Qt::Key_Return);
    QCOMPARE(view->currentPage(), 0);
    SaveWindowGrab(&preview, QStringLiteral("preview-trova"));
    // Repeated F3 visits pages 2 and 3, then wraps back to the first.
    for (int expected : {1, 2, 0}) {
        QTest::keyClick(&preview, Qt::Key_F3);
        QCOMPARE(view->currentPage(), expected);
    }
    findBox->clear();
    QTest::keyClicks(findBox, QStringLiteral("Ospiti"));
    // Text found nowhere brings up a message naming it; the answer is queued before Return.
    modals.expect(Answer::with<QMessageBox>([](QMessageBox* box) {
        QCOMPARE(box->text(), QStringLiteral("Il testo \"Ospiti\" non è stato trovato."));
        box->accept();
    }));
    QTest::keyClick(findBox, Qt::Key_Return);
    QVERIFY(modals.allHandled());
}

// A text changed on the page prints changed; the report saved to a file opens as it was,
// with its outline; a file that is no saved report is refused.
void ReportWindowsTest::previewEditsSavesAndOpens()
{
    ModalWindows modals;
    report::PreparedReport prepared = preparedPages();
    // The test later expects the second entry to show as a child of the first.
    prepared.outline = {{QStringLiteral("Elenco"), 0, 0, 0}, {QStringLiteral("Seconda parte"), 1, 1, 20}};
    report::PreviewDialog preview(std::move(prepared), {});
    preview.resize(900, 700);
    preview.show();
    // Geometry must be final before click positions are computed from it.
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    auto* view = preview.findChild<report::PageView*>(QStringLiteral("pageView"));
    const auto action = [&](const char* name) { return preview.findChild<QAction*>(QLatin1StringView(name)); };
    // At zoom 1 a millimetre is logicalDpiX / 25.4 pixels, about 3.78 at 96 dpi.
    preview.setZoom(1);

    // "Pagina uno" lies 15 mm from the left, 35 mm from the top of its page.
    const double pixelsPerMm = view->logicalDpiX() / 25.4;
    // The page is centred across the widget and starts 12 px from its top.
    const QPoint pageOrigin(qRound((view->widget()->width() - 148 * pixelsPerMm) / 2), 12);
    // The point at 20, 38 mm is inside the "Pagina uno" text at 15..133 x 35..43 mm, clear of its
    // edges.
    const QPoint pagina(pageOrigin + QPoint(qRound(20 * pixelsPerMm), qRound(38 * pixelsPerMm)));
    // A click outside edit mode must leave the text unchanged. Item 1 of page 0 holds it.
    QTest::mouseClick(view->widget(), Qt::LeftButton, {}, pagina);
    QCOMPARE(std::get<report::PreparedText>(preview.report().pages[0].items[1]).text, QStringLiteral("Pagina uno"));
    // Edit mode is switched on first; the next click on the text then opens the input dialog
    // queued below.
    action("actionEdit")->trigger();
    modals.expect(Answer::with<QInputDialog>([](QInputDialog* dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Modifica testo"));
        QCOMPARE(dialog->textValue(), QStringLiteral("Pagina uno"));
        dialog->setTextValue(QStringLiteral("Pagina corretta"));
        dialog->accept();
    }));
    QTest::mouseClick(view->widget(), Qt::LeftButton, {}, pagina);
    QVERIFY(modals.allHandled());
    QCOMPARE(std::get<report::PreparedText>(preview.report().pages[0].items[1]).text,
             QStringLiteral("Pagina corretta"));
    SaveWindowGrab(&preview, QStringLiteral("preview-modifica"));

    // Saving writes the edited prepared report, not its layout, and the reopening below must find
    // the edit.
    const QString file = dir_.filePath(QStringLiteral("elenco.prp"));
    modals.expect(Answer::with<QFileDialog>([&](QFileDialog* dialog) {
        dialog->selectFile(file);
        static_cast<QDialog*>(dialog)->accept();
    }));
    action("actionSave")->trigger();
    QVERIFY(modals.allHandled());

    // A window built on an empty report cannot print.
    report::PreviewDialog reopened(report::PreparedReport{}, {});
    QVERIFY(!reopened.findChild<QAction*>(QStringLiteral("actionPrint"))->isEnabled());
    modals.expect(Answer::with<QFileDialog>([&](QFileDialog* dialog) {
        dialog->selectFile(file);
        static_cast<QDialog*>(dialog)->accept();
    }));
    reopened.findChild<QAction*>(QStringLiteral("actionOpen"))->trigger();
    QVERIFY(modals.allHandled());
    // The page count is compared with an unsigned literal to match the type of pages.size().
    QCOMPARE(reopened.report().pages.size(), 3u);
    QCOMPARE(std::get<report::PreparedText>(reopened.report().pages[0].items[1]).text,
             QStringLiteral("Pagina corretta"));
    QCOMPARE(reopened.findChild<QSpinBox*>(QStringLiteral("pageBox"))->maximum(), 3);
    auto* outline = reopened.findChild<QTreeWidget*>(QStringLiteral("outlineTree"));
    reopened.show();
    // The outline stays hidden until its action is triggered.
    QVERIFY(!outline->isVisible());
    reopened.findChild<QAction*>(QStringLiteral("actionOutline"))->trigger();
    QVERIFY(outline->isVisible());
    QCOMPARE(outline->topLevelItemCount(), 1);
    QCOMPARE(outline->topLevelItem(0)->child(0)->text(0), QStringLiteral("Seconda parte"));
    SaveWindowGrab(&reopened, QStringLiteral("preview-struttura"));

    // A report without an outline shows an empty one.
    const report::PreviewDialog plain(preparedPages(), {});
    QCOMPARE(plain.findChild<QTreeWidget*>(QStringLiteral("outlineTree"))->topLevelItemCount(), 0);

    QFile damaged(file);
    QVERIFY(damaged.open(QIODevice::ReadWrite));
    // Cutting the file to half its size makes it unreadable as a saved report.
    damaged.resize(damaged.size() / 2);
    damaged.close();
    modals.expect(Answer::with<QFileDialog>([&](QFileDialog* dialog) {
        dialog->selectFile(file);
        static_cast<QDialog*>(dialog)->accept();
    }));
    modals.expect(Answer::with<QMessageBox>([&](QMessageBox* box) {
        QCOMPARE(box->text(), QStringLiteral("Il file \"%1\" non è un report salvato o è danneggiato").arg(file));
        box->accept();
    }));
    // The refusal must leave the three pages already open in place.
    reopened.findChild<QAction*>(QStringLiteral("actionOpen"))->trigger();
    QVERIFY(modals.allHandled());
    QCOMPARE(reopened.report().pages.size(), 3u);
}

void ReportWindowsTest::previewQuickExportsIntoDocuments()
{
    ModalWindows modals;
    QTemporaryDir home;
    // HOME points at an empty temporary folder and is put back at the end. The documents folder is
    // read after the change, so the expected path is the one the dialog will use.
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", home.path().toUtf8());
    report::PreviewDialog preview(preparedPages(), {});
    preview.setDocumentName(QStringLiteral("Elenco"));
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The first quick export takes the document name. The second finds that file present and adds
    // " (2)" instead of overwriting it.
    for (const char* name : {"Elenco.pdf", "Elenco (2).pdf"}) {
        modals.expect(Answer::with<QMessageBox>([&](QMessageBox* box) {
            QCOMPARE(box->text(), QStringLiteral("Report esportato in \"%1\".").arg(QDir(folder).filePath(name)));
            box->accept();
        }));
        preview.findChild<QAction*>(QStringLiteral("actionQuickExport"))->trigger();
        QVERIFY(modals.allHandled());
        QVERIFY(!phraseBox(pdfWords(QDir(folder).filePath(name)), QStringLiteral("Pagina tre"), 3).isNull());
    }
    qputenv("HOME", oldHome);
}

// The paper chosen in the page setup takes the pages when they print.
void ReportWindowsTest::previewPageSetupTurnsThePaper()
{
    ModalWindows modals;
    report::PreviewDialog preview(preparedPages(), {});
    modals.expect(Answer::with<QPageSetupDialog>([](QPageSetupDialog* dialog) {
        // The page setup opens on the report's own 148 x 210 mm paper, which is then turned to
        // landscape.
        QCOMPARE(dialog->printer()->pageLayout().pageSize().size(QPageSize::Millimeter).toSize(), QSize(148, 210));
        auto* landscape = dialog->findChild<QRadioButton*>(QStringLiteral("landscape"));
        QVERIFY(landscape);
        landscape->click();
        dialog->accept();
    }));
    preview.findChild<QAction*>(QStringLiteral("actionPageSetup"))->trigger();
    QVERIFY(modals.allHandled());
    const QString file = dir_.filePath(QStringLiteral("orizzontale.pdf"));
    modals.expect(Answer::with<QPrintDialog>([&](QPrintDialog* dialog) {
        // Filling the dialog's file name prints to a file, which is then read back.
        auto* fileName = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
        QVERIFY(fileName);
        fileName->setText(file);
        dialog->accept();
    }));
    preview.findChild<QAction*>(QStringLiteral("actionPrint"))->trigger();
    QVERIFY(modals.allHandled());
    const auto words = pdfWords(file);
    QVERIFY(!phraseBox(words, QStringLiteral("Pagina tre"), 3).isNull());
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {file});
    info.waitForFinished(-1);
    const QString pageSize = QString::fromUtf8(info.readAllStandardOutput())
                                 .section(QStringLiteral("Page size:"), 1)
                                 .section(u'\n', 0, 0)
                                 .trimmed();
    // 210 x 148 mm is 595 x 420 points, so every page took the turned paper.
    QCOMPARE(pageSize, QStringLiteral("595 x 420 pts (A5)"));
}

void ReportWindowsTest::designerPreviewsWhatIsTyped()
{
    ModalWindows modals;
    report::Report report;
    // The source is named by a resource path, while the title below shows only its file name.
    report.loadFromText(threePages, QStringLiteral(":/reports/Elenco.fr3"));
    // The variable set on the report replaces [Titolo] in the preview.
    report.setVariable(QStringLiteral("Titolo"), QStringLiteral("Ospiti"));
    report::DesignerDialog designer(report, {}, dir_.path());
    designer.resize(1200, 800);
    designer.show();
    QCOMPARE(designer.windowTitle(), QStringLiteral("Progettazione report - Elenco.fr3"));
    QCOMPARE(designer.status(), QStringLiteral("Modello corretto (3 pagine)"));
    QVERIFY(!designer.isModified());
    SaveWindowGrab(&designer, QStringLiteral("designer"));

    QString text = designer.templateText();
    text.replace(QStringLiteral("Pagina uno"), QStringLiteral("Prima pagina [Titolo]"));
    designer.setTemplateText(text);
    // The refresh arrives later through the event loop; wait() runs the loop until
    // previewRefreshed fires.
    QSignalSpy refreshed(&designer, &report::DesignerDialog::previewRefreshed);
    QVERIFY(refreshed.wait());
    QVERIFY(designer.isModified());
    // The trailing asterisk marks unsaved changes.
    QCOMPARE(designer.windowTitle(), QStringLiteral("Progettazione report - Elenco.fr3*"));
    const auto& first = std::get<report::PreparedText>(designer.preview().pages.at(0).items.at(1));
    QCOMPARE(first.text, QStringLiteral("Prima pagina Ospiti"));

    designer.setTemplateText(
        text.replace(QStringLiteral("<masterData height=\"60\">"), QStringLiteral("<masterData heigth=\"60\">")));
    designer.refreshPreview();
    QVERIFY(designer.status().startsWith(QStringLiteral("Errore nel modello \"Elenco.fr3\" alla riga 5: ")));
    QVERIFY(designer.status().endsWith(QStringLiteral("attributo sconosciuto \"heigth\" in <masterData>")));
    SaveWindowGrab(&designer, QStringLiteral("designer-fault"));
    // The report keeps the last layout that read.
    QCOMPARE(std::get<report::TextObject>(report.layout().pages[0].bands[1].objects[0]).content.text(),
             QStringLiteral("Prima pagina [Titolo]"));
    // Closing with unsaved changes asks what to do, and Discard lets the window close.
    modals.expect(Answer::with<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Discard)->click(); }));
    designer.reject();
    QVERIFY(!designer.isVisible());
}

void ReportWindowsTest::designerSavesAndStartsNewLayouts()
{
    ModalWindows modals;
    report::Report report;
    report.loadFromText(threePages, QStringLiteral(":/reports/Elenco.fr3"));
    const QByteArray newLayout = "<report><page/></report>\n";
    report::DesignerDialog designer(report, newLayout, dir_.path());
    const QString file = dir_.filePath(QStringLiteral("Elenco.fr3"));
    // A layout loaded from a resource has no file name yet. Saving asks for one and proposes the
    // base name inside the folder given to the designer.
    QVERIFY(designer.fileName().isEmpty());
    modals.expect(Answer::with<QFileDialog>([&](QFileDialog* dialog) {
        QCOMPARE(dialog->selectedFiles().value(0), file);
        static_cast<QDialog*>(dialog)->accept();
    }));
    QVERIFY(designer.save());
    QVERIFY(modals.allHandled());
    QCOMPARE(designer.fileName(), file);
    QFile saved(file);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // The saved bytes are exactly the loaded template, and the report then takes the new path as
    // its source.
    QCOMPARE(saved.readAll(), threePages);
    QCOMPARE(report.sourceName(), file);

    // A new layout uses the text given to the designer, is called Report.fr3, and its bare <page/>
    // prepares as 210 x 297 mm.
    designer.newLayout();
    QCOMPARE(designer.templateText(), QString::fromUtf8(newLayout));
    QCOMPARE(designer.windowTitle(), QStringLiteral("Progettazione report - Report.fr3"));
    QCOMPARE(designer.status(), QStringLiteral("Modello corretto (1 pagina)"));
    QCOMPARE(designer.preview().pages.at(0).size, QSizeF(210, 297));
}

void ReportWindowsTest::designerStaysOpenWhenItCannotSave()
{
    ModalWindows modals;
    report::Report report;
    // The folder does not exist, so saving to this path must fail.
    const QString file = dir_.filePath(QStringLiteral("cartella tolta/Elenco.fr3"));
    report.loadFromText(threePages, file);
    report::DesignerDialog designer(report, {}, dir_.path());
    designer.show();
    // The added space marks the template modified, so closing asks to save.
    designer.setTemplateText(designer.templateText() + u' ');
    // The first box is the save question, answered Save. The second reports the failed save, after
    // which the window stays open and still modified.
    modals.expect(Answer::with<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Save)->click(); }));
    modals.expect(Answer::with<QMessageBox>([&](QMessageBox* box) {
        QVERIFY(box->text().startsWith(QStringLiteral("Impossibile salvare il modello \"%1\": ").arg(file)));
        box->accept();
    }));
    designer.findChild<QAction*>(QStringLiteral("actionClose"))->trigger();
    QVERIFY(modals.allHandled());
    QVERIFY(designer.isVisible());
    QVERIFY(designer.isModified());
}

report::OutputSettings ReportWindowsTest::outputSettings() const
{
    report::OutputSettings settings;
    settings.setupTitle = QStringLiteral("Opzioni");
    settings.statusTitle = QStringLiteral("Stato");
    settings.previewTitle = QStringLiteral("Anteprima di prova");
    settings.generatingStatus = QStringLiteral("Pagina %p in preparazione");
    settings.printingStatus = QStringLiteral("Pagina %p in stampa");
    settings.jobTitle = QStringLiteral("Prova");
    settings.pdfFormatName = QStringLiteral("Documento PDF");
    settings.pdfFilePattern = QStringLiteral("*.pdf");
    settings.pdfInfo.producer = QStringLiteral("Produttore");
    return settings;
}

void ReportWindowsTest::outputSystemWritesAFile()
{
    ModalWindows modals;
    report::Report report;
    report.loadFromText(threePages, QStringLiteral("Elenco.fr3"));
    // The name is given without an extension; the written file is expected with ".pdf" added.
    const QString file = dir_.filePath(QStringLiteral("uscita"));
    modals.expect(Answer::with<report::OutputSetupDialog>([&](report::OutputSetupDialog* setup) {
        QCOMPARE(setup->windowTitle(), QStringLiteral("Opzioni"));
        QCOMPARE(setup->findChild<QComboBox*>(QStringLiteral("formatBox"))->currentText(),
                 QStringLiteral("Documento PDF (*.pdf)"));
        // The setup window starts on preview; the test switches it to a file.
        QCOMPARE(setup->destination(), report::OutputDestination::Preview);
        setup->setDestination(report::OutputDestination::File);
        setup->setFileName(file);
        SaveWindowGrab(setup, QStringLiteral("output-setup"));
        setup->accept();
    }));
    report::runOutputSystem(report, outputSettings());
    QVERIFY(modals.allHandled());
    const auto words = pdfWords(file + QStringLiteral(".pdf"));
    QVERIFY(!phraseBox(words, QStringLiteral("Pagina tre"), 3).isNull());
}

void ReportWindowsTest::outputSystemPreviews()
{
    ModalWindows modals;
    report::Report report;
    report.loadFromText(threePages, QStringLiteral("Elenco.fr3"));
    // Accepting the setup unchanged leads to the preview, which opens maximized at zoom 1.0 with
    // the title from the settings.
    modals.expect(Answer::with<report::OutputSetupDialog>([](report::OutputSetupDialog* dialog) { dialog->accept(); }));
    modals.expect(Answer::with<report::PreviewDialog>([](report::PreviewDialog* dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Anteprima di prova"));
        QVERIFY(dialog->windowState() & Qt::WindowMaximized);
        QCOMPARE(dialog->findChild<report::PageView*>(QStringLiteral("pageView"))->zoom(), 1.0);
        QCOMPARE(dialog->report().pages.size(), 3u);
        dialog->accept();
    }));
    report::runOutputSystem(report, outputSettings());
    QVERIFY(modals.allHandled());
}

QTEST_MAIN(ReportWindowsTest)
#include "tst_reportwindows.moc"
