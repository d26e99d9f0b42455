#include "htmlview/PagePrinter.h"

#include "htmlview/Page.h"

#include <QPainter>
#include <algorithm>

namespace htmlview {

PagePrinter::PagePrinter(Page& page, std::function<void()> restoreLayout, const QSize& paperSize, double dpi,
                         double scale)
    : page_(page)
    , restoreLayout_(std::move(restoreLayout))
    , factor_(std::max(dpi, 1.0) / 96.0 * (scale > 0 ? scale : 1.0))
    , width_(std::max(1, int(paperSize.width() / factor_)))
{
    page_.render(width_);
    // A page wider than the paper at this scale (fixed widths, wide tables) is printed smaller,
    // laid out again for its own width, so that nothing is lost at the right edge.
    if (const int contentWidth = page_.size().width(); contentWidth > width_) {
        width_ = contentWidth;
        page_.render(width_);
        width_ = std::max(width_, page_.size().width());
        factor_ = double(paperSize.width()) / width_;
    }
    breakPages(std::max(1, int(paperSize.height() / factor_)));
}

PagePrinter::~PagePrinter()
{
    restoreLayout_();
}

void PagePrinter::breakPages(int pageHeight)
{
    const int height = page_.size().height();
    const std::vector<std::pair<int, int>> spans = page_.unbreakableSpans();
    for (int top = 0; top < height || pages_.empty();) {
        int bottom = top + pageHeight;
        // Moves the break up above any box it cuts, until it cuts none; a box taller than the
        // page is cut where the page ends.
        for (bool moved = true; moved;) {
            int highest = bottom;
            for (const auto& [spanTop, spanBottom] : spans)
                if (spanTop > top && spanTop < bottom && spanBottom > bottom)
                    highest = std::min(highest, spanTop);
            moved = highest < bottom;
            bottom = highest;
        }
        pages_.emplace_back(top, bottom);
        top = bottom;
    }
}

void PagePrinter::paintPage(QPainter& painter, int index)
{
    if (index < 0 || index >= pageCount())
        return;
    const auto [top, bottom] = pages_[size_t(index)];
    const QRect clip(0, top, width_, bottom - top);
    painter.save();
    painter.scale(factor_, factor_);
    painter.translate(0, -top);
    painter.setClipRect(clip);
    page_.draw(painter, clip, true);
    painter.restore();
}

} // namespace htmlview
