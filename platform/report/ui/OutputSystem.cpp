/*
 * Runs a report to one of three destinations chosen in OutputSetupDialog: the printer, a preview
 * window or a PDF file. runOutputSystem shows the setup, then the print dialog when printing, and
 * prepares the report while a StatusWindow reports each page. It then hands the prepared pages to
 * printReport, exportPdf or PreviewDialog. Failures thrown along the way are not caught here and
 * reach the caller.
 */
#include "report/ui/OutputSystem.h"
#include "ui_OutputSetupDialog.h"

#include "report/Report.h"
#include "report/ui/PreviewDialog.h"
#include "report/ui/Printing.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace report {

namespace {

// A small window that tells which page is being generated or printed.
class StatusWindow : public QDialog {
public:
    StatusWindow(const QString& title, QWidget* parent)
        : QDialog(parent)
        , label_(new QLabel(this))
    {
        setObjectName(QStringLiteral("statusWindow"));
        setWindowTitle(title);
        label_->setObjectName(QStringLiteral("statusLabel"));
        label_->setMinimumWidth(260);
        label_->setAlignment(Qt::AlignCenter);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(label_);
    }

    // Shows "%p" of the format as the page and paints at once, the pages being made on this thread.
    void showPage(const QString& format, int page)
    {
        label_->setText(QString(format).replace(QStringLiteral("%p"), QString::number(page)));
        // User input is excluded, so clicks are not handled while pages are being made; only
        // painting and similar events run.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

private:
    QLabel* label_;
};

} // namespace

OutputSetupDialog::OutputSetupDialog(const OutputSettings& settings, QWidget* parent)
    : QDialog(parent)
    , ui_(std::make_unique<Ui::OutputSetupDialog>())
    , filePattern_(settings.pdfFilePattern)
{
    ui_->setupUi(this);
    setWindowTitle(settings.setupTitle);
    // The single entry reads as a file-dialog filter, "name (*.pdf)", and serves as the filter of
    // the browse dialog.
    ui_->formatBox->addItem(QStringLiteral("%1 (%2)").arg(settings.pdfFormatName, settings.pdfFilePattern));
    connect(ui_->fileButton, &QRadioButton::toggled, this, &OutputSetupDialog::updateControls);
    connect(ui_->fileNameEdit, &QLineEdit::textChanged, this, &OutputSetupDialog::updateControls);
    connect(ui_->browseButton, &QPushButton::clicked, this, [this] {
        const QString fileName =
            QFileDialog::getSaveFileName(this, windowTitle(), ui_->fileNameEdit->text(), ui_->formatBox->currentText());
        if (!fileName.isEmpty())
            ui_->fileNameEdit->setText(fileName);
    });
    // The first call sets the file group and the OK button for the initial choice; later calls
    // follow the file option and the name.
    updateControls();
}

OutputSetupDialog::~OutputSetupDialog() = default;

OutputDestination OutputSetupDialog::destination() const
{
    if (ui_->printerButton->isChecked())
        return OutputDestination::Printer;
    // With neither printer nor file checked the result is Preview.
    return ui_->fileButton->isChecked() ? OutputDestination::File : OutputDestination::Preview;
}

void OutputSetupDialog::setDestination(OutputDestination destination)
{
    ui_->printerButton->setChecked(destination == OutputDestination::Printer);
    ui_->previewButton->setChecked(destination == OutputDestination::Preview);
    ui_->fileButton->setChecked(destination == OutputDestination::File);
}

QString OutputSetupDialog::fileName() const
{
    QString fileName = ui_->fileNameEdit->text().trimmed();
    // The extension is the pattern without "*": "*.pdf" gives ".pdf", so "conto" becomes
    // "conto.pdf" while "conto.PDF" stays, since case is ignored. An empty name stays empty.
    const QString extension = QString(filePattern_).remove(u'*');
    if (!fileName.isEmpty() && !fileName.endsWith(extension, Qt::CaseInsensitive))
        fileName += extension;
    return fileName;
}

void OutputSetupDialog::setFileName(const QString& fileName)
{
    ui_->fileNameEdit->setText(fileName);
}

void OutputSetupDialog::updateControls()
{
    const bool toFile = ui_->fileButton->isChecked();
    ui_->fileGroup->setEnabled(toFile);
    // OK is disabled only for a file destination whose name is blank or only spaces.
    ui_->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(!toFile || !ui_->fileNameEdit->text().trimmed().isEmpty());
}

void runOutputSystem(const Report& report, const OutputSettings& settings, QWidget* parent)
{
    OutputSetupDialog setup(settings, parent);
    if (setup.exec() != QDialog::Accepted)
        return;
    const OutputDestination destination = setup.destination();

    // The printer exists before the choice so that the print dialog can set it up. A cancelled
    // print dialog ends the run before any page is generated.
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(settings.jobTitle);
    if (destination == OutputDestination::Printer) {
        QPrintDialog dialog(&printer, parent);
        if (dialog.exec() != QDialog::Accepted)
            return;
    }

    // The unique_ptr destroys the status window when the function returns, also when an exception
    // leaves it.
    auto status = std::make_unique<StatusWindow>(settings.statusTitle, parent);
    status->show();
    PreparedReport prepared = report.prepare([&](int page) { status->showPage(settings.generatingStatus, page); });
    switch (destination) {
    case OutputDestination::Printer:
        // Every prepared page is printed, from 1 to the page count, and the status shows each page
        // as it prints.
        printReport(prepared, printer, 1, static_cast<int>(prepared.pages.size()),
                    [&](int page) { status->showPage(settings.printingStatus, page); });
        break;
    case OutputDestination::File:
        exportPdf(prepared, setup.fileName(), settings.pdfInfo);
        break;
    case OutputDestination::Preview: {
        // The status window goes before the preview opens. The prepared pages move into the
        // preview, and exec keeps it open until it is closed.
        status.reset();
        PreviewDialog preview(std::move(prepared), settings.pdfInfo, parent);
        preview.setWindowTitle(settings.previewTitle);
        preview.setDocumentName(settings.jobTitle);
        preview.setZoom(settings.previewZoom);
        if (settings.previewMaximized)
            preview.setWindowState(preview.windowState() | Qt::WindowMaximized);
        preview.exec();
        break;
    }
    }
}

} // namespace report
