#pragma once

#include "report/PdfExport.h"

#include <QDialog>
#include <memory>

namespace report {

class Report;

namespace Ui {
class OutputSetupDialog;
}

// How a report run through the output system presents itself. In the status texts "%p" stands
// for the page number.
struct OutputSettings {
    QString setupTitle;
    QString statusTitle;
    QString previewTitle;
    QString generatingStatus;
    QString printingStatus;
    QString jobTitle;
    // The file format offered and its pattern, such as "*.pdf".
    QString pdfFormatName;
    QString pdfFilePattern;
    PdfInfo pdfInfo;
    bool previewMaximized = true;
    double previewZoom = 1;
};

enum class OutputDestination { Printer, Preview, File };

// Where the run goes: the printer, the preview or a file of the offered format.
class OutputSetupDialog : public QDialog {
    Q_OBJECT

public:
    OutputSetupDialog(const OutputSettings& settings, QWidget* parent = nullptr);
    ~OutputSetupDialog() override;

    OutputDestination destination() const;
    void setDestination(OutputDestination destination);
    QString fileName() const;
    void setFileName(const QString& fileName);

private:
    void updateControls();

    std::unique_ptr<Ui::OutputSetupDialog> ui_;
    QString filePattern_;
};

// Runs the report as the output system does: the setup window, a status window while the pages
// are generated and printed, then the preview, the printer or the file.
void runOutputSystem(const Report& report, const OutputSettings& settings, QWidget* parent = nullptr);

} // namespace report
