#pragma once

#include "report/PreparedReport.h"

#include <QScrollArea>

namespace report {

// One page of a prepared report on a grey desk, at a zoom: 1 shows it at its real size.
class PageView : public QScrollArea {
    Q_OBJECT

public:
    enum class Fit { None, Width, Page };

    explicit PageView(QWidget* parent = nullptr);

    // The report must outlive the view or be replaced first; nullptr shows an empty desk.
    void setReport(const PreparedReport* report);
    int pageCount() const;
    int currentPage() const { return page_; }
    // Indexes outside the report are brought within it.
    void setCurrentPage(int page);
    double zoom() const { return zoom_; }
    void setZoom(double zoom);
    // Keeps the page as wide as the view, or whole in it, as the view changes size.
    void setFit(Fit fit);
    Fit fit() const { return fit_; }
    // Marks an item of the current page (its index among the page's items); -1 marks none.
    void setHighlight(int item);
    // Repaints after the report's pages changed in place.
    void refresh();

signals:
    void currentPageChanged(int page);
    void zoomChanged(double zoom);
    // A click on a text of the current page; item is its index among the page's items.
    void textClicked(int item);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class Canvas;

    QSizeF pageSizeInPixels(double zoom) const;
    // The page's place on the canvas, in pixels.
    QRectF paperRect() const;
    // The text under a point of the canvas, as an index among the page's items; -1 for none.
    int textAt(QPointF canvasPoint) const;
    void applyFit();
    void updateCanvas();

    const PreparedReport* report_ = nullptr;
    int page_ = 0;
    double zoom_ = 1;
    Fit fit_ = Fit::None;
    int highlight_ = -1;
    Canvas* canvas_;
};

} // namespace report
