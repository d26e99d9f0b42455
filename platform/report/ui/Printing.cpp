/*
 * Prints a range of a prepared report through one QPainter on a QPrinter. Before each page the
 * printer gets that page's layout, so pages of different sizes each get paper of their own size.
 * When a fixed paper is given, every page is placed at the start of its paint rectangle and scaled
 * down to fit, but never enlarged.
 */
#include "report/ui/Printing.h"

#include "report/PagePainter.h"

#include <QPainter>
#include <QPrinter>
#include <algorithm>

namespace report {

void printReport(const PreparedReport& report, QPrinter& printer, int first, int last,
                 const std::function<void(int page)>& pagePrinting, const QPageLayout* paper)
{
    const int count = static_cast<int>(report.pages.size());
    // First 0 and last 99 on a 5-page report print pages 1 to 5.
    first = std::max(first, 1);
    last = std::min(last, count);
    if (first > last)
        return;
    printer.setFullPage(true);
    const auto layoutOf = [paper](const PreparedPage& page) { return paper ? *paper : pageLayout(page); };
    // The first page's layout is set before the painter opens the printer; each later page's
    // layout is set before newPage starts it.
    printer.setPageLayout(layoutOf(report.pages[static_cast<std::size_t>(first - 1)]));
    QPainter painter(&printer);
    for (int page = first; page <= last; ++page) {
        const PreparedPage& prepared = report.pages[static_cast<std::size_t>(page - 1)];
        if (page > first) {
            printer.setPageLayout(layoutOf(prepared));
            printer.newPage();
        }
        if (pagePrinting)
            pagePrinting(page);
        painter.save();
        if (paper) {
            const QRectF room = paper->paintRect(QPageLayout::Millimeter);
            // An A4 paint rectangle of 190 × 277 mm for a 210 × 297 mm page gives min(1, 0.905,
            // 0.933) = 0.905.
            const double scale =
                std::min({1.0, room.width() / prepared.size.width(), room.height() / prepared.size.height()});
            const double mm = printer.logicalDpiX() / 25.4;
            painter.translate(room.left() * mm, room.top() * mm);
            painter.scale(scale, scale);
        }
        paintPage(painter, prepared);
        painter.restore();
    }
}

} // namespace report
