#pragma once

#include "report/PdfExport.h"
#include "report/PreparedReport.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QLabel;
class QSpinBox;

namespace report {

namespace Ui {
class PreviewDialog;
}

// The prepared pages one at a time, with printing, export to PDF, zoom and page navigation.
class PreviewDialog : public QDialog {
    Q_OBJECT

public:
    PreviewDialog(PreparedReport report, PdfInfo pdfInfo, QWidget* parent = nullptr);
    ~PreviewDialog() override;

    const PreparedReport& report() const { return report_; }
    // The print job's name and the suggested PDF file name.
    void setDocumentName(const QString& name) { documentName_ = name; }
    // 1 is the real size.
    void setZoom(double zoom);

public slots:
    void print();
    void exportPdf();

private:
    void showPosition();

    std::unique_ptr<Ui::PreviewDialog> ui_;
    PreparedReport report_;
    PdfInfo pdfInfo_;
    QString documentName_;
    QSpinBox* pageBox_;
    QLabel* pageCountLabel_;
    QComboBox* zoomBox_;
};

} // namespace report
