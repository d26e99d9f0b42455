#pragma once

#include "report/PdfExport.h"
#include "report/PreparedReport.h"

#include <QDialog>
#include <QPageLayout>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QSpinBox;

namespace report {

namespace Ui {
class PreviewDialog;
}

// The prepared pages one at a time, with printing, page setup, export to PDF (also at once into
// the documents folder), saving to a file and opening one, search, the outline, editing of the
// pages' texts, zoom and page navigation.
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
    void quickExport();
    void pageSetup();
    void saveReport();
    void openReport();
    // The next text of the pages holding what the search box holds, after the one last found.
    void findNext();

private:
    void showReport();
    void showPosition();
    void fillOutline();
    void showOutline(bool shown);
    void editText(int item);

    std::unique_ptr<Ui::PreviewDialog> ui_;
    PreparedReport report_;
    PdfInfo pdfInfo_;
    QString documentName_;
    QSpinBox* pageBox_;
    QLabel* pageCountLabel_;
    QComboBox* zoomBox_;
    QLineEdit* findBox_;
    std::unique_ptr<QPrinter> printer_;
    std::optional<QPageLayout> pageSetup_;
    int foundPage_ = 0;
    int foundItem_ = -1;
};

} // namespace report
