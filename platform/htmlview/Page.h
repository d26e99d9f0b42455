#pragma once

#include "htmlview/PageElements.h"
#include "htmlview/PainterContainer.h"

#include <litehtml/litehtml.h>

#include <QColor>
#include <QRect>
#include <QSize>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QPainter;

namespace htmlview {

class TImageFormControlObj;

// A parsed page and its layout: the engine's document with the elements of its input, select,
// textarea and object tags, in page order.
class Page {
public:
    Page();
    ~Page();

    // Parses the page with the master stylesheet, its preformatted text in preFontName and other
    // text without a font in fontName. Raises an Exception for a page beyond the viewer's bounds.
    void parse(const QString& html, const QString& fontName, const QString& preFontName);
    void clear();
    bool isEmpty() const { return !document_; }
    // The colour the page asks to be shown on; none: the viewer's default.
    std::optional<QColor> background() const { return background_; }
    litehtml::element::ptr root() const;

    void setClientSize(const QSize& size) { container_.setClientSize(size); }
    // Lays the page out for the width; size() then gives the page's extent.
    void render(int width);
    QSize size() const;
    void draw(QPainter& painter, const QRect& clip, bool printing);

    const std::vector<std::shared_ptr<ControlElement>>& controls() const { return controls_; }
    const std::vector<std::shared_ptr<ObjectElement>>& objects() const { return objects_; }
    // Moves editors and panels to where the last layout put them.
    void placeWidgets();
    TImageFormControlObj* imageAt(const QPoint& pagePos, QPoint& inside) const;
    // The top and bottom of every box that a page break should not cut: words, controls,
    // images and panels.
    std::vector<std::pair<int, int>> unbreakableSpans() const;

private:
    std::optional<QColor> bodyBackground();
    std::shared_ptr<litehtml::element> createElement(const QString& tagName,
                                                     const std::shared_ptr<litehtml::document>& doc);

    std::unique_ptr<litehtml::context> context_;
    PainterContainer container_;
    litehtml::document::ptr document_;
    std::vector<std::shared_ptr<ControlElement>> controls_;
    std::vector<std::shared_ptr<ObjectElement>> objects_;
    std::optional<QColor> background_;
};

} // namespace htmlview
