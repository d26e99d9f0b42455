/*
 * Dialog that keeps its own copy of a prepared report and shows it in a PageView, with every
 * toolbar action wired up in the constructor. Page and zoom changes come back through the view's
 * signals to showPosition, which syncs the page spin box, the zoom text and the enabled state of
 * the actions; spin box updates run under signal blockers so they do not loop back into the view.
 * showReport resets the view, the search and the outline each time report_ is replaced. Printing
 * reuses one printer and the last accepted page setup, and the actions that can throw are
 * connected through widgets::guarded.
 */
#include "report/ui/PreviewDialog.h"
#include "ui_PreviewDialog.h"

#include "report/PagePainter.h"
#include "report/PreparedReportFile.h"
#include "report/ui/Printing.h"
#include "sysutils/Exception.h"
#include "widgets/Failure.h"
#include "widgets/Look.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTreeWidget>
#include <algorithm>

namespace report {

namespace {

// Must stay in ascending order: zoom in and out search it with upper_bound and lower_bound, and
// the zoom box lists it in this order.
const QList<int> zoomSteps = {25, 50, 75, 100, 125, 150, 200, 300, 400};
const QString savedReportFilter = QStringLiteral("Report salvati (*.prp)");

// A file of that name in the folder that no file holds yet: "Nome.pdf", else "Nome (2).pdf"...
QString freeFileName(const QDir& folder, const QString& name, const QString& suffix)
{
    // If "Nome.pdf" and "Nome (2).pdf" both exist, the loop goes on and returns "Nome (3).pdf".
    QString candidate = folder.filePath(name + suffix);
    for (int copy = 2; QFileInfo::exists(candidate); ++copy)
        candidate = folder.filePath(QStringLiteral("%1 (%2)%3").arg(name).arg(copy).arg(suffix));
    return candidate;
}

QString percentText(double zoom)
{
    // Rounded to a whole percent: 0.333 shows as "33%".
    return QStringLiteral("%1%").arg(qRound(zoom * 100));
}

} // namespace

PreviewDialog::PreviewDialog(PreparedReport report, PdfInfo pdfInfo, QWidget* parent)
    : QDialog(parent)
    , ui_(std::make_unique<Ui::PreviewDialog>())
    , report_(std::move(report))
    , pdfInfo_(std::move(pdfInfo))
    , pageBox_(new QSpinBox(this))
    , pageCountLabel_(new QLabel(this))
    , zoomBox_(new QComboBox(this))
    , findBox_(new QLineEdit(this))
    , printer_(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    ui_->setupUi(this);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    const std::pair<QAction*, const char*> icons[] = {
        {ui_->actionOpen, "document-open"},
        {ui_->actionSave, "document-save"},
        {ui_->actionPrint, "document-print"},
        {ui_->actionPageSetup, "document-properties"},
        {ui_->actionExportPdf, "document-export"},
        {ui_->actionQuickExport, "document-send"},
        {ui_->actionFindNext, "edit-find"},
        {ui_->actionOutline, "view-list-tree"},
        {ui_->actionEdit, "document-edit"},
        {ui_->actionFirstPage, "go-first"},
        {ui_->actionPreviousPage, "go-previous"},
        {ui_->actionNextPage, "go-next"},
        {ui_->actionLastPage, "go-last"},
        {ui_->actionZoomOut, "zoom-out"},
        {ui_->actionZoomIn, "zoom-in"},
        {ui_->actionZoomWidth, "zoom-fit-width"},
        {ui_->actionZoomPage, "zoom-fit-best"},
        {ui_->actionClose, "window-close"},
    };
    for (const auto& [action, icon] : icons)
        action->setIcon(widgets::themeIcon(QLatin1StringView(icon)));
    pageBox_->setObjectName(QStringLiteral("pageBox"));
    pageBox_->setToolTip(tr("Pagina"));
    // Inserted before the next-page action, so the spin box and the "di N" label sit between the
    // previous and next buttons.
    ui_->toolBar->insertWidget(ui_->actionNextPage, pageBox_);
    ui_->toolBar->insertWidget(ui_->actionNextPage, pageCountLabel_);

    zoomBox_->setObjectName(QStringLiteral("zoomBox"));
    zoomBox_->setEditable(true);
    zoomBox_->setInsertPolicy(QComboBox::NoInsert);
    for (int step : zoomSteps)
        zoomBox_->addItem(QStringLiteral("%1%").arg(step), step / 100.0);
    zoomBox_->setToolTip(tr("Zoom"));
    ui_->toolBar->insertWidget(ui_->actionZoomIn, zoomBox_);
    findBox_->setObjectName(QStringLiteral("findBox"));
    findBox_->setPlaceholderText(tr("Testo da cercare"));
    findBox_->setClearButtonEnabled(true);
    // Narrow enough that every command fits the window's start width, none behind the overflow button.
    findBox_->setMaximumWidth(130);
    ui_->toolBar->insertWidget(ui_->actionFindNext, findBox_);

    // The page pane takes any extra width when the dialog grows; the outline keeps its own width.
    ui_->splitter->setStretchFactor(1, 1);

    PageView* view = ui_->pageView;
    connect(ui_->actionPrint, &QAction::triggered, this, widgets::guarded(this, &PreviewDialog::print));
    connect(ui_->actionExportPdf, &QAction::triggered, this, widgets::guarded(this, &PreviewDialog::exportPdf));
    connect(ui_->actionQuickExport, &QAction::triggered, this, widgets::guarded(this, &PreviewDialog::quickExport));
    connect(ui_->actionPageSetup, &QAction::triggered, this, &PreviewDialog::pageSetup);
    connect(ui_->actionSave, &QAction::triggered, this, widgets::guarded(this, &PreviewDialog::saveReport));
    connect(ui_->actionOpen, &QAction::triggered, this, widgets::guarded(this, &PreviewDialog::openReport));
    connect(ui_->actionFindNext, &QAction::triggered, this, &PreviewDialog::findNext);
    connect(findBox_, &QLineEdit::returnPressed, this, &PreviewDialog::findNext);
    // Clearing foundItem_ but not foundPage_ makes the next search start from the first item of
    // the page last found.
    connect(findBox_, &QLineEdit::textChanged, this, [this] {
        foundItem_ = -1;
        ui_->pageView->setHighlight(-1);
        showPosition();
    });
    connect(ui_->actionOutline, &QAction::toggled, this, &PreviewDialog::showOutline);
    // The page index comes from the UserRole data that fillOutline stores.
    connect(ui_->outlineTree, &QTreeWidget::itemActivated, view,
            [view](QTreeWidgetItem* item) { view->setCurrentPage(item->data(0, Qt::UserRole).toInt()); });
    connect(view, &PageView::textClicked, this, [this](int item) {
        // Clicks edit a text only while the Edit action is checked.
        if (ui_->actionEdit->isChecked())
            editText(item);
    });
    connect(ui_->actionClose, &QAction::triggered, this, &QDialog::accept);
    connect(ui_->actionFirstPage, &QAction::triggered, view, [view] { view->setCurrentPage(0); });
    connect(ui_->actionPreviousPage, &QAction::triggered, view,
            [view] { view->setCurrentPage(view->currentPage() - 1); });
    connect(ui_->actionNextPage, &QAction::triggered, view, [view] { view->setCurrentPage(view->currentPage() + 1); });
    connect(ui_->actionLastPage, &QAction::triggered, view, [view] { view->setCurrentPage(view->pageCount() - 1); });
    // The spin box counts pages from 1, the view from 0.
    connect(pageBox_, &QSpinBox::valueChanged, view, [view](int page) { view->setCurrentPage(page - 1); });
    connect(ui_->actionZoomIn, &QAction::triggered, this, [this, view] {
        // Zoom in picks the first step above the current percent: at 1.1 (110) it goes to 125; at
        // 400 or more it stays at 400.
        const int percent = qRound(view->zoom() * 100);
        const auto next = std::upper_bound(zoomSteps.begin(), zoomSteps.end(), percent);
        setZoom(next == zoomSteps.end() ? zoomSteps.back() / 100.0 : *next / 100.0);
    });
    connect(ui_->actionZoomOut, &QAction::triggered, this, [this, view] {
        const int percent = qRound(view->zoom() * 100);
        // Zoom out picks the step below the first one not under the current percent: at 110
        // lower_bound finds 125 and prev gives 100; at exactly 100 it gives 75; at 25 or less it
        // stays at 25.
        const auto lower = std::lower_bound(zoomSteps.begin(), zoomSteps.end(), percent);
        setZoom(lower == zoomSteps.begin() ? zoomSteps.front() / 100.0 : *std::prev(lower) / 100.0);
    });
    connect(ui_->actionZoomWidth, &QAction::triggered, view, [view] { view->setFit(PageView::Fit::Width); });
    connect(ui_->actionZoomPage, &QAction::triggered, view, [view] { view->setFit(PageView::Fit::Page); });
    connect(zoomBox_, &QComboBox::activated, this,
            [this](int index) { setZoom(zoomBox_->itemData(index).toDouble()); });
    connect(zoomBox_->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        bool ok = false;
        // "150 %" becomes 150 and then 1.5; unreadable or non-positive input is put back to the
        // current zoom by showPosition.
        const double percent = zoomBox_->currentText().remove(u'%').trimmed().toDouble(&ok);
        if (ok && percent > 0)
            setZoom(percent / 100);
        else
            showPosition();
    });
    connect(view, &PageView::currentPageChanged, this, &PreviewDialog::showPosition);
    connect(view, &PageView::zoomChanged, this, &PreviewDialog::showPosition);
    // Set before showReport, so the fit is applied when setReport hands the report to the view.
    view->setFit(PageView::Fit::Width);
    showReport();
}

PreviewDialog::~PreviewDialog() = default;

void PreviewDialog::showReport()
{
    const int pageCount = static_cast<int>(report_.pages.size());
    {
        const QSignalBlocker blocker(pageBox_);
        // An empty report gives the range 0..0, otherwise 1..count; the blocker keeps a value
        // clamped by the new range from moving the view.
        pageBox_->setRange(std::min(1, pageCount), pageCount);
    }
    pageCountLabel_->setText(QStringLiteral(" di %1 ").arg(pageCount));
    foundPage_ = 0;
    foundItem_ = -1;
    ui_->pageView->setReport(&report_);
    // setCurrentPage does nothing if the view is already on page 0, which is why showPosition is
    // also called explicitly below.
    ui_->pageView->setCurrentPage(0);
    ui_->pageView->setHighlight(-1);
    fillOutline();
    showPosition();
}

void PreviewDialog::fillOutline()
{
    QTreeWidget* tree = ui_->outlineTree;
    tree->clear();
    std::vector<QTreeWidgetItem*> parents;
    for (const OutlineEntry& entry : report_.outline) {
        // A level is capped at one below the previous entry: levels 0 then 2 make the second a
        // child of the first, since min(2, 1) = 1 keeps only the first as parent.
        const std::size_t level = std::min<std::size_t>(std::size_t(entry.level), parents.size());
        parents.resize(level);
        auto* item = parents.empty() ? new QTreeWidgetItem(tree) : new QTreeWidgetItem(parents.back());
        item->setText(0, entry.text);
        item->setData(0, Qt::UserRole, entry.page);
        parents.push_back(item);
    }
    tree->expandAll();
}

void PreviewDialog::showOutline(bool shown)
{
    // A splitter opens a hidden pane at its minimum width: too narrow to read a heading.
    const int startWidth = 220;
    ui_->outlineTree->setVisible(shown);
    const QList<int> sizes = ui_->splitter->sizes();
    // value(0) returns 0 when the splitter has no sizes; sizes {30, 900} become {220, 710}.
    if (shown && sizes.value(0) < startWidth)
        ui_->splitter->setSizes({startWidth, std::max(0, sizes.value(0) + sizes.value(1) - startWidth)});
}

void PreviewDialog::setZoom(double zoom)
{
    ui_->pageView->setZoom(zoom);
    showPosition();
}

void PreviewDialog::showPosition()
{
    const PageView* view = ui_->pageView;
    const int count = view->pageCount();
    const int page = view->currentPage();
    {
        const QSignalBlocker blocker(pageBox_);
        pageBox_->setValue(page + 1);
    }
    // Rewritten on every call, which also replaces rejected text typed into the zoom box.
    zoomBox_->setEditText(percentText(view->zoom()));
    ui_->actionFirstPage->setEnabled(page > 0);
    ui_->actionPreviousPage->setEnabled(page > 0);
    ui_->actionNextPage->setEnabled(page + 1 < count);
    ui_->actionLastPage->setEnabled(page + 1 < count);
    for (QAction* action : {ui_->actionPrint, ui_->actionExportPdf, ui_->actionQuickExport, ui_->actionSave})
        action->setEnabled(count > 0);
    ui_->actionFindNext->setEnabled(count > 0 && !findBox_->text().isEmpty());
}

void PreviewDialog::print()
{
    QPrinter& printer = *printer_;
    printer.setDocName(documentName_);
    QPrintDialog dialog(&printer, this);
    const int count = static_cast<int>(report_.pages.size());
    dialog.setMinMax(1, count);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage);
    if (dialog.exec() != QDialog::Accepted)
        return;
    int first = 1;
    int last = count;
    // Every other range prints the whole report; the current page is turned from the view's
    // 0-based index into a 1-based number.
    if (printer.printRange() == QPrinter::PageRange) {
        first = printer.fromPage();
        last = printer.toPage();
    } else if (printer.printRange() == QPrinter::CurrentPage) {
        first = last = ui_->pageView->currentPage() + 1;
    }
    // printReport brings the range within the report; the paper is passed only after a page setup
    // was accepted.
    printReport(report_, printer, first, last, {}, pageSetup_ ? &*pageSetup_ : nullptr);
}

void PreviewDialog::pageSetup()
{
    // The setup dialog opens on the last accepted layout, or else on the first page's own layout;
    // an accepted layout is kept for the following prints.
    if (pageSetup_)
        printer_->setPageLayout(*pageSetup_);
    else if (!report_.pages.empty())
        printer_->setPageLayout(pageLayout(report_.pages.front()));
    QPageSetupDialog dialog(printer_.get(), this);
    if (dialog.exec() == QDialog::Accepted)
        pageSetup_ = printer_->pageLayout();
}

void PreviewDialog::exportPdf()
{
    const QString suggested = documentName_.isEmpty() ? QString() : documentName_ + QStringLiteral(".pdf");
    const QString fileName =
        QFileDialog::getSaveFileName(this, tr("Esporta in PDF"), suggested, tr("File PDF (*.pdf)"));
    if (!fileName.isEmpty())
        report::exportPdf(report_, fileName, pdfInfo_);
}

void PreviewDialog::quickExport()
{
    const QDir folder(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    // mkpath creates the documents folder if it is missing and succeeds if it already exists.
    if (!folder.mkpath(QStringLiteral(".")))
        throw sysutils::Exception(QStringLiteral("Impossibile creare la cartella \"%1\"").arg(folder.path()));
    const QString name = documentName_.isEmpty() ? QStringLiteral("Report") : documentName_;
    const QString fileName = freeFileName(folder, name, QStringLiteral(".pdf"));
    // Qualified because the bare name inside the class would find the member exportPdf.
    report::exportPdf(report_, fileName, pdfInfo_);
    QMessageBox::information(this, windowTitle(),
                             tr("Report esportato in \"%1\".").arg(QDir::toNativeSeparators(fileName)));
}

void PreviewDialog::saveReport()
{
    const QString suggested = documentName_.isEmpty() ? QString() : documentName_ + QStringLiteral(".prp");
    const QString fileName = QFileDialog::getSaveFileName(this, tr("Salva il report"), suggested, savedReportFilter);
    if (!fileName.isEmpty())
        savePreparedReport(report_, fileName);
}

void PreviewDialog::openReport()
{
    const QString fileName =
        QFileDialog::getOpenFileName(this, tr("Apri un report salvato"), QString(), savedReportFilter);
    if (fileName.isEmpty())
        return;
    // If loading throws, report_ is not assigned and showReport is skipped.
    report_ = loadPreparedReport(fileName);
    showReport();
}

void PreviewDialog::findNext()
{
    const QString wanted = findBox_->text();
    const int pageCount = static_cast<int>(report_.pages.size());
    if (wanted.isEmpty() || pageCount == 0)
        return;
    // From the text after the one last found, round to it again.
    int page = std::clamp(foundPage_, 0, pageCount - 1);
    int item = foundItem_ + 1;
    // pageCount + 1 passes: with 3 pages and the last hit on page 1, the passes visit page 1 after
    // the hit, then pages 2 and 0, then page 1 again from item 0, so texts before the hit, the hit
    // included, come last.
    for (int step = 0; step <= pageCount; ++step, page = (page + 1) % pageCount, item = 0) {
        const auto& items = report_.pages[std::size_t(page)].items;
        for (; item < int(items.size()); ++item) {
            const auto* text = std::get_if<PreparedText>(&items[std::size_t(item)]);
            // Matches a case-insensitive substring of the text.
            if (text && text->text.contains(wanted, Qt::CaseInsensitive)) {
                foundPage_ = page;
                foundItem_ = item;
                ui_->pageView->setCurrentPage(page);
                ui_->pageView->setHighlight(item);
                return;
            }
        }
    }
    QMessageBox::information(this, windowTitle(), tr("Il testo \"%1\" non è stato trovato.").arg(wanted));
}

void PreviewDialog::editText(int item)
{
    // The index comes from the view's click on its current page, so it refers to that page's
    // items.
    auto& items = report_.pages[std::size_t(ui_->pageView->currentPage())].items;
    auto* text = std::get_if<PreparedText>(&items[std::size_t(item)]);
    if (!text)
        return;
    bool ok = false;
    const QString changed =
        QInputDialog::getMultiLineText(this, tr("Modifica testo"), tr("Testo stampato:"), text->text, &ok);
    if (ok) {
        // Changes the dialog's copy, so later printing, export and saving include the edit;
        // refresh repaints because the page changed in place.
        text->text = changed;
        ui_->pageView->refresh();
    }
}

} // namespace report
