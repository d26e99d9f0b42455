#include "report/ui/PageView.h"

#include "report/PagePainter.h"

#include <QPainter>
#include <QScrollBar>

namespace report {

namespace {
// The desk's margin around the page, in pixels.
constexpr int deskMargin = 12;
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
        painter.fillRect(rect(), palette().color(QPalette::Dark));
        if (view_.pageCount() == 0)
            return;
        const PreparedPage& page = view_.report_->pages[static_cast<std::size_t>(view_.page_)];
        const QSizeF size = view_.pageSizeInPixels(view_.zoom_);
        const QRectF paper(QPointF((width() - size.width()) / 2, deskMargin), size);
        painter.fillRect(paper.translated(3, 3), QColor(0, 0, 0, 80));
        painter.fillRect(paper, Qt::white);
        painter.setClipRect(paper);
        painter.translate(paper.topLeft());
        painter.scale(view_.zoom_, view_.zoom_);
        paintPage(painter, page);
    }

private:
    PageView& view_;
};

PageView::PageView(QWidget* parent)
    : QScrollArea(parent)
    , canvas_(new Canvas(*this))
{
    setWidget(canvas_);
    setWidgetResizable(false);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setBackgroundRole(QPalette::Dark);
    updateCanvas();
}

void PageView::setReport(const PreparedReport* report)
{
    report_ = report;
    page_ = std::clamp(page_, 0, std::max(0, pageCount() - 1));
    applyFit();
    updateCanvas();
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
    applyFit();
    updateCanvas();
    verticalScrollBar()->setValue(0);
    emit currentPageChanged(page_);
}

void PageView::setZoom(double zoom)
{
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
    applyFit();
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
    const QSize room = maximumViewportSize() - QSize(2 * deskMargin, 2 * deskMargin);
    // A page as wide as the view is usually taller than it: leave room for the scroll bar.
    const int scrollBar = fit_ == Fit::Width ? verticalScrollBar()->sizeHint().width() : 0;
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
    canvas_->resize(std::max(viewport()->width(), qCeil(size.width()) + 2 * deskMargin),
                    std::max(viewport()->height(), qCeil(size.height()) + 2 * deskMargin));
    canvas_->update();
}

} // namespace report
