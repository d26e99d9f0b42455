#pragma once

#include <QSize>
#include <functional>
#include <utility>
#include <vector>

class QPainter;

namespace htmlview {

class Page;

// Prints a page on paper pages: lays it out for the paper's width at a scale (1 prints a page
// pixel as 1/96 inch), or smaller when the page is wider than that, breaks it into pages above
// the boxes that a break would cut, and paints each page with the controls drawing themselves.
// The page is laid out for the screen again when the printer ends.
class PagePrinter {
public:
    // paperSize: the printable area in device pixels of dpi.
    PagePrinter(Page& page, std::function<void()> restoreLayout, const QSize& paperSize, double dpi, double scale);
    ~PagePrinter();
    PagePrinter(const PagePrinter&) = delete;
    PagePrinter& operator=(const PagePrinter&) = delete;

    int pageCount() const { return static_cast<int>(pages_.size()); }
    // Paints a page with the painter's origin at the printable area's top-left corner.
    void paintPage(QPainter& painter, int index);

private:
    void breakPages(int pageHeight);

    Page& page_;
    std::function<void()> restoreLayout_;
    double factor_;
    int width_;
    std::vector<std::pair<int, int>> pages_; // top and bottom, in page pixels
};

} // namespace htmlview
