#include "report/ui/PreviewDialog.h"
#include "ui_PreviewDialog.h"

#include "report/ui/Printing.h"
#include "widgets/Look.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QSpinBox>
#include <QToolButton>

namespace report {

namespace {

const QList<int> zoomSteps = {25, 50, 75, 100, 125, 150, 200, 300, 400};

QString percentText(double zoom)
{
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
{
    ui_->setupUi(this);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    const std::pair<QAction*, const char*> icons[] = {
        {ui_->actionPrint, "document-print"},     {ui_->actionExportPdf, "document-export"},
        {ui_->actionFirstPage, "go-first"},       {ui_->actionPreviousPage, "go-previous"},
        {ui_->actionNextPage, "go-next"},         {ui_->actionLastPage, "go-last"},
        {ui_->actionZoomOut, "zoom-out"},         {ui_->actionZoomIn, "zoom-in"},
        {ui_->actionZoomWidth, "zoom-fit-width"}, {ui_->actionZoomPage, "zoom-fit-best"},
        {ui_->actionClose, "window-close"},
    };
    for (const auto& [action, icon] : icons)
        action->setIcon(widgets::themeIcon(QLatin1StringView(icon)));
    const int pageCount = static_cast<int>(report_.pages.size());

    pageBox_->setObjectName(QStringLiteral("pageBox"));
    pageBox_->setRange(std::min(1, pageCount), pageCount);
    pageBox_->setToolTip(tr("Pagina"));
    pageCountLabel_->setText(QStringLiteral(" di %1 ").arg(pageCount));
    ui_->toolBar->insertWidget(ui_->actionNextPage, pageBox_);
    ui_->toolBar->insertWidget(ui_->actionNextPage, pageCountLabel_);

    zoomBox_->setObjectName(QStringLiteral("zoomBox"));
    zoomBox_->setEditable(true);
    zoomBox_->setInsertPolicy(QComboBox::NoInsert);
    for (int step : zoomSteps)
        zoomBox_->addItem(QStringLiteral("%1%").arg(step), step / 100.0);
    zoomBox_->setToolTip(tr("Zoom"));
    ui_->toolBar->insertWidget(ui_->actionZoomIn, zoomBox_);
    for (QAction* action : {ui_->actionPrint, ui_->actionExportPdf, ui_->actionClose}) {
        if (auto* button = qobject_cast<QToolButton*>(ui_->toolBar->widgetForAction(action)))
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }

    PageView* view = ui_->pageView;
    view->setReport(&report_);
    connect(ui_->actionPrint, &QAction::triggered, this, &PreviewDialog::print);
    connect(ui_->actionExportPdf, &QAction::triggered, this, &PreviewDialog::exportPdf);
    connect(ui_->actionClose, &QAction::triggered, this, &QDialog::accept);
    connect(ui_->actionFirstPage, &QAction::triggered, view, [view] { view->setCurrentPage(0); });
    connect(ui_->actionPreviousPage, &QAction::triggered, view,
            [view] { view->setCurrentPage(view->currentPage() - 1); });
    connect(ui_->actionNextPage, &QAction::triggered, view, [view] { view->setCurrentPage(view->currentPage() + 1); });
    connect(ui_->actionLastPage, &QAction::triggered, view, [view] { view->setCurrentPage(view->pageCount() - 1); });
    connect(pageBox_, &QSpinBox::valueChanged, view, [view](int page) { view->setCurrentPage(page - 1); });
    connect(ui_->actionZoomIn, &QAction::triggered, this, [this, view] {
        const int percent = qRound(view->zoom() * 100);
        const auto next = std::upper_bound(zoomSteps.begin(), zoomSteps.end(), percent);
        setZoom(next == zoomSteps.end() ? zoomSteps.back() / 100.0 : *next / 100.0);
    });
    connect(ui_->actionZoomOut, &QAction::triggered, this, [this, view] {
        const int percent = qRound(view->zoom() * 100);
        const auto lower = std::lower_bound(zoomSteps.begin(), zoomSteps.end(), percent);
        setZoom(lower == zoomSteps.begin() ? zoomSteps.front() / 100.0 : *std::prev(lower) / 100.0);
    });
    connect(ui_->actionZoomWidth, &QAction::triggered, view, [view] { view->setFit(PageView::Fit::Width); });
    connect(ui_->actionZoomPage, &QAction::triggered, view, [view] { view->setFit(PageView::Fit::Page); });
    connect(zoomBox_, &QComboBox::activated, this,
            [this](int index) { setZoom(zoomBox_->itemData(index).toDouble()); });
    connect(zoomBox_->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        bool ok = false;
        const double percent = zoomBox_->currentText().remove(u'%').trimmed().toDouble(&ok);
        if (ok && percent > 0)
            setZoom(percent / 100);
        else
            showPosition();
    });
    connect(view, &PageView::currentPageChanged, this, &PreviewDialog::showPosition);
    connect(view, &PageView::zoomChanged, this, &PreviewDialog::showPosition);
    view->setFit(PageView::Fit::Width);
    showPosition();
}

PreviewDialog::~PreviewDialog() = default;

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
    zoomBox_->setEditText(percentText(view->zoom()));
    ui_->actionFirstPage->setEnabled(page > 0);
    ui_->actionPreviousPage->setEnabled(page > 0);
    ui_->actionNextPage->setEnabled(page + 1 < count);
    ui_->actionLastPage->setEnabled(page + 1 < count);
    ui_->actionPrint->setEnabled(count > 0);
    ui_->actionExportPdf->setEnabled(count > 0);
}

void PreviewDialog::print()
{
    QPrinter printer(QPrinter::HighResolution);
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
    if (printer.printRange() == QPrinter::PageRange) {
        first = printer.fromPage();
        last = printer.toPage();
    } else if (printer.printRange() == QPrinter::CurrentPage) {
        first = last = ui_->pageView->currentPage() + 1;
    }
    printReport(report_, printer, first, last);
}

void PreviewDialog::exportPdf()
{
    const QString suggested = documentName_.isEmpty() ? QString() : documentName_ + QStringLiteral(".pdf");
    const QString fileName =
        QFileDialog::getSaveFileName(this, tr("Esporta in PDF"), suggested, tr("File PDF (*.pdf)"));
    if (!fileName.isEmpty())
        report::exportPdf(report_, fileName, pdfInfo_);
}

} // namespace report
