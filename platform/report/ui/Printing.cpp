#include "report/ui/Printing.h"

#include "report/PagePainter.h"

#include <QPainter>
#include <QPrinter>

namespace report {

void printReport(const PreparedReport& report, QPrinter& printer, int first, int last,
                 const std::function<void(int page)>& pagePrinting)
{
    const int count = static_cast<int>(report.pages.size());
    first = std::max(first, 1);
    last = std::min(last, count);
    if (first > last)
        return;
    printer.setFullPage(true);
    printer.setPageLayout(pageLayout(report.pages[static_cast<std::size_t>(first - 1)]));
    QPainter painter(&printer);
    for (int page = first; page <= last; ++page) {
        const PreparedPage& prepared = report.pages[static_cast<std::size_t>(page - 1)];
        if (page > first) {
            printer.setPageLayout(pageLayout(prepared));
            printer.newPage();
        }
        if (pagePrinting)
            pagePrinting(page);
        paintPage(painter, prepared);
    }
}

} // namespace report
