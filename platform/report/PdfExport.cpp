/*
 * Renders a prepared report into a PDF in memory, one page per prepared page, each with its own
 * paper size. The result passes through withDocumentInfo. exportPdf writes it to a file with
 * QSaveFile.
 */
#include "report/PdfExport.h"

#include "report/PagePainter.h"
#include "report/PdfInfoUpdate.h"
#include "sysutils/Exception.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace report {

QByteArray pdfDocument(const PreparedReport& report, const PdfInfo& info)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(info.title);
        writer.setCreator(info.creator);
        writer.setResolution(600);
        // A report with no pages still gets an A4 layout.
        writer.setPageLayout(report.pages.empty() ? QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, {})
                                                  : pageLayout(report.pages.front()));
        QPainter painter(&writer);
        for (std::size_t i = 0; i < report.pages.size(); ++i) {
            if (i > 0) {
                // The page layout is set before newPage, so the new page takes that page's size.
                writer.setPageLayout(pageLayout(report.pages[i]));
                writer.newPage();
            }
            paintPage(painter, report.pages[i]);
        }
    }
    return withDocumentInfo(buffer.data(), info);
}

void exportPdf(const PreparedReport& report, const QString& fileName, const PdfInfo& info)
{
    const QByteArray document = pdfDocument(report, info);
    QSaveFile file(fileName);
    // The file is replaced only when commit succeeds, so a failed write leaves any existing file
    // as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(document) != document.size() || !file.commit())
        throw sysutils::Exception(
            QStringLiteral("Impossibile scrivere il file \"%1\": %2").arg(fileName, file.errorString()));
}

} // namespace report
