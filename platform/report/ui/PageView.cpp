/*
 * Shows one page of a prepared report inside a scroll area, on a dark desk with a margin around
 * the paper. A private canvas widget does the painting: the paper and its shadow, the page through
 * paintPage scaled by the zoom, and an optional highlight over one text item. Page sizes and text
 * rectangles are in millimetres and become pixels through the widget's logical DPI and the zoom;
 * textAt runs that conversion backwards to map clicks to items. A fit mode is reapplied whenever
 * the report, the page or the view's size changes, while setZoom switches fitting off. Page and
 * zoom changes go out as signals.
 */
#include "report/ui/PageView.h"

#include "report/PagePainter.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace report {

namespace {
// The desk's margin around the page, in pixels.
constexpr int deskMargin = 12;
// Both setZoom and applyFit clamp into this range, so fitting into a very small view still stops
// at 0.1.
constexpr double minZoom = 0.1;
constexpr double maxZoom = 8;
} // namespace

class PageView::Canvas : public QWidget {
public:
    explicit Canvas(PageView& view)
        : view_(view)
    {
        setAutoFillBackground(false);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // The desk is filled before the early return, so an empty report still shows a desk and no
        // paper.
        painter.fillRect(rect(), palette().color(QPalette::Dark));
        if (view_.pageCount() == 0)
            return;
        // page_ is kept within the pages by the clamps in setReport and setCurrentPage, and the
        // count is above zero here.
        const PreparedPage& page = view_.report_->pages[static_cast<std::size_t>(view_.page_)];
        const QRectF paper = view_.paperRect();
        painter.fillRect(paper.translated(3, 3), QColor(0, 0, 0, 80));
        painter.fillRect(paper, Qt::white);
        // After the clip, translate and scale, paintPage draws from the paper's corner with one
        // unit equal to a pixel at real size, and nothing spills onto the desk.
        painter.setClipRect(paper);
        painter.translate(paper.topLeft());
        painter.scale(view_.zoom_, view_.zoom_);
        paintPage(painter, page);
        // highlight_ may point past the items or at an item that is not a text, so both cases are
        // checked before drawing.
        if (view_.highlight_ >= 0 && view_.highlight_ < int(page.items.size())) {
            if (const auto* text = std::get_if<PreparedText>(&page.items[std::size_t(view_.highlight_)])) {
                // Pixels per millimetre before zoom: at 96 dpi this is about 3.78, so a 10 mm wide
                // text covers about 38 px, and the painter's scale then applies the zoom.
                const double mm = logicalDpiX() / 25.4;
                const QRectF found(text->rect.x() * mm, text->rect.y() * mm, text->rect.width() * mm,
                                   text->rect.height() * mm);
                painter.fillRect(found, QColor(255, 200, 0, 90));
                // The pen width is divided by the zoom so the outline stays 1.5 px on screen at
                // any zoom.
                painter.setPen(QPen(QColor(230, 140, 0), 1.5 / view_.zoom_));
                painter.drawRect(found);
            }
        }
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        // The event position is in canvas coordinates, which is what textAt expects.
        if (const int item = view_.textAt(event->position()); item >= 0)
            emit view_.textClicked(item);
    }

private:
    PageView& view_;
};

PageView::PageView(QWidget* parent)
    : QScrollArea(parent)
    , canvas_(new Canvas(*this))
{
    setWidget(canvas_);
    // The canvas keeps the size that updateCanvas gives it; a resizable widget would be stretched
    // to the viewport and the page could no longer scroll.
    setWidgetResizable(false);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setBackgroundRole(QPalette::Dark);
    updateCanvas();
}

void PageView::setReport(const PreparedReport* report)
{
    report_ = report;
    // With a null or empty report the upper bound is max(0, -1) = 0, so page_ becomes 0.
    page_ = std::clamp(page_, 0, std::max(0, pageCount() - 1));
    applyFit();
    updateCanvas();
    // Emitted even when the index is unchanged, so listeners refresh for the new report.
    emit currentPageChanged(page_);
}

int PageView::pageCount() const
{
    return report_ ? static_cast<int>(report_->pages.size()) : 0;
}

void PageView::setCurrentPage(int page)
{
    page = std::clamp(page, 0, std::max(0, pageCount() - 1));
    if (page == page_)
        return;
    page_ = page;
    // The highlight indexes the old page's items, so it is dropped.
    highlight_ = -1;
    applyFit();
    updateCanvas();
    verticalScrollBar()->setValue(0);
    emit currentPageChanged(page_);
}

void PageView::setZoom(double zoom)
{
    // Any explicit zoom ends fitting, so later resizes keep this zoom.
    fit_ = Fit::None;
    zoom = std::clamp(zoom, minZoom, maxZoom);
    if (qFuzzyCompare(zoom, zoom_))
        return;
    zoom_ = zoom;
    updateCanvas();
    emit zoomChanged(zoom_);
}

void PageView::setFit(Fit fit)
{
    fit_ = fit;
    // applyFit returns at once for Fit::None, so switching fitting off keeps the current zoom.
    applyFit();
}

void PageView::setHighlight(int item)
{
    highlight_ = item;
    if (item >= 0 && pageCount() > 0) {
        const auto& items = report_->pages[std::size_t(page_)].items;
        if (const auto* text =
                item < int(items.size()) ? std::get_if<PreparedText>(&items[std::size_t(item)]) : nullptr) {
            // The text's centre in canvas pixels: paper corner plus the centre in millimetres
            // times pixels per millimetre times the zoom; both axes use the X DPI, as the painting
            // does.
            const QPointF centre = paperRect().topLeft() + text->rect.center() * logicalDpiX() / 25.4 * zoom_;
            ensureVisible(qRound(centre.x()), qRound(centre.y()));
        }
    }
    canvas_->update();
}

void PageView::refresh()
{
    canvas_->update();
}

QRectF PageView::paperRect() const
{
    const QSizeF size = pageSizeInPixels(zoom_);
    // The canvas is at least as wide as the page plus two margins, so the paper's left edge is
    // never closer than deskMargin.
    return {QPointF((canvas_->width() - size.width()) / 2, deskMargin), size};
}

int PageView::textAt(QPointF canvasPoint) const
{
    if (pageCount() == 0)
        return -1;
    const QRectF paper = paperRect();
    // Inverse of the painting's conversion: at 96 dpi and zoom 2, a point 75.6 px right of the
    // paper's edge gives 75.6 × 25.4 / 192 = 10 mm.
    const QPointF millimetres((canvasPoint.x() - paper.left()) * 25.4 / (logicalDpiX() * zoom_),
                              (canvasPoint.y() - paper.top()) * 25.4 / (logicalDpiY() * zoom_));
    const auto& items = report_->pages[std::size_t(page_)].items;
    // The topmost text: the one painted last.
    for (int i = int(items.size()) - 1; i >= 0; --i) {
        const auto* text = std::get_if<PreparedText>(&items[std::size_t(i)]);
        if (text && text->rect.contains(millimetres))
            return i;
    }
    return -1;
}

void PageView::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    applyFit();
    updateCanvas();
}

QSizeF PageView::pageSizeInPixels(double zoom) const
{
    if (pageCount() == 0)
        return {};
    const QSizeF millimetres = report_->pages[static_cast<std::size_t>(page_)].size;
    return {millimetres.width() * logicalDpiX() / 25.4 * zoom, millimetres.height() * logicalDpiY() / 25.4 * zoom};
}

void PageView::applyFit()
{
    if (fit_ == Fit::None || pageCount() == 0)
        return;
    const QSizeF real = pageSizeInPixels(1);
    // maximumViewportSize ignores the scroll bars, so the fitted zoom does not depend on whether
    // they are showing right now.
    const QSize room = maximumViewportSize() - QSize(2 * deskMargin, 2 * deskMargin);
    // A page as wide as the view is usually taller than it: leave room for the scroll bar.
    const int scrollBar = fit_ == Fit::Width ? verticalScrollBar()->sizeHint().width() : 0;
    // With a 1024 px wide viewport, room is 1000; minus a scroll bar of, say, 17 px, an A4 page
    // 793.7 px wide at zoom 1 gets 983 / 793.7 ≈ 1.24.
    double zoom = (room.width() - scrollBar) / real.width();
    if (fit_ == Fit::Page)
        zoom = std::min(zoom, room.height() / real.height());
    zoom = std::clamp(zoom, minZoom, maxZoom);
    if (!qFuzzyCompare(zoom, zoom_)) {
        zoom_ = zoom;
        updateCanvas();
        emit zoomChanged(zoom_);
    }
}

void PageView::updateCanvas()
{
    const QSizeF size = pageSizeInPixels(zoom_);
    // The canvas never shrinks below the viewport, so the desk fills the visible area and the
    // paper centres on the full width.
    canvas_->resize(std::max(viewport()->width(), qCeil(size.width()) + 2 * deskMargin),
                    std::max(viewport()->height(), qCeil(size.height()) + 2 * deskMargin));
    canvas_->update();
}

} // namespace report
