#pragma once

#include "report/PreparedReport.h"

#include <QByteArray>
#include <QString>

namespace report {

// The document information a PDF file carries; empty items are left out.
struct PdfInfo {
    QString title;
    QString author;
    QString subject;
    QString creator;
    QString producer;
};

// The pages as a PDF document, one PDF page per prepared page at its own size.
QByteArray pdfDocument(const PreparedReport& report, const PdfInfo& info);
// Writes pdfDocument to the file, replacing it only once the whole document is written;
// raises sysutils::Exception when it cannot be written.
void exportPdf(const PreparedReport& report, const QString& fileName, const PdfInfo& info);

} // namespace report
